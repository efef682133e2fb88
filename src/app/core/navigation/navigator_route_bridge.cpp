/*
 * Compares the navigator's pages with those last known and reports the difference to the route
 * observer, on each depth change and whenever the navigator is replaced.
 */
#include "core/navigation/navigator_route_bridge.h"

#include "core/navigation/app_route_observer.h"

#include <QQuickItem>
#include <QVariant>

NavigatorRouteBridge::NavigatorRouteBridge(QObject *parent) : QObject(parent) {}

void NavigatorRouteBridge::setNavigator(QObject *navigator)
{
    if (m_navigator == navigator)
        return;
    if (m_navigator)
        m_navigator->disconnect(this);
    m_navigator = navigator;
    // Connected by name because the navigator is known here only as a QObject.
    if (navigator)
        connect(navigator, SIGNAL(depthChanged()), this, SLOT(depthChanged()));
    emit navigatorChanged();
    // Also needed for a null navigator: the page list is then empty and every known page is
    // reported as popped.
    depthChanged();
}

void NavigatorRouteBridge::depthChanged()
{
    QList<const void *> pages;
    if (m_navigator) {
        const int depth = m_navigator->property("depth").toInt();
        for (int index = 0; index < depth; ++index) {
            QQuickItem *page = nullptr;
            QMetaObject::invokeMethod(m_navigator, "get", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, index));
            pages.append(page);
        }
    }
    sync(AppRouteObserver::instance(), m_known, pages);
}

void NavigatorRouteBridge::sync(AppRouteObserver &observer, QList<const void *> &known, const QList<const void *> &pages)
{
    // Pops go from the top down, before any push: known A, B, C against pages A, D gives pop C,
    // pop B, push D.
    while (!known.isEmpty() && !pages.contains(known.last())) {
        observer.didPop({known.last(), true});
        known.removeLast();
    }
    for (const void *page : pages) {
        if (!known.contains(page)) {
            observer.didPush({page, true});
            known.append(page);
        }
    }
}
