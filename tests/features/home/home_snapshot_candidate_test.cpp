/*
 * Checks how a candidate built from a capture time, an optional spotlight and a list of rail
 * outcomes is turned by evaluate() into either a snapshot or a rejection. The first test covers
 * the decision without a previous snapshot, the second how a previous one fills in for failed
 * rails. The last covers the step before that, where a live value and its error are reduced to a
 * rail outcome.
 */
#include "features/home/domain/home_snapshot_candidate.h"

#include "features/home/home_snapshot_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Two distinct times let capturedAt show whether a rail comes from this capture or from the
// previous snapshot.
const QDateTime kNow(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC);
const QDateTime kEarlier(QDate(2026, 4, 30), QTime(8, 0), Qt::UTC);

// Every rail loaded with one card, except those named as failed or absent.
QList<HomeSectionOutcome> outcomes(const std::set<HomeRailKey> &failed = {}, const std::set<HomeRailKey> &absent = {})
{
    QList<HomeSectionOutcome> list;
    for (const HomeRailKey key : kHomeRailKeys) {
        // An absent rail gets no outcome at all, while a failed one is listed with failed status.
        if (absent.contains(key))
            continue;
        list.append(failed.contains(key) ? HomeSectionOutcome::failed(key)
                                         : HomeSectionOutcome::loaded(key, {channelCard(homeMovie(1, wireName(key)))}));
    }
    return list;
}

// An empty result means the candidate was accepted, so the table below can compare both kinds of
// decision with one expected value.
std::optional<HomeSnapshotRejection> rejectionOf(const HomeSnapshotDecision &decision)
{
    if (const auto *rejection = std::get_if<HomeSnapshotRejection>(&decision))
        return *rejection;
    return std::nullopt;
}

} // namespace

TEST(HomeSnapshotCandidate, RequiredRailsAndRenderabilityDecide)
{
    const HomeSpotlightSnapshot spotlight = spotlightOf(homeMovie(1, QStringLiteral("Dune")));
    // These rails all loaded, so no required rail has failed; the rejection expected for them
    // rests on there being no card to show.
    QList<HomeSectionOutcome> emptyRails;
    for (const HomeRailKey key : kHomeRailKeys)
        emptyRails.append(HomeSectionOutcome::loaded(key, {}));
    const struct {
        const char *name;
        std::optional<HomeSpotlightSnapshot> spotlight;
        QList<HomeSectionOutcome> outcomes;
        std::optional<HomeSnapshotRejection> expected;
    } cases[] = {
        {"all loaded", spotlight, outcomes(), std::nullopt},
        {"popular series failed", spotlight, outcomes({HomeRailKey::popularSeries}), HomeSnapshotRejection::requiredSectionFailed},
        {"recent series absent", spotlight, outcomes({}, {HomeRailKey::recentlyAddedSeries}), HomeSnapshotRejection::requiredSectionFailed},
        {"optional rails failed", spotlight, outcomes({HomeRailKey::myList, HomeRailKey::newReleases, HomeRailKey::continueWatching}), std::nullopt},
        {"no spotlight", std::nullopt, outcomes(), HomeSnapshotRejection::notRenderable},
        {"every rail empty", spotlight, emptyRails, HomeSnapshotRejection::notRenderable},
    };
    // With no previous snapshot nothing can be carried over, so each case is decided by the
    // candidate alone.
    for (const auto &c : cases)
        EXPECT_EQ(rejectionOf(HomeSnapshotCandidate(kNow, c.spotlight, c.outcomes).evaluate(std::nullopt)), c.expected) << c.name;
}

TEST(HomeSnapshotCandidate, FailedRailsAreCarriedOverOrSkipped)
{
    HomeSnapshot previous = smallHomeSnapshot(kEarlier);
    // Edit by index before removing: removeAt(0) shifts the later rails down, so the rail at index
    // 2 ends up at index 1.
    previous.rails[2].items.append(channelCard(homeMovie(5, QStringLiteral("Old favourite"))));
    previous.rails.removeAt(0);

    QList<HomeSectionOutcome> list = outcomes({HomeRailKey::myList, HomeRailKey::newReleases});
    // continueWatching now has two outcomes, first one card from outcomes(), then none. The empty
    // items checked below prove that the later one wins.
    list.append(HomeSectionOutcome::loaded(HomeRailKey::continueWatching, {}));
    const HomeSnapshotDecision decision =
        HomeSnapshotCandidate(kNow, spotlightOf(homeMovie(1, QStringLiteral("Dune"))), list).evaluate(previous);
    ASSERT_TRUE(std::holds_alternative<HomeSnapshot>(decision));
    const HomeSnapshot &snapshot = std::get<HomeSnapshot>(decision);

    // Must stop the test on a mismatch, because the loop uses the same index into kHomeRailKeys.
    // Carried and skipped rails still take their place in that order.
    ASSERT_EQ(snapshot.rails.size(), 7);
    for (qsizetype i = 0; i < snapshot.rails.size(); ++i)
        EXPECT_EQ(snapshot.rails[i].key, kHomeRailKeys[static_cast<std::size_t>(i)]);
    const HomeRailSnapshot myList = *snapshot.railFor(HomeRailKey::myList);
    EXPECT_EQ(myList.origin, HomeRailOrigin::carriedOver);
    EXPECT_EQ(myList.capturedAt, kEarlier);
    EXPECT_EQ(myList.items.at(0).channel->name, QStringLiteral("Old favourite"));
    const HomeRailSnapshot releases = *snapshot.railFor(HomeRailKey::newReleases);
    EXPECT_EQ(releases.origin, HomeRailOrigin::skipped) << "the previous snapshot has no such rail";
    EXPECT_TRUE(releases.items.isEmpty());
    // A skipped rail has no older data to date, so it bears the time of this capture, unlike the
    // carried one.
    EXPECT_EQ(releases.capturedAt, kNow);
    const HomeRailSnapshot watching = *snapshot.railFor(HomeRailKey::continueWatching);
    EXPECT_EQ(watching.origin, HomeRailOrigin::loaded) << "a later outcome of a rail replaces an earlier one";
    EXPECT_TRUE(watching.items.isEmpty());
}

TEST(HomeSnapshotCandidate, OutcomeKeepsDataThroughReloadAndFailure)
{
    const std::function<HomeRailItemSnapshot(const Channel &)> card = channelCard;
    // Items and an error together stand for a reload that failed after an earlier success; the
    // items decide, so the outcome is still loaded.
    HomeLiveValue<Channel> failedWithData = HomeLiveValue<Channel>::loaded({homeMovie(1, QStringLiteral("Dune"))});
    failedWithData.error = std::make_exception_ptr(std::runtime_error("offline"));
    const HomeSectionOutcome kept = homeSectionOutcomeFrom(HomeRailKey::popularMovies, failedWithData, card);
    EXPECT_EQ(kept.status, HomeSectionStatus::loaded);
    EXPECT_EQ(kept.items.size(), 1);

    const HomeLiveValue<Channel> failed = HomeLiveValue<Channel>::failedWith(failedWithData.error);
    EXPECT_EQ(homeSectionOutcomeFrom(HomeRailKey::popularMovies, failed, card).status, HomeSectionStatus::failed);
    // A value with neither data nor error counts as failed too.
    EXPECT_EQ(homeSectionOutcomeFrom(HomeRailKey::popularMovies, HomeLiveValue<Channel>{}, card).status, HomeSectionStatus::failed);
}
