/*
 * Decides whether the window's focused item can be seen and, when it cannot, moves the focus to a
 * given item. The focus check maps the item's rectangle into the scene and compares it with the
 * window's size; no state is kept between calls.
 */
#include "core/input/focus_rules.h"

#include <QQuickItem>
#include <QQuickWindow>

FocusRules *FocusRules::create(QQmlEngine *, QJSEngine *)
{
    return new FocusRules;
}

bool FocusRules::overlapsWindow(const QRectF &rect, const QSizeF &windowSize)
{
    return rect.right() > 0 && rect.left() < windowSize.width() && rect.bottom() > 0 &&
           rect.top() < windowSize.height();
}

bool FocusRules::isFocusVisible(QQuickItem *item)
{
    if (!item || !item->window() || !item->isVisible() || !item->isEnabled())
        return false;
    // A scope holds the focus for a child; only a scope that is a focus target of its own counts.
    if (item->flags().testFlag(QQuickItem::ItemIsFocusScope) && !item->activeFocusOnTab())
        return false;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return overlapsWindow(rect, item->window()->size());
}

bool FocusRules::keepFocusVisible(QQuickItem *fallback)
{
    if (!fallback || !fallback->window())
        return false;
    // Without any focus item this passes null, which counts as not visible, so the fallback gets
    // its chance.
    if (isFocusVisible(fallback->window()->activeFocusItem()))
        return false;
    if (!fallback->isVisible() || !fallback->isEnabled())
        return false;
    fallback->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}
