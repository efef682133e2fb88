/*
 * Resolves a setting through up to three keys: the profile's own, then the global default, then
 * the plain legacy key. The table kDefinitions decides which keys take part, with which type, and
 * whether the global values count at all. The typed read and write methods are thin wrappers
 * around readValue and writeTarget, which must agree on the keys. Seeding turns a value found by
 * that search into the profile's own, and migration first fills the default keys from the legacy
 * ones, so it can run again without overwriting anything already set there.
 */
#include "core/settings/profile_scoped_settings_service.h"

#include "core/config/storage_keys.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"

#include <QVariant>

#include <array>

namespace {

enum class SettingType { boolean, integer, string };

// One row of the table. The type is the only one accepted for the setting's global values;
// inheritsDefault says whether a profile without its own value may take them.
struct SettingDefinition {
    const char *key;
    SettingType type;
    bool inheritsDefault;

    QString name() const { return QString::fromLatin1(key); }
    // The prefix is added even to a name that already starts with it: "default_audio_language" has
    // the default key "default_default_audio_language", and the plain name is its legacy key.
    QString defaultKey() const { return QStringLiteral("default_") + name(); }
};

// The size is spelled out: a row added without raising it does not compile, and a row removed
// without lowering it leaves an entry with a null key.
const std::array<SettingDefinition, 11> kDefinitions{{
    {"player_skip_intro_enabled", SettingType::boolean, true},
    {"player_auto_next_enabled", SettingType::boolean, true},
    {"player_auto_frame_rate_enabled", SettingType::boolean, true},
    {"player_volume_boost_db", SettingType::integer, true},
    {"player_video_display_mode", SettingType::string, true},
    {"default_audio_language", SettingType::string, true},
    {"default_subtitle_language", SettingType::string, true},
    {"epg_reminder_minutes_before", SettingType::integer, true},
    {"epg_reminder_default_action", SettingType::string, true},
    {"guide_channel_order", SettingType::string, true},
    {"guide_open_last_channel_on_launch", SettingType::boolean, false},
}};

const QString kLogName = QStringLiteral("ProfileScopedSettings");

// Null marks a key that is no profile-scoped setting; defaultValue and writeTarget then use the
// key as it stands.
const SettingDefinition *definitionOf(const QString &key)
{
    for (const SettingDefinition &definition : kDefinitions)
        if (key == QLatin1String(definition.key))
            return &definition;
    return nullptr;
}

// Ids 0 and -1 become "no profile", so no key is ever built from them by the callers here.
std::optional<qint64> validProfile(ProfileScopedSettingsService::ProfileId profileId)
{
    if (profileId && *profileId > 0)
        return profileId;
    return std::nullopt;
}

// The stored value under `key` when it is valid for `type`: a boolean, an integer, or a text that is not
// blank (returned as stored).
std::optional<QVariant> validValue(const PreferencesStore &preferences, const QString &key, SettingType type)
{
    switch (type) {
    case SettingType::boolean:
        if (const auto value = preferences.getBool(key))
            return QVariant(*value);
        break;
    case SettingType::integer:
        if (const auto value = preferences.getInt(key))
            return QVariant::fromValue(*value);
        break;
    case SettingType::string:
        // Blank text counts as missing, so the search goes on to the next key instead of returning
        // it.
        if (const auto value = preferences.getString(key); value && !value->trimmed().isEmpty())
            return QVariant(*value);
        break;
    }
    return std::nullopt;
}

// The value a profile without its own value falls back to, read as `type`.
std::optional<QVariant> defaultValue(const PreferencesStore &preferences, const QString &key, SettingType type)
{
    const SettingDefinition *definition = definitionOf(key);
    if (!definition)
        return validValue(preferences, key, type);
    // A setting that does not inherit, or one asked for with another type than its row has, gives
    // nothing here, and the reader returns its caller's fallback.
    if (!definition->inheritsDefault || definition->type != type)
        return std::nullopt;
    if (auto value = validValue(preferences, definition->defaultKey(), type))
        return value;
    return validValue(preferences, key, type);
}

// The profile's own value is looked up before the table is consulted, so a setting that does not
// inherit is still read for the profile that set it.
std::optional<QVariant> readValue(const PreferencesStore &preferences, const QString &key,
                                  ProfileScopedSettingsService::ProfileId profileId, SettingType type)
{
    if (const auto profile = validProfile(profileId))
        if (auto value = validValue(preferences, ProfileScopedSettingsService::scopedKey(key, *profile), type))
            return value;
    return defaultValue(preferences, key, type);
}

// The variant must hold the given type: QVariant would turn a value it cannot convert into false,
// 0 or an empty text. Callers pass what validValue returned for the same type.
void writeValue(PreferencesStore &preferences, const QString &key, SettingType type, const QVariant &value)
{
    switch (type) {
    case SettingType::boolean:
        preferences.setBool(key, value.toBool());
        break;
    case SettingType::integer:
        preferences.setInt(key, value.toLongLong());
        break;
    case SettingType::string:
        preferences.setString(key, value.toString());
        break;
    }
}

// For "player_volume_boost_db", profile 4 writes its scoped key, and no profile writes
// "default_player_volume_boost_db", which reads try before the legacy key. A key outside the table
// is written unchanged, whatever the profile.
QString writeTarget(const QString &key, ProfileScopedSettingsService::ProfileId profileId)
{
    const SettingDefinition *definition = definitionOf(key);
    if (!definition)
        return key;
    if (const auto profile = validProfile(profileId))
        return ProfileScopedSettingsService::scopedKey(key, *profile);
    return definition->defaultKey();
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A setting that does not inherit must not keep an opt-in that profiles received from a global value.
void removeInheritedDefaultValue(PreferencesStore &preferences, const SettingDefinition &definition)
{
    const QString key = definition.name();
    // Must be worked out before the loop below removes the two keys it looks at. An absent value
    // compares unequal to true and does not count as an opt-in.
    const bool optedIn = definition.type == SettingType::boolean &&
                         (preferences.getBool(definition.defaultKey()) == true || preferences.getBool(key) == true);
    for (const QString &globalKey : {definition.defaultKey(), key})
        if (validValue(preferences, globalKey, definition.type))
            preferences.remove(globalKey);
    // Without a global opt-in, a profile's true was its own choice and stays. Since the global
    // keys are gone after this run, the next one leaves later choices alone too.
    if (!optedIn)
        return;
    const QString profilePrefix = key + QStringLiteral("_profile_");
    int removed = 0;
    for (const QString &storedKey : preferences.keys()) {
        // Matches every profile's key for the setting, but removes only a stored true; a profile
        // that said false keeps it.
        if (storedKey.startsWith(profilePrefix) && preferences.getBool(storedKey) == true) {
            preferences.remove(storedKey);
            ++removed;
        }
    }
    if (removed > 0)
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("Cleared inherited opt-in setting %1 for %2 "
                                                                 "profile(s).")
                                                      .arg(quoted(key))
                                                      .arg(removed));
}

} // namespace

