#pragma once

// The movie or the series side of an Xtream portal's lazy loading (one instance each): the category
// list, one category loaded when a view needs it, the page fill of the all-titles view, the has-more
// test, the sync of every visible category at once and the one-time poster repair.
#include "features/playlist/data/xtream/xtream_context.h"

#include "core/models/category_info.h"

#include <functional>

class XtreamOnDemandCatalog {
public:
    enum class Kind { movies, series };
    // Counts the profile's rows as the read side lists them (hidden groups left out, search applied).
    using CountRows = std::function<QCoro::Task<qint64>(std::optional<QSet<QString>> hidden, qint64 profileId,
                                                        std::optional<QString> search)>;
    // Schedules the detail prefetch of a category after it was loaded or opened again.
    using SchedulePrefetch = std::function<void(qint64 categoryId, const QString &name, const PlaylistRecord &playlist)>;

    XtreamOnDemandCatalog(XtreamContext &context, Kind kind);

    void setCountRows(CountRows count) { m_countRows = std::move(count); }
    void setSchedulePrefetch(SchedulePrefetch schedule) { m_schedulePrefetch = std::move(schedule); }

    XtreamContentType contentType() const;
    XtreamCategoryCache &cache() const { return m_context.categories(contentType()); }

    QCoro::Task<> ensureCategoriesCached(PlaylistRecord playlist);
    QCoro::Task<QList<CategoryInfo>> categories(PlaylistRecord playlist);
    QSet<qint64> loadedCategoryIds(qint64 playlistId) const { return m_context.loaded.loadedIds(contentType(), playlistId); }
    // `forceReload` (series) loads even a category already loaded.
    QCoro::Task<> ensureCategoryLoaded(PlaylistRecord playlist, QString name, bool prefetchPostLoad = false,
                                       XtreamFetchReason reason = XtreamFetchReason::openCategory, bool forceReload = false);
    QCoro::Task<> ensurePageLoaded(std::optional<QSet<QString>> hidden, std::optional<QString> group, int limit, int offset,
                                   qint64 profileId, std::optional<QString> search);
    QCoro::Task<bool> hasMoreCategories(std::optional<QSet<QString>> hidden, std::optional<QString> group, qint64 profileId,
                                        std::optional<QString> search);
    QCoro::Task<> syncVisibleCatalog(PlaylistRecord playlist, QSet<QString> hidden, XtreamFetchReason reason,
                                     std::function<void(int done, int total)> onProgress = {});
    // The source's categories whose names are set and not hidden, and that are not loaded yet.
    QList<qint64> pendingCategories(qint64 playlistId, const QSet<QString> &hidden);

    void forget(qint64 playlistId);

    // The movies of a list outside the hidden groups.
    static ChannelRange visibleMovies(XtreamChannelList movies, const QSet<QString> &hidden);
    // The series of a whole-portal list by the name of their category, categories in order of first
    // appearance; series of hidden or unnamed categories are left out.
    struct SeriesGroups {
        QList<QString> order;
        QHash<QString, QList<XtreamSeriesItem>> items;
    };
    static QCoro::Task<SeriesGroups> groupVisibleSeries(const QList<XtreamSeriesItem> &items, const XtreamCategoryList &list,
                                                        const QSet<QString> &hidden);

private:
    QCoro::Task<> ensurePosterBackfilled(qint64 playlistId);
    QCoro::Task<> backfillPosters(qint64 playlistId);
    QCoro::Task<> loadCategory(PlaylistRecord playlist, qint64 categoryId, QString name, XtreamFetchReason reason,
                               bool prefetchPostLoad);
    QCoro::Task<> loadVisible(PlaylistRecord playlist, QSet<QString> hidden, XtreamFetchReason reason,
                              std::function<void(int, int)> onProgress);
    SharedTask<> runLoadOnce(const QString &key, qint64 playlistId, std::function<QCoro::Task<>()> load);
    QString keyPrefix() const;

    XtreamContext &m_context;
    Kind m_kind;
    CountRows m_countRows;
    SchedulePrefetch m_schedulePrefetch;
    SingleFlight<QString> m_loads;
    SingleFlight<qint64> m_posterBackfills;
    QSet<qint64> m_posterBackfilled;
};
