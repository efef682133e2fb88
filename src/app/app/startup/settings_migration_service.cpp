/*
 * Brings stored preferences up to date in four steps: drop the old source keys, rename keys, seed
 * a default, then hand over to the migration of profile-scoped settings. Each step looks at what
 * is stored before it writes, so nothing has to record that a migration has run.
 */
#include "app/startup/settings_migration_service.h"

#include "core/services/diagnostics_service.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preference_value.h"

#include <array>
#include <utility>

namespace {

const QString kCategory = QStringLiteral("GENERAL");

// The single-source setup of older releases kept a source's address and credentials in plain form.
const std::array kLegacySourceKeys = {
    QStringLiteral("source_name"),   QStringLiteral("m3u_url"),         QStringLiteral("epg_url"),
    QStringLiteral("source_type"),   QStringLiteral("xtream_host"),     QStringLiteral("xtream_username"),
    QStringLiteral("xtream_password"),
};

// Each pair holds the old key first and the new key second.
const std::array kRenamedKeys = {
    std::pair{QStringLiteral("epg_preload"), QStringLiteral("epg_preload_enabled")},
};

const QString kTmdbEnabled = QStringLiteral("tmdb_enabled");

} // namespace

void SettingsMigrationService::migrate(PreferencesStore &preferences) const
{
    removeLegacySourceSetup(preferences);
    renameLegacyKeys(preferences);
    seedDefaults(preferences);
    // Comes last, so it works on a store whose keys are already renamed and seeded.
    ProfileScopedSettingsService::migrateLegacyProfileScopedSettings(
        preferences, preferences.getInt(QStringLiteral("active_profile_id")));
}

void SettingsMigrationService::removeLegacySourceSetup(PreferencesStore &preferences) const
{
    int removed = 0;
    for (const QString &key : kLegacySourceKeys) {
        if (preferences.containsKey(key)) {
            preferences.remove(key);
            ++removed;
        }
    }
    // Logs the number of keys and not their values, which include credentials; a store without
    // such keys logs nothing.
    if (removed > 0)
        diagnostics().info(kCategory,
                           QStringLiteral("[SettingsMigration] Removed %1 legacy source setup keys (SEC-PREFS-01).")
                               .arg(removed));
}

void SettingsMigrationService::renameLegacyKeys(PreferencesStore &preferences) const
{
    for (const auto &[oldKey, newKey] : kRenamedKeys) {
        const std::optional<QVariant> oldValue = readPreferenceValue(preferences, oldKey);
        if (!oldValue)
            continue;
        // A value already stored under the new key wins. With epg_preload=true and
        // epg_preload_enabled=false the result stays false, and the old key is simply dropped.
        if (!readPreferenceValue(preferences, newKey) && writePreferenceValue(preferences, newKey, *oldValue))
            diagnostics().info(kCategory,
                               QStringLiteral("[SettingsMigration] Migrated \"%1\" -> \"%2\".").arg(oldKey, newKey));
        preferences.remove(oldKey);
    }
}

void SettingsMigrationService::seedDefaults(PreferencesStore &preferences) const
{
    // What counts is that a value exists, not what it is, so a stored false is kept.
    if (readPreferenceValue(preferences, kTmdbEnabled))
        return;
    // The same value that the background initialization falls back to when this key is absent.
    preferences.setBool(kTmdbEnabled, true);
    diagnostics().info(kCategory, QStringLiteral("[SettingsMigration] Seeded default \"%1\"=true (no user preference "
                                                 "stored).")
                                      .arg(kTmdbEnabled));
}
