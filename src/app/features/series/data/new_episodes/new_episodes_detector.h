#pragma once

// The local record, per profile, that series have new episodes: pulls the backend's notifications,
// places each on a local series (by TMDB id, else by exact name; a catalogue series may be mirrored
// for it), keeps them in `new_episodes_state` with the series flagged, answers the views and sends
// the user's seen marks back. Pulls run at most once per profile every 20 s; a caller that comes while
// one runs joins it.
#include "core/concurrency/shared_task.h"
#include "core/database/app_database.h"
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/series_table.h"
#include "core/navigation/main_layout_hooks.h"
#include "core/utils/clock.h"

#include <QHash>

#include <chrono>

class NewEpisodesRemoteRepository;
struct NewEpisodeNotification;

// Gives a series that exists only in the server catalogue a local row; the row's id, or none.
class NewEpisodesSeriesHydrator {
public:
    virtual ~NewEpisodesSeriesHydrator() = default;
    virtual QCoro::Task<std::optional<qint64>> hydrate(qint64 profileId, QString tmdbId) = 0;
};

class NewEpisodesDetector final : public NewEpisodesHook {
    Q_OBJECT
    Q_PROPERTY(int changeCounter READ changeCounter NOTIFY changed)

public:
    static constexpr std::chrono::seconds kSyncThrottle{20};
    // A seen record marks a local notification detected up to this long after it.
    static constexpr std::chrono::seconds kSeenTolerance{1};

    NewEpisodesDetector(AppDatabase &db, NewEpisodesSeriesHydrator *hydrator, NewEpisodesRemoteRepository &remote,
                        Clock &clock = Clock::system());

    // Unseen news first pulled from the server (best effort); newest detection first. Series of the
    // `leftOut` categories are neither listed nor counted.
    QCoro::Task<std::vector<SeriesData>> getSeriesWithNewContent(qint64 profileId, QSet<QString> leftOut = {});
    QCoro::Task<qint64> getUnseenNewContentCount(qint64 profileId, QSet<QString> leftOut = {});
    // The stored row, without clean-up or sync.
    QCoro::Task<std::optional<NewEpisodesStateData>> getNewEpisodesInfo(qint64 profileId, qint64 seriesId);
    QCoro::Task<> markNewContentAsSeen(qint64 profileId, qint64 seriesId);
    // The number of notifications that were unseen.
    QCoro::Task<int> markAllNotificationsAsSeen(qint64 profileId);
    // `force` forgets the throttle; a running pull is still joined.
    QCoro::Task<> refreshFromServer(qint64 profileId, bool force = false);

    void syncRemoteUnseenBestEffort(int profileId) override;

    // Goes up after a pull changed what the views show.
    int changeCounter() const { return m_changeCounter; }

private:
    QCoro::Task<> cleanUpBestEffort(qint64 profileId);
    QCoro::Task<> syncBestEffort(qint64 profileId);
    QCoro::Task<> pullRemoteUnseen(qint64 profileId);
    QCoro::Task<> applyRemoteUnseen(qint64 profileId, NewEpisodeNotification notification);
    QCoro::Task<> applyRemoteSeen(qint64 profileId, NewEpisodeNotification notification);
    QCoro::Task<std::optional<qint64>> resolveLocalSeriesId(qint64 profileId, QString seriesName, QString tmdbId);
    void bumpChangeCounter();

    AppDatabase &m_db;
    NewEpisodesSeriesHydrator *m_hydrator;
    NewEpisodesRemoteRepository &m_remote;
    Clock &m_clock;
    QHash<qint64, QDateTime> m_lastSync;
    SingleFlight<qint64> m_syncs;
    int m_changeCounter = 0;
};
