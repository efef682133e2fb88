// The account's copy of the guide sources: every local change is pushed (POST for a new source, PUT with
// the version last agreed), one push at a time per profile; deletions wait as tombstones until the
// backend confirms them; the pull applies what changed on the backend since the stored cursor, unless
// the local row is newer, and pushes what the backend has never seen.
#include "features/epg/data/sources/epg_sources_repository.h"

#include "core/config/storage_keys.h"
#include "core/errors/state_error.h"
#include "core/network/http_error.h"
#include "core/providers/safe_cast_list.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "core/utils/iso_time.h"
#include "features/epg/data/account/epg_account_requests.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/domain/epg_source_wire.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

const QString kLogName = QStringLiteral("EpgSources");
const QString kSourcesPath = QStringLiteral("/epg-sources");
constexpr int kConflict = 409;
constexpr int kNotFound = 404;

using Snapshot = EpgAutoSourceSnapshot;

void logLine(const QString &line)
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

QString sourcePath(const QString &backendId)
{
    return EpgAccountRequests::pathWithId(kSourcesPath, backendId);
}

// Keyed by the backend's profile id and not the local one, so the cursor belongs to the account's
// profile that it was issued for.
QString cursorKey(const QString &backendProfileId)
{
    return StorageKeys::epgSourcesSyncCursor(backendProfileId);
}

// None for a body that is no JSON or no object. A push then has nothing to apply, a 409 is thrown
// on as an ordinary error, and the pull goes on with an empty object.
std::optional<QJsonObject> objectOf(const QByteArray &body)
{
    const std::optional<QJsonValue> value = decodeJsonValue(body);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

// The 409 answer of a refused push, when the backend answered one with a JSON object.
struct PushConflict {
    // May carry "code" for a playlist that is gone, or "currentVersion" and "updatedAt" for a
    // version conflict.
    QJsonObject answer;
};

} // namespace

QString EpgSourcesRepository::tokenOr(const std::optional<QString> &accessToken) const
{
    // A token handed in wins even when it is blank; the session's token is used only when none was
    // given. The result may be empty, and the callers that send pushes or deletions stop then.
    return (accessToken ? *accessToken : m_session.accessToken().value_or(QString())).trimmed();
}

// Gives true only when the backend refused the push and its version was adopted. False covers a
// push that was accepted as well as one that was not sent. Without a session nothing is queued,
// even if a token was handed in.
QCoro::Task<bool> EpgSourcesRepository::syncSourceToBackend(qint64 profileId, qint64 sourceId, std::optional<QString> accessToken)
{
    if (!m_session.accessToken())
        co_return false;
    const SharedTask<bool> push = m_pushQueues.enqueue<bool>(
        profileId, [this, profileId, sourceId, accessToken] { return pushSource(profileId, sourceId, accessToken); });
    co_return co_await push;
}

QCoro::Task<bool> EpgSourcesRepository::pushSource(qint64 profileId, qint64 sourceId, std::optional<QString> accessToken)
{
    // Read when the push has its turn in the queue, not when it was requested, so several quick
    // edits send the latest state and a source deleted meanwhile is not sent.
    const std::optional<EpgSourceRecord> row = co_await getSourceRow(sourceId);
    if (!row)
        co_return false;
    const QString token = tokenOr(accessToken);
    if (token.isEmpty())
        co_return false;
    // A profile that the account does not know has no place to put its sources, so they stay
    // local.
    const std::optional<QString> profileBackendId = co_await EpgAccountRequests::backendProfileIdOf(m_db, profileId);
    if (!profileBackendId)
        co_return false;
    const QJsonDocument body(EpgSourceWire::pushBody(*row, *profileBackendId));
    const std::optional<QString> backendId = Snapshot::present(row->backendId);
    // The backend id decides: a row that has one updates the backend's copy, a row without one
    // creates it.
    HttpRequest request = backendId ? HttpRequest::withJson("PUT", sourcePath(*backendId), body)
                                    : HttpRequest::withJson("POST", kSourcesPath, body);
    // Kept outside the handler, because C++ does not allow co_await inside a catch block and both
    // ways of settling a conflict have to wait.
    std::optional<PushConflict> conflict;
    std::optional<QJsonObject> answer;
    try {
        const HttpResponse response = co_await m_backend.send(EpgAccountRequests::withBearer(std::move(request), token));
        answer = objectOf(response.body);
    } catch (const HttpError &error) {
        const std::optional<QJsonObject> refused =
            error.response() && error.response()->status == kConflict ? objectOf(error.response()->body) : std::nullopt;
        // Any other status, a failure without a response, and a 409 without a JSON object are not
        // conflicts that can be settled here, so the caller gets them.
        if (!refused)
            throw;
        conflict = PushConflict{*refused};
    }
    if (conflict) {
        // Only a source that the backend has never stored is dropped when its playlist is gone. A
        // row with a backend id takes the ordinary conflict path, whatever the code says.
        if (!backendId && EpgSourceWire::text(conflict->answer.value(QStringLiteral("code"))) == kLinkedPlaylistGone) {
            co_await dropSourceOfGonePlaylist(*row);
            co_return false;
        }
        co_await adoptServerVersion(*row, conflict->answer);
        co_return true;
    }
    if (answer)
        co_await applyPushResponse(profileId, *row, *answer);
    co_return false;
}

