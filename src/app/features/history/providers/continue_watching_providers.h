#pragma once

// What the active profile has started and not finished, newest first, as the continue-watching list
// and the home's continue-watching rail show it. Each holder reads the history once; whoever changes
// the history (the player when it is left) invalidates them so that the views reload. Empty while no
// history store is registered or no profile is active.
#include "core/database/tables/playback_progress_table.h"
#include "core/providers/provider.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <vector>

class HistoryRepository;

class ContinueWatchingList : public QObject {
    Q_OBJECT

public:
    ContinueWatchingList(HistoryRepository *history, QString profileId, QObject *parent = nullptr);

    bool loaded() const { return m_loaded; }
    const std::vector<PlaybackProgressData> &rows() const { return m_rows; }

signals:
    void changed();

private:
    QCoro::Task<> load(HistoryRepository *history, QString profileId);

    bool m_loaded = false;
    std::vector<PlaybackProgressData> m_rows;
};

extern const Provider<ContinueWatchingList> continueWatchingProvider;
extern const Provider<ContinueWatchingList> homeContinueWatchingProvider;

// Both lists read again, by every view that watches them.
void invalidateContinueWatching(ProviderContainer &container);
