/*
 * Turns scroll, focus and page-state events into a yes or no on loading the next page. The entry
 * points record what changed and, unless stateChanged stops early, leave the verdict to
 * maybePrefetch. That method also remembers the request it grants, so a true result has to be
 * acted on.
 */
#include "features/search/presentation/relevance_prefetch.h"

#include <algorithm>

bool RelevancePrefetch::scrolled(double extentAfter, double itemExtent, const std::optional<Page> &page)
{
    // With cards 200 wide the limit is 1600 left to scroll; a negative extent counts as zero.
    m_nearEnd = std::max(0.0, extentAfter) <= kCardsAhead * itemExtent;
    return m_nearEnd && maybePrefetch(page);
}

bool RelevancePrefetch::itemFocused(int index, const std::optional<Page> &page)
{
    m_lastFocusedIndex = index;
    return maybePrefetch(page);
}

bool RelevancePrefetch::stateChanged(const std::optional<Page> &previous, const std::optional<Page> &next)
{
    if (!previous || !next || previous->generation != next->generation) {
        forget();
        return false;
    }
    // Returns without asking, so a failed page waits for the next scroll or focus instead of being
    // retried at once.
    if (next->loadMoreError && next->loadMoreError != previous->loadMoreError) {
        m_lastRequestedCursor.reset();
        m_lastRequestedGeneration.reset();
        return false;
    }
    if (next->nextCursor == previous->nextCursor)
        return false;
    // Rows were added, so the last scroll report no longer proves that the end is near.
    if (next->loadedCount != previous->loadedCount)
        m_nearEnd = false;
    return maybePrefetch(next);
}

bool RelevancePrefetch::maybePrefetch(const std::optional<Page> &page)
{
    if (!page || !page->hasMorePages || page->isLoadingMore)
        return false;
    // With 20 cards loaded, focus on index 11 leaves 8 after it and counts as near; index 10
    // leaves 9 and does not.
    const bool focusNearEnd = m_lastFocusedIndex && page->loadedCount - 1 - *m_lastFocusedIndex <= kCardsAhead;
    if (!focusNearEnd && !m_nearEnd)
        return false;
    if (!page->nextCursor)
        return false;
    if (page->nextCursor == m_lastRequestedCursor && page->generation == m_lastRequestedGeneration)
        return false;
    m_lastRequestedCursor = page->nextCursor;
    m_lastRequestedGeneration = page->generation;
    return true;
}

void RelevancePrefetch::forget()
{
    m_lastFocusedIndex.reset();
    m_lastRequestedCursor.reset();
    m_lastRequestedGeneration.reset();
    m_nearEnd = false;
}
