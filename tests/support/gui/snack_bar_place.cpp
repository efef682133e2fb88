/*
 * Compares every showing snack bar with the focused item in scene coordinates. A bar may never
 * overlap the focus, and it may stand at the top only when its place at the bottom would cover it.
 */
#include "gui/snack_bar_place.h"

namespace gui {
namespace {

// The bar's distance from the edge of its page, off a television.
constexpr qreal kEdgeMargin = 10;

// Scene coordinates make items with different parents comparable.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(QPointF(), item->size()));
}

} // namespace

::testing::AssertionResult snackBarsLeaveTheFocusClear(GuiWindow &window)
{
    const QQuickItem *focused = window.focusedItem();
    if (!focused)
        return ::testing::AssertionFailure() << "nothing has the focus";
    const QRectF focus = sceneRect(focused);
    bool any = false;
    for (QQuickItem *bar : window.window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("snackBar"))) {
        // The bar's parent holds the "showing" flag and the inset; bars of hosts that show nothing
        // are skipped.
        QQuickItem *host = bar->parentItem();
        if (!host || !host->property("showing").toBool())
            continue;
        any = true;
        const QRectF shown = sceneRect(bar);
        if (shown.intersects(focus))
            return ::testing::AssertionFailure() << "the bar covers the focused " << window.focusedName().toStdString();
        const QRectF page = sceneRect(host);
        const qreal bottomInset = host->property("bottomInset").toReal();
        QRectF atBottom = shown;
        // With a page bottom of 720 and an inset of 0, the bar's bottom belongs at 710.
        atBottom.moveBottom(page.bottom() - bottomInset - kEdgeMargin);
        const bool onTheBottom = qFuzzyCompare(shown.bottom(), atBottom.bottom());
        // The 1 on both sides keeps the values off zero, where qFuzzyCompare's relative tolerance
        // fails.
        const bool onTheTop = qFuzzyCompare(shown.top() + 1, page.top() + kEdgeMargin + 1);
        if (!onTheBottom && !(onTheTop && atBottom.intersects(focus)))
            return ::testing::AssertionFailure() << "the bar stands at " << shown.top() << " with the focus at " << focus.top();
    }
    // Without a bar the loop checks nothing, which must not count as success.
    if (!any)
        return ::testing::AssertionFailure() << "no snack bar shows";
    return ::testing::AssertionSuccess();
}

} // namespace gui
