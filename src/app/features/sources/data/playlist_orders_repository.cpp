/*
 * Reads, saves and syncs the order of a profile's sources. A save notes itself in the ledger,
 * replaces the profile's rows and queues a push, which sends the rows as they stand when it runs.
 * The two-way sync pulls when there is no local entry to send; otherwise it pushes and takes over
 * the answer if that differs. Both ways end in replaceLocalOrders, which gives way to a save made
 * in the meantime. Local rows are keyed by playlist id, wire entries by trimmed backend id, and
 * the translation happens inside the database jobs.
 */
#include "features/sources/data/playlist_orders_repository.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "core/sync/profile_set_requests.h"
#include "core/utils/text_spaces.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("PlaylistOrders");

PlaylistOrderMap ordersIn(DbSession &s, qint64 profileId)
{
    PlaylistOrderMap orders;
    for (const SqlRow &row : s.query(QStringLiteral("SELECT playlist_id, position FROM playlist_orders WHERE profile_id = ?"), {profileId}))
        orders.insert(row.at(0).integer(), row.at(1).integer());
    return orders;
}

} // namespace

PlaylistOrdersRepository::PlaylistOrdersRepository(AppDatabase &db, HttpClient &backend, const SessionTokens &session, Clock &clock)
    : m_db(db)
    , m_backend(backend)
    , m_session(session)
    , m_clock(clock)
{
}

QCoro::Task<PlaylistOrderMap> PlaylistOrdersRepository::getPlaylistOrders(qint64 profileId)
{
    auto job = [profileId](DbSession &s) { return ordersIn(s, profileId); };
    co_return co_await m_db.read(std::move(job));
}

std::unique_ptr<WatchedQuery<PlaylistOrderMap>> PlaylistOrdersRepository::watchPlaylistOrders(qint64 profileId)
{
    // Runs the same read as getPlaylistOrders, so both give the same map. The watch is already
    // started when the caller receives it.
    auto watch = std::make_unique<WatchedQuery<PlaylistOrderMap>>(m_db, QStringList{QStringLiteral("playlist_orders")},
                                                                  [profileId](DbSession &s) { return ordersIn(s, profileId); });
    watch->start();
    return watch;
}

// Sources with a position come first, sorted by it; the others follow in the order they came in.
// Sources 5, 7, 9 with the orders 9 → 0 and 5 → 1 give 9, 5, 7. The stable sort keeps sources of
// equal position in their incoming order.
QList<Playlist> PlaylistOrdersRepository::applyCustomOrder(const QList<Playlist> &playlists, const PlaylistOrderMap &orders)
{
    if (orders.isEmpty())
        return playlists;
    QList<Playlist> placed;
    QList<Playlist> others;
    for (const Playlist &playlist : playlists)
        (orders.contains(playlist.id) ? placed : others).append(playlist);
    std::stable_sort(placed.begin(), placed.end(),
                     [&orders](const Playlist &a, const Playlist &b) { return orders.value(a.id) < orders.value(b.id); });
    return placed + others;
}

QCoro::Task<> PlaylistOrdersRepository::saveOrderedPlaylistIds(QList<qint64> playlistIds, qint64 profileId)
{
    PlaylistOrderMap orders;
    // The list 4, 9, 4 gives 9 position 1 and 4 position 2, so 9 comes first and 0 stays unused.
    // Gaps do no harm, as applyCustomOrder only compares positions.
    for (int i = 0; i < playlistIds.size(); ++i)
        orders.insert(playlistIds.at(i), i);
    co_await savePlaylistOrders(orders, profileId);
}

QCoro::Task<> PlaylistOrdersRepository::savePlaylistOrders(PlaylistOrderMap orders, qint64 profileId)
{
    // One time is taken for the whole set, so all rows of a save carry the same stamp.
    const QDateTime now = m_clock.now();
    auto job = [orders, profileId, now](DbSession &s) {
        // The old rows go first, so that a source missing from the new map loses its position; an
        // empty map clears the order.
        s.remove<PlaylistOrdersTable>(QStringLiteral("profile_id = ?"), {profileId});
        for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
            PlaylistOrdersCompanion row = PlaylistOrdersCompanion::insert(profileId, it.key(), it.value());
            row.updatedAt = now;
            s.insert(row, OnConflict::replace);
        }
    };
    // Noted before the write is awaited: a sync whose answer arrives while this write is still
    // pending then sees the save and does not put an older set over it.
    m_writes.note(QString::number(profileId), kWholeSet);
    co_await m_db.write(std::move(job));
    // Queued only after the write has ended, so that the push reads the new rows. The task is not
    // awaited: the save ends without waiting for the backend.
    syncToBackend(profileId);
}

