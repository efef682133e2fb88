/*
 * Computes scroll targets and reading order from plain numbers and rectangles, and applies them to
 * QML items. A scroll reads a list's position into a `ScrollExtent`, turns it into a target or a
 * plan, then animates `contentY`. Focus moves only once a page animation has finished, because the
 * nearest item is judged by where the items then stand in the scene. The lists are reached through
 * their property names.
 */
#include "shared/utils/tv_scroll_navigation.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isFlickable(const QQuickItem *item)
{
    // Tested by class name, which also accepts types derived from Flickable, such as ListView and
    // GridView.
    return item->inherits("QQuickFlickable");
}

bool isVerticalList(const QQuickItem *item)
{
    // Flickable.VerticalFlick is 2, HorizontalAndVerticalFlick 3, AutoFlickDirection 0 (vertical when the
    // content is higher than the view).
    const int direction = item->property("flickableDirection").toInt();
    if (direction == 0)
        return item->property("contentHeight").toDouble() > item->height();
    return (direction & 2) != 0;
}

ScrollExtent extentOf(const QQuickItem *list)
{
    const double origin = list->property("originY").toDouble();
    const double contentHeight = list->property("contentHeight").toDouble();
    // The range starts at `originY`, which need not be 0 in a list view. With origin -200, content
    // 1000 high and a view of 400 it runs from -200 to 400; content shorter than the view leaves
    // both ends at the origin.
    return {list->property("contentY").toDouble(), origin, origin + std::max(0.0, contentHeight - list->height()),
            list->height()};
}

QPropertyAnimation *animateContentY(QQuickItem *list, double target, int durationMs)
{
    // No start value is set, so the animation begins at the `contentY` current when it starts. The
    // list is its parent, so it goes away with the list if that is destroyed midway.
    auto *animation = new QPropertyAnimation(list, "contentY", list);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

bool takesFocus(const QQuickItem *item)
{
    if (!item->activeFocusOnTab() || !item->isEnabled() || !item->isVisible())
        return false;
    for (const QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem())
        if (!parent->isEnabled())
            return false;
    return true;
}

// Searches below an item whether or not it takes focus itself, and adds a parent before its
// children; `item` itself is not added.
void collectFocusable(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (takesFocus(child))
            found.append(child);
        collectFocusable(child, found);
    }
}

void collectVerticalLists(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (isFlickable(child) && isVerticalList(child)) {
            // The search stops at a vertical list, so lists nested in it keep their position; a
            // Flickable that only moves sideways is searched further.
            found.append(child);
            continue;
        }
        collectVerticalLists(child, found);
    }
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

TvScrollNavigation *TvScrollNavigation::create(QQmlEngine *, QJSEngine *)
{
    return new TvScrollNavigation;
}

bool TvScrollNavigation::readsBefore(const QRectF &a, const QRectF &b)
{
    // With `a` 100 high, a centre 70 lower puts `b` on a later row, while one 40 lower counts as
    // the same row and the horizontal centres decide.
    const double verticalGap = b.center().y() - a.center().y();
    if (std::abs(verticalGap) > a.height() / 2)
        return verticalGap > 0;
    return a.center().x() < b.center().x();
}

std::optional<double> TvScrollNavigation::pageTarget(const ScrollExtent &extent, bool forward)
{
    // The last page is cut short: at 900 with a view of 400 and an end of 1000, forward gives
    // 1000, and the next call gives none. The inner max keeps the upper bound from falling below
    // the lower one, which `std::clamp` requires.
    const double target = std::clamp(extent.pixels + (forward ? extent.viewport : -extent.viewport), extent.minExtent,
                                     std::max(extent.minExtent, extent.maxExtent));
    if (target == extent.pixels)
        return std::nullopt;
    return target;
}

std::optional<ScrollToTopPlan> TvScrollNavigation::scrollToTopPlan(const ScrollExtent &extent, bool animate)
{
    const double offset = extent.pixels - extent.minExtent;
    if (offset <= 0)
        return std::nullopt;
    if (!animate)
        return ScrollToTopPlan{extent.minExtent, std::nullopt};
    ScrollToTopPlan plan;
    // Caps the animated distance at three views. With a view of 500 and a start of 0, an offset of
    // 2000 jumps to 1000 and animates from there, while 1500 is animated whole.
    if (offset > 3 * extent.viewport)
        plan.jumpTo = extent.minExtent + 2 * extent.viewport;
    plan.animateTo = extent.minExtent;
    return plan;
}

bool TvScrollNavigation::focusIsOn(QQuickItem *node)
{
    if (!node || !node->window())
        return false;
    QQuickItem *focused = node->window()->activeFocusItem();
    if (!focused)
        return false;
    return focused == node || node->isAncestorOf(focused) || focused->isAncestorOf(node);
}

QQuickItem *TvScrollNavigation::firstInReadingOrder(QQuickItem *node)
{
    if (!node)
        return nullptr;
    QList<QQuickItem *> candidates;
    collectFocusable(node, candidates);
    QQuickItem *pick = nullptr;
    for (QQuickItem *candidate : candidates)
        if (!pick || readsBefore(sceneRect(candidate), sceneRect(pick)))
            pick = candidate;
    return pick;
}

bool TvScrollNavigation::handlePageScroll(QQuickItem *list, QQuickItem *focusRoot, bool forward,
                                          const QJSValue &callback)
{
    if (!list || !isFlickable(list))
        return false;
    const auto target = pageTarget(extentOf(list), forward);
    if (!target)
        return false;
    // The animation outlives this call, so the items are held by pointers that become null if QML
    // destroys them meanwhile.
    QPointer<QQuickItem> guardedList(list);
    QPointer<QQuickItem> guardedRoot(focusRoot ? focusRoot : list);
    QPropertyAnimation *animation = animateContentY(list, *target, kPageScrollMs);
    QJSValue done = callback;
    QObject::connect(animation, &QAbstractAnimation::finished, list, [guardedList, guardedRoot, done]() mutable {
        // The callback runs before the pointers are checked, as it may itself remove the items.
        // When the list cannot move, this function has already returned false and the callback is
        // not called.
        if (done.isCallable())
            done.call();
        if (!guardedList || !guardedRoot)
            return;
        QList<QQuickItem *> candidates;
        collectFocusable(guardedRoot, candidates);
        const double listTop = sceneRect(guardedList).top();
        QQuickItem *nearest = nullptr;
        double best = std::numeric_limits<double>::max();
        for (QQuickItem *candidate : candidates) {
            // Tops are compared in scene coordinates, so items at different depths can be measured
            // together. An item 20 above the list's top is as near as one 20 below; on a tie the
            // first one found stays.
            const double distance = std::abs(sceneRect(candidate).top() - listTop);
            if (distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
        if (nearest)
            nearest->forceActiveFocus(Qt::OtherFocusReason);
    });
    return true;
}

bool TvScrollNavigation::scrollVerticalListsToTop(QQuickItem *root, bool animate)
{
    if (!root)
        return false;
    QList<QQuickItem *> lists;
    if (isFlickable(root) && isVerticalList(root))
        lists.append(root);
    else
        collectVerticalLists(root, lists);
    bool moved = false;
    for (QQuickItem *list : lists) {
        const auto plan = scrollToTopPlan(extentOf(list), animate);
        if (!plan)
            continue;
        // The jump must come before the animation, which starts from the `contentY` it finds.
        if (plan->jumpTo)
            list->setProperty("contentY", *plan->jumpTo);
        if (plan->animateTo)
            animateContentY(list, *plan->animateTo, kScrollToTopMs);
        moved = true;
    }
    return moved;
}
