// Category lists in a real window: the keyboard walks a sidebar of 5000 categories (only nearby rows
// built), chooses a group, hands the focus to the content, reorders a group with the remote's keys,
// renames one, and resizes the panel; the phone selector opens its sheet and remembers its search.
#include "core/di/service_locator.h"
#include "features/categories/presentation/category_edit_context.h"
#include "gallery_fixture.h"
#include "task_wait.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

namespace {

// Grants edit access at once: the coroutine finishes without awaiting anything, so reorder mode
// and renaming go ahead in these tests with no prompt to answer.
class GalleryEditContext final : public CategoryEditContext {
public:
    std::optional<qint64> activeProfileId() const override { return 1; }
    QCoro::Task<bool> ensureEditAccess() override { co_return true; }
};

// The gallery edits as profile 1, without a parental lock.
class CategoriesGallery : public ::testing::Test {
protected:
    // Runs before each test body, so the context is registered before any gallery page is loaded.
    void SetUp() override { serviceLocator().registerSingleton<CategoryEditContext>(std::make_shared<GalleryEditContext>()); }
    // The reset is awaited, not just started, so the next test's SetUp does not register into a
    // locator that is still being emptied.
    void TearDown() override { ::waitFor(serviceLocator().reset()); }

    // Reads names from the model instead of the built rows, so the result does not depend on
    // scrolling. Row 0, the "all" row, is skipped and at most rows 1 to 5 are read: a model of 3
    // rows gives 2 names.
    QStringList shownNames(QQuickItem *sidebar)
    {
        auto *model = sidebar->property("controller").value<QAbstractItemModel *>();
        QStringList names;
        for (int row = 1; row < std::min(6, model->rowCount()); ++row)
            names << model->index(row, 0).data(Qt::UserRole + 1).toString();
        return names;
    }
};

} // namespace

TEST_F(CategoriesGallery, KeyboardWalksTheSidebarChoosesAGroupAndHandsTheFocusToTheContent)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *page = gallery::open(window, artwork, QStringLiteral("categories"));
    QQuickItem *sidebar = window.find(QStringLiteral("bigSidebar"));
    ASSERT_NE(sidebar, nullptr);
    // The selected group at the start is Catégorie 3, three rows below the "all" row, which is why
    // three presses of Up then land on category_all.
    QMetaObject::invokeMethod(sidebar, "focusSelectedCategory");
    window.settle();
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 3"));
    window.press(Qt::Key_Up, Qt::NoModifier, 3);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category___watched__")) << "up from the list to the pinned entries";
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 2"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(sidebar->property("selectedGroup").toString(), QStringLiteral("FR| Catégorie 2"));
    // The locked entry sits right after Catégorie 3, so two steps down from Catégorie 2 reach it.
    // It takes the focus like any row, but Return only reports it through lastLocked and leaves
    // selectedGroup as it was.
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category___orvik_player_locked_sensitive_category__"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("content").value<QQuickItem *>()->property("lastLocked").toString(),
              QStringLiteral("__orvik_player_locked_sensitive_category__"));
    EXPECT_EQ(sidebar->property("selectedGroup").toString(), QStringLiteral("FR| Catégorie 2"))
        << "a locked entry is never chosen";
    // The walk starts on the locked entry after Catégorie 3: the first press lands on Catégorie 4
    // and the thirtieth on Catégorie 33.
    for (int i = 0; i < 30; ++i)
        window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 33"));
    // Only steadies the picture for the shot: the result is not asserted, so an image still
    // loading after the time limit does not fail the test.
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("categories-sidebar-desktop"));
    // Counts visible items on the whole page whose object name starts with the prefix, not just
    // the rows of this sidebar, so the limit of 80 leaves room for more than one view's worth.
    const int rows = gallery::built(page, QStringLiteral("category_FR"));
    EXPECT_LT(rows, 80) << "a sidebar of 5000 categories builds only what is near the view";

    window.press(Qt::Key_Right);
    // Polled because the focus may reach the content only after the key press has been handled.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("contentCard-0"); }))
        << window.focusedName().toStdString();
}

