// The real application started in a real window: its root view appears and fills the window.
#include "gui/gui_window.h"

#include <gtest/gtest.h>

TEST(StartupGui, RootViewFillsTheWindow)
{
    gui::GuiWindow window;
    ASSERT_TRUE(window.startPlayer());
    QQuickItem *content = window.window()->contentItem();
    ASSERT_TRUE(window.waitUntil([&] { return !content->childItems().isEmpty(); }));
    QQuickItem *root = content->childItems().constFirst();
    EXPECT_EQ(root->size(), QSizeF(gui::GuiWindow::kDesktopSize));

    const QImage shot = window.grab();
    window.shot(QStringLiteral("startup-root-view"));
    EXPECT_EQ(shot.size(), gui::GuiWindow::kDesktopSize * window.window()->devicePixelRatio());
}
