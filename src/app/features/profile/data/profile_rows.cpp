/*
 * Wraps each statement on `profiles` in a job that runs on a DbSession through AppDatabase's read
 * or write. Jobs capture their arguments by value, so they do not depend on the caller's
 * variables. Inserts and updates pass through prepareFor first, and a check that decides a write
 * sits in the same job as that write. Removal also collects what the profile left elsewhere and
 * clears it once the write is done.
 */
#include "features/profile/data/profile_rows.h"

#include "core/errors/app_exception.h"
#include "core/security/credential_key_renewal.h"

ProfileRows::ProfileRows(AppDatabase &db, PreferencesStore *preferences, ProfileLeftovers::DownloadRemoval removeDownload)
    : m_db(db)
    , m_preferences(preferences)
    , m_removeDownload(std::move(removeDownload))
{
}

QCoro::Task<std::optional<Profile>> ProfileRows::byId(qint64 id)
{
    auto job = [id](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {id}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::vector<Profile>> ProfileRows::ofAccount(QString userId)
{
    auto job = [userId](DbSession &s) { return s.select<ProfilesTable>(QStringLiteral("WHERE user_id = ?"), {userId}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<qint64> ProfileRows::countAll()
{
    auto job = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(id) FROM profiles")); };
    const SqlValue count = co_await m_db.read(std::move(job));
    co_return count.isInteger() ? count.integer() : 0;
}

QCoro::Task<qint64> ProfileRows::countOfAccount(QString userId)
{
    auto job = [userId](DbSession &s) {
        return s.scalar(QStringLiteral("SELECT COUNT(id) FROM profiles WHERE user_id = ?"), {userId});
    };
    const SqlValue count = co_await m_db.read(std::move(job));
    co_return count.isInteger() ? count.integer() : 0;
}

QCoro::Task<std::optional<qint64>> ProfileRows::idNamed(QString userId, QString name)
{
    auto job = [userId, name](DbSession &s) {
        return s.query(QStringLiteral("SELECT id FROM profiles WHERE user_id = ? AND name = ?"), {userId, name});
    };
    const SqlRows rows = co_await m_db.read(std::move(job));
    // Picking one of several namesakes would be arbitrary, so the lookup fails instead.
    if (rows.size() > 1)
        throw AppException(QStringLiteral("Several profiles of the account are named \"%1\"").arg(name));
    if (rows.empty())
        co_return std::nullopt;
    co_return rows.front().at(0).integer();
}

namespace {

// A null PIN, as written when one is cleared, and an empty one hold no secret and need no key.
bool carriesPin(const ProfilesCompanion &values)
{
    return values.pin.present() && values.pin.get() && !values.pin.get()->isEmpty();
}

} // namespace

// Awaited before the job is handed over, because the job itself is a plain function and cannot
// wait.
QCoro::Task<> ProfileRows::prepareFor(const ProfilesCompanion &values)
{
    if (carriesPin(values))
        co_await CredentialKeyRenewal::beforeSecretWrite();
}

QCoro::Task<qint64> ProfileRows::insert(ProfilesCompanion values)
{
    co_await prepareFor(values);
    auto job = [values](DbSession &s) { return s.insert(values); };
    co_return co_await m_db.write(std::move(job));
}

QCoro::Task<qint64> ProfileRows::insertOrAdopt(ProfilesCompanion values)
{
    co_await prepareFor(values);
    auto job = [values](DbSession &s) -> qint64 {
        if (!values.backendId.present() || !values.backendId.get())
            return s.insert(values);
        // The account is part of the match, so a row of another account with the same backend id
        // is not adopted.
        const std::optional<Profile> holder =
            s.selectOne<ProfilesTable>(QStringLiteral("WHERE backend_id = ? AND user_id = ?"), {*values.backendId.get(), values.userId.get()});
        if (!holder)
            return s.insert(values);
        // With the holder at version 5, values at 5 or 6 overwrite it, while values at 4 leave it
        // untouched; its id is returned in each case. Values without a version overwrite it too.
        if (!values.syncVersion.present() || values.syncVersion.get() >= holder->syncVersion)
            s.update(values, QStringLiteral("id = ?"), {holder->id});
        return holder->id;
    };
    co_return co_await m_db.write(std::move(job));
}

// `values` must carry a non-null backend id, as it is dereferenced without a check. The search for
// another holder spans all accounts, and a row that no longer exists also gives false.
QCoro::Task<bool> ProfileRows::link(qint64 id, ProfilesCompanion values)
{
    co_await prepareFor(values);
    auto job = [id, values](DbSession &s) {
        const SqlValue holder = s.scalar(QStringLiteral("SELECT id FROM profiles WHERE backend_id = ? AND id <> ?"), {*values.backendId.get(), id});
        return holder.isNull() && s.update(values, QStringLiteral("id = ?"), {id}) > 0;
    };
    co_return co_await m_db.write(std::move(job));
}

QCoro::Task<qint64> ProfileRows::update(qint64 id, ProfilesCompanion values)
{
    co_await prepareFor(values);
    auto job = [id, values](DbSession &s) { return s.update(values, QStringLiteral("id = ?"), {id}); };
    co_return co_await m_db.write(std::move(job));
}

QCoro::Task<qint64> ProfileRows::remove(qint64 id)
{
    auto job = [id](DbSession &s) {
        const QString condition = QStringLiteral("id = ?");
        // Read before the delete and in the same job, since afterwards the rows that name the
        // leftovers may be gone.
        ProfileLeftovers leftovers = ProfileLeftovers::ofProfilesWhere(s, condition, {id});
        return std::make_pair(s.remove<ProfilesTable>(condition, {id}), std::move(leftovers));
    };
    auto [removed, leftovers] = co_await m_db.write(std::move(job));
    // Runs after the write, so removing files and preferences does not hold up the database job.
    co_await removeLeftovers(std::move(leftovers));
    co_return removed;
}

QCoro::Task<> ProfileRows::removeLeftovers(ProfileLeftovers leftovers)
{
    if (m_preferences)
        leftovers.removeKeys(*m_preferences);
    co_await ProfileLeftovers::removeDownloads(std::move(leftovers.downloads), m_removeDownload,
                                               QStringLiteral("[ProfileRepo] could not remove a download of a deleted profile: "));
}
