/*
 * Checks the rules behind the category lists as plain functions, with no store or controller:
 * ordering, labels, searching, sidebar widths and key handling. The sidebar edits count rows with
 * the all row at 0, so group n of the list is row n + 1, while the sheet's drag uses plain list
 * indexes. Edits return a new list, and a move that is not allowed returns the list as it was.
 */
#include "features/categories/presentation/catalog_sidebar_resize_rules.h"
#include "features/categories/presentation/category_order_rules.h"
#include "features/categories/presentation/category_row_keys.h"

#include <gtest/gtest.h>

namespace rules = category_order_rules;
using rules::SheetEntry;
using rules::SheetEntryKind;

namespace {

// Shared start list for the edit rules. Constant, so each expectation starts from A, B, C whatever
// ran before it.
const QStringList kAbc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

} // namespace

TEST(CategoryOrderRules, PositionedNamesComeFirstThenTheRestInSourceOrder)
{
    const QStringList groups{"Kids", "Sport", "News", "Films", "Docs"};
    const CategoryPositions positions{{"News", 0}, {"Films", 1}, {"Kids", 999999}};
    // News (0), Films (1) and Kids (999999) sort by position; Sport and Docs have none and follow
    // in source order. A very large position therefore still beats a missing one.
    EXPECT_EQ(rules::applyCustomOrder(groups, positions), (QStringList{"News", "Films", "Kids", "Sport", "Docs"}));
    EXPECT_EQ(rules::applyCustomOrder(groups, {}), groups);
    EXPECT_EQ(rules::positionsOf({"C", "A", "B"}), (CategoryPositions{{"C", 0}, {"A", 1}, {"B", 2}}));
}

TEST(CategoryOrderRules, LabelIsTheCustomNameElseTheCleanedNameElseTheName)
{
    EXPECT_EQ(rules::displayCategoryLabel(QStringLiteral("FR| Action"), QStringLiteral("Mes films")), QStringLiteral("Mes films"));
    EXPECT_EQ(rules::displayCategoryLabel(QStringLiteral("Sport"), QStringLiteral("   ")), QStringLiteral("Sport"));
    // Cleaning a lone separator could leave nothing to show, so a label that is not empty is
    // required here.
    EXPECT_FALSE(rules::displayCategoryLabel(QStringLiteral("|")).isEmpty());
}