// Takes over the version and the time only; name, address and the other settings stay as they are
// here. In a pull, syncEpgSources then writes the server's values from the item at hand.
QCoro::Task<> EpgSourcesRepository::adoptServerVersion(EpgSourceRecord row, QJsonObject conflict)
{
    EpgSourcesCompanion values;
    const QJsonValue version = conflict.value(QStringLiteral("currentVersion"));
    // A version counts only as a number above 0. With a local 3, an answer of 7 stores 7, while 0
    // or the text "7" leaves 3.
    if (version.isDouble() && qint64(version.toDouble()) > 0)
        values.syncVersion = qint64(version.toDouble());
    const std::optional<QString> updatedAtText = EpgSourceWire::text(conflict.value(QStringLiteral("updatedAt")));
    if (const std::optional<QDateTime> updatedAt = updatedAtText ? IsoTime::parseToLocal(*updatedAtText) : std::nullopt)
        values.updatedAt = updatedAt;
    // Without a usable version or time there is no column to set, so the write is left out.
    if (values.syncVersion.present() || values.updatedAt.present()) {
        const qint64 id = row.id;
        auto job = [values, id](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
        co_await m_db.write(std::move(job));
    }
    logLine(QStringLiteral("[EpgSources] version conflict on source %1: the server keeps its version").arg(row.id));
}

// Stores what the backend made of a pushed row, above all the id that turns later pushes into
// updates. An answer without an id changes nothing.
QCoro::Task<> EpgSourcesRepository::applyPushResponse(qint64 profileId, EpgSourceRecord pushed, QJsonObject answer)
{
    const std::optional<QString> backendId = Snapshot::present(EpgSourceWire::text(answer.value(QStringLiteral("id"))));
    if (!backendId)
        co_return;
    // The source may have been deleted while the request ran. Without this test the upsert would
    // find no row for the id, go on to its other matches and could insert the source anew.
    if (!co_await getSourceRow(pushed.id))
        co_return;
    const QString id = *backendId;
    const qint64 pushedId = pushed.id;
    // Looks for another row of the profile that already carries the answered id, so that two rows
    // do not end up standing for one backend source.
    auto findHolder = [profileId, pushedId, id](DbSession &s) {
        return s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ? AND id <> ? AND TRIM(backend_id) = ? ORDER BY id LIMIT 1"),
                                            {profileId, pushedId, id});
    };
    const std::optional<EpgSourceRecord> otherHolder = co_await m_db.read(std::move(findHolder));
    if (!otherHolder) {
        co_await upsertRemoteSource(profileId, answer, pushedId);
        co_return;
    }
    // This waits for the lifecycle lock while pushSource holds its turn in the push queue. Work
    // under the lifecycle lock must therefore not wait for a push of the same profile, or both
    // would stand still.
    const SharedTask<> removal = m_lifecycleLocks.enqueue<void>(
        profileId, [this, profileId, pushedId, id] { return removeDuplicateUnderLock(profileId, pushedId, id); });
    co_await removal;
    // No local id this time: the pushed row may be gone, and the answer belongs to the row found
    // by its backend id.
    co_await upsertRemoteSource(profileId, answer);
}

QCoro::Task<> EpgSourcesRepository::removeDuplicateUnderLock(qint64 profileId, qint64 pushedId, QString backendId)
{
    // Both rows are looked up again, because either may have changed during the wait for the lock.
    // If the other holder has gone, the pushed row must stay, or no row would be left.
    const std::optional<EpgSourceRecord> pushed = co_await getSourceRow(pushedId);
    if (!pushed)
        co_return;
    auto holderExists = [profileId, pushedId, backendId](DbSession &s) {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM epg_sources WHERE profile_id = ? AND id <> ? AND TRIM(backend_id) = ?"),
                        {profileId, pushedId, backendId})
                   .integer()
            > 0;
    };
    if (!co_await m_db.read(std::move(holderExists)))
        co_return;
    // No tombstone, since the backend's source lives on in the other row and a tombstone would ask
    // for its deletion.
    const QSet<qint64> channels = co_await deleteSourceRow(*pushed, false);
    co_await rebuildMerged(profileId, channels);
}

