#include "features/catalog_v2/data/catalog_v2_repository_playback_services.h"

#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_mirror_rows.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_types.h"
#include "features/catalog_v2/domain/catalog_v2_episode_versions.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_season_views.h"

using CatalogMirrorRows::trimmedOrNone;

namespace {

QStringList groupsOf(const HiddenCategories &hidden)
{
    return QStringList(hidden.begin(), hidden.end());
}

// Ids 42, " 42 " and "episode:42" are one episode; "providerEpisode:42" is another.
QString canonicalEpisodeKey(const QString &id)
{
    const QString trimmed = TextSpaces::trimmed(id);
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(trimmed);
    return ref ? ref->kind + QLatin1Char(':') + ref->id : QStringLiteral("episode:") + trimmed;
}

QString firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts)
        if (const std::optional<QString> trimmed = trimmedOrNone(text))
            return *trimmed;
    return QString();
}

[[noreturn]] void notListed()
{
    throw CatalogEpisodeNotListedException(QStringLiteral("No visible episode version"));
}

QString requiredEpisodeId(const std::optional<QString> &id)
{
    const std::optional<QString> trimmed = trimmedOrNone(id);
    if (!trimmed)
        throw CatalogPlaybackResolveException(QStringLiteral("Catalog V2 episode playback requires a canonical episode id"));
    return *trimmed;
}

Channel episodeChannel(const EpisodesData &row, const SeriesData &series, const QString &name, const QString &logo, qint64 duration)
{
    Channel channel;
    channel.id = row.id;
    channel.playlistId = series.playlistId;
    channel.name = name;
    channel.streamUrl = row.streamUrl;
    channel.group = QStringLiteral("Series");
    channel.logo = logo;
    channel.duration = duration;
    channel.itemType = QStringLiteral("EPISODE");
    channel.episodeId = row.id;
    channel.seriesId = series.id;
    return channel;
}

} // namespace

bool CatalogV2RepositoryPlaybackServices::ResumeTarget::matches(const CatalogV2EpisodeView &episode) const
{
    if (episodeId && episode.catalogEpisodeId && canonicalEpisodeKey(*episodeId) == canonicalEpisodeKey(*episode.catalogEpisodeId))
        return true;
    return seasonNumber && episode.seasonNumber == *seasonNumber && episodeNumber && episode.episodeNumber == *episodeNumber;
}

std::optional<CatalogV2SeriesEpisodesPage> CatalogV2RepositoryPlaybackServices::listedSeriesEpisodes(const QString &itemId,
                                                                                                   const HiddenCategories &hidden,
                                                                                                   const QString &profileId)
{
    return m_catalog.listedSeriesEpisodes(itemId, groupsOf(hidden), profileId);
}

QCoro::Task<CatalogV2SeriesEpisodesPage> CatalogV2RepositoryPlaybackServices::listSeriesEpisodes(QString itemId, HiddenCategories hidden,
                                                                                               QString profileId)
{
    co_return co_await m_catalog.listSeriesEpisodes(itemId, groupsOf(hidden), profileId);
}

