#pragma once

// Takes one continue-watching entry out of the profile's progress stores, so that it leaves the home
// rail and the continue-watching screen. An episode takes its whole series with it. The removal is all
// or nothing: when a step fails, what the earlier steps deleted is put back (and kept on the account)
// and the failure goes on to the caller, which says so and reloads the lists. When what was deleted
// cannot all be put back, the caller learns that too, and says it.
#include "features/home/domain/continue_watching/history_item.h"

#include <QCoro/QCoroTask>

#include <QStringList>

#include <exception>
#include <stdexcept>

// A removal that failed after deleting part of the entry, and could not put it back.
class PartialContinueWatchingRemoval : public std::runtime_error {
public:
    PartialContinueWatchingRemoval();
};

// What the caller tells the user of a removal of `name` that failed with `error`.
QString continueWatchingRemovalFailureText(const QString &name, const std::exception_ptr &error);

class ContinueWatchingRemovalStores {
public:
    virtual ~ContinueWatchingRemovalStores() = default;

    // Keeps what a removal for the profile may delete, for restore().
    virtual QCoro::Task<> keepRestorePoint(QString profileId) = 0;
    // Puts back the rows kept by the last restore point that are gone since.
    virtual QCoro::Task<> restore() = 0;
    // Whether any row kept by the last restore point is gone since.
    virtual QCoro::Task<bool> lostAnyKeptRow() = 0;

    virtual QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileNumber) = 0;
    // The started, unfinished episodes of the series.
    virtual QCoro::Task<> removeSeriesProgress(qint64 profileNumber, qint64 seriesId) = 0;
    // The stream addresses of the profile's local episodes of the series, in table order.
    virtual QCoro::Task<QStringList> seriesEpisodeStreamUrls(qint64 seriesId, qint64 profileNumber) = 0;
    virtual QCoro::Task<> removeFromHistory(QString itemId, QString itemType, QString profileId) = 0;
};

// `profileId` is the active profile id as text; the episode store gets it as a number (0 when it is none).
// False when the stores held nothing of the entry any more (another device removed it first).
QCoro::Task<bool> removeContinueWatchingItem(HistoryItem entry, QString profileId, ContinueWatchingRemovalStores &stores);
