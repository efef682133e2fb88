// The two category lists over an in-memory store and a scripted profile context: what they show, what
// they store when reorder mode ends, renames, resets, locked entries and the remembered search.
#include "core/providers/provider_container.h"
#include "features/categories/presentation/categories_sidebar_controller.h"
#include "features/categories/presentation/category_edit_context.h"
#include "features/categories/presentation/category_orders_store.h"
#include "features/categories/presentation/category_sheet_controller.h"
#include "features/categories/presentation/mobile_category_search_query.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Drives the sidebar and sheet controllers against one store held in memory, with this context
// scripting the active profile and the answer to the edit check. The store asks the same context
// for its profile, so changing the profile field affects reads and writes together. Edits run
// through the awaitable ...Now methods and waitFor, so the store has settled before each
// assertion. Tests then compare the rows shown with the positions and names stored.
class ScriptedContext final : public CategoryEditContext {
public:
    std::optional<qint64> profile = 7;
    bool granted = true;
    // Counts the access requests, so a test can tell an edit that asked and was refused from one
    // that did not ask.
    int checks = 0;
    std::optional<qint64> activeProfileId() const override { return profile; }
    QCoro::Task<bool> ensureEditAccess() override
    {
        ++checks;
        co_return granted;
    }
};

class CategoryListsTest : public ::testing::Test {
protected:
    // Reads the rows through the model's public interface, so the result includes the all entry at
    // row 0 of the sidebar.
    static QStringList shown(const QAbstractListModel &model, int role)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values << model.data(model.index(row), role).toString();
        return values;
    }
    static QStringList labels(const CategoriesSidebarController &sidebar)
    {
        return shown(sidebar, CategoriesSidebarController::LabelRole);
    }

    // Declared before the store because the store's callback reads it: members are built in this
    // order and destroyed in reverse.
    ScriptedContext context;
    InMemoryCategoryOrdersStore store{[this] { return context.profile; }};
};

} // namespace

TEST_F(CategoryListsTest, SidebarShowsAllFirstThenTheVisibleGroupsInTheSavedOrder)
{
    ::waitFor(store.saveCategoryOrders("MOVIE", {{"C", 0}}, 7));
    ::waitFor(store.setCustomName("B", "MOVIE", QString("  Bébé "), 7));
    // Built after the writes, so the sidebar has to pick up an order and a name that were already
    // stored.
    CategoriesSidebarController sidebar(store, context);
    sidebar.setAllLabel("Tous");
    sidebar.setContentType("MOVIE");
    sidebar.setGroups({"A", "B", "C", "Hidden"});
    sidebar.setHiddenGroups({"Hidden"});
    // The rename of B without a position stored it at 999999, after C but before A.
    EXPECT_EQ(labels(sidebar), (QStringList{"Tous", "C", "Bébé", "A"}));
    EXPECT_TRUE(sidebar.hasSavedOrder());
    // A is the first source group but the last row: the all entry is row 0, then C, Bébé and A
    // follow as rows 1 to 3.
    sidebar.setSelectedGroup("A");
    EXPECT_TRUE(sidebar.data(sidebar.index(3), CategoriesSidebarController::SelectedRole).toBool());
    EXPECT_FALSE(sidebar.data(sidebar.index(0), CategoriesSidebarController::SelectedRole).toBool());
    EXPECT_TRUE(sidebar.data(sidebar.index(3), CategoriesSidebarController::LastRole).toBool());
    EXPECT_EQ(sidebar.rowOf("Hidden"), 0) << "a hidden selection focuses the all entry";

    // Locking drops the saved order only: B still appears under its custom name and the hidden
    // group stays out.
    sidebar.setSensitiveCategoriesLocked(true);
    EXPECT_EQ(labels(sidebar), (QStringList{"Tous", "A", "Bébé", "C"})) << "locked: the given order";
}

TEST_F(CategoryListsTest, LockedEntriesOnlyReportThemselvesAndAreNeverSelected)
{
    CategoriesSidebarController sidebar(store, context);
    // With the all entry at row 0, Kids is row 1 and the locked entry is row 2.
    sidebar.setGroups({"Kids", "__locked__"});
    sidebar.setLockedCategoryLabels({{"__locked__", "Contenu verrouillé"}});
    sidebar.setSelectedGroup("__locked__");
    QSignalSpy selected(&sidebar, &CategoriesSidebarController::groupSelected);
    QSignalSpy locked(&sidebar, &CategoriesSidebarController::lockedCategorySelected);
    EXPECT_EQ(sidebar.data(sidebar.index(2), CategoriesSidebarController::LabelRole).toString(), "Contenu verrouillé");
    EXPECT_FALSE(sidebar.data(sidebar.index(2), CategoriesSidebarController::SelectedRole).toBool());
    // A locked row emits lockedCategorySelected with its id and leaves groupSelected silent, so
    // each spy ends with exactly one signal after the two calls.
    sidebar.selectRow(2);
    sidebar.selectRow(0);
    ASSERT_EQ(locked.count(), 1);
    EXPECT_EQ(locked.at(0).at(0).toString(), "__locked__");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_FALSE(selected.at(0).at(0).isValid()) << "the all entry selects none";
}

