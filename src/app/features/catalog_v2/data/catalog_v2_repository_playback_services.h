#pragma once

// Playback's view of the server catalogue, over the catalogue's client, the mirror of its series and
// episodes, and its play-address resolver: an episode plays in its visible version, from local rows
// made for it, at a play address asked for it. A resume that has to list the series again asks for the
// play address of its mirrored row at the same time, so the two requests do not wait on each other.
#include "core/concurrency/shared_task.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"

class CatalogV2RepositoryPlaybackServices final : public CatalogV2PlaybackServices {
public:
    CatalogV2RepositoryPlaybackServices(CatalogV2Repository &catalog, CatalogSeriesMirror &mirror, CatalogV2PlaybackResolver &resolver)
        : m_catalog(catalog), m_mirror(mirror), m_resolver(resolver)
    {
    }

    std::optional<CatalogV2SeriesEpisodesPage> listedSeriesEpisodes(const QString &itemId, const HiddenCategories &hidden,
                                                                    const QString &profileId) override;
    QCoro::Task<CatalogV2SeriesEpisodesPage> listSeriesEpisodes(QString itemId, HiddenCategories hidden, QString profileId) override;
    QCoro::Task<QList<CatalogV2SeasonView>> seasonViews(CatalogV2SeriesEpisodesPage page, CatalogV2SeriesView series,
                                                        HiddenCategories hidden, QString preferredStreamId) override;
    QCoro::Task<Channel> resolveEpisode(CatalogV2EpisodeView episode, HiddenCategories hidden, CatalogV2SeriesView series) override;
    QCoro::Task<Channel> resolveSyncedEpisode(QString catalogEpisodeId, HiddenCategories hidden, CatalogV2SeriesView series) override;
    QCoro::Task<Channel> resolveResume(EpisodesData episode, HiddenCategories hidden, CatalogV2SeriesView series) override;
    QCoro::Task<Channel> resolveMovieVersion(Channel channel, QString backendProfileId) override;
    std::optional<CatalogV2PlayAddress> playAddress(const QString &playUrl) override;

    // What a resume looks for: an episode id (synced from another device) or a mirrored episode row.
    struct ResumeTarget {
        std::optional<EpisodesData> row;
        std::optional<QString> episodeId;
        std::optional<QString> providerEpisodeId;
        std::optional<qint64> seasonNumber;
        std::optional<qint64> episodeNumber;

        bool matches(const CatalogV2EpisodeView &episode) const;
    };

    // A play address asked for early, for one episode, profile and version; a failed request gives none.
    struct PrefetchedPlayUrl {
        QString profileId;
        QString episodeId;
        std::optional<QString> providerEpisodeId;
        SharedTask<std::optional<QString>> path;

        // The address when it was asked for this episode, profile and version; none otherwise.
        QCoro::Task<std::optional<QString>> pathFor(QString episodeId, QString profileId, std::optional<QString> providerEpisodeId) const;
    };
    // Only for a row with both its catalogue episode id and its provider episode id.
    static std::optional<PrefetchedPlayUrl> prefetchMirroredPlayUrl(CatalogV2PlaybackResolver &resolver, const CatalogV2SeriesView &series,
                                                                   const std::optional<EpisodesData> &row);

private:
    QCoro::Task<Channel> resolveListed(ResumeTarget target, HiddenCategories hidden, CatalogV2SeriesView series);
    QCoro::Task<Channel> resolveCandidate(CatalogV2EpisodeView episode, HiddenCategories hidden, CatalogV2SeriesView series,
                                          std::optional<PrefetchedPlayUrl> prefetched);
    QCoro::Task<Channel> resolveMirroredVersion(EpisodesData row, CatalogV2SeriesView series, std::optional<PrefetchedPlayUrl> prefetched);
    QCoro::Task<Channel> playable(Channel channel, QString episodeId, QString profileId, std::optional<QString> providerEpisodeId,
                                  std::optional<PrefetchedPlayUrl> prefetched);

    CatalogV2Repository &m_catalog;
    CatalogSeriesMirror &m_mirror;
    CatalogV2PlaybackResolver &m_resolver;
};
