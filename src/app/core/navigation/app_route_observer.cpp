/*
 * Keeps the stack of pages and turns navigator events into subscriber notifications. Each event
 * takes a snapshot of the stack, changes it, then compares the old and new top to decide who is
 * told what. Separately, teardowns form a chain of links: each registration waits for the link
 * before it and finishes its own, and m_tail is the newest. Waiting on the tail therefore waits
 * for all teardowns registered before it.
 */
#include "core/navigation/app_route_observer.h"

#include <QCoroSignal>

#include <stdexcept>

class AppRouteObserver::Link : public QObject {
    Q_OBJECT
public:
    bool done = false;
    void finish()
    {
        // Set before the signal, so code that runs during the emit already sees the link as done.
        done = true;
        emit finished();
    }
signals:
    void finished();
};

QCoro::Task<> AppRouteObserver::settled(Link *link)
{
    // A finished link does not emit again, so waiting on its signal would never end.
    if (!link->done)
        co_await qCoro(link, &Link::finished);
}

AppRouteObserver &AppRouteObserver::instance()
{
    static AppRouteObserver *observer = new AppRouteObserver;
    return *observer;
}

AppRouteObserver::AppRouteObserver() : m_tail(std::make_shared<Link>())
{
    // The first teardown has nothing to wait for.
    m_tail->done = true;
}

AppRouteObserver::~AppRouteObserver() = default;

void AppRouteObserver::subscribe(RouteAware *subscriber, const Route &route)
{
    if (!route.isPage)
        throw std::logic_error("only page routes can be subscribed to");
    QList<RouteAware *> &subscribers = m_subscribers[route.id];
    // A repeated subscription to the same page is ignored and brings no second didPush.
    if (subscribers.contains(subscriber))
        return;
    subscribers.append(subscriber);
    subscriber->didPush();
}

void AppRouteObserver::unsubscribe(RouteAware *subscriber)
{
    for (auto it = m_subscribers.begin(); it != m_subscribers.end();) {
        it->removeAll(subscriber);
        // Erasing inside the loop must continue from the iterator that erase returns.
        it = it->isEmpty() ? m_subscribers.erase(it) : std::next(it);
    }
}

bool AppRouteObserver::isTopPageRoute(const Route &route) const
{
    // While no page is tracked, every route counts as the top one.
    return m_pages.isEmpty() || m_pages.last() == route.id;
}

void AppRouteObserver::notify(const void *page, void (RouteAware::*notification)())
{
    const auto found = m_subscribers.constFind(page);
    if (found == m_subscribers.constEnd())
        return;
    // A copy: a subscriber may unsubscribe, or subscribe others, from inside its notification.
    const QList<RouteAware *> subscribers = *found;
    for (RouteAware *subscriber : subscribers)
        (subscriber->*notification)();
}

void AppRouteObserver::didPush(const Route &route)
{
    const PageSet previous(m_pages.cbegin(), m_pages.cend());
    const void *previousTop = topPage();
    if (route.isPage) {
        // Keeps an id in the stack at most once; pushing a known page moves it to the top.
        m_pages.removeAll(route.id);
        m_pages.append(route.id);
    }
    notifyTopPageChange(previous, previousTop);
}

void AppRouteObserver::popped(const Route &route, PageSet &alreadyRemoved)
{
    if (!route.isPage || !m_pages.contains(route.id))
        return;
    // Leaves the stack before didPop goes out, so a subscriber asking isPage from there gets
    // false.
    m_pages.removeAll(route.id);
    alreadyRemoved.insert(route.id);
    notify(route.id, &RouteAware::didPop);
}

void AppRouteObserver::didPop(const Route &route)
{
    didRemove(route);
}

void AppRouteObserver::didRemove(const Route &route)
{
    const PageSet previous(m_pages.cbegin(), m_pages.cend());
    const void *previousTop = topPage();
    PageSet removed;
    popped(route, removed);
    notifyTopPageChange(previous, previousTop, removed);
}

void AppRouteObserver::didReplace(const Route &newRoute, const Route &oldRoute)
{
    const PageSet previous(m_pages.cbegin(), m_pages.cend());
    const void *previousTop = topPage();
    // Must be read before popped() takes the old page out. Replacing B by D in [A, B, C] gives
    // position 1, then [A, C], then [A, D, C]; C stays on top, so only B hears anything.
    const qsizetype position = oldRoute.isPage ? m_pages.indexOf(oldRoute.id) : -1;
    PageSet removed;
    popped(oldRoute, removed);
    if (newRoute.isPage) {
        m_pages.removeAll(newRoute.id);
        // Removing the new page's earlier entry can leave the position past the end: replacing B
        // by A in [A, B] empties the list, and A is appended.
        if (position >= 0 && position <= m_pages.size())
            m_pages.insert(position, newRoute.id);
        else
            m_pages.append(newRoute.id);
    }
    notifyTopPageChange(previous, previousTop, removed);
}

void AppRouteObserver::notifyTopPageChange(const PageSet &previousPages, const void *previousTop,
                                           const PageSet &alreadyRemoved)
{
    const void *newTop = topPage();
    if (newTop == previousTop)
        return;
    // A former top page still in the stack was covered; one that is gone was popped, unless
    // popped() has already told it.
    if (previousTop && !alreadyRemoved.contains(previousTop))
        notify(previousTop, m_pages.contains(previousTop) ? &RouteAware::didPushNext : &RouteAware::didPop);
    // Only a page that was in the stack before is uncovered. A new page gets its didPush on
    // subscribing instead.
    if (newTop && previousPages.contains(newTop))
        notify(newTop, &RouteAware::didPopNext);
}

void AppRouteObserver::registerRouteTeardown(QCoro::Task<> teardown)
{
    const quint64 generation = ++m_teardownGeneration;
    m_hasPendingTeardown = true;
    auto previous = m_tail;
    auto link = std::make_shared<Link>();
    m_tail = link;
    chain(std::move(previous), std::move(teardown), std::move(link), generation);
}

QCoro::Task<> AppRouteObserver::chain(std::shared_ptr<Link> previous, QCoro::Task<> teardown,
                                      std::shared_ptr<Link> link, quint64 generation)
{
    co_await settled(previous.get());
    try {
        co_await std::move(teardown);
    } catch (...) {
        // A failed teardown counts as settled.
    }
    link->finish();
    // Only the newest registration clears the flag: when teardown 1 settles after 2 was
    // registered, the generation is 2 and the flag stays set.
    if (m_teardownGeneration == generation)
        m_hasPendingTeardown = false;
}

QCoro::Task<> AppRouteObserver::pendingRouteTeardown()
{
    // Holds the tail of this moment, which keeps the link alive and leaves later registrations out
    // of the wait.
    auto tail = m_tail;
    co_await settled(tail.get());
}

#include "app_route_observer.moc"