// Finds the local row in steps: by the given local id or else the backend id, then by the linked
// playlist or, without a link, by the address. Only if these fail is a row inserted. Lookup and
// write share one job, and the local id is returned either way.
QCoro::Task<qint64> EpgSourcesRepository::upsertRemoteSource(qint64 profileId, QJsonObject source, std::optional<qint64> localId)
{
    const RemoteEpgSource remote = RemoteEpgSource::read(source);
    const QDateTime current = now();
    auto job = [profileId, remote, localId, current](DbSession &s) -> qint64 {
        std::optional<EpgSourceRecord> row =
            localId ? s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE id = ?"), {*localId})
                    : s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ? AND backend_id = ? ORDER BY created_at, id LIMIT 1"),
                                                   {profileId, remote.backendId});
        // The backend names a playlist by its own id, which is translated to the local one. While
        // that playlist is not here yet, the local link stays empty and the backend's id is still
        // stored.
        std::optional<qint64> linkedPlaylist;
        if (remote.linkedPlaylistBackendId) {
            const SqlValue found = s.scalar(QStringLiteral("SELECT id FROM playlists WHERE TRIM(backend_id) = ? ORDER BY id LIMIT 1"),
                                            {*remote.linkedPlaylistBackendId});
            if (found.isInteger())
                linkedPlaylist = found.integer();
        }
        if (!row) {
            // Meets a row that was made here and not yet tied to the backend's copy. The managed
            // flag has to agree, so a manual source is not taken for a playlist's one with the
            // same address.
            row = remote.linkedPlaylistBackendId
                ? s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ? AND is_auto_managed = ? AND linked_playlist_backend_id = ? "
                                                              "ORDER BY created_at, id LIMIT 1"),
                                               {profileId, remote.isAutoManaged, *remote.linkedPlaylistBackendId})
                : s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ? AND is_auto_managed = ? AND url = ? ORDER BY created_at, id LIMIT 1"),
                                               {profileId, remote.isAutoManaged, remote.url});
        }
        EpgSourcesCompanion values;
        values.backendId = std::optional<QString>(remote.backendId);
        values.name = remote.name;
        values.url = remote.url;
        values.userAgent = remote.userAgent;
        values.priority = remote.priority;
        values.enabled = remote.enabled;
        values.originType = remote.originType;
        values.linkedPlaylistBackendId = remote.linkedPlaylistBackendId;
        values.isAutoManaged = remote.isAutoManaged;
        values.syncVersion = remote.version;
        values.updatedAt = remote.updatedAt;
        values.createdAt = remote.createdAt.value_or(current);
        if (!row) {
            values.profileId = profileId;
            values.linkedPlaylistId = linkedPlaylist;
            return s.insert(values);
        }
        // Without a link in the answer the row keeps the local link it has; with one, the answer
        // decides, even if no local playlist matches yet.
        values.linkedPlaylistId = remote.linkedPlaylistBackendId ? linkedPlaylist : row->linkedPlaylistId;
        const bool addressChanged = row->url.trimmed() != remote.url;
        // The two flags clear different things. A new user agent alone resets the last load and
        // the retry block but keeps the ETag, as the document is the same; a new address resets
        // all four columns.
        const bool transportChanged = addressChanged || Snapshot::present(row->userAgent) != remote.userAgent;
        if (addressChanged) {
            values.httpEtag = std::optional<QString>();
            values.httpLastModified = std::optional<QString>();
        }
        if (transportChanged) {
            values.lastSync = std::optional<QDateTime>();
            values.automaticRetryBlockedReason = std::optional<QString>();
        }
        s.update(values, QStringLiteral("id = ?"), {row->id});
        return row->id;
    };
    co_return co_await m_db.write(std::move(job));
}

// Uses the same queue as the pushes, so a deletion and a push of one profile do not overlap.
QCoro::Task<> EpgSourcesRepository::syncPendingDeletes(qint64 profileId, std::optional<QString> accessToken)
{
    if (!m_session.accessToken())
        co_return;
    const SharedTask<> deletes = m_pushQueues.enqueue<void>(
        profileId, [this, profileId, accessToken] { return sendPendingDeletes(profileId, accessToken); });
    co_await deletes;
}

