/*
 * Stores each profile's home as compact JSON with its capture time, and keeps the decoded form in
 * memory. A read first compares the cached capture second with the stored one, and loads and
 * decodes the whole row when they differ or nothing is cached. Calls may resume after the
 * repository is gone, so they watch m_alive through a weak pointer and check it before touching a
 * member again.
 */
#include "features/home/data/home_snapshot_repository.h"

#include "core/database/app_database.h"
#include "core/database/tables/home_snapshots_table.h"
#include "core/errors/error_description.h"
#include "core/errors/format_exception.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/sync_work.h"

#include <QJsonDocument>

namespace {

void logSnapshot(const QString &message, const std::exception_ptr &error)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HomeSnapshot"),
                                    QStringLiteral("[HomeSnapshot] ") + message + QStringLiteral(": ") + ErrorDescription(error).text);
}

QString forProfile(qint64 profileId)
{
    return QStringLiteral(" for profile ") + QString::number(profileId);
}

// The table keeps whole seconds: a cached snapshot is current when its capture falls in the stored second.
qint64 storedSecond(const QDateTime &time)
{
    // Division drops the milliseconds: captures at 5000 ms and 5999 ms both give second 5 and
    // count as the same.
    return time.toMSecsSinceEpoch() / 1000;
}

// Throws a FormatException for text that does not parse, for JSON that is not an object and for a
// snapshot that holds credentials; read answers any of these by deleting the row.
HomeSnapshot decode(const QString &payload)
{
    const QJsonDocument document = SyncWork::measure(QStringLiteral("HOME/snapshot_decode"), [&] {
        QJsonParseError error;
        QJsonDocument parsed = QJsonDocument::fromJson(payload.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            throw FormatException(QStringLiteral("HomeSnapshot: ") + error.errorString());
        return parsed;
    });
    if (!document.isObject())
        throw FormatException(QStringLiteral("HomeSnapshot: payload is not an object"));
    HomeSnapshot snapshot = SyncWork::measure(QStringLiteral("HOME/snapshot_hydrate"),
                                              [&] { return HomeSnapshot::fromJson(document.object()); });
    // Checked before the snapshot is returned, so read neither caches nor shows such a document.
    if (snapshot.holdsSourceCredentials())
        throw FormatException(QStringLiteral("HomeSnapshot: an address holds source credentials"));
    return snapshot;
}

} // namespace

HomeSnapshotRepository::HomeSnapshotRepository(AppDatabase &db) : m_db(db) {}

QCoro::Task<std::optional<HomeSnapshot>> HomeSnapshotRepository::cachedIfCurrent(qint64 profileId)
{
    const auto cached = m_cache.constFind(profileId);
    if (cached == m_cache.cend())
        co_return std::nullopt;
    // Taken before the wait, because another call may change the cache meanwhile and leave the
    // iterator invalid.
    const qint64 cachedSecond = storedSecond(cached->capturedAt);
    const std::weak_ptr<const bool> alive = m_alive;
    std::optional<qint64> updatedSecond;
    try {
        // Asks for the time alone, which spares loading the payload when the cached snapshot is
        // still current. The job holds a copy of the id and needs nothing of the repository.
        auto job = [profileId](DbSession &s) -> std::optional<qint64> {
            const SqlRows rows = s.query(QStringLiteral("SELECT updated_at FROM home_snapshots WHERE profile_id = ?"), {profileId});
            if (rows.empty() || !rows.front().at(0).isInteger())
                return std::nullopt;
            return rows.front().at(0).integer();
        };
        updatedSecond = co_await m_db.read(std::move(job));
    } catch (...) {
        // A failed check counts as no stored time. An empty optional equals no number, so the
        // cached entry is dropped below and read tries the row itself.
        updatedSecond.reset();
    }
    if (alive.expired())
        co_return std::nullopt;
    // The entry is looked up again since a clear may have removed it during the wait.
    if (updatedSecond == cachedSecond && m_cache.contains(profileId))
        co_return m_cache.value(profileId);
    m_cache.remove(profileId);
    co_return std::nullopt;
}

QCoro::Task<std::optional<HomeSnapshot>> HomeSnapshotRepository::read(qint64 profileId)
{
    if (profileId < 1)
        co_return std::nullopt;
    const std::weak_ptr<const bool> alive = m_alive;
    if (std::optional<HomeSnapshot> cached = co_await cachedIfCurrent(profileId))
        co_return cached;
    if (alive.expired())
        co_return std::nullopt;
    std::optional<HomeSnapshotRow> row;
    try {
        auto job = [profileId](DbSession &s) { return s.selectOne<HomeSnapshotsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId}); };
        row = co_await m_db.read(std::move(job));
    } catch (...) {
        logSnapshot(QStringLiteral("read failed") + forProfile(profileId), std::current_exception());
        co_return std::nullopt;
    }
    if (!row || alive.expired())
        co_return std::nullopt;
    // The exception is carried out of the handler because C++ does not allow co_await inside a
    // catch block, and clearing the row has to wait for the database.
    std::exception_ptr unreadable;
    try {
        HomeSnapshot snapshot = decode(row->payloadJson);
        m_cache.insert(profileId, snapshot);
        co_return snapshot;
    } catch (...) {
        unreadable = std::current_exception();
    }
    logSnapshot(QStringLiteral("discarding unreadable snapshot") + forProfile(profileId), unreadable);
    co_await clear(profileId);
    co_return std::nullopt;
}

QCoro::Task<bool> HomeSnapshotRepository::write(qint64 profileId, HomeSnapshot snapshot)
{
    if (profileId < 1)
        co_return false;
    const std::weak_ptr<const bool> alive = m_alive;
    try {
        const QString payload = SyncWork::measure(QStringLiteral("HOME/snapshot_encode"), [&] {
            return QString::fromUtf8(QJsonDocument(snapshot.toJson()).toJson(QJsonDocument::Compact));
        });
        // The stored time must be the snapshot's own capture time, as cachedIfCurrent compares the
        // two. The job takes copies, so the snapshot can be moved into the cache afterwards.
        auto job = [profileId, version = snapshot.snapshotVersion, payload, updatedAt = snapshot.capturedAt](DbSession &s) {
            HomeSnapshotsCompanion row = HomeSnapshotsCompanion::insert(version, payload, updatedAt);
            row.profileId = profileId;
            s.upsert(row);
        };
        co_await m_db.write(std::move(job));
    } catch (...) {
        logSnapshot(QStringLiteral("write failed") + forProfile(profileId), std::current_exception());
        co_return false;
    }
    // The cache follows the database: after a failed write the former entry stays and is still
    // checked against the stored row. If the repository has gone, the answer is true all the same,
    // since the row was written.
    if (!alive.expired())
        m_cache.insert(profileId, std::move(snapshot));
    co_return true;
}

QCoro::Task<> HomeSnapshotRepository::clear(qint64 profileId)
{
    if (profileId < 1)
        co_return;
    // Removed before the wait, so a read that starts during the deletion finds no cached copy, and
    // no member is needed after resuming.
    m_cache.remove(profileId);
    try {
        auto job = [profileId](DbSession &s) {
            s.execute(QStringLiteral("DELETE FROM home_snapshots WHERE profile_id = ?"), {profileId});
        };
        co_await m_db.write(std::move(job));
    } catch (...) {
        logSnapshot(QStringLiteral("clear failed") + forProfile(profileId), std::current_exception());
    }
}
