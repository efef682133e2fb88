#pragma once

// Brings the preferences written by older releases to the current key set, once per start before the
// root view exists. Every step is idempotent: a second run changes nothing.
#include "core/storage/preferences_store.h"

class SettingsMigrationService {
public:
    // Fails only when the store fails.
    void migrate(PreferencesStore &preferences) const;

private:
    void removeLegacySourceSetup(PreferencesStore &preferences) const;
    void renameLegacyKeys(PreferencesStore &preferences) const;
    void seedDefaults(PreferencesStore &preferences) const;
};
