/*
 * Keeps the active region of the home and the set of rails present, and moves between them by
 * wheel. setPresent() feeds the set, availableRegions() puts it in screen order behind the hero,
 * and wheelStep() and railsAbove() both walk that order.
 */
#include "features/home/presentation/home_focus_regions.h"

HomeWheelThrottle &HomeWheelThrottle::process()
{
    static HomeWheelThrottle throttle;
    return throttle;
}

HomeFocusRegions::HomeFocusRegions(QObject *parent)
    : QObject(parent)
{
}

const QList<HomeFocusRegions::Region> &HomeFocusRegions::screenOrder()
{
    static const QList<Region> order{Hero, NewReleases, ContinueWatching, MyList, PopularMovies, PopularSeries, RecentlyAdded,
                                     RecentlyAddedSeries};
    return order;
}

void HomeFocusRegions::activate(int region)
{
    if (region == m_active || region < Hero || region > PopularSeries)
        return;
    m_active = region;
    emit activeRegionChanged();
}

void HomeFocusRegions::setPresent(int region, bool present)
{
    // The hero is not tracked, because availableRegions() puts it first whatever the set holds.
    if (region == Hero)
        return;
    if (present)
        m_present.insert(region);
    else
        m_present.remove(region);
}

QList<HomeFocusRegions::Region> HomeFocusRegions::availableRegions() const
{
    QList<Region> regions{Hero};
    for (Region region : screenOrder())
        if (m_present.contains(region))
            regions.append(region);
    return regions;
}

int HomeFocusRegions::wheelStep(double deltaY)
{
    const QDateTime now = clock().now();
    // An event that comes too early leaves the time of the last step alone, so a steady stream of
    // events cannot keep pushing the next step back.
    if (m_throttle->lastStep.isValid() && m_throttle->lastStep.msecsTo(now) < HomeWheelThrottle::kStepMs)
        return -1;
    if (deltaY == 0)
        return -1;
    m_throttle->lastStep = now;
    const QList<Region> regions = availableRegions();
    // If the active region is no longer present, indexOf gives -1 and the step starts from the
    // hero at 0.
    const int current = std::max<int>(0, int(regions.indexOf(Region(m_active))));
    // The ends do not wrap: with three regions, a step down from index 2 is held at 2, equals the
    // current one and gives -1.
    const int target = std::clamp(current + (deltaY > 0 ? 1 : -1), 0, int(regions.size()) - 1);
    if (target == current)
        return -1;
    activate(regions[target]);
    return regions[target];
}

QVariantList HomeFocusRegions::railsAbove(int region) const
{
    QVariantList rails;
    for (Region present : availableRegions()) {
        // A region that is not present never ends the loop, so all present rails are returned for
        // it.
        if (present == region)
            break;
        if (present != Hero)
            rails.append(int(present));
    }
    return rails;
}

void HomeFocusRegions::markInitialFocusHandled(int region)
{
    if (m_initialFocusHandled)
        return;
    // Set before the signal and the activation, so a listener that calls back in here is stopped
    // by the check above.
    m_initialFocusHandled = true;
    emit initialFocusHandledChanged();
    activate(region);
}
