#pragma once

// The series lists of the series tab, the home rails and the global search: one row per title, the
// counts that drive paging, the group list, the M3U-only lists and an existence check. Searches are
// answered by the series library.
#include "features/playlist/data/queries/group_order_page.h"
#include "features/playlist/data/queries/title_catalog_queries.h"
#include "features/playlist/data/series/series_repository.h"

class SeriesQueries {
public:
    explicit SeriesQueries(CatalogReadContext &context);

    QCoro::Task<std::vector<SeriesData>> getSeriesPaginated(TitleListRequest request);
    QCoro::Task<qint64> getSeriesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search);
    // The titles the pages of this request (without search) hold in all; a title filed in two groups
    // counts twice when the pages walk the user's group order, as it shows twice there.
    QCoro::Task<qint64> getSeriesItemsCount(TitleListRequest request);
    QCoro::Task<QStringList> getSeriesGroups(std::optional<qint64> profileId);
    QCoro::Task<std::vector<SeriesData>> getM3USeriesPaginated(QSet<QString> excludedGroups, int limit, int offset, qint64 profileId,
                                                               ChannelSortOption sort, QString group = {}, QString search = {});
    QCoro::Task<QStringList> getM3USeriesGroups(qint64 profileId) { return m_titles.m3uGroups(profileId); }
    QCoro::Task<bool> hasAnySeries(std::optional<qint64> profileId) { return m_titles.hasAny(profileId); }

    // Titles (memoised), or with a search the library's full-text count; the Xtream page fill counts with it.
    QCoro::Task<qint64> getSeriesCountInternal(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search);

private:
    QCoro::Task<> warmupRatings(const TitleListRequest &request);
    QCoro::Task<std::vector<SeriesData>> search(TitleListRequest request);
    GroupOrderWalk<SeriesData> groupOrderWalk(const TitleListRequest &request);
    QCoro::Task<std::vector<SeriesData>> pageByGroupOrder(TitleListRequest request);

    CatalogReadContext &m_context;
    SeriesCatalogQueries m_titles;
    QSet<QString> m_ratingWarmupKeys;
};
