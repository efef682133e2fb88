/*
 * Exposes one text to QML by watching a profile notifier through a ProviderWatch that this object
 * owns. attach() creates the watch once; from then on a notifier or language change ends in
 * labelChanged, and the binding calls label() again. The text is worked out on each call and not
 * stored, so label() can be read before attach() and gives the loading text.
 */
#include "features/settings/presentation/settings_current_profile.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_watch.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"

SettingsCurrentProfile::SettingsCurrentProfile(QObject *parent)
    : QObject(parent)
{
}

// Defaulted here because unique_ptr needs the complete ProviderWatch to delete it, and the header
// only declares that template.
SettingsCurrentProfile::~SettingsCurrentProfile() = default;

void SettingsCurrentProfile::attach()
{
    if (m_profile)
        return;
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_profile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(container, activeProfileNotifierProvider,
                                                                       &ActiveProfileNotifier::stateChanged, [this] { emit labelChanged(); });
    connect(&AppTexts::instance(), &AppTexts::l10nChanged, this, &SettingsCurrentProfile::labelChanged);
    emit labelChanged();
}

QString SettingsCurrentProfile::label() const
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    if (!m_profile)
        return l10n.settingsLoading();
    const ActiveProfileNotifier *profile = (*m_profile).holder();
    // The value is tested before the status, so a notifier that holds a profile shows its name
    // even in the error status.
    if (const std::optional<Profile> &value = profile->valueOrNull())
        return value->name;
    return profile->status() == ActiveProfileNotifier::Status::error ? l10n.settingsError() : l10n.settingsLoading();
}