QString ProfileScopedSettingsService::scopedKey(const QString &key, qint64 profileId)
{
    return key + StorageKeys::profileScopeSuffix(profileId);
}

QString ProfileScopedSettingsService::writeKey(const QString &key, ProfileId profileId)
{
    return writeTarget(key, profileId);
}

QString ProfileScopedSettingsService::readString(const PreferencesStore &preferences, const QString &fallback,
                                                 const QString &key, ProfileId profileId)
{
    const auto value = readValue(preferences, key, profileId, SettingType::string);
    // The fallback is used only when none of the searched keys holds a valid value.
    return value ? value->toString() : fallback;
}

qint64 ProfileScopedSettingsService::readInt(const PreferencesStore &preferences, qint64 fallback, const QString &key,
                                             ProfileId profileId)
{
    const auto value = readValue(preferences, key, profileId, SettingType::integer);
    return value ? value->toLongLong() : fallback;
}

bool ProfileScopedSettingsService::readBool(const PreferencesStore &preferences, bool fallback, const QString &key,
                                            ProfileId profileId)
{
    const auto value = readValue(preferences, key, profileId, SettingType::boolean);
    return value ? value->toBool() : fallback;
}

void ProfileScopedSettingsService::writeString(PreferencesStore &preferences, const QString &key, ProfileId profileId,
                                               const QString &value)
{
    // Blank text is stored as given, yet reads skip it: writing it for a profile makes the profile
    // follow the default again.
    preferences.setString(writeTarget(key, profileId), value);
}

void ProfileScopedSettingsService::writeInt(PreferencesStore &preferences, const QString &key, ProfileId profileId,
                                            qint64 value)
{
    preferences.setInt(writeTarget(key, profileId), value);
}

void ProfileScopedSettingsService::writeBool(PreferencesStore &preferences, const QString &key, ProfileId profileId,
                                             bool value)
{
    preferences.setBool(writeTarget(key, profileId), value);
}

// Works setting by setting and writes only where the profile has no valid value, so repeated calls
// change nothing that is already there.
void ProfileScopedSettingsService::seedProfileDefaults(PreferencesStore &preferences, ProfileId profileId,
                                                       bool logSeeds)
{
    const auto profile = validProfile(profileId);
    if (!profile)
        return;
    for (const SettingDefinition &definition : kDefinitions) {
        // Such a setting must start unset in each profile, so it is never copied from a global
        // value.
        if (!definition.inheritsDefault)
            continue;
        const QString target = scopedKey(definition.name(), *profile);
        if (validValue(preferences, target, definition.type))
            continue;
        const auto value = defaultValue(preferences, definition.name(), definition.type);
        if (!value)
            continue;
        // From here on the profile has its own copy: a later change of the global default no
        // longer reaches it.
        writeValue(preferences, target, definition.type, *value);
        if (logSeeds)
            DiagnosticsLogger::developerLog(
                kLogName, QStringLiteral("Seeded %1 from %2.").arg(quoted(target), quoted(definition.defaultKey())));
    }
}

void ProfileScopedSettingsService::migrateLegacyProfileScopedSettings(PreferencesStore &preferences,
                                                                      ProfileId activeProfileId)
{
    for (const SettingDefinition &definition : kDefinitions) {
        if (!definition.inheritsDefault) {
            removeInheritedDefaultValue(preferences, definition);
            continue;
        }
        // An existing default wins over the legacy value, which also keeps a second run from
        // undoing a default changed since.
        if (validValue(preferences, definition.defaultKey(), definition.type))
            continue;
        const auto legacy = validValue(preferences, definition.name(), definition.type);
        if (!legacy)
            continue;
        // The legacy key itself is left in place; reads find the default key first, so it no
        // longer has a say.
        writeValue(preferences, definition.defaultKey(), definition.type, *legacy);
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("Seeded default %1 from legacy key %2.")
                                                      .arg(quoted(definition.defaultKey()), quoted(definition.name())));
    }
    // Seeds only the given profile, and nothing without a valid id. Others go on reading through
    // the default keys until they are seeded.
    seedProfileDefaults(preferences, activeProfileId, true);
}
