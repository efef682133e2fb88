/*
 * Answers two questions for the active profile: whether the last channel opens at launch, read
 * from its scoped preferences, and which channels it viewed, taken from a provider after waiting
 * for its load.
 */
#include "features/tv/providers/last_channel_layout_hook.h"

#include "core/providers/provider_container.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/providers/live_tv_providers.h"

const QString LastChannelLayoutHook::kSettingKey = QStringLiteral("guide_open_last_channel_on_launch");

LastChannelLayoutHook::LastChannelLayoutHook(ProviderContainer &container, PreferencesStore &preferences)
    : m_container(container)
    , m_preferences(preferences)
{
}

bool LastChannelLayoutHook::openLastChannelOnLaunch() const
{
    const qint64 profileId = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
    // Without an active profile the preferences are not read and the answer is off.
    if (profileId <= 0)
        return false;
    return ProfileScopedSettingsService::readBool(m_preferences, false, kSettingKey, profileId);
}

QCoro::Task<QList<PlayableChannelRef>> LastChannelLayoutHook::recentlyViewedChannels()
{
    // Held while it loads: a holder nobody listens to would end before its answer.
    const ProviderSubscription<RecentlyViewedChannels> recent = m_container.listen(recentlyViewedChannelsProvider);
    // The channels are read only after this wait, in the order the provider holds them; a load
    // that fails throws on to the caller.
    co_await recent->current().task();
    QList<PlayableChannelRef> channels;
    for (const Channel &channel : recent->channels())
        channels.append({channel.id, channel.name});
    co_return channels;
}
