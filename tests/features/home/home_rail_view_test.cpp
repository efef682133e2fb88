/*
 * Checks which source a home rail shows and what a stored rail gives back. resolveHomeRailView
 * takes the stored rail, a restore function that turns its cards into items, and the live value. A
 * loaded live value comes first, then a stored rail that has cards, then a failure, and otherwise
 * the rail is pending. The restore functions each pick the cards of their own kind from the same
 * stored rail.
 */
#include "features/home/domain/home_rail_view.h"

#include "features/home/home_snapshot_fixture.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kAt(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC);

// Key, origin and time are fixed, because the tests here depend only on the cards.
HomeRailSnapshot storedRail(QList<HomeRailItemSnapshot> items)
{
    return {HomeRailKey::popularMovies, HomeRailOrigin::loaded, kAt, std::move(items)};
}

} // namespace

TEST(HomeRailView, LiveDataThenSnapshotThenFailureThenPending)
{
    const std::function<QList<Channel>(const HomeRailSnapshot &)> restore = restoreHomeChannels;
    const HomeRailSnapshot stored = storedRail({channelCard(homeMovie(1, QStringLiteral("Stored")))});
    const std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("offline"));
    // This value holds an error and is loading again at the same time. With nothing stored it must
    // count as pending, not as failed.
    HomeLiveValue<Channel> retrying = HomeLiveValue<Channel>::failedWith(failure);
    retrying.loading = true;
    // A stored rail without cards counts as no snapshot, as the case "failed without snapshot"
    // shows. A live value that loaded an empty list is still an answer: it gives an empty rail and
    // hides the stored card.
    const struct {
        const char *name;
        std::optional<HomeRailSnapshot> stored;
        HomeLiveValue<Channel> live;
        HomeRailSource source;
        qsizetype items;
    } cases[] = {
        {"live", stored, HomeLiveValue<Channel>::loaded({homeMovie(2, QStringLiteral("Live")), homeMovie(3, QStringLiteral("Live 2"))}), HomeRailSource::live, 2},
        {"empty live wins", stored, HomeLiveValue<Channel>::loaded({}), HomeRailSource::empty, 0},
        {"first load with snapshot", stored, HomeLiveValue<Channel>{}, HomeRailSource::snapshot, 1},
        {"failed with snapshot", stored, HomeLiveValue<Channel>::failedWith(failure), HomeRailSource::snapshot, 1},
        {"failed without snapshot", storedRail({}), HomeLiveValue<Channel>::failedWith(failure), HomeRailSource::failed, 0},
        {"retrying without snapshot", std::nullopt, retrying, HomeRailSource::pending, 0},
        {"first load without snapshot", std::nullopt, HomeLiveValue<Channel>{}, HomeRailSource::pending, 0},
    };
    for (const auto &c : cases) {
        const HomeRailView<Channel> view = resolveHomeRailView(c.stored, restore, c.live);
        EXPECT_EQ(view.source, c.source) << c.name;
        EXPECT_EQ(view.items.size(), c.items) << c.name;
        // The error is passed on only when the rail shows as failed. "Failed with snapshot" and
        // "retrying without snapshot" carry one in their live value, yet the view has none.
        EXPECT_EQ(view.error != nullptr, c.source == HomeRailSource::failed) << c.name;
    }
}

TEST(HomeRailView, HistoryRestoresOnlyPlayedChannels)
{
    HomeRailItemSnapshot played = channelCard(homeMovie(1, QStringLiteral("Played")));
    played.lastPlayedAt = kAt;
    // One unplayed film, one played film and one series: the history takes 1 card, the channels 2
    // and the series 1.
    const HomeRailSnapshot rail = storedRail({channelCard(homeMovie(2, QStringLiteral("Never played"))), played,
                                              seriesCard(homeSeries(3, QStringLiteral("Dark")))});
    const QList<HistoryItem> history = restoreHomeHistory(rail);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).channel.name, QStringLiteral("Played"));
    EXPECT_EQ(history.at(0).progress, 0.0);
    EXPECT_EQ(restoreHomeChannels(rail).size(), 2);
    EXPECT_EQ(restoreHomeSeries(rail).size(), 1);

    const std::function<QList<HistoryItem>(const HomeRailSnapshot &)> restore = restoreHomeHistory;
    // The stored card was never played, so the history restored from it is empty. The source is
    // still the snapshot, since the stored cards decide that and not the restored list.
    const HomeRailView<HistoryItem> unplayed = resolveHomeRailView(std::optional(storedRail({channelCard(homeMovie(2, QStringLiteral("x")))})),
                                                                   restore, HomeLiveValue<HistoryItem>{});
    EXPECT_EQ(unplayed.source, HomeRailSource::snapshot);
    EXPECT_TRUE(unplayed.items.isEmpty());
}
