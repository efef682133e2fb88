// The hidden live channels of each profile: what is stored, what the account sync takes from the
// backend and what every change sends there.
#include "features/tv/data/hidden_live_tv_channels_fixture.h"

#include "core/database/tables/profiles_table.h"

// Names are trimmed and lower-cased for the key only: " Channel One HD " in "News " is stored with
// its blanks under news::channel one hd. The second spelling yields the same key, so it adds no
// row.
TEST_F(HiddenLiveTvChannelsTest, HidingStoresTheNamesAsShownUnderTheirNormalisedKeyOncePerProfile)
{
    ::waitFor(hidden.hideChannel(QStringLiteral(" Channel One HD "), QStringLiteral("News "), profileId));
    ::waitFor(hidden.hideChannel(QStringLiteral("channel one hd"), QStringLiteral("NEWS"), profileId));
    // A second profile, to show that neither hiding nor showing reaches across profiles.
    const auto other = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
    const qint64 kids = ::waitFor(db->write(other));
    ::waitFor(hidden.hideChannel(QStringLiteral("Cartoons"), QStringLiteral("Kids"), kids));

    const QList<HiddenLiveTvChannelEntry> entries = ::waitFor(hidden.getHiddenChannels(profileId));
    ASSERT_EQ(entries.size(), 1);
    // The first spelling stays: hiding the channel again does not overwrite the stored names.
    EXPECT_EQ(entries.front(), (HiddenLiveTvChannelEntry{QStringLiteral("News "), QStringLiteral(" Channel One HD "), QStringLiteral("news::channel one hd")}));
    EXPECT_EQ(::waitFor(hidden.getHiddenChannelKeys(kids)), QSet<QString>{QStringLiteral("kids::cartoons")});

    ::waitFor(hidden.showChannel(QStringLiteral("news::channel one hd"), kids));
    // The same key was just shown for the other profile, which must leave this profile's row
    // alone.
    EXPECT_EQ(storedKeys(), QStringList{QStringLiteral("news::channel one hd")});
    ::waitFor(hidden.showChannel(QStringLiteral("news::channel one hd"), profileId));
    EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(HiddenLiveTvChannelsTest, ShowingInEveryGroupRemovesTheRowsOfTheSameNameKeyOnly)
{
    ::waitFor(hidden.hideChannel(QStringLiteral("Nova HD"), QStringLiteral("FR"), profileId));
    ::waitFor(hidden.hideChannel(QStringLiteral("Nova FHD"), QStringLiteral("Sport"), profileId));
    ::waitFor(hidden.hideChannel(QStringLiteral("Nova 2"), QStringLiteral("FR"), profileId));

    // A name that matches no row removes nothing and gives an empty set.
    EXPECT_TRUE(::waitFor(hidden.showChannelInEveryGroup(QStringLiteral("Other"), profileId)).isEmpty());
    // Quality marks do not count in the comparison, so "NOVA 4K" finds both "Nova HD" and "Nova
    // FHD" whatever their group. The 2 in "Nova 2" is part of the name, so that row stays. The
    // result holds the keys of the removed rows.
    EXPECT_EQ(::waitFor(hidden.showChannelInEveryGroup(QStringLiteral("NOVA 4K"), profileId)),
              (QSet<QString>{QStringLiteral("fr::nova hd"), QStringLiteral("sport::nova fhd")}));
    EXPECT_EQ(storedKeys(), QStringList{QStringLiteral("fr::nova 2")});
}

TEST_F(HiddenLiveTvChannelsTest, PushesRunOneAfterTheOtherAndEachCarriesTheListAsStoredWhenItRuns)
{
    ::waitFor(hidden.hideChannel(QStringLiteral("A"), QStringLiteral("G"), profileId));
    // Started but not awaited, so the next change and the next push come while this one may still
    // be waiting or running.
    const SharedTask<> first = hidden.syncToBackend(QStringLiteral("bp-1"), profileId);
    ::waitFor(hidden.hideChannel(QStringLiteral("B"), QStringLiteral("G"), profileId));
    const SharedTask<> second = hidden.syncToBackend(QStringLiteral("bp-1"), profileId);
    ::waitFor(second.task());
    // Only the second push was awaited; the first being done as well shows that they run in a
    // queue.
    EXPECT_TRUE(first.isDone());

    const auto pushes = backendServer.requestsTo("/api/hidden-channels/sync");
    // Two calls make two requests: queued pushes are not merged, and hiding a channel sends
    // nothing by itself.
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes.at(1).header("Authorization"), "Bearer access-1");
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(pushes.at(1).body)).object();
    EXPECT_EQ(body.value(QStringLiteral("profileId")).toString(), QStringLiteral("bp-1"));
    const QJsonArray list = pushedList(1);
    ASSERT_EQ(list.size(), 2);
    // The newest entry comes first in the list, so B, hidden after A, stands at index 0.
    EXPECT_EQ(list.at(0).toObject(), (QJsonObject{{QStringLiteral("groupName"), QStringLiteral("G")},
                                                  {QStringLiteral("channelName"), QStringLiteral("B")},
                                                  {QStringLiteral("normalizedKey"), QStringLiteral("g::b")}}));

    // Without a backend id or a token nothing is sent.
    ::waitFor(hidden.syncToBackend(QStringLiteral("  "), profileId).task());
    // The blank id was tried while the token was still there, and now a valid id is tried without
    // a token, so each condition is tested on its own.
    session.token.reset();
    ::waitFor(hidden.syncToBackend(QStringLiteral("bp-1"), profileId).task());
    EXPECT_EQ(backendServer.requestsTo("/api/hidden-channels/sync").size(), 2u);
}

