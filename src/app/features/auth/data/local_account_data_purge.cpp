/*
 * Removes the profiles of other accounts one after another: read what hangs on the profile, remove
 * its downloads, pass its locks to the keeper, delete the row, then drop its preference keys. The
 * leftovers are collected first because the deletion cascades and would take the rows they are
 * read from.
 */
#include "features/auth/data/local_account_data_purge.h"

LocalAccountDataPurge::LocalAccountDataPurge(AppDatabase &database, DownloadRemoval removeDownload, PreferencesStore *preferences,
                                             ParentalProtectionsKeeper *protections)
    : m_database(database)
    , m_removeDownload(std::move(removeDownload))
    , m_preferences(preferences)
    , m_protections(protections)
{
}

QCoro::Task<int> LocalAccountDataPurge::removeOtherAccounts(QString accountId)
{
    const QString account = accountId.trimmed();
    // With an empty id the condition below would match the profiles of real accounts, so nothing
    // is touched and the count is 0.
    if (account.isEmpty())
        co_return 0;
    auto select = [account](DbSession &s) { return s.select<ProfilesTable>(QStringLiteral("WHERE user_id != ?"), {account}); };
    const std::vector<Profile> profiles = co_await m_database.read(std::move(select));
    for (const Profile &profile : profiles) {
        auto read = [profile](DbSession &s) { return ProfileLeftovers::of(s, profile); };
        ProfileLeftovers leftovers = co_await m_database.read(std::move(read));
        // Every profile of that account goes: so do the account's own keys.
        leftovers.keyOwners.accounts.insert(profile.userId);
        co_await ProfileLeftovers::removeDownloads(std::move(leftovers.downloads), m_removeDownload,
                                                   QStringLiteral("[AUTH] could not remove a download of another account: "));
        if (m_protections && profile.backendId) {
            QList<ParentalProtectionsKeeper::LinkedProfile> kept{{profile.id, *profile.backendId}};
            co_await m_protections->keep(profile.userId, std::move(kept));
        }
        const qint64 profileId = profile.id;
        // A callable rather than a finished task, because the deletion may have to run a second
        // time after an index repair; each run builds its own job.
        auto deletion = [this, profileId]() -> QCoro::Task<> {
            auto job = [profileId](DbSession &s) { s.remove<ProfilesTable>(QStringLiteral("id = ?"), {profileId}); };
            co_await m_database.write(std::move(job));
        };
        co_await m_database.repairingFtsIndexes(QStringLiteral("removeOtherAccounts"), deletion);
        // Reached only when the deletion succeeded: if it throws, the profile that stays also
        // keeps its preferences.
        if (m_preferences)
            leftovers.removeKeys(*m_preferences);
    }
    co_return int(profiles.size());
}
