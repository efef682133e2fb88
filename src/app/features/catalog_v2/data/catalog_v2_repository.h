#pragma once

// The client of the backend's server catalogue: capabilities, pages of items, one item, categories,
// the episodes of a series, similar items and play addresses. Concurrent readers of the capabilities,
// of one item and of one series' episodes share a single request; small caches keep recent answers.
#include "core/concurrency/shared_task.h"
#include "core/network/http_client.h"
#include "core/providers/bounded_lru_map.h"
#include "core/utils/clock.h"
#include "features/catalog_v2/data/catalog_v2_exclusion_requests.h"
#include "features/catalog_v2/data/catalog_v2_types.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <chrono>

struct CatalogV2ItemsQuery {
    int limit = 50;
    QString profileId;
    CatalogV2ContentType type = CatalogV2ContentType::movie;
    QString categoryName;
    QString query;
    // Left out under 1.
    qint64 tmdbId = 0;
    QString providerStreamId;
    QString cursor;
    std::optional<CatalogV2Sort> sort;
    QStringList excludeGroups;
};

struct CatalogV2EpisodeNumber {
    qint64 episodeNumber = 0;
    qint64 seasonNumber = 0;

    bool operator==(const CatalogV2EpisodeNumber &) const = default;
};

class HttpError;

class CatalogV2Repository {
public:
    static constexpr std::chrono::seconds kCapabilitiesReuse{300};
    // A missing item is asked for again after this, so a transient 404 does not hide it for the run.
    static constexpr std::chrono::seconds kNotFoundReuse{600};
    static constexpr int kItemCacheSize = 16;
    static constexpr int kNotFoundCacheSize = 256;
    static constexpr int kEpisodesCacheSize = 4;

    explicit CatalogV2Repository(HttpClient &client, Clock &clock = Clock::system());

    QCoro::Task<CatalogV2Capabilities> getCapabilities();
    // False on any failure.
    QCoro::Task<bool> isCatalogAvailable();
    QCoro::Task<bool> isSearchRelevanceEnabled();
    static bool isRelevanceUnavailable(const HttpError &error);

    QCoro::Task<CatalogV2ItemsPage> listItems(CatalogV2ItemsQuery query);
    QCoro::Task<QList<CatalogV2Category>> listCategories(QString profileId, CatalogV2ContentType type);
    // Fails with CatalogItemNotFoundException for an item the backend does not have.
    QCoro::Task<CatalogV2Item> getItem(QString profileId, QString itemId, std::optional<std::chrono::seconds> maxAge = {});
    QCoro::Task<CatalogV2SeriesEpisodesPage> listSeriesEpisodes(QString seriesId, QStringList excludedGroups, QString profileId);
    // The page last listed for the series and exclusions; sends nothing.
    std::optional<CatalogV2SeriesEpisodesPage> listedSeriesEpisodes(const QString &seriesId, const QStringList &excludedGroups,
                                                                    const QString &profileId);
    std::optional<CatalogV2EpisodeNumber> lastListedEpisode(const QString &seriesId, const QString &profileId) const;
    QCoro::Task<QList<CatalogV2Item>> listSimilarItems(QStringList excludedGroups, QString itemId, QString profileId);
    // `itemIdOrUrl` is an id or a "catalog-v2://" address; a given provider episode or stream id wins.
    QCoro::Task<CatalogV2PlayUrl> resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId = {},
                                                 QString streamId = {});

    static QString itemPath(const QString &profileId, const QString &itemId);

private:
    struct CachedItem {
        CatalogV2Item item;
        QDateTime readAt;
    };

    QCoro::Task<CatalogV2Capabilities> fetchCapabilities();
    // False also when the capabilities cannot be read.
    QCoro::Task<bool> capabilityHolds(bool (CatalogV2Capabilities::*test)() const);
    QCoro::Task<CatalogV2Item> fetchItem(QString path, QString itemId);
    QCoro::Task<CatalogV2SeriesEpisodesPage> fetchEpisodes(QString path, QStringList groups, QString profileId, QString seriesKey,
                                                           QString episodesKey);
    QCoro::Task<CatalogV2PlayUrl> postPlayUrl(QString path);
    bool isKnownMissing(const QString &path);

    HttpClient &m_client;
    Clock &m_clock;
    CatalogV2ExclusionRequests m_exclusions;
    std::optional<CatalogV2Capabilities> m_capabilities;
    QDateTime m_capabilitiesReadAt;
    SingleFlight<int, CatalogV2Capabilities> m_capabilitiesRequest;
    BoundedLruMap<QString, CachedItem> m_items{kItemCacheSize};
    BoundedLruMap<QString, QDateTime> m_notFound{kNotFoundCacheSize};
    SingleFlight<QString, CatalogV2Item> m_itemRequests;
    SingleFlight<QString, CatalogV2SeriesEpisodesPage> m_episodesRequests;
    BoundedLruMap<QString, CatalogV2SeriesEpisodesPage> m_episodes{kEpisodesCacheSize};
    QHash<QString, CatalogV2EpisodeNumber> m_lastListed;
};
