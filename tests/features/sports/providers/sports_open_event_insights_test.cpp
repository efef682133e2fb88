/*
 * Checks when a refresh of the day must load an open event's insights again, and which sports have
 * insights. The reload rule looks at the event's previous and current status, where the previous
 * one may be absent.
 */
#include "features/sports/providers/sports_open_event_insights.h"

#include <gtest/gtest.h>

TEST(SportsOpenEventInsights, ADayRefreshReloadsWhileInPlayAndWhenTheStatusChanges)
{
    using Status = SportsEventStatus;
    struct Case {
        std::optional<Status> previous;
        Status current;
        bool reload;
    };
    // An event in play reloads even with an unchanged status, as live to live does, while finished
    // to finished does not. With no previous status the current one decides: suspended reloads,
    // finished does not.
    const Case cases[] = {{Status::scheduled, Status::live, true},      {Status::live, Status::live, true},
                          {Status::breakTime, Status::breakTime, true}, {Status::live, Status::finished, true},
                          {Status::finished, Status::finished, false},  {Status::scheduled, Status::scheduled, false},
                          {std::nullopt, Status::finished, false},      {std::nullopt, Status::suspended, true}};
    for (const Case &c : cases)
        EXPECT_EQ(sportsInsightsNeedReload(c.previous, c.current), c.reload) << int(c.previous.value_or(Status::scheduled)) << int(c.current);
    EXPECT_TRUE(sportsHasInsights(SportKind::rugby));
    EXPECT_TRUE(sportsHasInsights(SportKind::f1));
    EXPECT_FALSE(sportsHasInsights(SportKind::tennis));
    EXPECT_FALSE(sportsHasInsights(SportKind::basketball));
}
