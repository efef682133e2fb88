#pragma once

// Preferences that differ per profile. A profile's value lives under "<key>_profile_<id>"; a profile
// without its own value takes the global default "default_<key>", then the legacy global key <key>.
// Keys that are not profile-scoped settings are read and written as they are.
#include <QString>

#include <optional>

class PreferencesStore;

class ProfileScopedSettingsService {
public:
    // A profile id of 0 or less counts as none.
    using ProfileId = std::optional<qint64>;

    static QString scopedKey(const QString &key, qint64 profileId);
    // Where a write of `key` for the profile goes.
    static QString writeKey(const QString &key, ProfileId profileId);

    static QString readString(const PreferencesStore &preferences, const QString &fallback, const QString &key,
                              ProfileId profileId);
    static qint64 readInt(const PreferencesStore &preferences, qint64 fallback, const QString &key,
                          ProfileId profileId);
    static bool readBool(const PreferencesStore &preferences, bool fallback, const QString &key, ProfileId profileId);

    static void writeString(PreferencesStore &preferences, const QString &key, ProfileId profileId,
                            const QString &value);
    static void writeInt(PreferencesStore &preferences, const QString &key, ProfileId profileId, qint64 value);
    static void writeBool(PreferencesStore &preferences, const QString &key, ProfileId profileId, bool value);

    // Copies the global defaults into the profile's keys where the profile has no value yet.
    static void seedProfileDefaults(PreferencesStore &preferences, ProfileId profileId, bool logSeeds = false);
    // Moves the global keys of earlier versions to the default keys, takes away opt-ins that profiles only
    // had through a global value, then seeds the active profile.
    static void migrateLegacyProfileScopedSettings(PreferencesStore &preferences, ProfileId activeProfileId);
};
