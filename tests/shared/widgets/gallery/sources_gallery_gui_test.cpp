// The version picker in a real window: it opens on the best version, the keys walk its cards in their
// sorted order, Enter gives the chosen version back, and Back gives nothing back.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

namespace {

QString lastChoice(QQuickItem *page)
{
    return page->property("lastChoice").toString();
}

} // namespace

TEST(SourcesGalleryGui, ThePickerStartsOnTheCurrentVersionWalksTheSortedCardsAndGivesTheChoiceBack)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("sources"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("sources-cards"));

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openSourcePicker"); }));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("sourcePicker")); }));
    // Sorted: 4K VF (2), FHD VOSTFR (1, current), FHD EN (4), SD (3), HDCAM (5).
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-1")) << "the focus starts on the version playing now";
    window.settle(std::chrono::milliseconds(400));
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("sources-picker-open"));

    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-0"));
    for (int card = 1; card <= 4; ++card) {
        window.press(Qt::Key_Down);
        EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-%1").arg(card));
    }
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourcePickerCancel"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-4"));
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return lastChoice(page) != QStringLiteral("none yet"); }));
    EXPECT_EQ(lastChoice(page), QStringLiteral("4")) << "the third card is the English FHD version";
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openSourcePicker"); }))
        << "closing gives the focus back";

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("sourcePicker")); }));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return lastChoice(page) == QStringLiteral("dismissed"); }));
}
