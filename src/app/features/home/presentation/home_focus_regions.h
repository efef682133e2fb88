#pragma once

// The regions of the home page (the hero at the top, the seven rails below it), which one the user is
// in, and the rules that move between them: the wheel steps one region at a time, at most one step per
// 450 ms; Back on a rail's first card tries the rails above it from the top. Focus itself stays with the
// page, which asks these rules where to go.
#include "core/utils/clock.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// When the wheel last stepped; one for the process, so it outlives the page.
struct HomeWheelThrottle {
    static constexpr qint64 kStepMs = 450;
    QDateTime lastStep;

    static HomeWheelThrottle &process();
};

class HomeFocusRegions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int activeRegion READ activeRegion NOTIFY activeRegionChanged)
    Q_PROPERTY(bool initialFocusHandled READ initialFocusHandled NOTIFY initialFocusHandledChanged)

public:
    // In declaration order; the screen order is `screenOrder()`.
    enum Region { Hero, NewReleases, ContinueWatching, RecentlyAdded, RecentlyAddedSeries, MyList, PopularMovies, PopularSeries };
    Q_ENUM(Region)

    explicit HomeFocusRegions(QObject *parent = nullptr);
    // Tests give their own clock and throttle.
    void setClock(Clock &clock) { m_clock = &clock; }
    void setThrottle(HomeWheelThrottle &throttle) { m_throttle = &throttle; }

    static const QList<Region> &screenOrder();

    int activeRegion() const { return m_active; }
    bool initialFocusHandled() const { return m_initialFocusHandled; }

    // Writes the region only when it changes it.
    Q_INVOKABLE void activate(int region);
    // A rail is on screen (its section shows) or not; the hero always is.
    Q_INVOKABLE void setPresent(int region, bool present);
    // The hero, then the rails on screen, in screen order.
    QList<Region> availableRegions() const;
    // A wheel notch with the vertical delta (above 0 goes down): the region it moved to, which is now
    // active, or -1 when the notch is ignored or leads nowhere.
    Q_INVOKABLE int wheelStep(double deltaY);
    // The rails on screen above `region`, top first, for Back on its first card; all of them when the
    // region is not on screen.
    Q_INVOKABLE QVariantList railsAbove(int region) const;
    // A rail served the page's first focus request: the first call makes its region active.
    Q_INVOKABLE void markInitialFocusHandled(int region);

signals:
    void activeRegionChanged();
    void initialFocusHandledChanged();

private:
    Clock &clock() const { return m_clock ? *m_clock : Clock::system(); }

    Clock *m_clock = nullptr;
    HomeWheelThrottle *m_throttle = &HomeWheelThrottle::process();
    int m_active = Hero;
    bool m_initialFocusHandled = false;
    QSet<int> m_present;
};
