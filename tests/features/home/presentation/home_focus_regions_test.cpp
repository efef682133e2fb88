/*
 * Checks how the home picks its active region by wheel, by direct activation and by the first
 * focus request. The regions present form a list in a fixed order with the hero first, whatever
 * order they were added in. The wheel walks that list one step per throttle interval, and -1 means
 * that nothing moved.
 */
#include "features/home/presentation/home_focus_regions.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Region = HomeFocusRegions::Region;

// The clock and the throttle are declared before the regions that are given them, so they are
// destroyed after them.
struct Regions {
    FakeClock clock;
    HomeWheelThrottle throttle;
    HomeFocusRegions regions;

    explicit Regions(std::initializer_list<Region> present)
    {
        regions.setClock(clock);
        regions.setThrottle(throttle);
        for (Region region : present)
            regions.setPresent(region, true);
    }
};

QVariantList railList(std::initializer_list<Region> rails)
{
    QVariantList list;
    for (Region rail : rails)
        list.append(int(rail));
    return list;
}

} // namespace

TEST(HomeFocusRegions, WheelStepsOneRegionPer450Ms)
{
    Regions home({Region::PopularMovies, Region::ContinueWatching, Region::RecentlyAdded});
    EXPECT_EQ(home.regions.availableRegions(),
              QList<Region>({Region::Hero, Region::ContinueWatching, Region::PopularMovies, Region::RecentlyAdded}));

    EXPECT_EQ(home.regions.wheelStep(120), Region::ContinueWatching);
    home.clock.advance(200ms);
    EXPECT_EQ(home.regions.wheelStep(120), -1);
    EXPECT_EQ(home.regions.activeRegion(), Region::ContinueWatching);
    // 200 + 260 = 460 ms since the last accepted step. The refused notch must not restart the
    // interval, or only 260 ms would count and this step would be refused too.
    home.clock.advance(260ms);
    EXPECT_EQ(home.regions.wheelStep(120), Region::PopularMovies);

    // A notch without vertical movement leaves the throttle alone.
    home.clock.advance(450ms);
    EXPECT_EQ(home.regions.wheelStep(0), -1);
    EXPECT_EQ(home.regions.wheelStep(-120), Region::ContinueWatching);
}

TEST(HomeFocusRegions, WheelGoesNowherePastTheEndsAndCountsAGoneRailAsTheHero)
{
    Regions home({Region::NewReleases, Region::MyList});
    EXPECT_EQ(home.regions.wheelStep(-120), -1);
    EXPECT_EQ(home.regions.activeRegion(), Region::Hero);

    home.regions.activate(Region::MyList);
    // With the interval over, the -1 below can only come from the end of the list and not from the
    // throttle.
    home.clock.advance(500ms);
    EXPECT_EQ(home.regions.wheelStep(120), -1);
    EXPECT_EQ(home.regions.activeRegion(), Region::MyList);

    // Once the active rail is gone, the step counts from the hero, so one notch down lands on the
    // first rail.
    home.regions.setPresent(Region::MyList, false);
    home.clock.advance(500ms);
    EXPECT_EQ(home.regions.wheelStep(120), Region::NewReleases);
}

TEST(HomeFocusRegions, BackFromARailStartTriesTheRailsAboveItFromTheTop)
{
    Regions home({Region::NewReleases, Region::ContinueWatching, Region::PopularMovies, Region::RecentlyAddedSeries});
    EXPECT_EQ(home.regions.railsAbove(Region::RecentlyAddedSeries),
              railList({Region::NewReleases, Region::ContinueWatching, Region::PopularMovies}));
    EXPECT_EQ(home.regions.railsAbove(Region::NewReleases), QVariantList());
    // A rail no longer on screen: every rail on screen is above it.
    EXPECT_EQ(home.regions.railsAbove(Region::MyList).size(), 4);
}

TEST(HomeFocusRegions, OnlyTheFirstServedFocusRequestActivatesItsRegion)
{
    Regions home({Region::NewReleases, Region::ContinueWatching});
    home.regions.markInitialFocusHandled(Region::NewReleases);
    EXPECT_TRUE(home.regions.initialFocusHandled());
    EXPECT_EQ(home.regions.activeRegion(), Region::NewReleases);
    // A later request is ignored and does not move the active region.
    home.regions.markInitialFocusHandled(Region::ContinueWatching);
    EXPECT_EQ(home.regions.activeRegion(), Region::NewReleases);
}
