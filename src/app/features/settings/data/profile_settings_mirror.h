#pragma once

// Keeps the mirrored settings of a profile in step with the backend's copy. A value changed here is sent
// at once; while the backend has not taken it, it waits, and the backend's older copy never replaces it.
// Every other mirrored value the backend holds wins over the local one.
#include "core/sync/local_write_ledger.h"
#include "features/settings/data/settings_store.h"

#include <QCoro/QCoroTask>

class PreferencesStore;
class ProfileSettingsBackend;

class ProfileSettingsMirror {
public:
    ProfileSettingsMirror() = delete;

    // True when the backend took the value. Does nothing for a profile id below 1.
    static QCoro::Task<bool> push(PreferencesStore &preferences, ProfileSettingsBackend &backend, qint64 profileId,
                                  QString key, QVariant value);

    // Sends the waiting values of `current` again, then takes the backend's mirrored values that differ
    // from `current`, writes them for the profile and returns them. A setting written here since
    // `writtenHere` began is newer than the copy read and keeps its value.
    static QCoro::Task<SettingsValues> pull(PreferencesStore &preferences, ProfileSettingsBackend &backend,
                                            qint64 profileId, SettingsValues current, LocalWriteLedger::Watch writtenHere);

    // The backend's value of a mirrored setting as the setting's type holds it; none when it has the wrong
    // type.
    static std::optional<QVariant> fromBackend(const SettingDefinition &definition, const QJsonValue &value);
};
