/*
 * Finds the popup around a view by walking up its parents, and calls that popup current when no
 * visible popup sibling stands above it. autofocusOnTop answers from these two steps for a view in
 * a popup, and for a page view looks through the window for a shown popup instead.
 * RetainDialogFocus takes the same two steps after each focus change of its window and, while its
 * popup is on top, pulls a lost focus back into its nearest scope.
 */
#include "shared/widgets/tv/dialog_routes.h"

#include <QQuickWindow>
#include <QTimer>

#include <functional>

namespace dialog_routes {

namespace {

bool isPopupItem(const QQuickItem *item)
{
    return item->inherits("QQuickPopupItem");
}

} // namespace

QQuickItem *enclosingRoute(const QQuickItem *item)
{
    for (QQuickItem *current = item ? item->parentItem() : nullptr; current; current = current->parentItem()) {
        if (isPopupItem(current))
            return current;
    }
    // Reached only when no popup surrounds the item, so a popup item nested in another answers the
    // outer one.
    return item && isPopupItem(item) ? const_cast<QQuickItem *>(item) : nullptr;
}

bool isCurrentRoute(const QQuickItem *route)
{
    if (!route || !route->parentItem())
        return false;
    const QList<QQuickItem *> siblings = route->parentItem()->childItems();
    const QQuickItem *top = nullptr;
    for (const QQuickItem *sibling : siblings) {
        // Siblings with equal z are painted in list order, so >= lets the later one win: of two
        // popups both at z 1, the second is on top.
        if (isPopupItem(sibling) && sibling->isVisible() && (!top || sibling->z() >= top->z()))
            top = sibling;
    }
    return top == route;
}

QQuickItem *enclosingFocusScope(const QQuickItem *item)
{
    for (QQuickItem *current = item ? item->parentItem() : nullptr; current; current = current->parentItem()) {
        if (current->flags().testFlag(QQuickItem::ItemIsFocusScope))
            return current;
    }
    return nullptr;
}

} // namespace dialog_routes

DialogRoutes *DialogRoutes::create(QQmlEngine *, QJSEngine *)
{
    return new DialogRoutes;
}

bool DialogRoutes::autofocusOnTop(QQuickItem *item)
{
    QQuickItem *route = dialog_routes::enclosingRoute(item);
    if (route)
        return dialog_routes::isCurrentRoute(route);
    // A page: it may take the focus only while no dialog is shown over it.
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return true;
    // Only the overlay is searched in depth; other children are checked themselves but not
    // entered.
    std::function<bool(const QQuickItem *)> anyPopup = [&](const QQuickItem *node) {
        for (const QQuickItem *child : node->childItems()) {
            if ((child->inherits("QQuickPopupItem") && child->isVisible()) || (child->inherits("QQuickOverlay") && anyPopup(child)))
                return true;
        }
        return false;
    };
    return !anyPopup(window->contentItem());
}

RetainDialogFocus::RetainDialogFocus(QQuickItem *parent) : QQuickItem(parent)
{
}

void RetainDialogFocus::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Leaving a window arrives here too, with a null window: the old connection is dropped and
    // none is made.
    if (change == ItemSceneChange)
        watch(value.window);
}

void RetainDialogFocus::watch(QQuickWindow *window)
{
    disconnect(m_focusConnection);
    m_window = window;
    if (window)
        m_focusConnection = connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] {
            // After the focus change has settled, so the scope's own focus request is not re-entered.
            QTimer::singleShot(0, this, &RetainDialogFocus::reclaimFocus);
        });
}

void RetainDialogFocus::reclaimFocus()
{
    QQuickItem *route = dialog_routes::enclosingRoute(this);
    if (!route || !dialog_routes::isCurrentRoute(route))
        return;
    QQuickItem *scope = dialog_routes::enclosingFocusScope(this);
    if (!scope)
        scope = route;
    // The focus taken here raises the signal again; the next check then finds the focus inside the
    // scope and stops.
    if (!scope->hasActiveFocus())
        scope->forceActiveFocus(Qt::OtherFocusReason);
}
