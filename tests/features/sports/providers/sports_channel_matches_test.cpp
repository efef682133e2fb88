/*
 * Checks when the channel search for a followed day runs, when it runs again and when it stays
 * still. The fixture replaces the search and the guide reload with coroutines that finish at once,
 * and time with a clock moved by hand, so results can be read straight after each call. Each
 * search records the visibility it was given, which makes the length of that list the number of
 * searches so far. A test opens the object, follows a day for a profile, then changes one thing
 * and looks at the count.
 */
#include "features/sports/providers/sports_channel_matches.h"

#include "fake_clock.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QDate kToday(2026, 12, 19);

// One game tonight, one tomorrow evening: the second is searched only once midnight has passed.
SportsDay twoGames()
{
    const QByteArray json = QStringLiteral(R"({"leagues":[],"broadcasters":[],"events":[
        {"id":"tonight","sport":"football","league":"l","startsAt":"%1","home":{"id":"a","name":"A"},"away":{"id":"b","name":"B"}},
        {"id":"tomorrow","sport":"football","league":"l","startsAt":"%2","home":{"id":"c","name":"C"},"away":{"id":"d","name":"D"}}]})")
                                .arg(QDateTime(kToday, QTime(21, 0)).toString(Qt::ISODate),
                                     QDateTime(kToday.addDays(1), QTime(20, 0)).toString(Qt::ISODate))
                                .toUtf8();
    return SportsDay::fromJson(QJsonDocument::fromJson(json).object(), kToday.startOfDay(), QDateTime(kToday, QTime(18, 0)));
}

// Finds one channel for every event that the window lets through at the time of the search.
class SportsChannelMatchesTest : public ::testing::Test {
protected:
    SportsChannelMatches &open()
    {
        // Neither coroutine suspends, so a call to follow has run its search and its reload by the
        // time it returns. The reload reports a stale guide once and sets the counter to zero, so
        // the search that follows it does not set off another round.
        matches = std::make_unique<SportsChannelMatches>(
            clock,
            [this](SportsDay day, QDateTime now, qint64, SportsChannelVisibility visibility) -> QCoro::Task<SportsEventChannels> {
                searches.append(visibility);
                SportsEventChannels found;
                for (const SportsEvent &event : day.events) {
                    SportsEventChannel channel;
                    channel.row.name = QStringLiteral("Sport 1");
                    // Stands in for the search window: at 18:00 on the 19th the game of the 20th
                    // gets no channel, and from the 20th on it does.
                    if (now.date() >= event.startsAt.date())
                        found.append({event.id, {channel}});
                }
                co_return found;
            },
            [this](qint64) -> QCoro::Task<bool> { co_return std::exchange(staleGuideReloads, 0) > 0; });
        return *matches;
    }

    FakeClock clock{QDateTime(kToday, QTime(18, 0))};
    QList<SportsChannelVisibility> searches;
    // How many of the next reloads find a stale guide.
    int staleGuideReloads = 0;
    // Declared last and so destroyed first: the coroutines it holds use the members above through
    // this.
    std::unique_ptr<SportsChannelMatches> matches;
};

} // namespace

TEST_F(SportsChannelMatchesTest, TomorrowsGameIsSearchedOneSecondAfterMidnight)
{
    SportsChannelMatches &found = open();
    found.follow(twoGames(), 3, {});
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(found.of("tonight").size(), 1);
    EXPECT_TRUE(found.of("tomorrow").isEmpty());
    // The one timer waits for midnight, because a game of the next day is still without a search
    // that can find it.
    EXPECT_EQ(clock.timerCount(), 1u);

    // Moves the clock six hours, from 18:00 to exactly midnight.
    clock.advance(std::chrono::milliseconds(clock.now().msecsTo(kToday.addDays(1).startOfDay())));
    EXPECT_EQ(searches.size(), 1) << "midnight itself changes nothing yet";
    clock.advance(1s);
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(found.of("tomorrow").size(), 1) << "the game of the new today has its channel";
    EXPECT_EQ(clock.timerCount(), 0u) << "no game waits for another midnight";
}

TEST_F(SportsChannelMatchesTest, ASearchRunsAgainOnlyForWhatMattersToIt)
{
    SportsChannelMatches &found = open();
    const SportsDay day = twoGames();
    found.follow(day, 3, {});
    found.follow(day, 3, {});
    EXPECT_EQ(searches.size(), 1) << "same day, profile and visibility";

    SportsChannelVisibility hiding;
    // A changed visibility alone is enough for a new search, with day and profile the same.
    hiding.hiddenCategories = {QStringLiteral("Sports")};
    found.follow(day, 3, hiding);
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(searches.last().hiddenCategories, hiding.hiddenCategories) << "the search is handed what the profile hides";

    // Profile 0 stands for none: the earlier matches are dropped, not kept from the last search.
    found.follow(day, 0, hiding);
    EXPECT_EQ(searches.size(), 2) << "no profile, no search";
    EXPECT_TRUE(found.of("tonight").isEmpty());
}

TEST_F(SportsChannelMatchesTest, AStaleGuideReloadedBesideTheSearchRunsItAgain)
{
    staleGuideReloads = 1;
    SportsChannelMatches &found = open();
    found.follow(twoGames(), 3, {});
    EXPECT_EQ(searches.size(), 2) << "once on the guide as it was, once on the reloaded one";
    // Loading must end after the second search too, not only after the first.
    EXPECT_FALSE(found.loading());
}

TEST_F(SportsChannelMatchesTest, AChangedGuideRunsTheSearchAgainAndReloadsNothing)
{
    SportsChannelMatches &found = open();
    // Without a followed day there is nothing to search, so the call has no effect.
    found.searchAgain();
    EXPECT_TRUE(searches.isEmpty()) << "nothing followed yet";
    found.follow(twoGames(), 3, {});
    ASSERT_EQ(searches.size(), 1);
    // Set only after follow, whose own reload would have used it up. Had searchAgain reloaded the
    // guide, the counter would fall to 0 and a third search would run.
    staleGuideReloads = 1;
    found.searchAgain();
    EXPECT_EQ(searches.size(), 2);
    EXPECT_EQ(staleGuideReloads, 1) << "no stale guide is reloaded for it";
}
