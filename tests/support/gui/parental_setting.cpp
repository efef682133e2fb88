/*
 * Writes the PIN and the scope's flag straight into the stores for the active profile, then moves
 * the refresh trigger on.
 */
#include "gui/parental_setting.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include "task_wait.h"

namespace gui {

void setParentalLock(ParentalControlScope scope, bool locked, const QString &pin)
{
    ProviderContainer &providers = providerContainer();
    // A profile must already be active, since its id keys both writes.
    const qint64 profile = providers.read(activeProfileNotifierProvider)->valueOrNull()->id;
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, serviceLocator().get<SecureStore>(), pin, profile));
    ParentalControlSettingsService::writeScopeSetting(preferences, profile, scope, locked);
    // The trigger works as a counter: 0 becomes 1, then 2, so a repeated call still gives it a new
    // value.
    ValueHolder *trigger = providers.read(parentalControlRefreshTriggerProvider);
    trigger->setValue(trigger->value().toInt() + 1);
}

} // namespace gui
