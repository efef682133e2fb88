/*
 * Builds process-long holders for the interface language, two refresh counters and the active
 * profile's clock format. The clock holder watches its own counter and the active profile id, and
 * reads the stored preference again when either changes. A setting therefore has to be stored
 * before bumpRefreshTrigger raises its counter, or the holder reads the old text. QML reaches the
 * clock format through the provider registry.
 */
#include "features/settings/providers/settings_providers.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_watch.h"
#include "core/providers/qml_provider_registry.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "features/profile/providers/profile_providers.h"
#include "features/settings/domain/settings_value_rules.h"

const Provider<AppLanguageNotifier> appLanguageProvider(
    [](ProviderRef &) {
        auto notifier = std::make_unique<AppLanguageNotifier>(serviceLocator().get<PreferencesStore>());
        AppTexts::instance().followLanguage(*notifier);
        return notifier;
    },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> clockTimeFormatRefreshTriggerProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(0); },
                                                                  ProviderLifetime::keepForProcess);

const Provider<ValueHolder> titleCleaningPreferencesRefreshTriggerProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(0); }, ProviderLifetime::keepForProcess);

const Provider<ClockTimeFormatState> clockTimeFormatProvider(
    [](ProviderRef &ref) { return std::make_unique<ClockTimeFormatState>(ref.container()); },
    ProviderLifetime::keepForProcess);

ClockTimeFormatState::ClockTimeFormatState(ProviderContainer &container)
    : ValueHolder(QStringLiteral("24h"))
    , m_container(container)
{
    // Both watches lead to the same read(), which looks up the profile and the preference afresh,
    // so it does not matter which of them fired.
    m_trigger = std::make_unique<ProviderWatch<ValueHolder>>(container, clockTimeFormatRefreshTriggerProvider,
                                                             &ValueHolder::valueChanged, [this] { read(); });
    m_profileId = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider,
                                                               &ValueHolder::valueChanged, [this] { read(); });
    read();
}

ClockTimeFormatState::~ClockTimeFormatState() = default;

void ClockTimeFormatState::read()
{
    const PreferencesStore *preferences = serviceLocator().tryGet<PreferencesStore>();
    // Without a store the holder keeps its value, which on the first read is the "24h" given in
    // the constructor.
    if (!preferences)
        return;
    const qint64 profileId = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
    // A profile id of 0 or less, as when the holder has no number, is passed on as no profile at
    // all.
    const QString stored = ProfileScopedSettingsService::readString(
        *preferences, QStringLiteral("24h"), QStringLiteral("clock_time_format"),
        profileId > 0 ? std::optional<qint64>(profileId) : std::nullopt);
    setValue(SettingsValueRules::normaliseClockFormat(stored));
}

void bumpRefreshTrigger(ProviderContainer &container, const Provider<ValueHolder> &trigger)
{
    ValueHolder *holder = container.read(trigger);
    // The watching holder ignores the number itself and reacts to its change, such as from 0 to 1.
    holder->setValue(holder->value().toInt() + 1);
}

void registerSettingsProviders()
{
    QmlProviderRegistry &registry = QmlProviderRegistry::instance();
    registry.add(QStringLiteral("clockTimeFormat"), clockTimeFormatProvider);
}
