// The focus once a resized window shows its new size: a focus out of sight that the resize left is
// brought back into sight; a focus given to another control since the resize stays where it was given,
// however late the first frame of the new size comes.
#include "shared/widgets/tv/focus_after_resize.h"

#include "gui/gui_window.h"
#include "test_locations.h"

#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class FocusAfterResizeGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TallPage.qml")));
        ASSERT_EQ(window.focusedName(), QStringLiteral("box0"));
    }
    QQuickItem *box(int index) const { return window.find(QStringLiteral("box%1").arg(index)); }

    gui::GuiWindow window{QSize(800, 600)};
};

} // namespace

TEST_F(FocusAfterResizeGui, AFocusTheResizeLeftOutOfSightComesBackIntoSight)
{
    // The lower boxes lie below the fold of the window.
    box(9)->forceActiveFocus();
    const QPointer<QQuickItem> atResize = box(9);
    FocusAfterResize::afterResize(*window.window(), atResize);
    EXPECT_EQ(window.focusedName(), QStringLiteral("box0"));
}

TEST_F(FocusAfterResizeGui, AFocusWhoseControlTheResizeTookAwayComesBackIntoSight)
{
    box(9)->forceActiveFocus();
    FocusAfterResize::afterResize(*window.window(), nullptr);
    EXPECT_EQ(window.focusedName(), QStringLiteral("box0"));
}

// A click or a key moved the focus on before the new size showed (a busy machine draws late): the
// control chosen keeps it, even out of sight, for its view to show.
TEST_F(FocusAfterResizeGui, AFocusChosenSinceTheResizeStays)
{
    const QPointer<QQuickItem> atResize = box(0);
    box(9)->forceActiveFocus();
    FocusAfterResize::afterResize(*window.window(), atResize);
    EXPECT_EQ(window.focusedName(), QStringLiteral("box9"));
}
