// The harness itself: keys sent to the window move focus as a user's keys would, and shots are saved.
#include "gui/gui_window.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(GuiWindow, KeysMoveFocusThroughTheWindow)
{
    gui::GuiWindow window;
    window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TwoButtons.qml")));
    EXPECT_EQ(window.focusedName(), QStringLiteral("first"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("second"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("second-pressed"));
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("first"));
    EXPECT_TRUE(QFileInfo::exists(window.shot(QStringLiteral("harness-two-buttons"))));
}
