/*
 * Works from the cheapest evidence to the dearest: the recorded flag, then preferences and stored
 * tokens, and only for an installation that still looks empty a probe of the database tables.
 */
#include "features/onboarding/data/first_launch_tutorial_repository.h"

#include "core/database/app_database.h"
#include "core/database/schema/schema_catalog.h"
#include "features/auth/data/auth_repository.h"

#include <QtDebug>

FirstLaunchTutorialRepository::FirstLaunchTutorialRepository(PreferencesStore &preferences, AuthRepository &auth,
                                                             AppDatabase &database)
    : m_preferences(preferences)
    , m_auth(auth)
    , m_database(database)
{
}

QCoro::Task<bool> FirstLaunchTutorialRepository::claimFirstLaunch()
{
    const QString checkedKey = QString::fromLatin1(kCheckedKey);
    if (m_preferences.getBool(checkedKey).value_or(false))
        co_return false;
    const auto present = [](const std::optional<QString> &token) { return token && !token->isEmpty(); };
    const bool storedSignIn = present(m_auth.accessToken()) || present(m_auth.refreshToken());

    bool due = false;
    try {
        // The key list has to be read before the flag is written below, because that write would
        // itself make the list non-empty. Any key or token settles the answer without a query.
        if (!m_preferences.keys().isEmpty() || storedSignIn)
            due = false;
        else
            due = !(co_await hasLocalData());
    } catch (...) {
        qInfo().noquote() << "[Onboarding] Could not verify an empty installation.";
        due = false;
    }

    // Written before a true answer leaves, so a flag that cannot be stored gives false instead of
    // a tutorial at every start.
    try {
        m_preferences.setBool(checkedKey, true);
    } catch (...) {
        qInfo().noquote() << "[Onboarding] Could not persist the first-launch decision.";
        co_return false;
    }
    co_return due;
}

QCoro::Task<bool> FirstLaunchTutorialRepository::hasLocalData()
{
    for (const TableDescription *table : SchemaCatalog::tables()) {
        // Table names come from our own schema, never from outside.
        const SqlRows rows = co_await m_database.query(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(table->name()));
        if (!rows.empty())
            co_return true;
    }
    co_return false;
}
