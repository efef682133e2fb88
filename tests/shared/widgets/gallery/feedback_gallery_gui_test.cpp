// The non-content states in a real window: the skeletons, the empty and failed views, a retry by the
// keyboard, a list that ignores taps while it reloads, and the removal confirmation answered by keys.
#include "gallery_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(FeedbackGalleryGui, StatesRetryReloadOverlayAndRemovalConfirmation)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    // The local variable does not hide the namespace here, since lookup before :: skips variables.
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("feedback"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("feedback-skeletons-empty-error-overlay"));

    // Searched inside the one error view, so that a retry button of another view on the page
    // cannot be picked instead.
    QQuickItem *retry = window.find(QStringLiteral("retryingError"))->findChild<QQuickItem *>(QStringLiteral("errorRetryButton"));
    ASSERT_NE(retry, nullptr);
    retry->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("retries").toInt(), 1);

    // The page follows the focus down to the overlay's row.
    window.find(QStringLiteral("askRemoval"))->forceActiveFocus();
    window.settle();
    QQuickItem *list = window.find(QStringLiteral("reloadingList"));
    // Taken only after the page has settled, because scrolling to the focused item moves the list
    // and an earlier point would miss the row. Both clicks use this same point.
    const QPointF row = list->mapToScene(QPointF(40, 20));
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, row.toPoint());
    window.settle();
    EXPECT_EQ(page->property("opened").toInt(), 0) << "the overlay takes the tap";
    // Takes the overlay away and clicks again: the row now opens, which proves that the first
    // click was aimed at a row and was stopped by the overlay.
    list->setProperty("shown", false);
    window.settle();
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, row.toPoint());
    window.settle();
    EXPECT_EQ(page->property("opened").toInt(), 1);

    // The focus is still on askRemoval despite the clicks, so Return opens the confirmation, which
    // starts on its cancel button.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("removalCancel"); }));
    EXPECT_EQ(page->property("removal").toString(), QStringLiteral("none yet")) << "the opening key does not answer";
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("feedback-removal-confirmation"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("removal").toString() == QStringLiteral("cancelled"); }));

    // No focus call is needed: closing by Escape gave the focus back to askRemoval, and this
    // Return opens the confirmation a second time.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("removalCancel"); }));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("removalConfirm"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("removal").toString() == QStringLiteral("confirmed"); }));
}
