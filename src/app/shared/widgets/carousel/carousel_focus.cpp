/*
 * Finds rails and see-all cards in the item tree by named properties rather than by type:
 * downwards from a root to reach a rail, upwards from the focused item to recognise a card.
 */
#include "shared/widgets/carousel/carousel_focus.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Rails and see-all cards say what they are through a constant property.
bool hasFlag(const QQuickItem *item, const char *flag)
{
    return item->property(flag).toBool();
}

} // namespace

CarouselFocus *CarouselFocus::create(QQmlEngine *, QJSEngine *)
{
    return new CarouselFocus;
}

QQuickItem *CarouselFocus::firstRailIn(QQuickItem *root)
{
    if (!root)
        return nullptr;
    // A child is tested before its own children, and `root` itself is never tested.
    for (QQuickItem *child : root->childItems()) {
        if (hasFlag(child, "isCarouselRow"))
            return child;
        if (QQuickItem *rail = firstRailIn(child))
            return rail;
    }
    return nullptr;
}

bool CarouselFocus::focusFirstItemIn(QQuickItem *root)
{
    QQuickItem *rail = firstRailIn(root);
    // A rail that lacks the itemCount property reads as 0 and counts as empty.
    if (!rail || rail->property("isLoading").toBool() || rail->property("itemCount").toInt() <= 0)
        return false;
    // Stays invalid if the call fails, which reads as false.
    QVariant result;
    QMetaObject::invokeMethod(rail, "goToFirstItem", Q_RETURN_ARG(QVariant, result));
    return result.toBool();
}

bool CarouselFocus::primaryFocusIsOnSeeAll(QQuickWindow *window)
{
    for (QQuickItem *item = window ? window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (hasFlag(item, "isSeeAllCard"))
            return true;
    }
    return false;
}