// The join drops orders whose playlist row is gone, and the sort by position, then row id, gives
// the entries a fixed sequence.
QCoro::Task<QList<PlaylistOrdersRepository::Snapshot>> PlaylistOrdersRepository::localSnapshots(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        QList<Snapshot> snapshots;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT p.backend_id, o.position, o.updated_at FROM playlist_orders o"
                                                        " JOIN playlists p ON p.id = o.playlist_id WHERE o.profile_id = ? ORDER BY o.position, o.id"),
                                         {profileId})) {
            const QString backendId = TextSpaces::trimmed(row.at(0).toText());
            // Sources without a backend id are skipped but the others keep their numbers: with
            // positions 0, 1, 2 and the middle source known only here, 0 and 2 are sent. An
            // updated_at that is not an integer becomes the epoch, so such a row counts as very
            // old.
            if (!backendId.isEmpty())
                snapshots.append({backendId, row.at(1).integer(), QDateTime::fromSecsSinceEpoch(row.at(2).isInteger() ? row.at(2).integer() : 0)});
        }
        return snapshots;
    };
    co_return co_await m_db.read(std::move(job));
}

QJsonArray PlaylistOrdersRepository::wireEntries(const QList<Snapshot> &snapshots)
{
    QJsonArray entries;
    for (const Snapshot &snapshot : snapshots)
        entries.append(QJsonObject{{QStringLiteral("playlistBackendId"), snapshot.playlistBackendId},
                                   {QStringLiteral("position"), snapshot.position},
                                   {QStringLiteral("updatedAt"), ProfileSetRequests::localIsoText(snapshot.updatedAt)}});
    return entries;
}

std::optional<PlaylistOrdersRepository::Snapshot> PlaylistOrdersRepository::parseRemoteOrder(const QJsonObject &object)
{
    // Going through a variant accepts an id sent as a number as well: 42 becomes "42". An entry
    // with a blank id or no usable position is dropped alone; the rest of the set still counts.
    const QString backendId = TextSpaces::trimmed(object.value(QStringLiteral("playlistBackendId")).toVariant().toString());
    const std::optional<qint64> position = ProfileSetRequests::toInt(object.value(QStringLiteral("position")));
    if (backendId.isEmpty() || !position)
        return std::nullopt;
    // An entry with a missing or unreadable time is kept and stamped with the present time.
    const QDateTime updatedAt = QDateTime::fromString(object.value(QStringLiteral("updatedAt")).toString(), Qt::ISODateWithMs);
    return Snapshot{backendId, *position, updatedAt.isValid() ? updatedAt : QDateTime::currentDateTime()};
}

// A key joins id and position, as in "a7|2". Times are left out, so that two sets differing only
// in their stamps count as the same order.
QSet<QString> PlaylistOrdersRepository::keysOf(const QList<Snapshot> &snapshots)
{
    QSet<QString> keys;
    for (const Snapshot &snapshot : snapshots)
        keys.insert(snapshot.playlistBackendId + QLatin1Char('|') + QString::number(snapshot.position));
    return keys;
}

QCoro::Task<> PlaylistOrdersRepository::replaceLocalOrders(qint64 profileId, QList<Snapshot> snapshots, LocalWriteLedger::Watch written)
{
    // The order changed here since the set was asked for: it is newer than the set.
    if (written.wrote(kWholeSet))
        co_return;
    auto job = [profileId, snapshots](DbSession &s) {
        QHash<QString, qint64> localIds;
        // Looked up within the write job, so the ids fit the table that is being changed. Should
        // two playlists share a backend id, the one with the higher local id wins, as later
        // inserts replace earlier ones.
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, backend_id FROM playlists WHERE profile_id = ? ORDER BY id"), {profileId})) {
            const QString backendId = TextSpaces::trimmed(row.at(1).toText());
            if (!backendId.isEmpty())
                localIds.insert(backendId, row.at(0).integer());
        }
        s.remove<PlaylistOrdersTable>(QStringLiteral("profile_id = ?"), {profileId});
        for (const Snapshot &snapshot : snapshots) {
            const auto it = localIds.constFind(snapshot.playlistBackendId);
            // An entry for a source this profile does not have here is passed over, since there is
            // no local id to store it under.
            if (it == localIds.cend())
                continue;
            PlaylistOrdersCompanion row = PlaylistOrdersCompanion::insert(profileId, *it, snapshot.position);
            // The entry's own time is kept instead of the present one; otherwise a set merely
            // received would look like a newer change at the next push.
            row.updatedAt = snapshot.updatedAt;
            s.insert(row, OnConflict::replace);
        }
    };
    // Neither noted in m_writes nor followed by a push: this set came from the backend and is not
    // a change made here.
    co_await m_db.write(std::move(job));
}

