/*
 * Translates setting definitions into preference keys and typed store calls. load() seeds the
 * profile, reads each definition through read(), overrides the values that have their own rule
 * code, and then writes corrected texts back. write() picks the key with targetKey() and uses
 * stored() and put() to restore the old value when the store refuses. The list of keys waiting for
 * the backend is kept separately: write() does not touch it, so the caller has to mark a changed
 * mirrored setting.
 */
#include "features/settings/data/settings_store.h"

#include "core/config/storage_keys.h"
#include "core/config/user_agent_resolver.h"
#include "core/services/diagnostics_service.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "features/player/domain/playback_timeout_settings_policy.h"
#include "features/player/domain/player_settings.h"
#include "features/settings/domain/settings_value_rules.h"

namespace {

const QString kCategory = QStringLiteral("SETTINGS");
// Texts that load() stores again when the rules changed them. Each key needs a text definition,
// because load() dereferences the result of find() without a check and reads the raw value as a
// string.
const QStringList kWrittenBackOnLoad{QStringLiteral("default_audio_language"), QStringLiteral("clock_time_format"),
                                     QStringLiteral("default_subtitle_language"), QStringLiteral("guide_channel_order")};

std::optional<qint64> validProfile(SettingsStore::ProfileId profileId)
{
    if (profileId && *profileId > 0)
        return profileId;
    return std::nullopt;
}

QString pendingKey(qint64 profileId)
{
    return StorageKeys::settingsMirrorPending(profileId);
}

// Runs `write` and turns any exception into a logged warning, for places where a failure must not
// discard the values already read or replace an exception being handled.
template<typename Write> void logFailure(const QString &what, Write &&write)
{
    try {
        write();
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] %1 failed").arg(what), std::nullopt,
                              std::current_exception());
    }
}

} // namespace

SettingsValues SettingsStore::load(ProfileId profileId)
{
    const ProfileId profile = validProfile(profileId);
    // Seeding comes before the reads, so that the values it stores for the profile are already
    // seen by this load.
    logFailure(QStringLiteral("Profile seeding"),
               [&] { ProfileScopedSettingsService::seedProfileDefaults(m_preferences, profile); });

    SettingsValues values;
    for (const SettingDefinition &definition : SettingsDefinitions::all())
        values.insert(definition.key, read(definition, profile));

    // The player uses what the buffer rule reads, so the page shows exactly that.
    const ConfiguredPlayerBuffer buffer = ConfiguredPlayerBuffer::read(m_preferences);
    // insert() replaces what the loop stored under the same keys, so these overrides have to
    // follow it.
    values.insert(QStringLiteral("player_buffer_min"), double(buffer.minMs));
    values.insert(QStringLiteral("player_buffer_max"), double(buffer.maxMs));

    // All stored timeouts are collected first because resolveValue() takes the whole map, not just
    // the value of its own field; a key without a stored value stays in the map as nullopt.
    std::map<QString, std::optional<qint64>> timeouts;
    for (const QString &key : PlaybackTimeoutSettingsPolicy::storedKeys())
        timeouts[key] = m_preferences.getInt(key);
    for (const TimeoutSettingField &field : PlaybackTimeoutSettingsPolicy::fields())
        values.insert(field.key, qint64(PlaybackTimeoutSettingsPolicy::resolveValue(field, timeouts)));

    // No override is shown as empty text, the same as the definition's default.
    values.insert(QStringLiteral("user_agent"), UserAgentResolver::globalOverride(m_preferences).value_or(QString()));

    for (const QString &key : kWrittenBackOnLoad) {
        const SettingDefinition &definition = *SettingsDefinitions::find(key);
        // Reads the text as read() does but without the rules, so a difference from `values` means
        // that they changed it.
        const QString raw =
            ProfileScopedSettingsService::readString(m_preferences, definition.defaultValue.toString(), key, profile);
        if (raw != values.value(key).toString())
            logFailure(QStringLiteral("Write-back of ") + key, [&] { write(definition, values.value(key), profile); });
    }
    return values;
}

