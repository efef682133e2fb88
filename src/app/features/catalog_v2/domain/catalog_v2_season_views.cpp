#include "features/catalog_v2/domain/catalog_v2_season_views.h"

#include "core/utils/text_spaces.h"
#include "features/catalog_v2/domain/catalog_v2_episode_versions.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    const QString trimmed = text ? TextSpaces::trimmed(*text) : QString();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<CatalogV2EpisodeView> episodeView(const CatalogV2Episode &episode, const CatalogV2SeriesView &series, const QSet<QString> &hidden,
                                                const QString &preferredParentStreamId)
{
    const QList<CatalogV2EpisodeStreamSummary> listed = CatalogV2EpisodeVersions::listedEpisodeStreams(episode.streams, hidden, series.streams);
    if (!episode.streams.isEmpty() && listed.isEmpty())
        return std::nullopt;
    const std::optional<CatalogV2EpisodeStreamSummary> chosen =
        CatalogV2EpisodeVersions::preferredEpisodeStream(listed, trimmedOrNone(preferredParentStreamId));
    CatalogV2EpisodeView view;
    view.id = CatalogV2Ids::stablePositiveHash(series.catalogItemId + QLatin1Char(':') + episode.episodeId);
    view.seasonNumber = int(episode.seasonNumber);
    view.episodeNumber = int(episode.episodeNumber);
    view.title = trimmedOrNone(episode.title).value_or(catalogV2EpisodeCode(episode.seasonNumber, episode.episodeNumber));
    view.catalogEpisodeId = trimmedOrNone(episode.episodeId);
    view.stillImageUrl = episode.stillUrl.value_or(QString());
    view.runningTimeSeconds = episode.runtimeSeconds;
    view.catalogProfileId = series.catalogProfileId;
    view.seriesItemId = series.catalogItemId;
    view.overview = episode.overview;
    view.streams = listed;
    return chosen ? catalogV2EpisodeWithStream(view, *chosen) : view;
}

} // namespace

QString catalogV2EpisodeCode(qint64 seasonNumber, qint64 episodeNumber)
{
    return QStringLiteral("S%1E%2").arg(seasonNumber, 2, 10, QLatin1Char('0')).arg(episodeNumber, 2, 10, QLatin1Char('0'));
}

CatalogV2EpisodeView catalogV2EpisodeWithStream(CatalogV2EpisodeView episode, const CatalogV2EpisodeStreamSummary &stream)
{
    episode.providerEpisodeId = trimmedOrNone(stream.providerEpisodeId);
    episode.sourceId = trimmedOrNone(stream.sourceId);
    return episode;
}

QList<CatalogV2SeasonView> catalogV2SeasonViews(const CatalogV2SeriesEpisodesPage &page, const CatalogV2SeriesView &series,
                                                const QSet<QString> &hidden, const QString &preferredParentStreamId)
{
    QList<CatalogV2SeasonView> seasons;
    for (const CatalogV2SeasonEpisodes &season : page.seasons) {
        CatalogV2SeasonView view{int(season.seasonNumber), {}};
        for (const CatalogV2Episode &episode : season.episodes)
            if (std::optional<CatalogV2EpisodeView> listed = episodeView(episode, series, hidden, preferredParentStreamId))
                view.episodes.append(*listed);
        seasons.append(view);
    }
    return seasons;
}
