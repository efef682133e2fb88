/*
 * Finds the file on disk that can stand in for a channel's stream. A channel made from a download
 * carries that row's negated id and is resolved directly through listedDownload. Otherwise, or
 * when that file is gone, the channel is turned into a list of canonical ids, the repository is
 * asked for a completed download under one of them, and the manager says whether its file exists.
 * The ids come from the catalogue tables, read in database jobs that work on copied values.
 */
#include "features/downloads/data/offline_playback_lookup.h"

#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "features/downloads/domain/canonical_id.h"


namespace {

// Channel holds a missing id as an empty string, while CanonicalId takes it as an empty optional.
std::optional<QString> presentText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

OfflinePlaybackLookup::OfflinePlaybackLookup(AppDatabase &database, DownloadsRepository &repository,
                                             DownloadManager &manager)
    : m_database(database)
    , m_repository(repository)
    , m_manager(manager)
{
}

QCoro::Task<std::optional<QString>> OfflinePlaybackLookup::findOfflinePlaybackPath(Channel channel, qint64 profileId)
{
    if (profileId <= 0)
        co_return std::nullopt;
    try {
        // A listed download whose file is gone does not end the search: the candidates below may
        // still lead to another completed copy of the same title.
        if (const std::optional<DownloadItem> listed = co_await listedDownload(channel, profileId)) {
            if (std::optional<QString> path = m_manager.existingFilePath(*listed))
                co_return path;
        }
        QStringList candidates;
        if (channel.itemType == QLatin1String(DownloadItem::kMovie))
            candidates = co_await movieCandidates(channel, profileId);
        else if (channel.itemType == QLatin1String(DownloadItem::kEpisode))
            candidates = co_await episodeCandidates(channel, profileId);
        // Empty only for an item type that is neither movie nor episode, since both candidate
        // lists hold at least a "url:" entry.
        if (candidates.isEmpty())
            co_return std::nullopt;
        const std::optional<DownloadItem> download =
            co_await m_repository.findAnyCompleted(candidates, channel.itemType, profileId);
        if (!download)
            co_return std::nullopt;
        // Still empty when the row says completed but its file is not on disk.
        co_return m_manager.existingFilePath(*download);
    } catch (const std::exception &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("OfflinePlaybackPath"),
                                        QStringLiteral("[OfflinePlaybackPath] lookup failed: ") + errorTypeName(error));
    }
    co_return std::nullopt;
}

// True only for a channel made from a completed download whose file is gone. An ordinary catalogue
// channel gives false, and so does a failed lookup, so false does not prove that a file exists.
QCoro::Task<bool> OfflinePlaybackLookup::isMissingDownload(Channel channel, qint64 profileId)
{
    try {
        const std::optional<DownloadItem> listed = co_await listedDownload(channel, profileId);
        co_return listed && !m_manager.existingFilePath(*listed);
    } catch (const std::exception &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("OfflinePlaybackPath"),
                                        QStringLiteral("[OfflinePlaybackPath] missing file check failed: ") + errorTypeName(error));
    }
    co_return false;
}

// The channel is taken by reference and read again after the wait, so the caller must keep it
// alive until the task ends. Both callers do, as they await it with their own by-value parameter.
QCoro::Task<std::optional<DownloadItem>> OfflinePlaybackLookup::listedDownload(const Channel &channel, qint64 profileId)
{
    // Only negative ids come from downloads; a channel with id 0 or above is left to the candidate
    // search.
    if (channel.id >= 0 || profileId <= 0)
        co_return std::nullopt;
    std::optional<DownloadItem> download = co_await m_repository.findById(-channel.id);
    // The id alone is not enough: the row must also belong to this profile, be completed, and
    // agree with the channel in type and address. Channel -42 whose address differs from that of
    // row 42 therefore matches nothing.
    if (!download || download->profileId != profileId || download->status != DownloadStatus::completed
        || download->itemType != channel.itemType || download->remoteUrl != channel.streamUrl)
        co_return std::nullopt;
    co_return download;
}

// With TMDB id 603 and a row whose source id is 77, the list is "tmdb:603", "xtream_movie:77",
// then the "url:" form. Without a row the source entry is left out. The channel is read after the
// wait, so it must outlive the task.
QCoro::Task<QStringList> OfflinePlaybackLookup::movieCandidates(const Channel &channel, qint64 profileId)
{
    const QString streamUrl = channel.streamUrl;
    auto job = [streamUrl, profileId](DbSession &s) -> std::optional<QString> {
        const std::optional<Movie> movie =
            s.selectOne<MoviesTable>(QStringLiteral("WHERE profile_id = ? AND stream_url = ? LIMIT 1"), {profileId, streamUrl});
        return movie ? movie->sourceItemId : std::nullopt;
    };
    const std::optional<QString> sourceItemId = co_await m_database.read(std::move(job));
    co_return CanonicalId::candidatesForMovie(presentText(channel.tmdbId), sourceItemId, channel.streamUrl);
}

// Reads the episode, its season and its series in one job, so the ids that need a season number or
// a series can be built.
QCoro::Task<QStringList> OfflinePlaybackLookup::episodeCandidates(const Channel &channel, qint64 profileId)
{
    const QStringList byUrl{QStringLiteral("url:") + channel.streamUrl};
    if (!channel.episodeId)
        co_return byUrl;
    const qint64 episodeId = *channel.episodeId;
    auto job = [episodeId, profileId](DbSession &s) -> std::optional<CanonicalId::Episode> {
        const std::optional<EpisodesData> episode =
            s.selectOne<EpisodesTable>(QStringLiteral("WHERE profile_id = ? AND id = ?"), {profileId, episodeId});
        if (!episode)
            return std::nullopt;
        // Season and series are read by id alone, because the ids come from an episode row already
        // matched to the profile.
        const std::optional<SeasonsData> season =
            s.selectOne<SeasonsTable>(QStringLiteral("WHERE id = ?"), {episode->seasonId});
        const std::optional<SeriesData> series =
            s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {episode->seriesId});
        // A missing season counts as number 0, so episode 5 gets the suffix ":S0E5"; a missing
        // series just drops the series-based ids.
        return CanonicalId::episodeOf(*episode, season ? season->seasonNumber : 0, series);
    };
    const std::optional<CanonicalId::Episode> episode = co_await m_database.read(std::move(job));
    if (!episode)
        co_return byUrl;
    co_return CanonicalId::candidatesForEpisode(*episode);
}
