/*
 * Compares the lower edge of the focused item with the upper edge of the bottom bar and reports
 * both when they overlap.
 */
#include "gui/bottom_bar_clearance.h"

namespace gui {

::testing::AssertionResult focusStandsClearOfTheBottomBar(GuiWindow &window)
{
    const QQuickItem *focused = window.focusedItem();
    const QQuickItem *bar = window.find(QStringLiteral("mobileBottomNav"));
    if (!focused)
        return ::testing::AssertionFailure() << "nothing has the focus";
    if (!bar || !bar->isVisible())
        return ::testing::AssertionFailure() << "no bottom bar shows";
    // Both edges are taken in scene coordinates, as an item's own position is relative to its
    // parent.
    const qreal focusBottom = focused->mapRectToScene(QRectF(QPointF(), focused->size())).bottom();
    const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
    // Touching is allowed: with the bar at 600, an item ending at 600 passes and one ending at 601
    // fails.
    if (focusBottom > barTop)
        return ::testing::AssertionFailure() << window.focusedName().toStdString() << " ends at " << focusBottom
                                             << ", under the bar at " << barTop;
    return ::testing::AssertionSuccess();
}

} // namespace gui
