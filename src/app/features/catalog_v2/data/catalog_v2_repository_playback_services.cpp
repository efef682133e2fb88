#include "features/catalog_v2/data/catalog_v2_repository_playback_services.h"

namespace {

QStringList groupsOf(const HiddenCategories &hidden)
{
    return QStringList(hidden.begin(), hidden.end());
}

[[noreturn]] void episodesNotOffered()
{
    throw CatalogEpisodeNotListedException(QStringLiteral("Catalog V2 episodes are not offered"));
}

} // namespace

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

QCoro::Task<QList<CatalogV2SeasonView>> CatalogV2RepositoryPlaybackServices::seasonViews(CatalogV2SeriesEpisodesPage, CatalogV2SeriesView,
                                                                                        HiddenCategories, QString)
{
    episodesNotOffered();
    co_return {};
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveEpisode(CatalogV2EpisodeView, HiddenCategories, CatalogV2SeriesView)
{
    episodesNotOffered();
    co_return {};
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveSyncedEpisode(QString, HiddenCategories, CatalogV2SeriesView)
{
    episodesNotOffered();
    co_return {};
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveResume(EpisodesData, HiddenCategories, CatalogV2SeriesView)
{
    episodesNotOffered();
    co_return {};
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveMovieVersion(Channel channel, QString backendProfileId)
{
    co_return co_await m_resolver.resolveMovieVersion(channel, backendProfileId);
}

std::optional<CatalogV2PlayAddress> CatalogV2RepositoryPlaybackServices::playAddress(const QString &playUrl)
{
    return m_resolver.resolvedAddress(playUrl);
}