QCoro::Task<QList<CatalogV2SeasonView>> CatalogV2RepositoryPlaybackServices::seasonViews(CatalogV2SeriesEpisodesPage page,
                                                                                        CatalogV2SeriesView series, HiddenCategories hidden,
                                                                                        QString preferredStreamId)
{
    co_return catalogV2SeasonViews(page, series, hidden, preferredStreamId);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveEpisode(CatalogV2EpisodeView episode, HiddenCategories hidden,
                                                                        CatalogV2SeriesView series)
{
    if (!episode.streams.isEmpty()) {
        const QList<CatalogV2EpisodeStreamSummary> listed = CatalogV2EpisodeVersions::listedEpisodeStreams(episode.streams, hidden, series.streams);
        const std::optional<CatalogV2EpisodeStreamSummary> chosen =
            CatalogV2EpisodeVersions::preferredEpisodeStream(listed, trimmedOrNone(series.catalogStreamId), episode.providerEpisodeId);
        if (!chosen)
            notListed();
        episode = catalogV2EpisodeWithStream(episode, *chosen);
    }
    const QString episodeId = requiredEpisodeId(episode.catalogEpisodeId);
    const SeriesData seriesRow = co_await m_mirror.ensureSeriesMirror(series);
    const EpisodesData row = co_await m_mirror.ensureEpisodeMirror(episode, seriesRow.id);
    const Channel channel =
        episodeChannel(row, seriesRow, series.title + QStringLiteral(" - ") + catalogV2EpisodeCode(episode.seasonNumber, episode.episodeNumber),
                       firstNonEmpty({series.poster, episode.stillImageUrl}), episode.runningTimeSeconds.value_or(0));
    co_return co_await playable(channel, episodeId, episode.catalogProfileId, episode.providerEpisodeId);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveSyncedEpisode(QString catalogEpisodeId, HiddenCategories hidden,
                                                                              CatalogV2SeriesView series)
{
    ResumeTarget target;
    target.episodeId = catalogEpisodeId;
    co_return co_await resolveListed(target, hidden, series);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveResume(EpisodesData episode, HiddenCategories hidden, CatalogV2SeriesView series)
{
    ResumeTarget target{episode, episode.catalogV2EpisodeId, episode.catalogV2ProviderEpisodeId, episode.catalogV2SeasonNumber,
                        episode.catalogV2EpisodeNumber ? episode.catalogV2EpisodeNumber : std::optional<qint64>(episode.episodeNumber)};
    co_return co_await resolveListed(target, hidden, series);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveListed(ResumeTarget target, HiddenCategories hidden, CatalogV2SeriesView series)
{
    std::optional<CatalogV2SeriesEpisodesPage> page = listedSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId);
    if (!page) {
        std::exception_ptr failure;
        try {
            page = co_await listSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            diagnostics().debug(QStringLiteral("[CatalogPlayback]"),
                                QStringLiteral("Catalog V2 resume without the episode list seriesItemId=%1 episodeId=%2")
                                    .arg(series.catalogItemId, target.episodeId.value_or(QStringLiteral("null"))));
            if (!target.row)
                std::rethrow_exception(failure);
            co_return co_await resolveMirroredVersion(*target.row, series);
        }
    }
    for (const CatalogV2SeasonView &season : catalogV2SeasonViews(*page, series, hidden, series.catalogStreamId))
        for (CatalogV2EpisodeView episode : season.episodes) {
            if (!target.matches(episode))
                continue;
            if (const std::optional<CatalogV2EpisodeStreamSummary> version = CatalogV2EpisodeVersions::preferredEpisodeStream(
                    episode.streams, trimmedOrNone(series.catalogStreamId), trimmedOrNone(target.providerEpisodeId)))
                episode = catalogV2EpisodeWithStream(episode, *version);
            co_return co_await resolveEpisode(episode, hidden, series);
        }
    notListed();
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveMirroredVersion(EpisodesData row, CatalogV2SeriesView series)
{
    const QString episodeId = requiredEpisodeId(row.catalogV2EpisodeId);
    const SeriesData seriesRow = co_await m_mirror.ensureSeriesMirror(series);
    const QString code = row.catalogV2SeasonNumber
                             ? catalogV2EpisodeCode(*row.catalogV2SeasonNumber, row.catalogV2EpisodeNumber.value_or(row.episodeNumber))
                             : row.name;
    const Channel channel =
        episodeChannel(row, seriesRow, series.title + QStringLiteral(" - ") + code, firstNonEmpty({series.poster, row.cover}), row.duration);
    co_return co_await playable(channel, episodeId, series.catalogProfileId, row.catalogV2ProviderEpisodeId);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::playable(Channel channel, QString episodeId, QString profileId,
                                                                  std::optional<QString> providerEpisodeId)
{
    const CatalogV2ResolvedPlayback resolved =
        co_await m_resolver.resolveEpisode(channel, episodeId, TextSpaces::trimmed(profileId), trimmedOrNone(providerEpisodeId).value_or(QString()));
    co_return resolved.channel;
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveMovieVersion(Channel channel, QString backendProfileId)
{
    co_return co_await m_resolver.resolveMovieVersion(channel, backendProfileId);
}

std::optional<CatalogV2PlayAddress> CatalogV2RepositoryPlaybackServices::playAddress(const QString &playUrl)
{
    return m_resolver.resolvedAddress(playUrl);
}
