#include "features/auth/data/local_account_data_purge.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"

namespace {
const QString kCategory = QStringLiteral("DATABASE");
} // namespace

LocalAccountDataPurge::LocalAccountDataPurge(AppDatabase &database, DownloadRemoval removeDownload, PreferencesStore *preferences)
    : m_database(database)
    , m_removeDownload(std::move(removeDownload))
    , m_preferences(preferences)
{
}

QCoro::Task<int> LocalAccountDataPurge::removeOtherAccounts(QString accountId)
{
    const QString account = accountId.trimmed();
    if (account.isEmpty())
        co_return 0;
    auto select = [account](DbSession &s) { return s.select<ProfilesTable>(QStringLiteral("WHERE user_id != ?"), {account}); };
    const std::vector<Profile> profiles = co_await m_database.read(std::move(select));
    for (const Profile &profile : profiles) {
        co_await removeDownloadsOf(profile.id);
        const StorageKeys::AccountKeyOwners owners = co_await keyOwnersOf(profile);
        const qint64 profileId = profile.id;
        auto deletion = [this, profileId]() -> QCoro::Task<> {
            auto job = [profileId](DbSession &s) { s.remove<ProfilesTable>(QStringLiteral("id = ?"), {profileId}); };
            co_await m_database.write(std::move(job));
        };
        co_await m_database.repairingFtsIndexes(QStringLiteral("removeOtherAccounts"), deletion);
        removePreferencesOf(owners);
    }
    co_return int(profiles.size());
}

QCoro::Task<StorageKeys::AccountKeyOwners> LocalAccountDataPurge::keyOwnersOf(Profile profile)
{
    StorageKeys::AccountKeyOwners owners;
    if (!m_preferences)
        co_return owners;
    owners.accounts.insert(profile.userId);
    if (profile.backendId && !profile.backendId->isEmpty())
        owners.backendProfiles.insert(*profile.backendId);
    owners.localProfiles.insert(profile.id);
    const qint64 profileId = profile.id;
    auto ids = [profileId](DbSession &s) {
        std::pair<QSet<qint64>, QSet<qint64>> found;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM playlists WHERE profile_id = ?"), {profileId}))
            found.first.insert(row.at(0).integer());
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM epg_sources WHERE profile_id = ?"), {profileId}))
            found.second.insert(row.at(0).integer());
        return found;
    };
    std::tie(owners.playlists, owners.guideSources) = co_await m_database.read(std::move(ids));
    co_return owners;
}

void LocalAccountDataPurge::removePreferencesOf(const StorageKeys::AccountKeyOwners &owners)
{
    if (!m_preferences)
        return;
    for (const QString &key : m_preferences->keys()) {
        if (StorageKeys::isOwnedBy(key, owners))
            m_preferences->remove(key);
    }
}

QCoro::Task<> LocalAccountDataPurge::removeDownloadsOf(qint64 profileId)
{
    if (!m_removeDownload)
        co_return;
    auto select = [profileId](DbSession &s) {
        return s.select<DownloadsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId});
    };
    const std::vector<DownloadRow> downloads = co_await m_database.read(std::move(select));
    for (const DownloadRow &download : downloads) {
        try {
            co_await m_removeDownload(download);
        } catch (...) {
            const ErrorDescription error(std::current_exception());
            diagnostics().warning(kCategory,
                                  QStringLiteral("[AUTH] could not remove a download of another account: ") + error.text);
        }
    }
}
