#include "features/home/continue_watching/local_continue_watching_removal_stores.h"

#include "core/database/app_database.h"
#include "di/service_locator.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/profile/data/profile_id_text.h"

#include <QSet>

namespace {

template <typename Table, typename Row> void insertMissing(DbSession &session, const std::vector<Row> &rows)
{
    if (rows.empty())
        return;
    QSet<qint64> present;
    for (const SqlRow &row : session.query(QStringLiteral("SELECT id FROM %1").arg(QLatin1String(Table::description().sqlName))))
        present.insert(row.at(0).integer());
    for (const Row &row : rows)
        if (!present.contains(row.id))
            session.insert(row);
}

} // namespace

LocalContinueWatchingRemovalStores::LocalContinueWatchingRemovalStores(AppDatabase &db, HistoryRepository &history,
                                                                       EpisodeWatchRepository &episodes)
    : m_db(db)
    , m_history(history)
    , m_episodes(episodes)
{
}

QCoro::Task<> LocalContinueWatchingRemovalStores::keepRestorePoint(QString profileId)
{
    auto read = [profileId](DbSession &session) {
        RestorePoint kept;
        bool numeric = false;
        const qint64 profileNumber = profileId.toLongLong(&numeric);
        kept.episodes = session.select<EpisodeWatchProgressTable>(QStringLiteral("WHERE profile_id = ?"), {numeric ? profileNumber : 0});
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
    auto write = [kept = m_kept](DbSession &session) {
        insertMissing<PlaybackProgressTable>(session, kept.history);
        insertMissing<EpisodeWatchProgressTable>(session, kept.episodes);
    };
    co_await m_db.write(std::move(write));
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

QCoro::Task<> removeContinueWatchingItem(HistoryItem entry, QString profileId)
{
    ServiceLocator &locator = serviceLocator();
    LocalContinueWatchingRemovalStores stores(locator.get<AppDatabase>(), locator.get<HistoryRepository>(),
                                              locator.get<EpisodeWatchRepository>());
    co_await removeContinueWatchingItem(std::move(entry), std::move(profileId), stores);
}
