/*
 * Checks how the channels picked for sport events are turned into channel rows for the events on
 * show. follow() takes the shown event keys, the picks, the profile and its visibility, passes the
 * relevant picks to the look-up function given at construction, and of() then gives the row of one
 * event. The fixture's look-up records what it was asked, so the tests can count look-ups as well
 * as read results. A gate on the first profile's look-ups lets a test finish two of them in the
 * reverse of their starting order.
 */
#include "features/sports/providers/sports_chosen_channels.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include "manual_gate.h"

#include <gtest/gtest.h>

namespace {

SportsChannelChoice legacy(qint64 channelId)
{
    SportsChannelChoice choice;
    choice.legacyChannelId = channelId;
    return choice;
}

// Resolves a legacy pick to a row of that id named "Channel <id>" in the group "Sports"; the look-ups of
// the first profile wait for their gate.
class SportsChosenChannelsTest : public ::testing::Test {
protected:
    // The lambda uses members declared after it, so it must not run before the fixture is fully
    // built. It records the request before waiting at the gate, so a held look-up is counted too.
    SportsChosenChannels chosen{[this](SportsChannelChoices choices, qint64 profileId) -> QCoro::Task<QHash<QString, SportsChannelRow>> {
        resolved.append(choices);
        if (profileId == 1)
            co_await firstProfile;
        QHash<QString, SportsChannelRow> rows;
        for (const auto &[eventKey, choice] : choices)
            rows.insert(eventKey, SportsChannelRow{*choice.legacyChannelId, QStringLiteral("Channel %1").arg(*choice.legacyChannelId),
                                                   QStringLiteral("Sports"), 1, {}, {}, {}});
        co_return rows;
    }};
    // It starts open, so a look-up completes within follow() and the tests can read of() on the
    // next line.
    ManualGate firstProfile{true};
    QList<SportsChannelChoices> resolved;
    const SportsChannelChoices picks{{"tonight", legacy(7)}, {"last-week", legacy(8)}, {"tomorrow", legacy(9)}};
};

} // namespace

TEST_F(SportsChosenChannelsTest, OnlyTheShownEventsPicksAreLookedUpAndOnlyWhenSomethingChanged)
{
    chosen.follow({"tonight", "tomorrow"}, picks, 1, {});
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_EQ(resolved.front(), (SportsChannelChoices{{"tonight", legacy(7)}, {"tomorrow", legacy(9)}}));
    EXPECT_EQ(chosen.of("tonight")->id, 7);
    EXPECT_FALSE(chosen.of("last-week").has_value());

    // The same four arguments again cost no look-up; resolveAgain() forces one with unchanged
    // arguments, which takes the count from 1 to 2.
    chosen.follow({"tonight", "tomorrow"}, picks, 1, {});
    EXPECT_EQ(resolved.size(), 1);
    chosen.resolveAgain();
    EXPECT_EQ(resolved.size(), 2);

    chosen.follow({"tonight", "tomorrow"}, picks, 0, {});
    EXPECT_EQ(resolved.size(), 2) << "no profile, no pick to look up";
    EXPECT_FALSE(chosen.of("tonight").has_value());
}

TEST_F(SportsChosenChannelsTest, APickOfAHiddenChannelIsAbsent)
{
    SportsChannelVisibility visibility;
    // The hidden entry carries the name and group that the look-up gives row 7, and its key is
    // built from the same two texts.
    visibility.hiddenChannels = {{QStringLiteral("Sports"), QStringLiteral("Channel 7"),
                                  buildHiddenLiveTvChannelKey(QStringLiteral("Channel 7"), QStringLiteral("Sports"))}};
    chosen.follow({"tonight", "tomorrow"}, picks, 1, visibility);
    EXPECT_FALSE(chosen.of("tonight").has_value());
    EXPECT_EQ(chosen.of("tomorrow")->id, 9);

    // Hiding the whole group also removes channel 9, which has no hidden entry of its own.
    visibility.hiddenCategories = {QStringLiteral("Sports")};
    chosen.follow({"tonight", "tomorrow"}, picks, 1, visibility);
    EXPECT_FALSE(chosen.of("tomorrow").has_value());
}

TEST_F(SportsChosenChannelsTest, ALookUpOvertakenByAnotherProfilesIsDropped)
{
    // With the gate closed, profile 1's look-up stays suspended while profile 2's gives row 70.
    // Opening the gate lets the older one finish with row 7, which must not replace 70.
    firstProfile.close();
    chosen.follow({"tonight"}, picks, 1, {});
    chosen.follow({"tonight"}, {{"tonight", legacy(70)}}, 2, {});
    EXPECT_EQ(chosen.of("tonight")->id, 70);
    firstProfile.open();
    EXPECT_EQ(chosen.of("tonight")->id, 70);
}
