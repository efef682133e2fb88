// A themed dialog over a busy page in a real window: nothing of the page shows through its panel.
#include "gui/gui_window.h"
#include "gui/picture_checks.h"
#include "test_locations.h"

#include <QQuickItem>

#include <gtest/gtest.h>

TEST(ThemedDialogGui, ThePanelIsOpaqueOverABusyPage)
{
    gui::GuiWindow window;
    QQuickItem *page = window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/DialogOverBusyPage.qml")));
    ASSERT_NE(page, nullptr);
    QMetaObject::invokeMethod(page, "openDialog");
    QQuickItem *panel = page->property("panel").value<QQuickItem *>();
    ASSERT_NE(panel, nullptr);
    // A panel still fading in lets the page through, so the pictures have to wait for full opacity
    // and a laid out width.
    ASSERT_TRUE(window.waitUntil([&] { return panel->isVisible() && panel->width() > 0 && panel->opacity() == 1; }));
    window.settle(std::chrono::milliseconds(500));
    // Inside the rounded corners and the edge.
    const QRect area = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height())).toAlignedRect().adjusted(16, 16, -16, -16);
    // A panel of 400 by 300 leaves 368 by 268 to compare; one 32 or less in width or height leaves
    // nothing, and the comparison would be meaningless.
    ASSERT_FALSE(area.isEmpty());
    const QImage before = window.grab();
    window.shot(QStringLiteral("themed-dialog-over-busy-page"));

    page->setProperty("swapped", true);
    window.settle(std::chrono::milliseconds(300));
    const QImage after = window.grab();
    const QRect beside(0, 0, area.left(), window.window()->height());
    // The control for the next check: if the page had stayed the same, an unchanged panel would
    // say nothing about its opacity.
    EXPECT_GT(gui::changedShare(before, after, beside), 0.2) << "the page behind did change";
    EXPECT_EQ(gui::changedShare(before, after, area), 0.0);
}