QVariant SettingsStore::read(const SettingDefinition &definition, ProfileId profileId) const
{
    QVariant value;
    if (!definition.isProfileValue()) {
        // Global settings bypass the profile service: the plain key is read with the definition's
        // type, and the default fills in when nothing is stored.
        value = stored(definition.key, definition.type).value_or(definition.defaultValue);
    } else {
        switch (definition.type) {
        case SettingType::boolean:
            value = ProfileScopedSettingsService::readBool(m_preferences, definition.defaultValue.toBool(),
                                                           definition.key, profileId);
            break;
        case SettingType::integer:
            value = ProfileScopedSettingsService::readInt(m_preferences, definition.defaultValue.toLongLong(),
                                                          definition.key, profileId);
            break;
        case SettingType::real:
        case SettingType::text:
            value = ProfileScopedSettingsService::readString(m_preferences, definition.defaultValue.toString(),
                                                             definition.key, profileId);
            break;
        }
    }
    // Stored values and defaults both pass through here. The value gets its declared type first,
    // so the rules see a number or text of the expected kind.
    return SettingsValueRules::normalise(definition.key, SettingsDefinitions::typed(definition, value));
}

void SettingsStore::write(const SettingDefinition &definition, const QVariant &value, ProfileId profileId)
{
    const QString key = targetKey(definition, validProfile(profileId));
    // Taken before anything changes, since the catch block needs it; nullopt records that the key
    // was absent.
    const std::optional<QVariant> before = stored(key, definition.type);
    try {
        // For these settings the default is expressed by a missing key, and read() then supplies
        // the definition's default.
        if (definition.absentWhenDefault && value == definition.defaultValue)
            m_preferences.remove(key);
        else
            put(key, definition.type, value);
    } catch (...) {
        // A failing restore is only logged, so the caller still gets the exception of the first
        // write from the `throw` below.
        logFailure(QStringLiteral("Restoring ") + key, [&] {
            if (before)
                put(key, definition.type, *before);
            else
                m_preferences.remove(key);
        });
        throw;
    }
}

QStringList SettingsStore::pendingMirror(qint64 profileId) const
{
    return m_preferences.getStringList(pendingKey(profileId)).value_or(QStringList());
}

void SettingsStore::setMirrorPending(qint64 profileId, const QString &key, bool pending)
{
    QStringList keys = pendingMirror(profileId);
    // Already in the wanted state: this saves a store write and keeps a key from being listed
    // twice.
    if (keys.contains(key) == pending)
        return;
    if (pending)
        keys.append(key);
    else
        keys.removeAll(key);
    // The entry is removed with its last key; pendingMirror() reads a missing entry as an empty
    // list.
    if (keys.isEmpty())
        m_preferences.remove(pendingKey(profileId));
    else
        m_preferences.setStringList(pendingKey(profileId), keys);
}

QString SettingsStore::targetKey(const SettingDefinition &definition, ProfileId profileId) const
{
    switch (definition.scope) {
    case SettingScope::global:
        return definition.key;
    case SettingScope::profile:
        return ProfileScopedSettingsService::writeKey(definition.key, profileId);
    // With profile 3, for example, clock_time_format goes to the scoped key of profile 3; without
    // a profile it goes to the plain key.
    case SettingScope::profileOverPlainKey:
        break;
    }
    // Readers look at the profile's key first, so a profile's choice must be kept there.
    if (const auto profile = validProfile(profileId))
        return ProfileScopedSettingsService::scopedKey(definition.key, *profile);
    return definition.key;
}

// Returns nullopt instead of a default, so that write() can tell an absent key from one holding
// the default. The getters pair with the setters in put(), and both switches must stay in step for
// a restore to work.
std::optional<QVariant> SettingsStore::stored(const QString &key, SettingType type) const
{
    switch (type) {
    case SettingType::boolean:
        if (const auto value = m_preferences.getBool(key))
            return QVariant(*value);
        break;
    case SettingType::integer:
        if (const auto value = m_preferences.getInt(key))
            return QVariant::fromValue(*value);
        break;
    case SettingType::real:
        if (const auto value = m_preferences.getDouble(key))
            return QVariant(*value);
        break;
    case SettingType::text:
        if (const auto value = m_preferences.getString(key))
            return QVariant(*value);
        break;
    }
    return std::nullopt;
}

void SettingsStore::put(const QString &key, SettingType type, const QVariant &value)
{
    switch (type) {
    case SettingType::boolean:
        m_preferences.setBool(key, value.toBool());
        break;
    case SettingType::integer:
        // Converts through double as SettingsDefinitions::typed() does: 5.7 is stored as 5 and
        // -5.7 as -5. Whole numbers are exact up to 2^53.
        m_preferences.setInt(key, qint64(value.toDouble()));
        break;
    case SettingType::real:
        m_preferences.setDouble(key, value.toDouble());
        break;
    case SettingType::text:
        m_preferences.setString(key, value.toString());
        break;
    }
}
