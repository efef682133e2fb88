#pragma once

// What the new-seasons panel does with the new-episode store and the sources: reload a playlist
// series, read and mark its news, mark all of it, and ask the server for news at once.
#include "core/database/tables/new_episodes_state_table.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class NewEpisodesDetector;
class ProviderContainer;
class XtreamDetailsLoader;

class NewSeasonsActions {
public:
    virtual ~NewSeasonsActions() = default;

    // Fetches the seasons and episodes of a playlist series again, so that the new ones are stored.
    virtual QCoro::Task<> reloadSeriesInfo(qint64 seriesId) = 0;
    virtual QCoro::Task<std::optional<NewEpisodesStateData>> newEpisodesInfo(qint64 profileId, qint64 seriesId) = 0;
    virtual QCoro::Task<> markSeen(qint64 profileId, qint64 seriesId) = 0;
    // The number of notifications that were unseen.
    virtual QCoro::Task<int> markAllSeen(qint64 profileId) = 0;
    // Skips the pull's throttle; the detector logs and swallows the server's failures.
    virtual QCoro::Task<> refreshFromServer(qint64 profileId) = 0;
};

class DetectorNewSeasonsActions final : public NewSeasonsActions {
public:
    // Without a loader, no series is reloaded.
    DetectorNewSeasonsActions(NewEpisodesDetector &detector, XtreamDetailsLoader *details);

    QCoro::Task<> reloadSeriesInfo(qint64 seriesId) override;
    QCoro::Task<std::optional<NewEpisodesStateData>> newEpisodesInfo(qint64 profileId, qint64 seriesId) override;
    QCoro::Task<> markSeen(qint64 profileId, qint64 seriesId) override;
    QCoro::Task<int> markAllSeen(qint64 profileId) override;
    QCoro::Task<> refreshFromServer(qint64 profileId) override;

private:
    NewEpisodesDetector &m_detector;
    XtreamDetailsLoader *m_details;
};

// The process's detector and playlist sources; none without a detector.
std::shared_ptr<NewSeasonsActions> processNewSeasonsActions(ProviderContainer &container);