SharedTask<> PlaylistOrdersRepository::syncToBackend(qint64 profileId)
{
    // Without an access token nothing is queued, and the caller gets a task that has already
    // ended.
    if (!m_session.accessToken())
        return ProfilePushQueue::completed();
    // The push holds only the profile id and reads the rows when it runs. It also holds `this`, so
    // the repository must outlive it.
    ProfilePushQueue::Push push = [this, profileId]() { return runPush(profileId); };
    return m_pushes.enqueue(profileId, push);
}

QCoro::Task<> PlaylistOrdersRepository::runPush(qint64 profileId)
{
    try {
        const std::optional<QString> backendId = co_await ProfileSetRequests::backendIdOf(m_db, profileId);
        // Read when the push runs, as the session may have ended since it was queued.
        const QString token = m_session.accessToken().value_or(QString());
        if (!backendId || token.isEmpty())
            co_return;
        // An empty order is sent too, so a cleared order reaches the backend, whereas the two-way
        // sync takes an empty local set as the reason to pull.
        const QJsonObject body{{QStringLiteral("profileId"), *backendId}, {QStringLiteral("orders"), wireEntries(co_await localSnapshots(profileId))}};
        co_await ProfileSetRequests::send(m_backend, kPath, body, token);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistOrders] Real-time sync failed: ") + redactedErrorText(std::current_exception()));
    }
}

QCoro::Task<bool> PlaylistOrdersRepository::syncPlaylistOrders(QString backendProfileId, QString accessToken)
{
    try {
        const std::optional<qint64> profileId = co_await ProfileSetRequests::localProfileOf(m_db, backendProfileId);
        if (!profileId)
            co_return false;
        // The watch must begin before the local rows are read. Begun later, it would miss a save
        // made during that read, and the answer would overwrite it.
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(*profileId));
        const QList<Snapshot> local = co_await localSnapshots(*profileId);
        // Empty means no entry with a backend id; rows of sources known only to this device may
        // still exist.
        if (local.isEmpty()) {
            QList<Snapshot> pulled;
            for (const QJsonObject &object :
                 co_await ProfileSetRequests::pull(m_backend, kPath, backendProfileId, accessToken, QStringLiteral("PlaylistOrdersRepositoryPull"))) {
                if (const std::optional<Snapshot> snapshot = parseRemoteOrder(object))
                    pulled.append(*snapshot);
            }
            // Nothing usable came back, so the local rows are left alone.
            if (pulled.isEmpty())
                co_return false;
            co_await replaceLocalOrders(*profileId, pulled, written);
            diagnostics().info(kCategory, QStringLiteral("[PlaylistOrders] Restored %1 orders from backend").arg(pulled.size()));
            co_return true;
        }
        const QJsonObject body{{QStringLiteral("profileId"), backendProfileId}, {QStringLiteral("orders"), wireEntries(local)}};
        QList<Snapshot> answer;
        for (const QJsonObject &object :
             co_await ProfileSetRequests::push(m_backend, kPath, body, accessToken, QStringLiteral("PlaylistOrdersRepository"))) {
            if (const std::optional<Snapshot> snapshot = parseRemoteOrder(object))
                answer.append(*snapshot);
        }
        // The sizes are compared as well because a set hides repeats: a|0, b|1 against a|0, b|1,
        // b|1 has equal keys but sizes 2 and 3. A swap, a|1, b|0, already differs in its keys.
        if (local.size() == answer.size() && keysOf(local) == keysOf(answer)) {
            diagnostics().info(kCategory, QStringLiteral("[PlaylistOrders] Sync completed (no changes)"));
            co_return false;
        }
        co_await replaceLocalOrders(*profileId, answer, written);
        diagnostics().info(kCategory, QStringLiteral("[PlaylistOrders] Sync completed (changes applied: %1)").arg(answer.size()));
        co_return true;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistOrders] Sync error: ") + redactedErrorText(std::current_exception()));
    }
    // Reached only after a caught failure, as each path through the try block returns by itself.
    co_return false;
}
