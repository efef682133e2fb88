#pragma once

// The state holders through which other screens follow settings: the clock format of the active
// profile, and the counters the settings raise so that views read again what they keep elsewhere.
#include "core/l10n/app_language_notifier.h"
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

#include <memory>

template <typename Holder> class ProviderWatch;

// The interface language; the text table of every view follows it.
extern const Provider<AppLanguageNotifier> appLanguageProvider;

// Integer, from 0: raised after the clock format is stored.
extern const Provider<ValueHolder> clockTimeFormatRefreshTriggerProvider;
// Integer, from 0: raised after the channel-name cleaning rules change.
extern const Provider<ValueHolder> titleCleaningPreferencesRefreshTriggerProvider;

// "24h" or "12h" for the active profile; read again on the trigger and on a profile switch.
class ClockTimeFormatState : public ValueHolder {
    Q_OBJECT
public:
    explicit ClockTimeFormatState(ProviderContainer &container);
    ~ClockTimeFormatState() override;

private:
    void read();

    std::unique_ptr<ProviderWatch<ValueHolder>> m_trigger;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profileId;
    ProviderContainer &m_container;
};

extern const Provider<ClockTimeFormatState> clockTimeFormatProvider;

// Adds one to a counter holder.
void bumpRefreshTrigger(ProviderContainer &container, const Provider<ValueHolder> &trigger);

// Makes the clock format known to QML as "clockTimeFormat".
void registerSettingsProviders();
