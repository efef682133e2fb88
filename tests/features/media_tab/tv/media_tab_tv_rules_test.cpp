/*
 * Checks three rules of the television tab: the sidebar's category names, whether Down is held in
 * the grid, and whether Left is at the edge. Each rule takes everything it needs as arguments, so
 * a test is a table of cases run through one static function, with the case's text shown on
 * failure. An empty optional stands for something not known yet, and the tables fix what each rule
 * answers then.
 */
#include "features/media_tab/tv/media_tab_tv_rules.h"

#include "core/utils/sensitive_category_policy.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MediaTabTvRules, SidebarNamesPutSensitiveOnesLastOrBehindOneLockedEntry)
{
    const QStringList source{QStringLiteral("Drama"), QStringLiteral("XXX"), QStringLiteral("Kids"), QStringLiteral("Adultes +18"),
                             QStringLiteral("Crime")};
    const QString locked = kLockedSensitiveCategory;
    struct Case {
        const char *what;
        std::optional<bool> hasOwnOrder;
        bool sensitiveLocked;
        QStringList expected;
    };
    // Unread orders count like an own order, so names do not move while the answer is pending.
    // Without an own order, XXX and Adultes +18 go behind Crime and keep their relative order.
    // Locking folds both into one entry, placed last or where the first of them stood.
    const Case cases[] = {
        {"orders still being read", std::nullopt, false, source},
        {"no own order", false, false, {"Drama", "Kids", "Crime", "XXX", "Adultes +18"}},
        {"own order", true, false, source},
        {"locked, no own order", false, true, {"Drama", "Kids", "Crime", locked}},
        {"locked, own order", true, true, {"Drama", locked, "Kids", "Crime"}},
        {"locked while orders are read", std::nullopt, true, {"Drama", locked, "Kids", "Crime"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MediaTabTvRules::categoryNames(source, c.hasOwnOrder, c.sensitiveLocked), c.expected) << c.what;

    const QStringList plain{QStringLiteral("Drama"), QStringLiteral("Kids")};
    EXPECT_EQ(MediaTabTvRules::categoryNames(plain, false, true), plain) << "nothing to lock";
}

TEST(MediaTabTvRules, DownStaysInTheGridOnlyNearItsEndWhileTheNextPageLoads)
{
    // 1.5 × 200 + 2 × 24 = 348 left below the view at most.
    struct Case {
        const char *what;
        bool loading;
        bool inGrid;
        std::optional<double> extentBelow;
        bool trapped;
    };
    // Both flags must be set before the distance matters: 0.0 alone does not trap. The limit
    // itself still traps, and an unknown distance counts as near the end.
    const Case cases[] = {
        {"no page loading", false, true, 0.0, false},
        {"focus outside the grid", true, false, 0.0, false},
        {"no scroll position yet", true, true, std::nullopt, true},
        {"at the end", true, true, 0.0, true},
        {"exactly the limit", true, true, 348.0, true},
        {"just beyond it", true, true, 348.5, false},
        {"far from the end", true, true, 2000.0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MediaTabTvRules::trapsGridDown(
                      {.loadingNextPage = c.loading, .focusInGrid = c.inGrid, .extentBelow = c.extentBelow, .posterWidth = 200, .deviceGap = 24}),
                  c.trapped)
            << c.what;
}

TEST(MediaTabTvRules, LeftOpensTheCategoriesFromTheFirstColumnOrWhenTheGeometryIsUnknown)
{
    // Cards 200 wide in a grid inset by 48: the first column starts at 48, the second at 272.
    struct Case {
        const char *what;
        std::optional<double> left;
        bool atEdge;
    };
    // The edge is any left position strictly below one card width, so the grid's inset is not
    // needed: 48 is under 200, 272 is not.
    const Case cases[] = {
        {"nothing focused or not laid out", std::nullopt, true},
        {"first column", 48.0, true},
        {"the toolbar's first button, above the grid", 2.0, true},
        {"just short of one width", 199.5, true},
        {"one width in", 200.0, false},
        {"second column", 272.0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MediaTabTvRules::isAtLeftEdge(c.left, 200), c.atEdge) << c.what;
}
