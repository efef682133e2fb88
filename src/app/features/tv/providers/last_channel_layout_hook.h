#pragma once

// The last watched channel as the main layout opens it at launch: the active profile's guide setting
// "open last channel on launch", and its recently watched live channels, newest first.
#include "core/navigation/main_layout_hooks.h"

class PreferencesStore;
class ProviderContainer;

class LastChannelLayoutHook final : public LastChannelHook {
public:
    LastChannelLayoutHook(ProviderContainer &container, PreferencesStore &preferences);

    static const QString kSettingKey;

    bool openLastChannelOnLaunch() const override;
    QCoro::Task<QList<PlayableChannelRef>> recentlyViewedChannels() override;

private:
    ProviderContainer &m_container;
    PreferencesStore &m_preferences;
};
