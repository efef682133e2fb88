// The gallery of shared views in a real window: focus moves through a rail of 10 000 cards with the
// keyboard while only the cards near the view are built, and every view and state is shot.
#include "core/cache/network_image_provider.h"
#include "gui/gui_window.h"

#include <gtest/gtest.h>

namespace {

int builtRailCards(QQuickItem *item)
{
    int count = item->objectName().startsWith(QStringLiteral("railCard-")) ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        count += builtRailCards(child);
    return count;
}

} // namespace

TEST(SharedViewsGalleryGui, FocusWalksTheRailAndOnlyNearbyCardsAreBuilt)
{
    gui::GuiWindow window;
    installNetworkImageProviders(*window.engine());
    QQuickItem *gallery = window.loadType(QStringLiteral("SharedViewsGallery"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("railCard-0"); }))
        << window.focusedName().toStdString();
    window.shot(QStringLiteral("gallery-cards-and-rails"));

    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-0"));
    for (int index = 1; index <= 12; ++index) {
        window.press(Qt::Key_Right);
        EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-%1").arg(index));
    }
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("gallery-rail-focused-item-12"));
    const int built = builtRailCards(gallery);
    EXPECT_GT(built, 5);
    EXPECT_LT(built, 60) << "a rail of 10 000 cards builds only what is near the view";

    // Back on an item goes back to the first one.
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-0"));
}