TEST_F(CategoryListsTest, ReorderModeStoresThePositionsOfTheEditedListOnlyWhenSomethingChanged)
{
    CategoriesSidebarController sidebar(store, context);
    sidebar.setContentType("SERIES");
    sidebar.setGroups({"A", "B", "C"});

    ::waitFor(sidebar.toggleReorderModeNow());
    ::waitFor(sidebar.toggleReorderModeNow());
    // Two toggles cost one check: entering reorder mode asks for access, leaving it does not.
    EXPECT_EQ(context.checks, 1);
    EXPECT_TRUE(store.savedOrder("SERIES")->isEmpty()) << "in and out without a change stores nothing";

    ::waitFor(sidebar.toggleReorderModeNow());
    ASSERT_TRUE(sidebar.reorderMode());
    // Rows count the all entry, so row 3 is C and row 1 is the first group's place.
    sidebar.reorder(3, 1);
    EXPECT_EQ(sidebar.shownNames(), (QStringList{"C", "A", "B"}));
    // Row 2 holds A after the drag above. The pick refers to the list as edited, not to the source
    // order.
    sidebar.togglePicked(2);
    EXPECT_EQ(sidebar.pickedGroup(), "A");
    sidebar.moveDown(2);
    EXPECT_EQ(sidebar.shownNames(), (QStringList{"C", "B", "A"}));
    sidebar.moveDown(3);
    EXPECT_EQ(sidebar.shownNames(), (QStringList{"C", "B", "A"})) << "the last row has no move down";
    ::waitFor(sidebar.toggleReorderModeNow());
    EXPECT_FALSE(sidebar.reorderMode());
    EXPECT_EQ(sidebar.pickedGroup(), QString());
    // Positions are the indexes in the edited list without the all entry, so the first group gets
    // 0 although its row is 1.
    EXPECT_EQ(*store.savedOrder("SERIES"), (CategoryPositions{{"C", 0}, {"B", 1}, {"A", 2}}));
    EXPECT_EQ(sidebar.shownNames(), (QStringList{"C", "B", "A"}));
}

TEST_F(CategoryListsTest, RefusedAccessKeepsNormalModeAndNoProfileStoresNothing)
{
    CategoriesSidebarController sidebar(store, context);
    sidebar.setGroups({"A", "B"});
    context.granted = false;
    ::waitFor(sidebar.toggleReorderModeNow());
    EXPECT_FALSE(sidebar.reorderMode());

    context.granted = true;
    // Access is granted but no profile is active: the mode can be entered and rows moved, yet
    // there is nobody to store the order for.
    context.profile.reset();
    ::waitFor(sidebar.toggleReorderModeNow());
    sidebar.reorder(2, 1);
    ::waitFor(sidebar.toggleReorderModeNow());
    EXPECT_FALSE(sidebar.reorderMode()) << "leaving still switches back";
    EXPECT_TRUE(store.savedOrder(QString())->isEmpty());
    ::waitFor(sidebar.renameNow("A", "save", "Autre"));
    EXPECT_TRUE(sidebar.customNameOf("A").isEmpty());
}

TEST_F(CategoryListsTest, RenameResetAndBlankNamesFollowTheStoreRules)
{
    CategoriesSidebarController sidebar(store, context);
    sidebar.setGroups({"A", "FR| Kids"});
    ::waitFor(sidebar.renameNow("FR| Kids", "save", "Enfants"));
    // The rename also stores a position, and positioned names precede those without one, so
    // Enfants passes A. The first label is blank because no all label was set.
    EXPECT_EQ(labels(sidebar), (QStringList{"", "Enfants", "A"})) << "a first rename lists the category first";
    EXPECT_TRUE(sidebar.hasSavedOrder());
    ::waitFor(sidebar.renameNow("FR| Kids", "save", "   "));
    // Only the custom name goes; the category itself remains listed.
    EXPECT_TRUE(sidebar.customNameOf("FR| Kids").isEmpty()) << "spaces clear the custom name";
    ::waitFor(sidebar.renameNow("A", "save", "Aa"));
    ::waitFor(sidebar.resetOrderNow());
    EXPECT_FALSE(sidebar.hasSavedOrder());
    // The reset removes positions and custom names together: Aa becomes A again, and "FR| Kids"
    // falls back to its cleaned form, Kids.
    EXPECT_EQ(labels(sidebar), (QStringList{"", "A", "Kids"})) << "back to the given order under cleaned names";
}

