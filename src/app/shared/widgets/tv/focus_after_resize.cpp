/*
 * Notes the focused item at the first size change of a window, waits for a swapped frame, then
 * repairs the focus if it can no longer be seen. The pending flag joins the size steps before that
 * frame into one check. The repair asks the nearest visible view with focusContent first, and
 * falls back to walking outward through the focus scopes.
 */
#include "shared/widgets/tv/focus_after_resize.h"

#include "core/input/focus_rules.h"
#include "shared/widgets/tv/focus_chain.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The lookup goes by exact signature, so only a focusContent without parameters counts.
bool saysWhereItsFocusGoes(const QQuickItem *view)
{
    return view->metaObject()->indexOfMethod("focusContent()") >= 0;
}

QQuickItem *firstVisibleTarget(QQuickItem *scope)
{
    for (QQuickItem *target : FocusChain::targets(scope)) {
        if (FocusRules::isFocusVisible(target))
            return target;
    }
    return nullptr;
}

} // namespace

void FocusAfterResize::install(QQuickWindow &window)
{
    // Owned by the window, and gone with it.
    auto *watch = new FocusAfterResize(window);
    watch->setParent(&window);
}

FocusAfterResize::FocusAfterResize(QQuickWindow &window) : m_window(&window)
{
    connect(&window, &QWindow::widthChanged, this, &FocusAfterResize::resized);
    connect(&window, &QWindow::heightChanged, this, &FocusAfterResize::resized);
    // The render thread tells of the frame; the check runs here, on the window's own thread.
    connect(&window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_pending && m_window) {
            m_pending = false;
            afterResize(*m_window, m_focusAtResize);
        }
    }, Qt::QueuedConnection);
}

void FocusAfterResize::resized()
{
    // The first of several steps of one resize says where the focus was.
    if (!m_pending && m_window)
        m_focusAtResize = m_window->activeFocusItem();
    m_pending = true;
}

void FocusAfterResize::afterResize(QQuickWindow &window, const QQuickItem *focusAtResize)
{
    const QQuickItem *focused = window.activeFocusItem();
    // A null pointer, from a control destroyed meanwhile or no focus at the start, goes on to the
    // repair, as does an unchanged focus.
    if (focusAtResize && focused != focusAtResize && focusAtResize->isVisible())
        return;
    restoreVisibleFocus(window);
}

void FocusAfterResize::restoreVisibleFocus(QQuickWindow &window)
{
    QQuickItem *focused = window.activeFocusItem();
    if (!focused || FocusRules::isFocusVisible(focused))
        return;
    for (QQuickItem *view = focused; view; view = view->parentItem()) {
        if (view->isVisible() && saysWhereItsFocusGoes(view)) {
            QMetaObject::invokeMethod(view, "focusContent");
            if (FocusRules::isFocusVisible(window.activeFocusItem()))
                return;
            // Only the nearest such view is asked; when its answer leaves the focus unseen, the
            // scopes below get their turn.
            break;
        }
    }
    // Starts at the focused item itself, so the innermost scope with a visible target wins.
    for (QQuickItem *scope = focused; scope; scope = scope->parentItem()) {
        if (!scope->isVisible() || !scope->flags().testFlag(QQuickItem::ItemIsFocusScope))
            continue;
        if (QQuickItem *target = firstVisibleTarget(scope)) {
            target->forceActiveFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
