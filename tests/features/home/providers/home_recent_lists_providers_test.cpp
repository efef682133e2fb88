// The home's recent live channels over a real database, with the real hidden-categories, smart
// grouping and profile holders they follow.
#include "features/home/providers/home_recent_lists_providers.h"

#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"
#include "features/home/data/home_recent_live_channels.h"

#include "features/categories/providers/registered_stores_fixture.h"

namespace {

class HomeRecentLiveChannelsTest : public RegisteredStoresTest {
protected:
    HomeRecentLiveChannelsTest()
    {
        const qint64 a = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
        const qint64 b = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://b.test/list.m3u"));
        // The two TF1 rows differ in playlist, name and category, so a merge cannot rest on equal
        // text in any of them.
        addRow(QStringLiteral("channels"), a, QStringLiteral("TF1 HD"), QStringLiteral("News"));
        addRow(QStringLiteral("channels"), b, QStringLiteral("TF1"), QStringLiteral("Infos"));
        addRow(QStringLiteral("channels"), b, QStringLiteral("Late Show"), QStringLiteral("Adult"));
        enter(profileId);
        // Watched only once the rows are in: the list reads the tables when it is first watched.
        recent.emplace(*container, recentLiveChannelsProvider, &AsyncValueBase::changed, [] {});
    }

    // Gives an empty list while no value has arrived yet, and sorts the names so that comparisons
    // do not depend on the order the provider lists them in. Expected lists must therefore be
    // written in sorted order.
    QStringList shown() const
    {
        const std::optional<QList<AggregatedChannel>> &value = recent->holder()->value();
        QStringList names;
        for (const AggregatedChannel &entry : value.value_or(QList<AggregatedChannel>{}))
            names.append(entry.name);
        names.sort();
        return names;
    }
    // The loading check is needed because shown() is also empty before the first value: without
    // it, waiting for an empty list could succeed before anything was read.
    bool shows(const QStringList &names) const { return !recent->holder()->isLoading() && shown() == names; }

    // Optional so that the watch can start at the end of the constructor body, after the rows
    // exist, instead of during member initialisation.
    std::optional<ProviderWatch<AsyncValue<QList<AggregatedChannel>>>> recent;
};

} // namespace

TEST_F(HomeRecentLiveChannelsTest, SmartGroupingMergesTheVersionsOfAChannelAcrossSources)
{
    // Set explicitly, so the test does not depend on the setting's default. The watch is already
    // running, hence the wait for the list to follow.
    container->read(smartGroupingEnabledProvider)->setValue(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows({QStringLiteral("Late Show"), QStringLiteral("TF1")}); }, 5000)) << shown().join(u',').toStdString();
    const QList<AggregatedChannel> merged = *recent->holder()->value();
    // The name is matched exactly: the merged entry is called TF1, without the HD of the other
    // version.
    const auto tf1 = std::find_if(merged.begin(), merged.end(), [](const AggregatedChannel &entry) { return entry.name == QLatin1String("TF1"); });
    ASSERT_NE(tf1, merged.end());
    EXPECT_EQ(tf1->count, 2) << "one entry standing for both sources' versions";

    // Switching the grouping off under the same watch must split the entry again, giving three
    // names from the three rows.
    container->read(smartGroupingEnabledProvider)->setValue(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows({QStringLiteral("Late Show"), QStringLiteral("TF1"), QStringLiteral("TF1 HD")}); }, 5000))
        << shown().join(u',').toStdString();
}

TEST_F(HomeRecentLiveChannelsTest, AHiddenCategorysChannelsAreLeftOutAndNoProfileListsNothing)
{
    // With grouping on, the two TF1 rows stay one entry, so hiding Adult, which holds only Late
    // Show, leaves exactly one name.
    container->read(smartGroupingEnabledProvider)->setValue(true);
    ::waitFor(container->read(hiddenLiveTvCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Adult")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows({QStringLiteral("TF1")}); }, 5000)) << shown().join(u',').toStdString();

    // Loads directly, past the provider, since here profile 0 is passed as the parameter and the
    // entered profile plays no part.
    EXPECT_TRUE(::waitFor(HomeRecentLiveChannels(*repository).load({.profileId = 0})).isEmpty());
    const qint64 other =
        ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
    // The new profile owns no playlist or channel, so the watched list must empty itself when the
    // profile changes, although the first profile's rows are still in the database.
    enter(other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows({}); }, 5000)) << "another profile's channels: " << shown().join(u',').toStdString();
}
