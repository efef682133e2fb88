// The last watched channel the main layout opens at launch, only for a profile that asks for it.
#include "features/tv/providers/last_channel_layout_hook.h"

#include "core/settings/profile_scoped_settings_service.h"
#include "features/tv/providers/live_tv_providers_fixture.h"

// One hook reads the launch setting of the entered profile and turns the watch history into
// playable channels. The setting is written while the hook exists, so its answer has to follow the
// store and not a value read at construction.
TEST_F(LiveTvProvidersTest, TheLaunchOpensTheNewestWatchedChannelOnlyForAProfileThatAsksForIt)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("TF1"), QStringLiteral("News")}, {QStringLiteral("Arte"), QStringLiteral("Culture")}});
    enter(profileId);
    // One id is the bare name and the other carries a name: prefix; both must resolve to a stored
    // row.
    history.ids = {QStringLiteral("Arte"), QStringLiteral("name:TF1")};
    LastChannelLayoutHook hook(*container, preferences);
    EXPECT_FALSE(hook.openLastChannelOnLaunch()) << "off unless the profile turned it on";

    ProfileScopedSettingsService::writeBool(preferences, LastChannelLayoutHook::kSettingKey, profileId, true);
    EXPECT_TRUE(hook.openLastChannelOnLaunch());
    ProfileScopedSettingsService::writeBool(preferences, LastChannelLayoutHook::kSettingKey, profileId + 1, false);
    EXPECT_TRUE(hook.openLastChannelOnLaunch()) << "another profile's setting is its own";

    const QList<PlayableChannelRef> recent = ::waitFor(hook.recentlyViewedChannels());
    QStringList names;
    for (const PlayableChannelRef &channel : recent)
        names << channel.name;
    // The order is that of the history: Arte comes first although TF1 was inserted before it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Arte"), QStringLiteral("TF1")}));
}
