#pragma once

// Which areas of the application each profile locks behind the parental PIN, and the profile's
// dedicated parental PIN. The PIN lives only in the secure credential store.
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class PreferencesStore;
class SecureStore;

enum class ParentalControlScope { settings, sources, sensitiveContent, editActions };

struct ParentalControlSettings {
    bool lockSettings = false;
    bool lockSources = false;
    bool lockSensitiveContent = false;
    bool lockEditActions = false;

    bool isLocked(ParentalControlScope scope) const;
    bool anyLocked() const { return lockSettings || lockSources || lockSensitiveContent || lockEditActions; }

    bool operator==(const ParentalControlSettings &) const = default;
};

// Every scope, in the order of the enumeration.
inline constexpr ParentalControlScope kParentalControlScopes[]{ParentalControlScope::settings, ParentalControlScope::sources,
                                                              ParentalControlScope::sensitiveContent, ParentalControlScope::editActions};

class ParentalControlSettingsService {
public:
    // A profile id below 1 counts as none: the global keys apply.
    using ProfileId = std::optional<qint64>;

    // "parental_lock_settings", "parental_lock_sources", "parental_lock_sensitive_content" or
    // "parental_lock_edit_actions".
    static QString scopeKey(ParentalControlScope scope);

    // A profile reads only its own flags; a flag that is not stored is off.
    static ParentalControlSettings readSettings(const PreferencesStore &preferences, ProfileId profileId);
    static void writeScopeSetting(PreferencesStore &preferences, ProfileId profileId, ParentalControlScope scope,
                                  bool locked);

    // The trimmed PIN, none when absent or blank. A PIN that an earlier version kept in the preferences
    // store moves to the secure store on the first read.
    static QCoro::Task<std::optional<QString>> readDedicatedPin(PreferencesStore &preferences, SecureStore &secureStore,
                                                                ProfileId profileId);
    // The dedicated PIN, else the profile's own PIN when it is not blank.
    static QCoro::Task<std::optional<QString>> readEffectivePin(PreferencesStore &preferences, SecureStore &secureStore,
                                                                std::optional<QString> profilePin, ProfileId profileId);
    static QCoro::Task<> writeDedicatedPin(PreferencesStore &preferences, SecureStore &secureStore, QString pin,
                                           ProfileId profileId);
    static QCoro::Task<> clearDedicatedPin(PreferencesStore &preferences, SecureStore &secureStore,
                                           ProfileId profileId);
};
