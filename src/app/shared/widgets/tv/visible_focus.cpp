/*
 * Offers the focus repair to QML as a singleton; a null item or one without a window is ignored.
 */
#include "shared/widgets/tv/visible_focus.h"

#include "shared/widgets/tv/focus_after_resize.h"

#include <QQuickItem>
#include <QQuickWindow>

VisibleFocus *VisibleFocus::create(QQmlEngine *, QJSEngine *)
{
    return new VisibleFocus;
}

void VisibleFocus::restoreIn(QQuickItem *item)
{
    if (item && item->window())
        FocusAfterResize::restoreVisibleFocus(*item->window());
}
