/*
 * Watches focus events across the whole application and, after a Tab or Backtab move, scrolls the
 * focused item into view. The single instance is installed once as a filter on the application
 * object. Each matching focus-in queues a reveal, which looks up the window's focus item only when
 * it runs.
 */
#include "shared/widgets/tv/tab_focus_reveal.h"

#include "shared/widgets/tv/scroll_reveal.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

constexpr int kRevealMs = 180;

} // namespace

TabFocusReveal &TabFocusReveal::instance()
{
    static TabFocusReveal *reveal = new TabFocusReveal;
    return *reveal;
}

void TabFocusReveal::install()
{
    // Without an application object the flag stays false, so a later call can still install the
    // filter.
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool TabFocusReveal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *item = qobject_cast<QQuickItem *>(watched);
        if (item && item->window() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            // Once the move has settled: the scopes on the way get their focus-in before the item does.
            QMetaObject::invokeMethod(
                this,
                [window = QPointer<QQuickWindow>(item->window())] {
                    // The window may be gone, or have no focus item, by the time the queued call
                    // runs.
                    if (window && window->activeFocusItem())
                        ScrollReveal::revealWhole(window->activeFocusItem(), kRevealMs);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
