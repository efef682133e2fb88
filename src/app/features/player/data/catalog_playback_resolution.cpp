/*
 * Turns a channel that carries a catalogue placeholder into an address that can play, and words
 * the failure when that does not work. The two `needs...` tests gate the two resolvers, which
 * answer none for a channel that fails them. An episode is first looked up in the local tables,
 * since its row decides which catalogue call is made; a movie version goes to the catalogue with
 * the backend profile. Clearing an expired path lets a placeholder channel pass those tests again,
 * so it belongs before them.
 */
#include "features/player/data/catalog_playback_resolution.h"

#include "core/database/app_database.h"
#include "core/errors/http_client_error.h"
#include "core/errors/state_error.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

namespace {

bool hasLocalPath(const Channel &channel)
{
    return !channel.localPlaybackPath().trimmed().isEmpty();
}

// The row id is tried first; a missing id, or one that finds no row in this profile, falls back to
// the stream address, so a stale id need not lose the episode.
std::optional<EpisodesData> mirroredEpisode(DbSession &session, const Channel &channel, qint64 profileId)
{
    if (channel.episodeId && *channel.episodeId > 0)
        if (std::optional<EpisodesData> byId = session.selectOne<EpisodesTable>(
                QStringLiteral("WHERE id = ? AND profile_id = ?"), {*channel.episodeId, profileId}))
            return byId;
    return session.selectOne<EpisodesTable>(QStringLiteral("WHERE stream_url = ? AND profile_id = ? LIMIT 1"),
                                            {channel.streamUrl, profileId});
}

std::optional<SeriesData> seriesRow(DbSession &session, qint64 seriesId, qint64 profileId)
{
    return session.selectOne<SeriesTable>(QStringLiteral("WHERE id = ? AND profile_id = ?"), {seriesId, profileId});
}

// Throws both for a missing row and for a row that gives no catalogue view, so callers can use the
// result without a test.
CatalogV2SeriesView seriesView(const std::optional<SeriesData> &row)
{
    const std::optional<CatalogV2SeriesView> view = row ? catalogV2SeriesViewFromMirror(*row) : std::nullopt;
    if (!view)
        throw CatalogEpisodeNotListedException(QStringLiteral("Catalog V2 series unavailable on this device"));
    return *view;
}

struct MirrorLookup {
    std::optional<EpisodesData> episode;
    std::optional<SeriesData> series;
};

} // namespace

Channel withoutExpiredCatalogV2Address(Channel channel, CatalogV2PlaybackServices *catalog, const QDateTime &now)
{
    const std::optional<CatalogV2PlayAddress> address = catalog ? catalog->playAddress(channel.localPlaybackPath()) : std::nullopt;
    if (!address || !address->hasExpiredAt(now))
        return channel;
    // Only the replay details are copied into the new playback; the path stays unset, which is
    // what makes hasLocalPath false.
    ChannelPlayback playback;
    playback.replayProgramStart = channel.replayProgramStart();
    playback.replayProgramEnd = channel.replayProgramEnd();
    playback.replayTimeZone = channel.replayTimeZone();
    playback.replayLiveUrl = channel.replayLiveUrl();
    playback.replayStreamId = channel.replayStreamId();
    return channel.withPlayback(playback);
}

RequestHeaders withCatalogV2AddressHeaders(RequestHeaders headers, CatalogV2PlaybackServices *catalog, const QString &playUrl)
{
    const std::optional<CatalogV2PlayAddress> address = catalog ? catalog->playAddress(playUrl) : std::nullopt;
    if (!address)
        return headers;
    for (const QPair<QString, QString> &named : address->headers) {
        if (named.first.trimmed().isEmpty())
            continue;
        // Names match without regard to case and every earlier header of that name goes: a
        // `user-agent` of the player is replaced by the catalogue's `User-Agent`, and of two
        // catalogue entries with one name the last stays.
        headers.removeIf([&named](const QPair<QString, QString> &header) { return header.first.compare(named.first, Qt::CaseInsensitive) == 0; });
        headers.append(named);
    }
    return headers;
}

