#pragma once

// The movie and the series part of one global search run: from the server catalogue when the active
// source's Xtream catalogue is published there (one relevance page, else up to 20 pages in the server's
// order), beside the matching rows of the profile's M3U sources; else from the local catalogue alone.
#include "features/catalog_v2/domain/search_server_catalog.h"
#include "features/search/providers/search_environment.h"

#include "core/concurrency/shared_task.h"
#include "core/database/tables/series_table.h"
#include "domain/movies/movie_item.h"

#include <functional>

class PlaylistRepository;
class SeriesRepository;

template<typename Item>
struct CategoryOutcome {
    QList<Item> items{};
    // A relevance page only.
    std::optional<int> totalCount{};
    std::optional<QString> nextCursor{};
    // The items are a relevance page of the server catalogue, in the server's order: not ranked again,
    // and further pages can be asked for.
    bool fromRelevance = false;
    // The local search's items, ranked and without hidden groups already.
    bool ranked = false;
};

class SearchCategorySearches {
public:
    static constexpr int kRelevancePageSize = 50;
    static constexpr int kPagedSearchPageSize = 500;
    static constexpr int kPagedSearchPageCap = 20;

    struct Services {
        PlaylistRepository &playlists;
        SeriesRepository &series;
        SearchServerCatalog catalog;
        SearchEnvironment &environment;
        // True when a newer search run than `generation` has started.
        std::function<bool(int generation)> superseded;
    };

    explicit SearchCategorySearches(Services services) : m_services(std::move(services)) {}

    QCoro::Task<CategoryOutcome<MovieItem>> searchMovies(QSet<QString> hidden, qint64 profileId, QString query, int generation);
    QCoro::Task<CategoryOutcome<SeriesData>> searchSeries(QSet<QString> hidden, qint64 profileId, QString query, int generation);

    // The items of a further relevance page, its next cursor and total; none when the catalogue is not there.
    template<typename Item>
    struct RelevancePage {
        QList<Item> items{};
        std::optional<QString> nextCursor{};
        std::optional<int> totalCount{};
    };
    QCoro::Task<std::optional<RelevancePage<MovieItem>>> loadMovieRelevancePage(QString cursor, QString query, QString backendId);
    // `stillCurrent` is asked before the page is mirrored.
    QCoro::Task<std::optional<RelevancePage<SeriesData>>> loadSeriesRelevancePage(QString cursor, QString query, QString backendId,
                                                                                   std::function<bool()> stillCurrent);

    // The mirrored rows of a catalogue page; items that cannot be mirrored are left out and logged.
    QCoro::Task<QList<SeriesData>> mirrored(QList<CatalogV2SeriesView> views);

private:
    template<typename Item>
    using LocalRows = SharedTask<QList<Item>>;
    template<typename Item, typename View>
    struct Road;

    // The server catalogue road: a relevance page, else the paged search, else the local search.
    template<typename Item, typename View>
    QCoro::Task<CategoryOutcome<Item>> besideLocalRows(Road<Item, View> road, QSet<QString> hidden, LocalRows<Item> localRows, QString query,
                                                       int generation);
    // Runs `body`, then waits for the local rows; a failure of the rows fails the category.
    template<typename Item>
    static QCoro::Task<CategoryOutcome<Item>> withLocalRows(LocalRows<Item> localRows, QCoro::Task<CategoryOutcome<Item>> body);
    template<typename Item>
    static QCoro::Task<CategoryOutcome<Item>> outcomeOf(QCoro::Task<QList<Item>> items);
    // The server catalogue is searched: switched on, published for this profile, its services there.
    bool serverSide(bool published, bool catalogueThere) const;
    CatalogListRequest listRequest(int limit, const QString &query, const QSet<QString> &hidden, std::optional<QString> cursor,
                                   bool relevance) const;

    Services m_services;
};