TEST_F(CategoriesGallery, RemoteKeysReorderAndRenameAGroupAndTheOrderIsKept)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    gallery::open(window, artwork, QStringLiteral("categories"));
    QQuickItem *sidebar = window.find(QStringLiteral("bigSidebar"));
    ASSERT_NE(sidebar, nullptr);
    // The same button enters and leaves reorder mode, so the test comes back to it at the end.
    window.find(QStringLiteral("categoriesEditButton"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return sidebar->property("reorderMode").toBool(); }));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 1"));
    // Return picks the focused row up, and from then on Down moves the row instead of the focus.
    // Two presses turn the order 1, 2, 3 into 2, 3, 1.
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 1")) << "the picked row travels with its name";
    EXPECT_EQ(shownNames(sidebar).mid(0, 3),
              (QStringList{QStringLiteral("FR| Catégorie 2"), QStringLiteral("FR| Catégorie 3"), QStringLiteral("FR| Catégorie 1")}));
    window.shot(QStringLiteral("categories-sidebar-reorder-picked"));
    // A second Return puts the row down; after it, Right reaches the rename button of that same
    // row.
    window.press(Qt::Key_Return);

    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 1-rename"));
    window.press(Qt::Key_Return);
    QQuickItem *field = window.find(QStringLiteral("renameCategoryField"));
    // The null check comes first, so a field that was not found fails the assertion before the
    // wait can dereference it.
    ASSERT_TRUE(field && window.waitUntil([&] { return field->hasActiveFocus(); }));
    window.type(QStringLiteral("Mes films"));
    window.shot(QStringLiteral("categories-rename-dialog"));
    window.press(Qt::Key_Return);
    // The dialog has to be gone before the edit button takes the focus, or the next Return could
    // still go to the dialog.
    ASSERT_TRUE(window.waitUntil([&] { return !field->isVisible(); }));

    window.find(QStringLiteral("categoriesEditButton"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !sidebar->property("reorderMode").toBool(); }));
    // The moved group still reads as Catégorie 1 although it was just renamed: the role used by
    // shownNames keeps giving the original name, so this compares order alone.
    EXPECT_EQ(shownNames(sidebar).mid(0, 3),
              (QStringList{QStringLiteral("FR| Catégorie 2"), QStringLiteral("FR| Catégorie 3"), QStringLiteral("FR| Catégorie 1")}))
        << "leaving reorder mode stored the edited order";
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("categories-sidebar-after-reorder-and-rename"));
}

TEST_F(CategoriesGallery, TheResizeHandleFollowsTheArrowKeysWithinItsBounds)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *page = gallery::open(window, artwork, QStringLiteral("categories"));
    QQuickItem *content = page->property("content").value<QQuickItem *>();
    window.find(QStringLiteral("sidebarResizeHandle"))->forceActiveFocus();
    window.press(Qt::Key_Right);
    EXPECT_EQ(content->property("sidebarWidth").toDouble(), 320);
    // Both runs press more often than one even step size would explain: 320 to 440 over ten
    // presses is 12 each, 440 to 260 over twelve is 15 each. At least one run is therefore stopped
    // by a bound.
    window.press(Qt::Key_Right, Qt::NoModifier, 10);
    EXPECT_EQ(content->property("sidebarWidth").toDouble(), 440) << "40 % of 1280 is 512, kept to 440";
    window.press(Qt::Key_Left, Qt::NoModifier, 12);
    EXPECT_EQ(content->property("sidebarWidth").toDouble(), 260);
    QQuickItem *flick = content->property("flickable").value<QQuickItem *>();
    flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("categories-sidebar-tv-loading-error-empty"));
}

TEST_F(CategoriesGallery, ThePhoneSelectorOpensItsSheetAndTheSheetRemembersItsSearch)
{
    gui::GuiWindow window(QSize(1280, 800));
    gallery::ArtworkServer artwork;
    gallery::open(window, artwork, QStringLiteral("categorySheet"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("categorySelector"); }));
    window.shot(QStringLiteral("category-sheet-selectors-and-inline-sheets"));
    window.press(Qt::Key_Return);
    QQuickItem *sheet = nullptr;
    // Opening is not instant, so the lookup is repeated until it finds the sheet.
    ASSERT_TRUE(window.waitUntil([&] { return (sheet = window.find(QStringLiteral("categorySheet"))) != nullptr; }));
    window.settle(std::chrono::milliseconds(400));
    window.shot(QStringLiteral("category-sheet-open"));

    // The gallery also shows sheets inline: look inside the one the selector opened.
    const auto inSheet = [&](const char *name) {
        // Looks the sheet up again on each call, because the test closes it and opens another; a
        // pointer kept from the first opening would not serve for the second. Gives null when the
        // sheet or the named child is absent.
        QQuickItem *open = window.find(QStringLiteral("categorySheet"));
        return open ? open->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    };
    QQuickItem *search = inSheet("sheetSearchField");
    ASSERT_NE(search, nullptr);
    search->forceActiveFocus();
    window.type(QStringLiteral("zz"));
    // No category of the sheet matches "zz", so the empty result view must show.
    EXPECT_TRUE(inSheet("sheetNoResults")->isVisible());
    window.shot(QStringLiteral("category-sheet-no-results"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("categorySheet")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("categorySelector")) << "closing gives the focus back";

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return inSheet("sheetSearchField") != nullptr; }));
    EXPECT_EQ(inSheet("sheetSearchField")->property("text").toString(), QStringLiteral("zz"))
        << "the search text outlives the sheet";
}