QCoro::Task<> EpgSourcesRepository::sendPendingDeletes(qint64 profileId, std::optional<QString> accessToken)
{
    const QString token = tokenOr(accessToken);
    if (token.isEmpty())
        co_return;
    auto read = [profileId](DbSession &s) {
        return s.select<EpgSourceTombstonesTable>(QStringLiteral("WHERE profile_id = ? ORDER BY deleted_at ASC, id ASC"), {profileId});
    };
    // Each tombstone is handled by itself: a failed one is logged and stays for a later run, and
    // the loop goes on with the next. Oldest deletions go first.
    for (const EpgSourceTombstone &tombstone : co_await m_db.read(std::move(read))) {
        HttpRequest request = HttpRequest::get(sourcePath(tombstone.backendId));
        request.method = "DELETE";
        bool confirmed = false;
        QString failure;
        try {
            co_await m_backend.send(EpgAccountRequests::withBearer(std::move(request), token));
            confirmed = true;
        } catch (const HttpError &error) {
            // Not found means that the backend has no such source any more, which is what the
            // deletion wanted, so the tombstone can go.
            confirmed = error.statusCode() == kNotFound;
            failure = redactedErrorText(std::current_exception());
        } catch (...) {
            failure = redactedErrorText(std::current_exception());
        }
        if (!confirmed) {
            logLine(QStringLiteral("[EpgSources] Failed to sync delete for %1: %2").arg(tombstone.backendId, failure));
            continue;
        }
        const qint64 id = tombstone.id;
        auto remove = [id](DbSession &s) { s.remove<EpgSourceTombstonesTable>(QStringLiteral("id = ?"), {id}); };
        co_await m_db.write(std::move(remove));
    }
}

