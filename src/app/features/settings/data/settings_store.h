#pragma once

// Reads and writes the settings of the settings pages in the preferences store, for the whole device or
// for one profile, and remembers which of a profile's mirrored settings were changed here but not yet
// accepted by the backend.
#include "features/settings/domain/settings_definitions.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

class PreferencesStore;

// Preference key → value, typed as the key's definition says.
using SettingsValues = QVariantMap;

class SettingsStore {
public:
    // A profile id of 0 or less counts as none.
    using ProfileId = std::optional<qint64>;

    explicit SettingsStore(PreferencesStore &preferences) : m_preferences(preferences) {}

    // Every setting, with its defaults, ranges and choices applied. Seeds the profile from the account-wide
    // values first; stored texts that the rules changed are written back. Write failures during the load
    // are logged, never thrown: what was read is still returned.
    SettingsValues load(ProfileId profileId);

    // Throws AppException when the store refuses the write; the store then holds the value it held before.
    void write(const SettingDefinition &definition, const QVariant &value, ProfileId profileId);

    // The mirrored settings of the profile that still wait for the backend.
    QStringList pendingMirror(qint64 profileId) const;
    void setMirrorPending(qint64 profileId, const QString &key, bool pending);

private:
    QVariant read(const SettingDefinition &definition, ProfileId profileId) const;
    QString targetKey(const SettingDefinition &definition, ProfileId profileId) const;
    std::optional<QVariant> stored(const QString &key, SettingType type) const;
    void put(const QString &key, SettingType type, const QVariant &value);

    PreferencesStore &m_preferences;
};
