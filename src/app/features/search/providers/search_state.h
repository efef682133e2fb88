#pragma once

// What the global search shows: the results of the last query, whether a search is running, why the
// last run failed, and for movies and series the paging state of further relevance pages. Values only;
// `SearchNotifier` replaces the whole state on every change.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "domain/movies/movie_item.h"

#include <QList>

#include <optional>

enum class SearchFailure { offline, timeout, unavailable };

struct SearchResults {
    QList<Channel> channels{};
    QList<MovieItem> movies{};
    QList<SeriesData> series{};

    int totalCount() const { return int(channels.size() + movies.size() + series.size()); }
};

struct SearchCategoryPage {
    int loadedCount = 0;
    // What the server catalogue announced (with the local rows of the first page).
    std::optional<int> totalCount{};
    std::optional<QString> nextCursor{};
    // The items are a relevance page of the server catalogue, so further pages can be asked for.
    bool relevancePaging = false;
    bool isLoadingMore = false;
    std::optional<QString> loadMoreError{};

    bool hasMorePages() const { return relevancePaging && nextCursor && !nextCursor->isEmpty(); }
    // With `clearLoadMoreError` the error goes, else it becomes `loadMoreError` when one is given.
    SearchCategoryPage copyWith(bool loadingMore, std::optional<QString> error = std::nullopt, bool clearLoadMoreError = false) const
    {
        SearchCategoryPage copy = *this;
        copy.isLoadingMore = loadingMore;
        if (clearLoadMoreError)
            copy.loadMoreError.reset();
        else if (error)
            copy.loadMoreError = std::move(error);
        return copy;
    }
};

struct SearchState {
    std::optional<SearchResults> results{};
    bool isLoading = false;
    std::optional<SearchFailure> failure{};
    // The trimmed query the results belong to.
    QString query{};
    std::optional<SearchCategoryPage> moviePage{};
    std::optional<SearchCategoryPage> seriesPage{};
    int generation = 0;

    // The same results, query, pages and generation, loading and without failure.
    SearchState markedLoading() const
    {
        SearchState loading = *this;
        loading.isLoading = true;
        loading.failure.reset();
        return loading;
    }
};
