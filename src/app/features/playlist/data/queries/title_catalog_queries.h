#pragma once

// What the movie and series lists have in common: one entry per title (rows sharing a TMDB id are one
// title, represented by the row with the smallest id), counted and paged in SQL or, for the first page
// of a home rail, by a bounded scan; the group lists; the M3U-only lists; and the memos of counts and
// group lists, valid until the next write to the table.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel_sort_option.h"
#include "features/playlist/data/queries/catalog_read_context.h"

#include <QHash>
#include <QStringList>

#include <functional>

class XtreamOnDemandCatalog;

// The names one title table is read with.
struct TitleCatalogTable {
    QString table;
    QString fts;
    QString alias;
    // Unqualified, as the statements write it.
    QString groupColumn;
    // The title identity of a row; a TMDB id never equals a row id, whatever their digits.
    QString titleKey;
    // The TMDB id that identity goes by; null for a row that is a title of its own.
    QString titleTmdbId;
    QString boundedTraceName;
    // The column whose exact value rows of one title share, so that a row finds its title's first row by
    // an index seek; empty where the identity compares a cleaned value.
    QString exactTmdbIdColumn;

    static TitleCatalogTable movies();
    static TitleCatalogTable series();

    QString dedupedOrder(ChannelSortOption sort) const;
    QString homeOrder(ChannelSortOption sort) const;
    QString m3uOrder(ChannelSortOption sort) const;

private:
    // The order of the de-duplicated and bounded pages, its columns written after `prefix`.
    QString orderOf(ChannelSortOption sort, const QString &prefix) const;
};

// What the movie and series counts add while Xtream categories are still to be loaded, so paging goes on.
inline constexpr int kUnloadedCategoriesAllowance = 31;

// One page of a movie or series list.
struct TitleListRequest {
    QSet<QString> excludedGroups{};
    int limit = 30;
    int offset = 0;
    qint64 profileId = 0;
    ChannelSortOption sort = ChannelSortOption::alphabetical;
    QString group{};
    // A search (not blank once trimmed) ranks the matching titles instead.
    QString search{};
    // With sort `original` and no group, the page runs through the groups in this order.
    QStringList orderedGroups{};
    // Loads Xtream categories until the page can be filled.
    bool ensureXtreamLoaded = true;
    // Movies: the TMDB rating scan before the first page sorted by rating.
    bool warmupMissingRatings = true;
    // The first page of a home rail, by a bounded scan.
    bool boundedDeduplication = false;
};

// No group, an order of groups and the sort `original`: the pages walk the groups end to end.
inline bool walksGroupOrder(const TitleListRequest &request)
{
    return request.group.isEmpty() && !request.orderedGroups.isEmpty() && request.sort == ChannelSortOption::original;
}

struct TitleFilter {
    QSet<QString> excludedGroups{};
    QString group{};
    qint64 profileId = 0;
};

// How far a page along a group order has come (see group_order_page.h): the titles it still skips and
// still needs, the groups passed, the rows read and the groups they came from.
template<typename Row>
struct GroupWalkPage {
    int skip = 0;
    int remaining = 30;
    QSet<QString> visited{};
    std::vector<Row> rows{};
    QStringList groupsRead{};
};

template<typename Table>
class TitleCatalogQueries {
public:
    using Row = typename Table::RowType;

    TitleCatalogQueries(CatalogReadContext &context, TitleCatalogTable names, XtreamOnDemandCatalog &portals,
                        std::function<qint64()> writeRevision)
        : m_context(context)
        , m_names(std::move(names))
        , m_portals(portals)
        , m_writeRevision(std::move(writeRevision))
    {
    }

    QCoro::Task<std::vector<Row>> dedupedPage(TitleFilter filter, int limit, int offset, ChannelSortOption sort);
    // The first titles in home order, reading at most 40 × limit rows (clamped to 240..1800).
    QCoro::Task<std::vector<Row>> dedupedPageBounded(QSet<QString> excludedGroups, int limit, qint64 profileId, ChannelSortOption sort);
    // Titles, memoised per filter until the next write.
    QCoro::Task<qint64> dedupCount(TitleFilter filter);
    // Titles of each group (the filter's group is not used), in one database job, memoised the same way.
    QCoro::Task<QHash<QString, qint64>> dedupCountsByGroup(TitleFilter filter);
    // Takes `page` on through `groups`, counting and reading each group it enters, in one database job.
    QCoro::Task<GroupWalkPage<Row>> walkGroups(GroupWalkPage<Row> page, QStringList groups, TitleFilter filter, ChannelSortOption sort);
    // Rows (not titles) whose name contains `search` when it is not empty.
    QCoro::Task<qint64> rowCount(TitleFilter filter, QString search);
    // The count, raised by an allowance while portal categories remain to be loaded.
    QCoro::Task<qint64> withUnloadedCategories(qint64 count, QSet<QString> excludedGroups, QString group, qint64 profileId, QString search);

    // Stored groups in the order their first row was stored, then the category names of the profile's
    // Xtream sources (those not loaded yet among them) in portal order; memoised when no write came
    // meanwhile.
    QCoro::Task<QStringList> groups(std::optional<qint64> profileId);
    // The memoised group list of the profile, else a fresh one, which is then kept.
    QCoro::Task<QStringList> rememberedGroups(qint64 profileId);
    // Drops the memos when the table was written since they were filled.
    QCoro::Task<> syncMemos();

    QCoro::Task<QList<qint64>> m3uPlaylistIds(qint64 profileId);
    // Rows of the profile's M3U sources, not de-duplicated; a search matches the name or the group.
    QCoro::Task<std::vector<Row>> m3uPage(TitleFilter filter, int limit, int offset, ChannelSortOption sort, QString search);
    QCoro::Task<QStringList> m3uGroups(qint64 profileId);
    QCoro::Task<bool> hasAny(std::optional<qint64> profileId);

private:
    QString filterSql(const TitleFilter &filter, SqlParams &params, const QString &prefix = {}) const;
    QString dedupCountSql(const TitleFilter &filter, SqlParams &params) const;
    // Without its limit and offset, which come last.
    QString dedupedPageSql(const TitleFilter &filter, ChannelSortOption sort, SqlParams &params) const;
    QString countKey(const TitleFilter &filter) const;
    // The stored groups in the order their first row was stored.
    QString storedGroupsSql(const std::optional<qint64> &profileId, SqlParams &params) const;

    CatalogReadContext &m_context;
    TitleCatalogTable m_names;
    XtreamOnDemandCatalog &m_portals;
    std::function<qint64()> m_writeRevision;
    qint64 m_memoRevision = -1;
    QHash<QString, qint64> m_countMemo;
    QHash<QString, QHash<QString, qint64>> m_groupCountsMemo;
    QHash<qint64, QStringList> m_groupsMemo;
};

using MovieCatalogQueries = TitleCatalogQueries<MoviesTable>;
using SeriesCatalogQueries = TitleCatalogQueries<SeriesTable>;