bool needsCatalogV2EpisodeResolution(const Channel &channel)
{
    if (channel.itemType != QLatin1String("EPISODE") || hasLocalPath(channel))
        return false;
    return channel.streamUrl.startsWith(QLatin1String("catalog-v2://episode/"));
}

bool needsCatalogV2StreamResolution(const Channel &channel)
{
    return !hasLocalPath(channel) && CatalogV2Ids::catalogV2StreamIdFromUrl(channel.streamUrl).has_value();
}

QCoro::Task<std::optional<CatalogEpisodePlayback>>
resolveCatalogV2EpisodePlayback(Channel channel, CatalogV2PlaybackServices &catalog, AppDatabase &db,
                                HiddenCategories hiddenSeriesCategories, qint64 profileId)
{
    if (!needsCatalogV2EpisodeResolution(channel))
        co_return std::nullopt;
    const std::optional<QString> episodeId = CatalogV2Ids::catalogV2EpisodeIdFromUrl(channel.streamUrl);
    auto lookup = [channel, profileId](DbSession &session) {
        MirrorLookup found;
        found.episode = mirroredEpisode(session, channel, profileId);
        // The episode's own row outranks the channel for the series id, so the series read next
        // belongs to the episode found. An id below 1 is not looked up and leaves the series
        // empty, which seriesView turns into an exception.
        const std::optional<qint64> seriesId =
            found.episode ? std::optional<qint64>(found.episode->seriesId) : channel.seriesId;
        if (seriesId && *seriesId >= 1)
            found.series = seriesRow(session, *seriesId, profileId);
        return found;
    };
    const MirrorLookup mirror = co_await db.read(std::move(lookup));

    Channel resolved;
    if (!mirror.episode) {
        // Without a local row the catalogue has to be asked by the id inside the address, and that
        // also needs a valid series id; with a row, resolveResume gets the row itself.
        if (!episodeId || !channel.seriesId || *channel.seriesId < 1)
            throw CatalogEpisodeNotListedException(QStringLiteral("Catalog V2 episode unavailable on this device"));
        const CatalogV2SeriesView series = seriesView(mirror.series);
        resolved = co_await catalog.resolveSyncedEpisode(*episodeId, hiddenSeriesCategories, series);
    } else {
        const CatalogV2SeriesView series = seriesView(mirror.series);
        resolved = co_await catalog.resolveResume(*mirror.episode, hiddenSeriesCategories, series);
    }
    const QString path = resolved.localPlaybackPath().trimmed();
    if (path.isEmpty())
        throw StateError(QStringLiteral("Catalog V2 episode playback resolved no URL"));
    co_return CatalogEpisodePlayback{resolved.episodeId, path, resolved.seriesId};
}

QCoro::Task<std::optional<QString>> resolveCatalogV2StreamPlaybackPath(std::optional<QString> backendProfileId,
                                                                       Channel channel,
                                                                       CatalogV2PlaybackServices &catalog)
{
    if (!needsCatalogV2StreamResolution(channel))
        co_return std::nullopt;
    const QString profile = backendProfileId.value_or(QString()).trimmed();
    if (profile.isEmpty())
        throw StateError(QStringLiteral("Catalog V2 stream playback needs a backend profile"));
    const Channel resolved = co_await catalog.resolveMovieVersion(channel, profile);
    const QString path = resolved.localPlaybackPath().trimmed();
    if (path.isEmpty())
        throw StateError(QStringLiteral("Catalog V2 stream playback resolved no URL"));
    co_return path;
}

// Rethrows the stored exception to sort it by type, so `error` must hold one. An HTTP failure
// without a status code counts as a network problem; one with a code, such as 404, leaves the try
// block and ends in the general message, like the remaining types.
QString catalogV2ResolveFailureMessage(const AppLocalizations &l10n, const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CatalogEpisodeNotListedException &) {
        return l10n.catalogEpisodeNoLongerOffered();
    } catch (const HttpClientError &failure) {
        if (!failure.statusCode())
            return l10n.catalogPlaybackNetworkError();
    } catch (...) {
    }
    return l10n.catalogPlaybackUnavailable();
}
