#pragma once

// The one observer of the application navigator's pages. It keeps its own stack of page routes and
// tells subscribed views when their page stops or starts being the top page; dialogs and sheets are not
// pages and change nothing. It also orders the teardowns that views start when their page is left (a
// stopping trailer), so that new page-bound work can wait for the previous one to settle.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <memory>

class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPush() {}
    virtual void didPushNext() {}
    virtual void didPop() {}
    virtual void didPopNext() {}
};

// A route of the navigator; only page routes are tracked.
struct Route {
    const void *id = nullptr;
    bool isPage = true;

    bool operator==(const Route &other) const { return id == other.id; }
};

class AppRouteObserver : public QObject {
    Q_OBJECT

public:
    static AppRouteObserver &instance();
    AppRouteObserver();
    ~AppRouteObserver() override;

    // `route` must be a page route.
    void subscribe(RouteAware *subscriber, const Route &route);
    void unsubscribe(RouteAware *subscriber);
    bool isTopPageRoute(const Route &route) const;
    // Whether `id` is one of the navigator's pages (views find their enclosing page this way).
    bool isPage(const void *id) const { return m_pages.contains(id); }

    void didPush(const Route &route);
    void didPop(const Route &route);
    void didRemove(const Route &route);
    void didReplace(const Route &newRoute, const Route &oldRoute);

    void registerRouteTeardown(QCoro::Task<> teardown);
    bool hasPendingRouteTeardown() const { return m_hasPendingTeardown; }
    // Completes once every teardown registered so far has settled.
    QCoro::Task<> pendingRouteTeardown();

    int pageCount() const { return static_cast<int>(m_pages.size()); }

private:
    class Link;
    using PageSet = QSet<const void *>;

    const void *topPage() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }
    void notify(const void *page, void (RouteAware::*notification)());
    void notifyTopPageChange(const PageSet &previousPages, const void *previousTop, const PageSet &alreadyRemoved = {});
    void popped(const Route &route, PageSet &alreadyRemoved);
    // The caller keeps the link alive while this waits.
    static QCoro::Task<> settled(Link *link);
    QCoro::Task<> chain(std::shared_ptr<Link> previous, QCoro::Task<> teardown, std::shared_ptr<Link> link,
                        quint64 generation);

    QList<const void *> m_pages;
    QHash<const void *, QList<RouteAware *>> m_subscribers;
    std::shared_ptr<Link> m_tail;
    quint64 m_teardownGeneration = 0;
    bool m_hasPendingTeardown = false;
};
