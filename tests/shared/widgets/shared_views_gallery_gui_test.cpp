// The gallery of shared views in a real window: focus moves through a rail of 10 000 cards with the
// keyboard while only the cards near the view are built, and every view and state is shot.
#include "core/cache/network_image_provider.h"
#include "gui/gui_window.h"

#include <gtest/gtest.h>

namespace {

// Counts the item itself and everything below it. It follows childItems, the visual tree, because
// that is where a view's delegates hang, whoever owns them as QObjects.
int built(QQuickItem *item, const QString &prefix)
{
    int count = item->objectName().startsWith(prefix) ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        count += built(child, prefix);
    return count;
}

} // namespace

TEST(SharedViewsGalleryGui, FocusWalksTheRailAndOnlyNearbyCardsAreBuilt)
{
    gui::GuiWindow window;
    installNetworkImageProviders(*window.engine());
    QQuickItem *gallery = window.loadType(QStringLiteral("SharedViewsGallery"));
    // The first card takes focus some time after loading, and the key presses below count from it,
    // so nothing is pressed before it has arrived.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("railCard-0"); }))
        << window.focusedName().toStdString();
    window.shot(QStringLiteral("gallery-cards-and-rails"));

    // Left on the first card must neither wrap round nor leave the rail.
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-0"));
    // Focus is checked after every press, so a skipped or swallowed step fails at its own index
    // and not only at the end.
    for (int index = 1; index <= 12; ++index) {
        window.press(Qt::Key_Right);
        EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-%1").arg(index));
    }
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("gallery-rail-focused-item-12"));
    const int cards = built(gallery, QStringLiteral("railCard-"));
    // The lower bound keeps the upper one honest: a rail that built nothing would also be under
    // 60.
    EXPECT_GT(cards, 5);
    EXPECT_LT(cards, 60) << "a rail of 10 000 cards builds only what is near the view";

    // Back on an item goes back to the first one.
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-0"));
}

TEST(SharedViewsGalleryGui, CategoriesSidebarWalksItsRowsAndHandsFocusToTheContent)
{
    gui::GuiWindow window;
    installNetworkImageProviders(*window.engine());
    QQuickItem *gallery = window.loadType(QStringLiteral("SharedViewsGallery"));
    QQuickItem *sidebar = window.find(QStringLiteral("bigSidebar"));
    ASSERT_NE(sidebar, nullptr);
    // The function is called by name through the meta-object, and its result is ignored; the focus
    // check after settling is what shows that it ran.
    QMetaObject::invokeMethod(sidebar, "focusSelectedCategory");
    window.settle();
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 3"));
    // From category 3 three steps up pass 2 and 1 and end on the row for all categories; two steps
    // down then reach category 2.
    window.press(Qt::Key_Up, Qt::NoModifier, 3);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 2"));
    window.press(Qt::Key_Return);
    // Walking only moves the focus; the selection is read after Return, as the full group name
    // with its prefix.
    EXPECT_EQ(sidebar->property("selectedGroup").toString(), QStringLiteral("FR| Catégorie 2"));
    // Thirty steps from category 2 end on 32, far enough for rows to have been built and scrolled
    // along the way.
    for (int i = 0; i < 30; ++i)
        window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_FR| Catégorie 32"));
    window.shot(QStringLiteral("gallery-categories-sidebar"));
    const int rows = built(gallery, QStringLiteral("category_"));
    EXPECT_LT(rows, 80) << "a sidebar of 5000 categories builds only what is near the view";

    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-0"));
}
