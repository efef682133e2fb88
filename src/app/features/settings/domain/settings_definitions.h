#pragma once

// Every setting the settings pages show: its preference key, its type, where it is kept (for the whole
// device, or for the active profile), its default, and whether the backend keeps a copy for the
// profile.
#include <QList>
#include <QString>
#include <QVariant>

enum class SettingType { boolean, integer, real, text };

enum class SettingScope {
    global,
    // Through the profile-scoped settings: "<key>_profile_<id>", then the account-wide fallbacks.
    profile,
    // "<key>_profile_<id>" for a profile, then the plain key, which is also where it is kept without one.
    profileOverPlainKey,
};

enum class SettingMirror {
    none,
    // Sent to the backend when changed here and taken from it when it holds another value.
    both,
    // Only taken from the backend.
    fromBackend,
};

struct SettingDefinition {
    QString key;
    SettingType type;
    SettingScope scope;
    QVariant defaultValue;
    SettingMirror mirror = SettingMirror::none;
    // Kept as no key when it equals the default, so that the built-in value keeps applying.
    bool absentWhenDefault = false;

    bool isProfileValue() const { return scope != SettingScope::global; }
};

class SettingsDefinitions {
public:
    SettingsDefinitions() = delete;

    static const QList<SettingDefinition> &all();
    // None for a key that is not a setting of the pages.
    static const SettingDefinition *find(const QString &key);
    // The value as its type holds it: bool, qint64, double or QString.
    static QVariant typed(const SettingDefinition &definition, const QVariant &value);
};
