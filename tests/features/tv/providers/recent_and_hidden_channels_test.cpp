// The recently watched live channels resolved from history ids over the profile's rows, and hiding by
// name while smart grouping is on.
#include "features/tv/providers/live_tv_providers_fixture.h"

#include "core/settings/parental_control_settings_service.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/profile/providers/parental_control_providers.h"

// An id can name a row by source item id, tvg id or channel name, with or without a prefix.
// Whichever form matches, the row is listed once, at its first position in the history.
TEST_F(LiveTvProvidersTest, HistoryIdsResolveToTheProfilesRowsInHistoryOrderEachRowOnce)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("TF1"), QStringLiteral("News")}}, 0, QStringLiteral("tf1.fr"));
    addLiveRows(playlist, {{QStringLiteral("Arte"), QStringLiteral("Culture")}, {QStringLiteral("Gulli"), QStringLiteral("Kids")}});
    // The row gets its source item id directly in the table, before the profile is entered, so
    // that "src:xt-9" has something to match.
    execute(QStringLiteral("UPDATE channels SET source_item_id = 'xt-9' WHERE name = 'Gulli'"));
    enter(profileId);
    // Three of these ids lead to TF1: its tvg id, its prefixed name and the bare "tf1.fr". The
    // first of them puts it second, after Gulli, and the other two add nothing. The bare "Arte" is
    // found by name, and the url matches no row, so it drops out without leaving a gap.
    history.ids = {QStringLiteral("src:xt-9"), QStringLiteral("tvg:tf1.fr"), QStringLiteral("name:TF1"), QStringLiteral("Arte"),
                   QStringLiteral("url:http://provider.test/none.ts"), QStringLiteral("tf1.fr")};

    const auto recent = container->listen(recentlyViewedChannelsProvider);
    ::waitFor(recent->current().task());
    QStringList names;
    for (const Channel &channel : recent->channels())
        names << channel.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Gulli"), QStringLiteral("TF1"), QStringLiteral("Arte")}));
    EXPECT_EQ(recent->channels().front().itemType, QStringLiteral("CHANNEL"));
    // The whole resolution costs one history request, made for this profile with a limit of 50.
    EXPECT_EQ(history.asked, QStringList{QString::number(profileId) + QStringLiteral(":50")});
}

// The Live TV screen lists them as its "History" view and its strip of recent channels.
TEST_F(LiveTvProvidersTest, RecentlyWatchedChannelsLeaveOutTheLockedOnesUntilThePinOpensThem)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("Velvet TV"), QStringLiteral("XXX")}, {QStringLiteral("Arte"), QStringLiteral("Culture")}});
    // The deleter does nothing because the fixture owns the store; a normal shared pointer would
    // delete a member of the fixture.
    serviceLocator().registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("4321"), profileId));
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, true);
    enter(profileId);
    container->read(isProfileSessionActiveProvider)->setValue(true);
    // The lock must be in force before the list is first read, or the check for the hidden channel
    // could run against an unlocked profile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sensitiveContentLocked(*container); }));
    history.ids = {QStringLiteral("name:Velvet TV"), QStringLiteral("name:Arte")};

    const auto recent = container->listen(recentlyViewedChannelsProvider);
    // Each call reads the same subscription again, so the later wait sees the list change without
    // a new listen.
    const auto names = [&] {
        QStringList listed;
        for (const Channel &channel : recent->channels())
            listed << channel.name;
        return listed;
    };
    ::waitFor(recent->current().task());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Arte")});

    // Only the sensitive scope of this profile is opened. Velvet TV then returns to its history
    // place, ahead of Arte, rather than being appended.
    container->read(parentalControlUnlockStateProvider)->unlockScopes(profileId, {ParentalControlScope::sensitiveContent});
    EXPECT_TRUE(QTest::qWaitFor([&] { return names() == QStringList{QStringLiteral("Velvet TV"), QStringLiteral("Arte")}; }))
        << names().join(u", ").toStdString();
}

// The hide is stored for one name and group; the grouping setting decides at lookup how widely
// that entry applies.
TEST_F(LiveTvProvidersTest, WithSmartGroupingAChannelIsHiddenAndShownAgainByNameInEveryGroup)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("Nova HD"), QStringLiteral("FR")}, {QStringLiteral("Nova FHD"), QStringLiteral("Sport")},
                           {QStringLiteral("Other"), QStringLiteral("FR")}});
    enter(profileId);
    ActiveHiddenLiveTvChannels *hidden = container->read(hiddenLiveTvChannelsProvider);
    AggregatedChannel nova;
    nova.name = QStringLiteral("Nova HD");
    nova.group = QStringLiteral("FR");
    ::waitFor(hidden->hideChannel(nova));

    struct Case {
        bool smartGrouping;
        bool sportVersionHidden;
    };
    // Only "Nova HD" in "FR" has been hidden. With grouping on, "Nova 4K" in "Sport" counts as the
    // same channel and is hidden too; with grouping off, the lookup needs the stored name and
    // group. The hidden channel itself stays hidden either way.
    for (const Case &c : {Case{true, true}, Case{false, false}}) {
        set(smartGroupingEnabledProvider, c.smartGrouping);
        EXPECT_EQ(hidden->isHidden(QStringLiteral("Nova 4K"), QStringLiteral("Sport")), c.sportVersionHidden) << c.smartGrouping;
        EXPECT_TRUE(hidden->isHidden(QStringLiteral("Nova HD"), QStringLiteral("FR")));
    }

    set(smartGroupingEnabledProvider, true);
    ::waitFor(hiddenChannels.hideChannel(QStringLiteral("Nova FHD"), QStringLiteral("Sport"), profileId));
    ::waitFor(hidden->notifier()->refresh());
    // The second entry was written straight to the store, hence the refresh before this call.
    // Neither the spelling nor the group given here equals a stored entry, yet showing "NOVA" must
    // remove both the HD one in "FR" and the FHD one in "Sport".
    AggregatedChannel anyNova;
    anyNova.name = QStringLiteral("NOVA");
    anyNova.group = QStringLiteral("Elsewhere");
    ::waitFor(hidden->showChannel(anyNova));
    EXPECT_TRUE(hidden->state().isEmpty());
    EXPECT_TRUE(::waitFor(hiddenChannels.getHiddenChannelKeys(profileId)).isEmpty());
    ::waitFor(hiddenChannels.drainPushes());
    // Pushes are drained first, so the last request reflects the final state: an empty list, not
    // just the removal of one entry.
    const auto pushes = backendServer.requestsTo("/api/hidden-channels/sync");
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(pushes.back().body)).object().value(QStringLiteral("hiddenChannels")).toArray().size(), 0);
}
