/*
 * Holds the table of settings that the store and the backend mirror loop over, and converts values
 * to the type a row declares. The table is built on first use and never changes afterwards, so
 * callers can keep references and pointers to its rows. A setting added to it is loaded by
 * SettingsStore::load() without further code there, and it is taken from the backend only if its
 * row names a mirror mode.
 */
#include "features/settings/domain/settings_definitions.h"

#include "core/utils/channel_clean_rules.h"
#include "features/player/domain/playback_timeout_settings_policy.h"
#include "features/player/domain/player_settings.h"

namespace {

// Leaves the fields after the default value at the defaults of SettingDefinition.
SettingDefinition global(const char *key, SettingType type, QVariant value)
{
    return {QString::fromLatin1(key), type, SettingScope::global, std::move(value)};
}

// A profile setting stays local unless its row passes a mirror mode. ProfileSettingsMirror::pull()
// accepts backend values for `both` and `fromBackend` alike.
SettingDefinition profile(const char *key, SettingType type, QVariant value, SettingMirror mirror = SettingMirror::none)
{
    return {QString::fromLatin1(key), type, SettingScope::profile, std::move(value), mirror};
}

QList<SettingDefinition> buildTable()
{
    using T = SettingType;
    // The casts give each default the type of its row, double for real and qint64 for integer,
    // just as typed() returns it.
    QList<SettingDefinition> table{
        global("player_compatibility_mode", T::boolean, false),
        global("player_buffer_min", T::real, double(ConfiguredPlayerBuffer::kDefaultMinMs)),
        global("player_buffer_max", T::real, double(ConfiguredPlayerBuffer::kDefaultMaxMs)),
    };
    // One row per field of the timeout policy, so a field added there becomes a setting without a
    // change here.
    for (const TimeoutSettingField &field : PlaybackTimeoutSettingsPolicy::fields())
        table.append({field.key, T::integer, SettingScope::global, qint64(field.defaultMs)});
    // Rows written in braces use a key constant from elsewhere or set fields that global() and
    // profile() do not offer, such as the scope of clock_time_format.
    table.append(QList<SettingDefinition>{
        global("epg_enabled", T::boolean, true),
        global("epg_preload_enabled", T::boolean, false),
        global("smart_grouping_enabled", T::boolean, true),
        global("hide_watched_items", T::boolean, false),
        {ChannelCleanPreferenceKeys::cleanPlaylistNames, T::boolean, SettingScope::global, true},
        {ChannelCleanPreferenceKeys::prefixesToRemove, T::text, SettingScope::global, ChannelCleanRules::kDefaultPrefixText,
         SettingMirror::none, true},
        {ChannelCleanPreferenceKeys::suffixesToRemove, T::text, SettingScope::global, ChannelCleanRules::kDefaultSuffixText,
         SettingMirror::none, true},
        {QStringLiteral("user_agent"), T::text, SettingScope::global, QString(), SettingMirror::none, true},
        profile("player_skip_intro_enabled", T::boolean, true, SettingMirror::both),
        profile("player_auto_next_enabled", T::boolean, true, SettingMirror::both),
        profile("player_auto_frame_rate_enabled", T::boolean, false, SettingMirror::fromBackend),
        profile("player_volume_boost_db", T::integer, qint64(0), SettingMirror::fromBackend),
        {QStringLiteral("clock_time_format"), T::text, SettingScope::profileOverPlainKey, QStringLiteral("24h"),
         SettingMirror::both},
        profile("default_audio_language", T::text, QStringLiteral("default")),
        profile("default_subtitle_language", T::text, QStringLiteral("off")),
        profile("epg_reminder_minutes_before", T::integer, qint64(5)),
        profile("epg_reminder_default_action", T::text, QStringLiteral("watch")),
        profile("guide_channel_order", T::text, QStringLiteral("source")),
        profile("guide_open_last_channel_on_launch", T::boolean, false),
    });
    return table;
}

} // namespace

const QList<SettingDefinition> &SettingsDefinitions::all()
{
    // A function-local static is initialised once, even when several threads make the first call.
    static const QList<SettingDefinition> table = buildTable();
    return table;
}

// Returns nullptr for an unknown key; otherwise the pointer leads into the static table and must
// not be deleted.
const SettingDefinition *SettingsDefinitions::find(const QString &key)
{
    for (const SettingDefinition &definition : all())
        if (definition.key == key)
            return &definition;
    return nullptr;
}

QVariant SettingsDefinitions::typed(const SettingDefinition &definition, const QVariant &value)
{
    switch (definition.type) {
    case SettingType::boolean:
        return value.toBool();
    case SettingType::integer:
        // Goes through double so that fractions are cut: the text "7.9" gives 7, while
        // toLongLong() could not parse it and would give 0. Text that is not a number gives 0.
        return qint64(value.toDouble());
    case SettingType::real:
        return value.toDouble();
    case SettingType::text:
        return value.toString();
    }
    // Reached only by a type outside the enumerators above; the value then passes unchanged.
    return value;
}
