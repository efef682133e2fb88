#pragma once

// The movie lists of the movies tab, the home rails and the global search: one item per title, the
// counts that drive paging, the group list, the M3U-only lists and an existence check.
#include "domain/movies/movie_item.h"
#include "features/playlist/data/queries/group_order_page.h"
#include "features/playlist/data/queries/movie_text_search.h"
#include "features/playlist/data/queries/title_catalog_queries.h"

class MovieQueries {
public:
    static constexpr int kLegacyPageSize = 30;

    explicit MovieQueries(CatalogReadContext &context);

    QCoro::Task<QList<MovieItem>> getMovieItemsPaginated(TitleListRequest request);
    // The text search's candidates and whole rows, for a search that ranks the candidates itself.
    MovieTextSearch &textSearch() { return m_search; }
    // A 30-item page as channels of item type "MOVIE".
    QCoro::Task<QList<Channel>> getMoviesPaginated(TitleListRequest request);
    QCoro::Task<qint64> getMoviesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search);
    // The titles the pages of this request (without search) hold in all; a title filed in two groups
    // counts twice when the pages walk the user's group order, as it shows twice there.
    QCoro::Task<qint64> getMovieItemsCount(TitleListRequest request);
    QCoro::Task<QStringList> getMovieGroups(std::optional<qint64> profileId);
    QCoro::Task<QList<MovieItem>> getM3UMovieItemsPaginated(QSet<QString> excludedGroups, int limit, int offset, qint64 profileId,
                                                            ChannelSortOption sort, QString group = {}, QString search = {});
    QCoro::Task<QStringList> getM3UMovieGroups(qint64 profileId);
    QCoro::Task<bool> hasAnyMovies(std::optional<qint64> profileId) { return m_titles.hasAny(profileId); }

    // Rows (not titles) of the profile, for the Xtream page fill.
    QCoro::Task<qint64> getMoviesCountInternal(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search);

private:
    QCoro::Task<QList<MovieItem>> pageByGroupOrder(TitleListRequest request);
    static QList<MovieItem> itemsOf(const std::vector<Movie> &rows);

    CatalogReadContext &m_context;
    MovieCatalogQueries m_titles;
    MovieTextSearch m_search;
};
