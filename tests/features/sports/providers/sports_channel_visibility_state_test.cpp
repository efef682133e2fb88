// What the sport hub holds of the active profile's hidden groups and channels, over the real stores:
// each profile's own, read again on a switch and when a hidden group is shown again.
#include "features/sports/providers/sports_channel_visibility_state.h"

#include "features/categories/providers/hidden_categories_providers.h"
#include "features/categories/providers/registered_stores_fixture.h"

// Hidden groups come from the real category store and hidden channels from a function given by the
// test, so a switch of profile has to renew both halves of the visibility.
TEST_F(RegisteredStoresTest, TheSportHubSeesWhatTheActiveProfileHidesAfterASwitchAndAfterShowingAgain)
{
    auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
    const qint64 kids = ::waitFor(db->write(std::move(job)));
    ::waitFor(hidden->hideCategory(QStringLiteral("Sport"), HiddenCategoriesRepository::kLiveTv, profileId));
    const HiddenLiveTvChannelEntry kidsChannel{QStringLiteral("News"), QStringLiteral("News 24"), QStringLiteral("news|news 24")};
    const QHash<qint64, QList<HiddenLiveTvChannelEntry>> hiddenChannels{{kids, {kidsChannel}}};
    // The lambda keeps a reference to hiddenChannels, which is declared before state and so
    // outlives it. A profile with no entry, such as the first one, gets an empty list from
    // value().
    SportsChannelVisibilityState state(*container, [&hiddenChannels](qint64 profile) -> QCoro::Task<QList<HiddenLiveTvChannelEntry>> {
        co_return hiddenChannels.value(profile);
    });
    // Loading is asynchronous, so the four conditions are polled together for up to 20 seconds; a
    // profile id that changed before its groups or channels arrived does not pass.
    const auto holds = [&](qint64 profile, const QSet<QString> &groups, const QList<HiddenLiveTvChannelEntry> &channels) {
        return QTest::qWaitFor([&] {
            return state.loaded() && state.profileId() == profile && state.visibility().hiddenCategories == groups &&
                   state.visibility().hiddenChannels == channels;
        }, 20000);
    };

    enter(profileId);
    EXPECT_TRUE(holds(profileId, {QStringLiteral("Sport")}, {}));
    enter(kids);
    EXPECT_TRUE(holds(kids, {}, {kidsChannel})) << "the other profile's groups are not hidden here";
    enter(profileId);
    EXPECT_TRUE(holds(profileId, {QStringLiteral("Sport")}, {}));

    ::waitFor(container->read(hiddenLiveTvCategoriesProvider)->notifier()->showAllCategories());
    // No enter() comes before this check: the state has to notice the change made through the
    // notifier while the same profile stays active.
    EXPECT_TRUE(holds(profileId, {}, {}));
}