TEST_F(HiddenLiveTvChannelsTest, RefreshReplacesTheLocalListOnlyWhenTheServerKeysDiffer)
{
    ::waitFor(hidden.hideChannel(QStringLiteral("A"), QStringLiteral("G"), profileId));

    // The cases build on each other: each starts with the rows the previous one left, so their
    // order matters.
    struct Case {
        const char *answer;
        bool replaced;
        QStringList keysAfter;
    };
    // The second answer holds five items, of which two count: C has an empty group, D has no key
    // and 7 is no object. The third has an item but no usable one, and the fourth is no array;
    // both leave the list alone. Only the truly empty array of the last case clears it.
    const std::vector<Case> cases{
        {R"([{"groupName":"G","channelName":"A","normalizedKey":"g::a"}])", false, {QStringLiteral("g::a")}},
        {R"([{"groupName":"G","channelName":"A","normalizedKey":"g::a"},{"groupName":"H","channelName":"B","normalizedKey":"h::b"},
            {"groupName":"","channelName":"C","normalizedKey":"h::c"},{"groupName":"H","channelName":"D"},7])",
         true, {QStringLiteral("g::a"), QStringLiteral("h::b")}},
        {R"([{"groupName":"H","channelName":3,"normalizedKey":"h::x"}])", false, {QStringLiteral("g::a"), QStringLiteral("h::b")}},
        {R"({"hiddenChannels":[]})", false, {QStringLiteral("g::a"), QStringLiteral("h::b")}},
        {R"([])", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        backendServer.respond("GET", "/api/hidden-channels/bp-1", 200, c.answer);
        EXPECT_EQ(::waitFor(hidden.refreshFromBackend(QStringLiteral("bp-1"), QStringLiteral("access-1"))), c.replaced);
        QStringList keys = storedKeys();
        // Sorted because the cases state which keys are left, not their stored order.
        keys.sort();
        EXPECT_EQ(keys, c.keysAfter);
    }
    EXPECT_EQ(backendServer.requestsTo("/api/hidden-channels/bp-1").back().header("Authorization"), "Bearer access-1");

    // Clears the record so that the check below sees only what this last call sends.
    backendServer.clearRequests();
    // No local profile carries this backend id, so the refresh gives up before it asks the server.
    EXPECT_FALSE(::waitFor(hidden.refreshFromBackend(QStringLiteral("unknown"), QStringLiteral("access-1"))));
    EXPECT_TRUE(backendServer.requestsTo("/api/hidden-channels/unknown").empty());
}

TEST_F(HiddenLiveTvChannelsTest, AChangeWhosePushFailedIsSentByTheNextRefreshInsteadOfBeingReplaced)
{
    // The push fails but the row stays, and the change has to be remembered as not yet sent.
    backendServer.respond("POST", "/api/hidden-channels/sync", 503, "{}");
    ::waitFor(hidden.hideChannel(QStringLiteral("A"), QStringLiteral("G"), profileId));
    ::waitFor(hidden.syncToBackend(QStringLiteral("bp-1"), profileId).task());
    EXPECT_EQ(storedKeys(), QStringList{QStringLiteral("g::a")});

    backendServer.respond("POST", "/api/hidden-channels/sync", 200, "[]");
    backendServer.respond("GET", "/api/hidden-channels/bp-1", 200, "[]");
    // The server's list is empty, and taking it would delete g::a. The refresh sends the waiting
    // change instead and reports that nothing was replaced.
    EXPECT_FALSE(::waitFor(hidden.refreshFromBackend(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    EXPECT_EQ(storedKeys(), QStringList{QStringLiteral("g::a")});
    // Index 0 is the refused push, which the server recorded too; index 1 is the one the refresh
    // made.
    EXPECT_EQ(pushedList(1).size(), 1);

    // Sent: the next refresh takes the server's list again.
    EXPECT_TRUE(::waitFor(hidden.refreshFromBackend(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    EXPECT_TRUE(storedKeys().isEmpty());
}