TEST_F(CategoryListsTest, SheetFiltersRemembersItsSearchAndStoresADrag)
{
    CategorySheetController sheet(store, context);
    sheet.setContentType("MOVIE");
    sheet.setAllLabel("Tous les films");
    sheet.setPinnedEntries({QVariantMap{{"icon", 0xE2A8}, {"id", "__favorites__"}, {"label", "Favoris"}}});
    sheet.setGroups({"A", "B", "C"});
    // Seven rows: a header and one pinned entry, a second header, the all row and three groups.
    EXPECT_EQ(sheet.rowCount(), 7);
    sheet.setSearchQuery("B");
    EXPECT_EQ(sheet.query(), "b");
    // A search drops the pinned entry and its header, leaving the caption, the all row and B.
    EXPECT_EQ(sheet.rowCount(), 3);
    // The search is kept in the shared provider container under a key for the content type, so it
    // lives outside this controller.
    EXPECT_EQ(providerContainer().read(mobileCategorySearchQueryProvider, QStringLiteral("MOBILE_CATEGORY_MOVIE"))->value(), "b");
    sheet.setSearchQuery("zz");
    EXPECT_TRUE(sheet.noResults());
    // Replaces the fruitless search, so that "b" is the remembered value when reorder mode clears
    // the visible one.
    sheet.setSearchQuery("b");

    QSignalSpy changed(&sheet, &CategorySheetController::orderChanged);
    sheet.toggleReorderMode();
    EXPECT_TRUE(sheet.query().isEmpty());
    EXPECT_EQ(sheet.rememberedQuery(), "b") << "entering reorder mode leaves the remembered search";
    // The target 3 is a slot counted before A is lifted out. Removing A at 0 shifts the slot to 2,
    // which puts A last.
    sheet.dragReorder(0, 3);
    EXPECT_EQ(sheet.reorderNames(), (QStringList{"B", "C", "A"}));
    ::waitFor(sheet.saveCategoryOrderNow());
    EXPECT_FALSE(sheet.reorderMode());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(*store.savedOrder("MOVIE"), (CategoryPositions{{"B", 0}, {"C", 1}, {"A", 2}}));

    // With no groups there are no positions to store, so the signal count must stay at the one
    // from the earlier save.
    sheet.setGroups({});
    sheet.toggleReorderMode();
    ::waitFor(sheet.saveCategoryOrderNow());
    EXPECT_FALSE(sheet.reorderMode()) << "an empty list stores nothing and ends reorder mode";
    EXPECT_EQ(changed.count(), 1);
}

// The seeded position for C gives a refused reset something to destroy, and the missing custom
// name gives a refused rename something to create, so either kind of write slipping through would
// show.
TEST_F(CategoryListsTest, EveryStoredEditOfEitherListAsksTheEditLockAndARefusalStoresNothing)
{
    ::waitFor(store.saveCategoryOrders("MOVIE", {{"C", 0}}, 7));
    CategorySheetController sheet(store, context);
    sheet.setContentType("MOVIE");
    sheet.setGroups({"A", "B", "C"});
    CategoriesSidebarController sidebar(store, context);
    sidebar.setContentType("MOVIE");
    sidebar.setGroups({"A", "B", "C"});
    // One edit to try: the name identifies it in a failure message, and run blocks until the edit
    // has finished.
    struct Edit {
        const char *name;
        std::function<void()> run;
    };
    // The actions capture both controllers by reference and must run while these are alive. All of
    // them work on the same MOVIE rows.
    const std::vector<Edit> edits{
        {"the sheet's reorder mode", [&] { ::waitFor(sheet.toggleReorderModeNow()); }},
        {"the sheet's reset", [&] { ::waitFor(sheet.resetOrderNow()); }},
        {"the sheet's rename", [&] { ::waitFor(sheet.renameNow("A", "save", "Autre")); }},
        {"the sidebar's reset", [&] { ::waitFor(sidebar.resetOrderNow()); }},
        {"the sidebar's rename", [&] { ::waitFor(sidebar.renameNow("A", "save", "Autre")); }},
    };
    context.granted = false;
    for (const Edit &edit : edits) {
        // Taken anew for each edit, because the counter keeps growing across the loop and each
        // edit must add exactly one.
        const int before = context.checks;
        edit.run();
        EXPECT_EQ(context.checks, before + 1) << edit.name << " asks";
        EXPECT_FALSE(sheet.reorderMode()) << edit.name;
        EXPECT_EQ(*store.savedOrder("MOVIE"), (CategoryPositions{{"C", 0}})) << edit.name;
        EXPECT_TRUE(sheet.customNameOf("A").isEmpty()) << edit.name;
    }

    // The same call that was refused above now succeeds, which shows that the refusal came from
    // the check and not from the list.
    context.granted = true;
    ::waitFor(sheet.toggleReorderModeNow());
    EXPECT_TRUE(sheet.reorderMode()) << "granted, the sheet reorders";
}
