/*
 * Carries out the storage side of a removal: deletions are forwarded to the history and episode
 * repositories, while reads of the tables go straight through the database. keepRestorePoint has
 * to run before anything is deleted, because restore and lostAnyKeptRow work only from the rows it
 * copied. The free function at the end ties a fresh set of stores to one removal, so no restore
 * point is carried from one removal to the next.
 */
#include "features/home/continue_watching/local_continue_watching_removal_stores.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/profile/data/profile_id_text.h"

#include <algorithm>


LocalContinueWatchingRemovalStores::LocalContinueWatchingRemovalStores(AppDatabase &db, HistoryRepository &history,
                                                                       EpisodeWatchRepository &episodes)
    : m_db(db)
    , m_history(history)
    , m_episodes(episodes)
{
}

QCoro::Task<> LocalContinueWatchingRemovalStores::keepRestorePoint(QString profileId)
{
    // Profile text that is not a number is treated as profile 0 in the episode table; the text
    // itself is kept too, since the history repository is addressed by it.
    bool numeric = false;
    const qint64 profileNumber = profileId.toLongLong(&numeric);
    m_keptProfileId = profileId;
    m_keptProfileNumber = numeric ? profileNumber : 0;
    auto read = [profileId, profileNumber = m_keptProfileNumber](DbSession &session) {
        RestorePoint kept;
        kept.episodes = session.select<EpisodeWatchProgressTable>(QStringLiteral("WHERE profile_id = ?"), {profileNumber});
        // For the default profile no history is copied, so kept.history stays empty and restore
        // leaves the history store alone.
        if (profileId != ProfileIdText::kDefault) {
            const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
            kept.history = session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ?"), {profile});
        }
        return kept;
    };
    m_kept = co_await m_db.read(std::move(read));
}

QCoro::Task<> LocalContinueWatchingRemovalStores::restore()
{
    // Both stores are put back even when one of them fails; the first failure goes on.
    std::exception_ptr failure;
    try {
        co_await m_episodes.restoreRows(m_keptProfileNumber, m_kept.episodes);
    } catch (...) {
        failure = std::current_exception();
    }
    // An exception from the first store is only held so far, so this block still runs; it must not
    // replace that earlier failure.
    try {
        if (!m_kept.history.empty())
            co_await m_history.restoreRows(m_keptProfileId, m_kept.history);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> LocalContinueWatchingRemovalStores::lostAnyKeptRow()
{
    auto read = [kept = m_kept](DbSession &session) {
        // A table name cannot be a bound parameter, so it is formatted into the text from the two
        // literals below; the id is bound.
        const auto gone = [&session](const char *table, qint64 id) {
            return !session.queryOne(QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
        };
        // Only the presence of each row id is checked, not its values. The search stops at the
        // first missing row, and an empty restore point gives false.
        return std::any_of(kept.history.begin(), kept.history.end(), [&](const PlaybackProgressData &row) { return gone("playback_progress", row.id); })
            || std::any_of(kept.episodes.begin(), kept.episodes.end(),
                           [&](const EpisodeWatchProgressData &row) { return gone("episode_watch_progress", row.id); });
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<> LocalContinueWatchingRemovalStores::removeEpisodeProgress(qint64 episodeId, qint64 profileNumber)
{
    co_await m_episodes.removeEpisodeProgress(episodeId, profileNumber);
}

QCoro::Task<> LocalContinueWatchingRemovalStores::removeSeriesProgress(qint64 profileNumber, qint64 seriesId)
{
    co_await m_episodes.removeSeriesProgress(profileNumber, seriesId);
}

QCoro::Task<QStringList> LocalContinueWatchingRemovalStores::seriesEpisodeStreamUrls(qint64 seriesId, qint64 profileNumber)
{
    auto read = [seriesId, profileNumber](DbSession &session) {
        QStringList urls;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT stream_url FROM episodes WHERE series_id = ? AND profile_id = ?"),
                                               {seriesId, profileNumber}))
            urls.append(row.at(0).toText());
        return urls;
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<> LocalContinueWatchingRemovalStores::removeFromHistory(QString itemId, QString itemType, QString profileId)
{
    co_await m_history.removeFromHistory(std::move(itemId), std::move(itemType), std::move(profileId));
}

QCoro::Task<bool> removeContinueWatchingItem(HistoryItem entry, QString profileId)
{
    ServiceLocator &locator = serviceLocator();
    // The stores object lives in this coroutine's frame, so the reference passed on stays valid
    // until the awaited removal ends. Returning that task without awaiting it would leave the
    // reference dangling.
    LocalContinueWatchingRemovalStores stores(locator.get<AppDatabase>(), locator.get<HistoryRepository>(),
                                              locator.get<EpisodeWatchRepository>());
    co_return co_await removeContinueWatchingItem(std::move(entry), std::move(profileId), stores);
}
