#include "features/auth/data/local_account_data_purge.h"

#include "core/database/tables/profiles_table.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"

namespace {
const QString kCategory = QStringLiteral("DATABASE");
} // namespace

LocalAccountDataPurge::LocalAccountDataPurge(AppDatabase &database, DownloadRemoval removeDownload)
    : m_database(database)
    , m_removeDownload(std::move(removeDownload))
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
        const qint64 profileId = profile.id;
        auto deletion = [this, profileId]() -> QCoro::Task<> {
            auto job = [profileId](DbSession &s) { s.remove<ProfilesTable>(QStringLiteral("id = ?"), {profileId}); };
            co_await m_database.write(std::move(job));
        };
        co_await m_database.repairingFtsIndexes(QStringLiteral("removeOtherAccounts"), deletion);
    }
    co_return int(profiles.size());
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