TEST(CategoryOrderRules, SidebarEditsIgnoreTheAllRowAndStopAtTheEnds)
{
    // Dragging row 3 (C) onto row 1 gives C, A, B; dragging A below C gives B, C, A.
    EXPECT_EQ(rules::onReorder(kAbc, 3, 1), (QStringList{"C", "A", "B"}));
    // Row 4 lies one past the last group and means the end of the list: A leaves row 1, B and C
    // move up, and A lands behind them.
    EXPECT_EQ(rules::onReorder(kAbc, 1, 4), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(rules::onReorder(kAbc, 0, 2), kAbc) << "a drag that starts on the all row";
    EXPECT_EQ(rules::onReorder(kAbc, 2, 0), kAbc) << "a drop onto the all row";
    EXPECT_EQ(rules::moveUp(kAbc, 2), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(rules::moveUp(kAbc, 1), kAbc) << "the first group has no move up";
    // The last argument is the row count with the all row included, so three groups give 4 and the
    // last movable row is 2.
    EXPECT_EQ(rules::moveDown(kAbc, 2, 4), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(rules::moveDown(kAbc, 3, 4), kAbc) << "the last group has no move down";
    EXPECT_EQ(rules::moveDown(kAbc, 0, 4), kAbc);
    // One row at most is picked: picking again clears it, and picking another row replaces it.
    EXPECT_EQ(rules::togglePicked(std::nullopt, "B"), std::optional<QString>("B"));
    EXPECT_EQ(rules::togglePicked(QString("B"), "B"), std::nullopt);
    EXPECT_EQ(rules::togglePicked(QString("B"), "C"), std::optional<QString>("C"));
}

TEST(CategoryOrderRules, SheetDragLowersATargetBelowTheStart)
{
    // Target 3 is counted with A still in place. Once A is removed the slot becomes 2, giving B,
    // C, A.
    EXPECT_EQ(rules::dragReorder(kAbc, 0, 3), (QStringList{"B", "C", "A"}));
    // An upward drag needs no correction, since removing index 2 does not shift index 0.
    EXPECT_EQ(rules::dragReorder(kAbc, 2, 0), (QStringList{"C", "A", "B"}));
}

TEST(CategoryOrderRules, SheetSearchFindsRawAndCleanedNamesNeverCustomOnes)
{
    const QStringList ordered{"FR| Action", "EN| Kids", "Sport"};
    // The match ignores case: "action" finds "FR| Action".
    EXPECT_EQ(rules::filterByQuery(ordered, "action"), (QStringList{"FR| Action"}));
    EXPECT_EQ(rules::filterByQuery(ordered, "fr|"), (QStringList{"FR| Action"})) << "part of the source name";
    EXPECT_TRUE(rules::filterByQuery(ordered, "enfants").isEmpty()) << "custom names are not searched";

    // Fixes the list and the captions, so the cases differ only in the query and the number of
    // pinned entries.
    const auto entries = [&](const QString &query, int pinned) {
        return rules::sheetEntries(ordered, query, pinned, "QUICK", "CATS", "Tous");
    };
    // Pinned entries carry an index into the caller's pinned list instead of a text; the other
    // kinds carry a text.
    EXPECT_EQ(entries({}, 2), (QList<SheetEntry>{{SheetEntryKind::header, "QUICK"},
                                                 {SheetEntryKind::pinned, {}, 0},
                                                 {SheetEntryKind::pinned, {}, 1},
                                                 {SheetEntryKind::header, "CATS"},
                                                 {SheetEntryKind::allCategory, "Tous"},
                                                 {SheetEntryKind::category, "FR| Action"},
                                                 {SheetEntryKind::category, "EN| Kids"},
                                                 {SheetEntryKind::category, "Sport"}}));
    // A query hides the quick filters; the caption and the all row stay.
    EXPECT_EQ(entries("sport", 2), (QList<SheetEntry>{{SheetEntryKind::header, "CATS"},
                                                      {SheetEntryKind::allCategory, "Tous"},
                                                      {SheetEntryKind::category, "Sport"}}));
    EXPECT_TRUE(entries("zzz", 2).isEmpty()) << "no results: nothing at all";
}

TEST(CategoryOrderRules, MemoryKeyAndContentTypeGlyph)
{
    // The content type is trimmed and put in upper case before it joins the key, so variants of
    // one type share one memory.
    EXPECT_EQ(rules::searchMemoryKey(" series "), QStringLiteral("MOBILE_CATEGORY_SERIES"));
    EXPECT_EQ(rules::searchMemoryKey(""), QStringLiteral("MOBILE_CATEGORY_DEFAULT"));
    EXPECT_EQ(rules::contentTypeIcon("MOVIE"), 0xE792);
    EXPECT_EQ(rules::contentTypeIcon(" series"), 0xE58C);
    EXPECT_EQ(rules::contentTypeIcon("CHANNEL"), 0xEAE6);
    // A type that is none of the three above still gets a glyph.
    EXPECT_EQ(rules::contentTypeIcon("OTHER"), 0xE25A);
}

TEST(CatalogSidebarResizeRules, WidthsStayWithinTheBoundsOfTheScreen)
{
    using R = CatalogSidebarResizeRules;
    // The three results fit 40 percent of the screen kept between 260 and 440: 600 gives 240,
    // raised to 260; 2000 gives 800, cut to 440; 1000 gives 400.
    EXPECT_EQ(R::maxWidthFor(600), 260);
    EXPECT_EQ(R::maxWidthFor(2000), 440);
    EXPECT_EQ(R::maxWidthFor(1000), 400);
    EXPECT_EQ(R::resized(260, -20, 260, 440), 260);
    EXPECT_EQ(R::resized(430, 20, 260, 440), 440);
    // The upper bound equals the lower one here, so 320 is cut back to 260.
    EXPECT_EQ(R::resized(300, 20, 260, R::maxWidthFor(600)), 260) << "on a narrow screen every resize gives 260";
    EXPECT_EQ(R::dragged(300, 50, 260, 440), 350);
    EXPECT_EQ(R::dragged(350, 900, 260, 440), 440);
    // Clamped at each step: back from past the bound changes the width at once.
    EXPECT_EQ(R::dragged(R::dragged(440, 100, 260, 440), -30, 260, 440), 410);
    // The half is rounded up, so the spoken value is a whole number.
    EXPECT_EQ(R::accessibilityValue(300.5), QStringLiteral("301"));
}

TEST(CategoryRowKeys, KeysOfRowsInAndOutOfReorderMode)
{
    using K = CategoryRowKeys;
    // Outside reorder mode.
    EXPECT_EQ(K::categoryRow(Qt::Key_Left, true, false, false, false, false, false, true), K::MoveFocusLeft);
    // Only the seventh argument differs from the next case, and it alone decides whether Down is
    // swallowed or left to others.
    EXPECT_EQ(K::categoryRow(Qt::Key_Down, true, false, false, false, false, true, true), K::Swallow);
    EXPECT_EQ(K::categoryRow(Qt::Key_Down, true, false, false, false, false, false, true), K::Ignore);
    // The last argument decides whether Right leads to the content; when it is false the key is
    // ignored.
    EXPECT_EQ(K::categoryRow(Qt::Key_Right, true, false, false, false, false, false, true), K::ContentFocus);
    EXPECT_EQ(K::categoryRow(Qt::Key_Right, true, false, false, false, false, false, false), K::Ignore);
    // In reorder mode only the picked row moves, and only where it can.
    EXPECT_EQ(K::categoryRow(Qt::Key_Up, true, true, true, true, true, false, false), K::MoveUp);
    // The fifth argument governs Up: false blocks the move although the row is picked.
    EXPECT_EQ(K::categoryRow(Qt::Key_Up, true, true, true, false, true, false, false), K::Ignore);
    // The fourth argument is false, so Down does nothing although moving would be possible.
    EXPECT_EQ(K::categoryRow(Qt::Key_Down, true, true, false, true, true, false, false), K::Ignore);
    EXPECT_EQ(K::categoryRow(Qt::Key_Down, true, true, true, true, true, false, false), K::MoveDown);
    EXPECT_EQ(K::categoryRow(Qt::Key_Down, false, true, true, true, true, false, false), K::Ignore) << "releases";
    // In reorder mode Right goes to the rename action even with the last argument true, which
    // outside the mode would lead to the content. The row need not be picked.
    EXPECT_EQ(K::categoryRow(Qt::Key_Right, true, true, false, true, true, false, true), K::FocusRename);
    // Pinned rows always take the sideways keys.
    EXPECT_EQ(K::pinnedRow(Qt::Key_Right, true, false), K::MoveFocusRight);
    // The third argument redirects Right only; Left gives the same result either way.
    EXPECT_EQ(K::pinnedRow(Qt::Key_Right, true, true), K::ContentFocus);
    EXPECT_EQ(K::pinnedRow(Qt::Key_Left, true, true), K::MoveFocusLeft);
    EXPECT_EQ(K::pinnedRow(Qt::Key_Down, true, true), K::Ignore);
}
