#pragma once

// The Series tab's remote-control rules that do not depend on the view: the category names its sidebar
// lists, and when Down must stay in the grid while the next page is on its way.
#include <QStringList>

#include <optional>

namespace SeriesTvTabRules {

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

} // namespace SeriesTvTabRules
