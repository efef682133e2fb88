#pragma once

// The remote-control rules of an on-demand tab (films, series) that do not depend on the view: the
// category names its sidebar lists, when Down must stay in the grid while the next page is on its way,
// and when Left stands at the grid's left edge.
#include <QStringList>

#include <optional>

namespace MediaTabTvRules {

// The sidebar's names: sensitive categories last unless the profile keeps its own order (`hasOwnOrder`
// empty while that is still being read: the names stay as they are), then, while sensitive content is
// locked, all of them as the one locked entry.
QStringList categoryNames(const QStringList &names, std::optional<bool> hasOwnOrder, bool sensitiveLocked);

struct GridDownInput {
    bool loadingNextPage = false;
    bool focusInGrid = false;
    // The scroll extent left below the view; none while the grid has no scroll position yet.
    std::optional<double> extentBelow;
    double posterWidth = 0;
    // The device's gap between cards (24, 20 or 12).
    double deviceGap = 0;
};

// Down is swallowed while a further page loads, the focus is in the grid, and no more than one and a
// half posters and two gaps are left to scroll (or the grid cannot say).
bool trapsGridDown(const GridDownInput &input);

// Left opens the categories from what stands in the first column: an item whose left edge, measured
// from the grid's, is less than its own width. `focusedLeftInGrid` is none while nothing has the focus
// or either box is not laid out or has no size yet; without that geometry it counts as the edge.
bool isAtLeftEdge(std::optional<double> focusedLeftInGrid, double focusedWidth);

} // namespace MediaTabTvRules
