#pragma once

// Decides once per installation whether the first-launch tutorial is due: only on the very first start
// of an empty installation (no preference at all, no stored sign-in, no row in the database). The
// decision is recorded whatever it was, so the tutorial shows at most once.
#include "core/storage/preferences_store.h"

#include <QCoro/QCoroTask>

class AppDatabase;
class AuthRepository;

class FirstLaunchTutorialRepository {
public:
    static constexpr const char *kCheckedKey = "first_launch_tutorial_checked";

    FirstLaunchTutorialRepository(PreferencesStore &preferences, AuthRepository &auth, AppDatabase &database);

    // True only when the tutorial must be shown now. Never fails: a check or a write that fails gives
    // false (with a console line).
    QCoro::Task<bool> claimFirstLaunch();

private:
    QCoro::Task<bool> hasLocalData();

    PreferencesStore &m_preferences;
    AuthRepository &m_auth;
    AppDatabase &m_database;
};