// Runs in a fixed order: send the deletions, fetch, apply what was deleted and then what changed,
// push the rows without a backend id, store the cursor, and only then rebuild and reload. Gives
// false at once for a blank or locally unknown profile.
QCoro::Task<bool> EpgSourcesRepository::syncEpgSources(QString backendProfileId, QString accessToken)
{
    const QString backendProfile = backendProfileId.trimmed();
    if (backendProfile.isEmpty())
        co_return false;
    const std::optional<qint64> localProfile = co_await EpgAccountRequests::localProfileIdOf(m_db, backendProfile);
    if (!localProfile)
        co_return false;
    const qint64 profileId = *localProfile;
    // A deletion whose request lands before the answer below leaves no tombstone for that answer to meet.
    const LocalWriteLedger::Watch deletedHere = m_deletes.watch(QString::number(profileId));
    co_await ensureMigratedForProfile(profileId);
    // Sent before the fetch, so that the answer can already reflect the deletions made here.
    co_await syncPendingDeletes(profileId, accessToken);

    const QString cursor = m_preferences.getString(cursorKey(backendProfile)).value_or(QString());
    QueryParameters query;
    // Without a stored cursor the parameter is left out, and the request sets no starting point.
    if (!cursor.isEmpty())
        query.append({QStringLiteral("since"), cursor});
    HttpRequest request = HttpRequest::get(sourcePath(backendProfile) + QStringLiteral("/sync"), query);
    const HttpResponse response = co_await m_backend.send(EpgAccountRequests::withBearer(std::move(request), accessToken.trimmed()));
    const QJsonObject answer = objectOf(response.body).value_or(QJsonObject());
    const QList<QJsonObject> changed = safeCastList(answer.value(QStringLiteral("epgSources")), QStringLiteral("EpgSourcesRepository.sync.epgSources"));
    const QList<QJsonObject> deleted = safeCastList(answer.value(QStringLiteral("deleted")), QStringLiteral("EpgSourcesRepository.sync.deleted"));
    const std::optional<QString> serverCursor = EpgSourceWire::text(answer.value(QStringLiteral("serverCursor")));

    QHash<QString, EpgSourceRecord> byBackendId;
    // A copy of the rows as they stood before the answer is applied. If two rows share a backend
    // id, the first in list order counts.
    for (const EpgSourceRecord &row : co_await profileRows(profileId, false)) {
        if (const std::optional<QString> id = Snapshot::present(row.backendId); id && !byBackendId.contains(*id))
            byBackendId.insert(*id, row);
    }

    bool changedLocally = false;
    QSet<qint64> deletedChannels;
    for (const QJsonObject &item : deleted) {
        const std::optional<QString> id = Snapshot::present(EpgSourceWire::text(item.value(QStringLiteral("epgSourceId"))));
        if (!id)
            continue;
        // Programmes are cleared while the row is still known. The channels are gathered and
        // merged once at the end, not for every source.
        if (const auto indexed = byBackendId.constFind(*id); indexed != byBackendId.constEnd())
            deletedChannels |= co_await clearSourcePrograms(*indexed);
        const QString backendId = *id;
        // The tombstone goes along with the row, for the backend has just reported the deletion
        // itself and needs no request for it.
        auto job = [profileId, backendId](DbSession &s) {
            const qint64 removed = s.remove<EpgSourcesTable>(QStringLiteral("profile_id = ? AND TRIM(backend_id) = ?"), {profileId, backendId});
            s.remove<EpgSourceTombstonesTable>(QStringLiteral("profile_id = ? AND backend_id = ?"), {profileId, backendId});
            return removed;
        };
        if (co_await m_db.write(std::move(job)) > 0)
            changedLocally = true;
        byBackendId.remove(*id);
    }

    // A source deleted here whose deletion the backend has not confirmed yet stays deleted: its tombstone
    // goes up with the next pending deletes.
    auto readTombstones = [profileId](DbSession &s) {
        QSet<QString> ids;
        for (const EpgSourceTombstone &tombstone : s.select<EpgSourceTombstonesTable>(QStringLiteral("WHERE profile_id = ?"), {profileId}))
            ids.insert(tombstone.backendId.trimmed());
        return ids;
    };
    // Read after the loop above, so the tombstones it removed no longer hold anything back.
    const QSet<QString> pendingDeletes = co_await m_db.read(std::move(readTombstones));

    QSet<qint64> reloads;
    QSet<qint64> disabledChannels;
    for (const QJsonObject &item : changed) {
        const std::optional<QString> id = Snapshot::present(EpgSourceWire::text(item.value(QStringLiteral("id"))));
        // Two guards, for two moments: the tombstones cover deletions not yet confirmed when they
        // were read, the ledger those noted since this sync began, including ones whose tombstone
        // has already gone.
        if (!id || pendingDeletes.contains(*id) || deletedHere.wrote(*id))
            continue;
        const std::optional<QString> updatedAtText = EpgSourceWire::text(item.value(QStringLiteral("updatedAt")));
        const std::optional<QDateTime> backendTime = updatedAtText ? IsoTime::parseToLocal(*updatedAtText) : std::nullopt;
        const auto indexed = byBackendId.constFind(*id);
        const std::optional<EpgSourceRecord> local =
            indexed != byBackendId.constEnd() ? std::optional<EpgSourceRecord>(*indexed) : std::nullopt;
        const bool material = EpgSourceWire::hasMaterialRemoteChange(local, item);
        // The later edit wins. With 10:05 here and 10:00 on the backend the local row is pushed,
        // and the item is skipped unless the backend refused with a conflict; then the server's
        // values are applied after all. Equal times, or a missing one, let the backend's item
        // through.
        if (local && local->updatedAt && backendTime && *local->updatedAt > *backendTime) {
            const bool adoptedConflict = co_await syncSourceToBackend(profileId, local->id, accessToken);
            if (!adoptedConflict)
                continue;
        }
        const qint64 localId = co_await upsertRemoteSource(profileId, item);
        // Keeps the index current, so that a further item with the same id is compared with what
        // was just stored.
        if (const std::optional<EpgSourceRecord> stored = co_await getSourceRow(localId))
            byBackendId.insert(*id, *stored);
        // The row has been stored in either case; only a material change counts for the result and
        // touches programmes.
        if (!material)
            continue;
        changedLocally = true;
        // Reloads are only collected here and run together at the end. A source switched off on
        // the backend loses its programmes now.
        if (RemoteEpgSource::read(item).enabled) {
            reloads.insert(localId);
        } else if (const std::optional<EpgSourceRecord> stored = co_await getSourceRow(localId)) {
            disabledChannels |= co_await clearSourcePrograms(*stored);
        }
    }

    // The rows are read afresh, because the upserts above may have tied a local row to a backend
    // id. A push from the older list would create that source a second time.
    for (const EpgSourceRecord &row : co_await profileRows(profileId, false)) {
        if (Snapshot::present(row.backendId))
            continue;
        co_await syncSourceToBackend(profileId, row.id, accessToken);
        changedLocally = true;
    }
    // Stored only after all changes were applied. If a step above throws, the old cursor stays and
    // the next sync asks for the same changes again. An answer without a cursor leaves the old one
    // too.
    if (serverCursor && !serverCursor->isEmpty())
        m_preferences.setString(cursorKey(backendProfile), *serverCursor);
    co_await rebuildMerged(profileId, deletedChannels);
    co_await rebuildMerged(profileId, disabledChannels);
    // Comes last, so a reload that fails finds rows, cursor and merged programmes already settled.
    co_await reloadEpgSources(profileId, reloads, EpgTelemetryTrigger::syncReconciled);
    co_return changedLocally;
}
