/*
 * Builds the lists of the offline home from the profile's completed downloads. Each public list
 * starts from onDisk, which drops entries without a file and applies the sensitive filter, then
 * turns what is left into tiles; grouping and ordering are left to offline_tiles. The continue
 * list also looks up playback progress for each download through continueTileOf and
 * historyProgressOf, and leaves out those that have none. No result is kept between calls, so each
 * call reads the downloads again.
 */
#include "features/downloads/offline_home/offline_home_lists.h"

#include "features/media_tab/sensitive_titles.h"

#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/episodes_table.h"
#include "features/history/data/history_repository.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"

OfflineHomeLists::OfflineHomeLists(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{
}

QCoro::Task<QList<DownloadItem>> OfflineHomeLists::onDisk(qint64 profileId)
{
    if (profileId == 0)
        co_return QList<DownloadItem>();
    const QList<DownloadItem> completed = co_await m_deps.downloads.getCompleted(profileId);
    QList<DownloadItem> present;
    // The loop keeps the repository's order, on which groupSeries depends to find the newest
    // episode of a series first.
    for (const DownloadItem &item : completed) {
        if (item.status == DownloadStatus::completed && m_deps.fileExists(item))
            present.append(item);
    }
    // The lock is asked after the downloads were read, so a change during that read still counts.
    // An unset callback has to be tested first, because calling an empty std::function throws;
    // fileExists has no such test and must be set.
    const bool locked = m_deps.sensitiveLocked && m_deps.sensitiveLocked();
    const std::function<Channel(const DownloadItem &)> titleOf = [](const DownloadItem &item) { return item.channelTitle(); };
    co_return co_await withoutSensitiveTitles<DownloadItem>(locked, m_deps.database, profileId, std::move(present), titleOf);
}

QCoro::Task<QList<OfflineMovieTile>> OfflineHomeLists::movies(qint64 profileId)
{
    QList<OfflineMovieTile> tiles;
    const QList<DownloadItem> present = co_await onDisk(profileId);
    for (const DownloadItem &item : present) {
        if (item.itemType == QLatin1String(DownloadItem::kMovie))
            tiles.append(OfflineMovieTile{item, item.title, item.posterPath});
    }
    co_return tiles;
}

QCoro::Task<QList<OfflineSeriesTile>> OfflineHomeLists::series(qint64 profileId)
{
    const QList<DownloadItem> present = co_await onDisk(profileId);
    co_return offline_tiles::groupSeries(present);
}

QCoro::Task<QList<OfflineEpisodeTile>> OfflineHomeLists::episodesOf(qint64 profileId, QString seriesKey)
{
    QList<OfflineEpisodeTile> tiles;
    const QList<DownloadItem> present = co_await onDisk(profileId);
    for (const DownloadItem &item : present) {
        // An empty optional never equals a string, so movies and episodes without a key are left
        // out whatever seriesKey holds. A missing season or episode number becomes 0 and therefore
        // sorts before season 1 or episode 1.
        if (offline_tiles::seriesKeyOf(item) == seriesKey)
            tiles.append(OfflineEpisodeTile{item, item.title, item.seasonNumber.value_or(0), item.episodeNumber.value_or(0)});
    }
    offline_tiles::sortEpisodes(tiles);
    co_return tiles;
}

QCoro::Task<QList<OfflineContinueTile>> OfflineHomeLists::continueWatching(qint64 profileId)
{
    QList<OfflineContinueTile> tiles;
    const QList<DownloadItem> present = co_await onDisk(profileId);
    for (const DownloadItem &item : present) {
        // The lookups run one after another for every download on disk. The cut to the maximum can
        // only follow them, since the time of the last play is not known earlier.
        if (std::optional<OfflineContinueTile> tile = co_await continueTileOf(item, profileId))
            tiles.append(std::move(*tile));
    }
    offline_tiles::keepLatestPlayed(tiles);
    co_return tiles;
}

QCoro::Task<std::optional<OfflineContinueTile>> OfflineHomeLists::continueTileOf(DownloadItem item, qint64 profileId)
{
    std::optional<Progress> progress;
    if (item.itemType == QLatin1String(DownloadItem::kMovie)) {
        progress = co_await historyProgressOf(item, QString::fromLatin1(DownloadItem::kMovie), profileId);
    } else if (item.isEpisode()) {
        auto job = [profileId, url = item.remoteUrl](DbSession &s) -> std::optional<Progress> {
            // The episode's own progress is stored by catalogue id, so the address must first lead
            // to an episode row. Without one this read gives nothing, and the history below can
            // still supply the progress.
            const std::optional<EpisodesData> episode = CatalogAddressLookup::rowByAddress<EpisodesTable>(s, profileId, url);
            if (!episode)
                return std::nullopt;
            const std::optional<EpisodeWatchProgressData> row = s.selectOne<EpisodeWatchProgressTable>(
                QStringLiteral("WHERE profile_id = ? AND episode_id = ? LIMIT 1"), {profileId, episode->id});
            if (!row)
                return std::nullopt;
            return Progress{row->position, row->duration, row->lastPlayedAt};
        };
        progress = co_await m_deps.database.read(std::move(job));
        // The history may be ahead of the episode's own progress when only the episode sync failed: the
        // later play is the one the player resumes from.
        const std::optional<Progress> history = co_await historyProgressOf(item, QStringLiteral("EPISODE"), profileId);
        // The winner is taken whole, so position and duration come from the same play. Own
        // progress from 10:00 loses to history from 10:05; at equal times the own progress stays.
        if (history && (!progress || history->lastPlayedAt > progress->lastPlayedAt))
            progress = history;
    }
    // Also the way out for an item that is neither movie nor episode, as no branch above set any
    // progress.
    if (!progress)
        co_return std::nullopt;
    co_return OfflineContinueTile{item, item.title, item.posterPath, progress->position, progress->duration, progress->lastPlayedAt};
}

QCoro::Task<std::optional<OfflineHomeLists::Progress>> OfflineHomeLists::historyProgressOf(DownloadItem item, QString itemType, qint64 profileId)
{
    const QString profile = QString::number(profileId);
    // The address is tried first; the identity is asked only when no row is stored under the
    // address.
    std::optional<PlaybackProgressData> row = co_await m_deps.history.getProgress(item.remoteUrl, itemType, profile);
    if (!row)
        row = co_await m_deps.history.getProgress(item.identity(), itemType, profile);
    if (!row)
        co_return std::nullopt;
    co_return Progress{row->position, row->duration, row->lastPlayedAt};
}
