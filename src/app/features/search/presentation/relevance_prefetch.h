#pragma once

// When a movie or series rail of the search results asks for the next relevance page: the user scrolled
// to within 8 cards of its end, or focused a card with at most 8 loaded cards after it. One request per
// cursor and search generation, none while a page loads; a new generation forgets everything and a new
// page error lets the same page be asked again.
#include <QString>

#include <optional>

class RelevancePrefetch {
public:
    static constexpr int kCardsAhead = 8;

    // What the rail knows of its category's page in the search state.
    struct Page {
        bool hasMorePages = false;
        bool isLoadingMore = false;
        std::optional<QString> nextCursor{};
        std::optional<QString> loadMoreError{};
        int loadedCount = 0;
        int generation = 0;
    };

    // Each gives true when the next page is to be asked for now (the request is then remembered).
    bool scrolled(double extentAfter, double itemExtent, const std::optional<Page> &page);
    bool itemFocused(int index, const std::optional<Page> &page);
    bool stateChanged(const std::optional<Page> &previous, const std::optional<Page> &next);

private:
    bool maybePrefetch(const std::optional<Page> &page);
    void forget();

    std::optional<int> m_lastFocusedIndex;
    std::optional<QString> m_lastRequestedCursor;
    std::optional<int> m_lastRequestedGeneration;
    bool m_nearEnd = false;
};
