/*
 * Keeps guide offsets in the local epg_offsets table, answers reads from it and exchanges the rows
 * that have a shared key with the backend. A local change goes through writeOffset, which notes
 * the scope and writes the row, then through startPush, which uploads the profile's whole list. A
 * full sync uploads or pulls the list, compares signatures and rewrites the local rows from the
 * answer. The ledger m_writes links both paths: an offset set while a sync waits for the network
 * is not replaced by the older answer.
 */
#include "features/epg/data/offsets/epg_offsets_repository.h"

#include "core/database/tables/epg_offsets_table.h"
#include "core/providers/safe_cast_list.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/iso_time.h"
#include "features/epg/data/account/epg_account_requests.h"
#include "features/epg/data/account/epg_channel_sync_keys.h"
#include "features/epg/domain/epg_source_wire.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <stdexcept>

namespace {

const QString kLogName = QStringLiteral("EpgOffsets");
const QString kSyncPath = QStringLiteral("/epg-offsets/sync");
const QString kPullPrefix = QStringLiteral("/epg-offsets");

void logLine(const QString &line)
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

// What a local write of an offset notes: its scope as this device knows it.
QString scopeKeyOf(const QString &scopeType, qint64 scopeId)
{
    // Both sides of the ledger must use this form: writeOffset notes it and
    // replaceLocalSyncableOffsets looks it up. Type " source " with id 12 gives "SOURCE:12".
    return scopeType.trimmed().toUpper() + u':' + QString::number(scopeId);
}

// Accepts a JSON number or a numeric string. A fractional number is cut toward zero, so 90.9 gives
// 90 and -90.9 gives -90, while the string "90.9" gives nothing. An unreadable value must stay
// distinct from 0, because 0 stands for a removal.
std::optional<qint64> readMinutes(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(std::trunc(value.toDouble()));
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

} // namespace

// Uses the field names that fromJson reads. The time goes out in UTC and comes back as local time.
QJsonObject EpgOffsetSnapshot::toJson() const
{
    return {{QStringLiteral("scopeType"), scopeType},
            {QStringLiteral("scopeKey"), scopeKey},
            {QStringLiteral("offsetMinutes"), offsetMinutes},
            {QStringLiteral("updatedAt"), IsoTime::utcMillis(updatedAt)}};
}

std::optional<EpgOffsetSnapshot> EpgOffsetSnapshot::fromJson(const QJsonObject &entry, const QDateTime &now)
{
    // Upper-cased first, so "source" is accepted and ends up in the form the SQL queries compare
    // with.
    const QString type = EpgSourceWire::text(entry.value(QStringLiteral("scopeType"))).value_or(QString()).toUpper();
    if (type != EpgOffsetsRepository::kSourceScope && type != EpgOffsetsRepository::kChannelScope)
        return std::nullopt;
    const QString key = EpgSourceWire::text(entry.value(QStringLiteral("scopeKey"))).value_or(QString());
    const std::optional<qint64> minutes = readMinutes(entry.value(QStringLiteral("offsetMinutes")));
    // Zero minutes pass this check, since such an entry carries a removal.
    if (key.isEmpty() || !minutes)
        return std::nullopt;
    const std::optional<QString> stamp = EpgSourceWire::text(entry.value(QStringLiteral("updatedAt")));
    const std::optional<QDateTime> updatedAt = stamp ? IsoTime::parseToLocal(*stamp) : std::nullopt;
    return EpgOffsetSnapshot{type, key, *minutes, updatedAt.value_or(now)};
}

QString EpgOffsetSnapshot::signature() const
{
    // For example "SOURCE|abc|60". runFullSync compares these strings to decide whether the answer
    // differs from the local rows.
    return scopeType + QLatin1Char('|') + scopeKey + QLatin1Char('|') + QString::number(offsetMinutes);
}

EpgOffsetsRepository::EpgOffsetsRepository(Dependencies d)
    : m_db(d.db)
    , m_backend(d.backend)
    , m_session(d.session)
    , m_clock(d.clock)
{
}

// Gives the form that is stored and queried, so " channel " becomes "CHANNEL". When one of the
// coroutines calls it, the exception reaches the caller on awaiting the task.
QString EpgOffsetsRepository::normalizeScopeType(const QString &scopeType)
{
    const QString normalized = scopeType.trimmed().toUpper();
    if (normalized != kSourceScope && normalized != kChannelScope)
        throw std::invalid_argument(("Unsupported EPG offset scope: " + scopeType).toStdString());
    return normalized;
}

// Maps the channels to their playlists, loads the offsets of both with one query and then picks
// one per channel. A channel whose result is 0, or which the profile does not have, is missing
// from the hash, so callers must read a missing entry as 0.
QCoro::Task<QHash<qint64, int>> EpgOffsetsRepository::getEffectiveOffsetsForChannels(QSet<qint64> channelIds, qint64 profileId)
{
    if (profileId < 1 || channelIds.isEmpty())
        co_return QHash<qint64, int>();
    const QList<qint64> wanted(channelIds.begin(), channelIds.end());
    auto job = [wanted, profileId](DbSession &s) {
        QHash<qint64, int> effective;
        SqlParams channelParams{profileId};
        const QString channelSql = QStringLiteral("SELECT id, playlist_id FROM channels WHERE profile_id = ? AND id")
            + sqlInList(wanted, channelParams);
        QHash<qint64, qint64> playlistOf;
        QSet<qint64> playlists;
        for (const SqlRow &row : s.query(channelSql, channelParams)) {
            playlistOf.insert(row.at(0).integer(), row.at(1).integer());
            playlists.insert(row.at(1).integer());
        }
        // Past this point both id lists hold at least one id.
        if (playlistOf.isEmpty())
            return effective;
        // The parameters must follow the placeholders: profile, CHANNEL, channel ids, SOURCE,
        // playlist ids. sqlInList appends its ids to the list it is given, so kSourceScope has to
        // be pushed between the two calls.
        SqlParams offsetParams{profileId, kChannelScope};
        QString offsetSql = QStringLiteral("SELECT scope_type, scope_id, offset_minutes FROM epg_offsets WHERE profile_id = ? AND "
                                           "((scope_type = ? AND scope_id")
            + sqlInList(playlistOf.keys(), offsetParams);
        offsetParams.push_back(kSourceScope);
        offsetSql += QStringLiteral(") OR (scope_type = ? AND scope_id") + sqlInList(QList<qint64>(playlists.begin(), playlists.end()), offsetParams)
            + QStringLiteral("))");
        QHash<qint64, int> channelOffsets;
        QHash<qint64, int> sourceOffsets;
        for (const SqlRow &row : s.query(offsetSql, offsetParams)) {
            const QString type = row.at(0).text().toUpper();
            if (type == kChannelScope)
                channelOffsets.insert(row.at(1).integer(), int(row.at(2).integer()));
            else if (type == kSourceScope)
                sourceOffsets.insert(row.at(1).integer(), int(row.at(2).integer()));
        }
        for (auto it = playlistOf.cbegin(); it != playlistOf.cend(); ++it) {
            // The presence of a row decides, not its value. In a source at 60, a channel with its
            // own row of 0 ends at 0, while a channel without a row gets 60.
            const int offset = channelOffsets.contains(it.key()) ? channelOffsets.value(it.key()) : sourceOffsets.value(it.value(), 0);
            if (offset != 0)
                effective.insert(it.key(), offset);
        }
        return effective;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<int> EpgOffsetsRepository::getEffectiveOffsetForChannel(qint64 channelId, qint64 profileId)
{
    if (channelId < 1 || profileId < 1)
        co_return 0;
    const QSet<qint64> one{channelId};
    // Goes through the set version so that the precedence between channel and source is decided in
    // one place.
    const QHash<qint64, int> offsets = co_await getEffectiveOffsetsForChannels(one, profileId);
    co_return offsets.value(channelId, 0);
}

QCoro::Task<int> EpgOffsetsRepository::getMaxAbsoluteOffsetMinutes(qint64 profileId)
{
    if (profileId < 1)
        co_return 0;
    auto job = [profileId](DbSession &s) {
        // The largest shift in either direction: rows of -90 and 60 give 90. Source offsets that a
        // channel overrides count too, so this is an upper bound on the offsets in effect. MAX
        // over no rows is NULL, which becomes 0.
        const SqlValue value = s.scalar(QStringLiteral("SELECT MAX(ABS(offset_minutes)) FROM epg_offsets WHERE profile_id = ?"), {profileId});
        return value.isInteger() ? int(value.integer()) : 0;
    };
    co_return co_await m_db.read(std::move(job));
}

// Reads the scope's own row and does not fall back from a channel to its source. A missing row and
// a removed offset both give 0. The ids are checked before the scope, so an id below 1 returns 0
// even with an unsupported scope.
QCoro::Task<int> EpgOffsetsRepository::getOffsetMinutes(qint64 profileId, qint64 scopeId, QString scopeType)
{
    if (profileId < 1 || scopeId < 1)
        co_return 0;
    const QString scope = normalizeScopeType(scopeType);
    auto job = [profileId, scopeId, scope](DbSession &s) {
        const SqlValue value = s.scalar(
            QStringLiteral("SELECT offset_minutes FROM epg_offsets WHERE profile_id = ? AND scope_type = ? AND scope_id = ? LIMIT 1"),
            {profileId, scope, scopeId});
        return value.isInteger() ? int(value.integer()) : 0;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> EpgOffsetsRepository::setOffsetMinutes(int offsetMinutes, qint64 profileId, qint64 scopeId, QString scopeType)
{
    if (profileId <= 0 || scopeId <= 0)
        throw std::invalid_argument("profileId and scopeId must be > 0");
    const QString scope = normalizeScopeType(scopeType);
    // removeOffset writes the row and starts the push itself, so returning here keeps it at one
    // push per change.
    if (offsetMinutes == 0) {
        co_await removeOffset(profileId, scopeId, scope);
        co_return;
    }
    // Awaited before the push starts, so that the uploaded list contains the new value.
    co_await writeOffset(profileId, scopeId, scope, offsetMinutes);
    startPush(profileId);
}

// Ignores ids of 0 or less where setOffsetMinutes throws. The row of 0 is written even if the
// scope had no offset before.
QCoro::Task<> EpgOffsetsRepository::removeOffset(qint64 profileId, qint64 scopeId, QString scopeType)
{
    if (profileId <= 0 || scopeId <= 0)
        co_return;
    const QString scope = normalizeScopeType(scopeType);
    co_await writeOffset(profileId, scopeId, scope, 0);
    startPush(profileId);
}

// Expects checked ids and a normalized scope type; both callers see to that before they get here.
QCoro::Task<> EpgOffsetsRepository::writeOffset(qint64 profileId, qint64 scopeId, QString scopeType, int minutes)
{
    auto values = EpgOffsetsCompanion::insert(profileId, scopeType, scopeId, minutes);
    values.updatedAt = m_clock.now();
    auto job = [values](DbSession &s) { s.insert(values, OnConflict::replace); };
    // Noted before the write is handed over, so a sync that reads the ledger from now on skips
    // this scope. If it were noted afterwards, a sync could put the backend's older value over the
    // new row in between.
    m_writes.note(QString::number(profileId), scopeKeyOf(scopeType, scopeId));
    co_await m_db.write(std::move(job));
}

// Does not wait for the network: a setter completes once its row is written, and
// drainBackgroundWork waits for pushes still running.
void EpgOffsetsRepository::startPush(qint64 profileId)
{
    m_background.run(syncToBackend(profileId), kLogName,
                     [](const QString &error) { return QStringLiteral("[EpgOffsets] Real-time sync failed: ") + error; });
}

QCoro::Task<> EpgOffsetsRepository::syncToBackend(qint64 profileId)
{
    // Without a token the change stays local. Each push sends the full list, so a later one
    // includes it.
    if (!m_session.accessToken())
        co_return;
    const SharedTask<> push = m_pendingPushes.enqueue<void>(profileId, [this, profileId] { return pushProfile(profileId); });
    co_await push;
}

QCoro::Task<> EpgOffsetsRepository::pushProfile(qint64 profileId)
{
    try {
        const std::optional<QString> backendProfileId = co_await EpgAccountRequests::backendProfileIdOf(m_db, profileId);
        // Read again here, because the session may have ended while the push waited in the queue.
        const std::optional<QString> token = m_session.accessToken();
        if (!backendProfileId || !token)
            co_return;
        // Built when the push runs, not when it was queued. After quick changes to 30 and then 60,
        // the first push may already send 60, and the last one sends the final state.
        const std::vector<EpgOffsetSnapshot> snapshots = co_await buildLocalSnapshots(profileId);
        co_await EpgAccountRequests::uploadList(m_backend, kSyncPath, *backendProfileId, QStringLiteral("offsets"),
                                                EpgAccountRequests::toJsonArray(snapshots), *token);
    } catch (...) {
        // The error ends here, so runFullSync still reports its changes when the push that follows
        // them fails.
        logLine(QStringLiteral("[EpgOffsets] Real-time sync failed: ") + redactedErrorText(std::current_exception()));
    }
}

// Translates local ids into shared keys within one read job. A row without a key, such as one for
// a playlist with no backend id or with an unknown scope type, is left out and remains local. Rows
// of 0 are included.
QCoro::Task<std::vector<EpgOffsetSnapshot>> EpgOffsetsRepository::buildLocalSnapshots(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        std::vector<EpgOffsetSnapshot> snapshots;
        const std::vector<EpgOffset> rows = s.select<EpgOffsetsTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId});
        if (rows.empty())
            return snapshots;
        QHash<qint64, QString> playlistBackendIds;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, backend_id FROM playlists WHERE profile_id = ?"), {profileId})) {
            const QString backendId = row.at(1).isNull() ? QString() : row.at(1).text().trimmed();
            if (!backendId.isEmpty())
                playlistBackendIds.insert(row.at(0).integer(), backendId);
        }
        // The keys are requested just for channels that have an offset row.
        QSet<qint64> channelScopes;
        for (const EpgOffset &row : rows) {
            if (row.scopeType.trimmed().toUpper() == kChannelScope)
                channelScopes.insert(row.scopeId);
        }
        const EpgChannelSyncKeys keys = EpgChannelSyncKeys::build(s, profileId, channelScopes);
        for (const EpgOffset &row : rows) {
            const QString type = row.scopeType.trimmed().toUpper();
            const QString key = type == kSourceScope ? playlistBackendIds.value(row.scopeId)
                : type == kChannelScope              ? keys.keyByChannelId.value(row.scopeId)
                                                     : QString();
            if (!key.isEmpty())
                snapshots.push_back({type, key, row.offsetMinutes, row.updatedAt});
        }
        return snapshots;
    };
    co_return co_await m_db.read(std::move(job));
}

// Deletes the shareable rows first and then inserts the entries, so an offset that the list no
// longer contains disappears here as well. An empty list therefore removes every shareable row not
// noted in `written`.
QCoro::Task<bool> EpgOffsetsRepository::replaceLocalSyncableOffsets(qint64 profileId, std::vector<EpgOffsetSnapshot> entries, QSet<QString> written)
{
    auto job = [profileId, entries, written](DbSession &s) {
        bool moved = false;
        QHash<qint64, QString> backendIdOfPlaylist;
        QHash<QString, qint64> playlistOfBackendId;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, backend_id FROM playlists WHERE profile_id = ?"), {profileId})) {
            const QString backendId = row.at(1).isNull() ? QString() : row.at(1).text().trimmed();
            if (backendId.isEmpty())
                continue;
            backendIdOfPlaylist.insert(row.at(0).integer(), backendId);
            playlistOfBackendId.insert(backendId, row.at(0).integer());
        }
        // Built without a channel set, unlike in buildLocalSnapshots, because an entry may name a
        // channel that has no offset row here yet.
        const EpgChannelSyncKeys keys = EpgChannelSyncKeys::build(s, profileId);
        const QHash<QString, qint64> channelOfKey = keys.channelIdByKey();
        QList<qint64> shareable;
        for (const EpgOffset &row : s.select<EpgOffsetsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId})) {
            const QString type = row.scopeType.trimmed().toUpper();
            // Set here after the sync began, so the row is not deleted now and not overwritten
            // below.
            if (written.contains(scopeKeyOf(type, row.scopeId)))
                continue;
            // A row without a shared key cannot appear in the account's list. Its absence there
            // says nothing, so it stays.
            if ((type == kSourceScope && backendIdOfPlaylist.contains(row.scopeId))
                || (type == kChannelScope && keys.keyByChannelId.contains(row.scopeId)))
                shareable.append(row.id);
        }
        if (!shareable.isEmpty()) {
            SqlParams params;
            const QString in = sqlInList(shareable, params);
            s.execute(QStringLiteral("DELETE FROM epg_offsets WHERE id") + in, params);
        }
        // Filled before the main loop, because a channel's present key may come later in the list
        // than its former one.
        QSet<QString> listed;
        for (const EpgOffsetSnapshot &entry : entries)
            listed.insert(entry.scopeKey);
        for (const EpgOffsetSnapshot &entry : entries) {
            // An entry whose playlist or channel does not exist here yields no id and is skipped.
            const std::optional<qint64> scopeId = entry.scopeType == kSourceScope
                ? (playlistOfBackendId.contains(entry.scopeKey) ? std::optional<qint64>(playlistOfBackendId.value(entry.scopeKey)) : std::nullopt)
                : (channelOfKey.contains(entry.scopeKey) ? std::optional<qint64>(channelOfKey.value(entry.scopeKey)) : std::nullopt);
            // An offset set here since the list was asked for is newer than the list.
            if (!scopeId || written.contains(scopeKeyOf(entry.scopeType, *scopeId)))
                continue;
            // Say a channel's key was "a" and is now "b". Entries a=30 and b=60 store 60; a=30
            // alone stores 30 and reports a move.
            if (entry.scopeType == kChannelScope && keys.isFormerKey(entry.scopeKey)) {
                // The channel's own key, when the account has it too, is the newer entry.
                if (listed.contains(keys.keyByChannelId.value(*scopeId)))
                    continue;
                moved = true;
            }
            auto values = EpgOffsetsCompanion::insert(profileId, entry.scopeType, *scopeId, entry.offsetMinutes);
            // Keeps the entry's own time, so adopting an offset does not make it look like a
            // change made now.
            values.updatedAt = entry.updatedAt;
            s.insert(values, OnConflict::replace);
        }
        return moved;
    };
    co_return co_await m_db.write(std::move(job));
}

// False covers an unknown profile, a sync without changes and a failure, which is logged here and
// not passed on.
QCoro::Task<bool> EpgOffsetsRepository::syncEpgOffsets(QString backendProfileId, QString accessToken)
{
    try {
        const std::optional<qint64> profileId = co_await EpgAccountRequests::localProfileIdOf(m_db, backendProfileId);
        if (!profileId)
            co_return false;
        co_return co_await runFullSync(*profileId, backendProfileId.trimmed(), accessToken);
    } catch (...) {
        logLine(QStringLiteral("[EpgOffsets] Sync error: ") + redactedErrorText(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<bool> EpgOffsetsRepository::runFullSync(qint64 profileId, QString backendProfileId, QString accessToken)
{
    // Must start before the local rows are read. Otherwise an offset set in between would be in
    // neither the snapshots nor the watch, and the backend's answer could delete it.
    const LocalWriteLedger::Watch written = m_writes.watch(QString::number(profileId));
    const std::vector<EpgOffsetSnapshot> local = co_await buildLocalSnapshots(profileId);
    // With nothing shareable here, the list is fetched instead of uploaded. If the backend has
    // none either, the local rows are left untouched.
    if (local.empty()) {
        const QJsonValue answer = co_await EpgAccountRequests::pullList(m_backend, kPullPrefix, backendProfileId, accessToken);
        const auto entries = EpgAccountRequests::parseList<EpgOffsetSnapshot>(answer, QStringLiteral("EpgOffsetsRepositoryPull"), m_clock.now());
        if (entries.empty())
            co_return false;
        // The ledger is read after the answer has arrived, so changes made during the request are
        // covered.
        if (co_await replaceLocalSyncableOffsets(profileId, entries, written.written()))
            co_await syncToBackend(profileId);
        logLine(QStringLiteral("[EpgOffsets] Restored %1 offsets from backend").arg(entries.size()));
        co_return true;
    }
    const QJsonValue answer = co_await EpgAccountRequests::uploadList(m_backend, kSyncPath, backendProfileId, QStringLiteral("offsets"),
                                                                      EpgAccountRequests::toJsonArray(local), accessToken);
    // Comes before the list is used, because an empty result would go on to delete the shareable
    // rows.
    EpgAccountRequests::requireList(answer);
    const auto entries = EpgAccountRequests::parseList<EpgOffsetSnapshot>(answer, QStringLiteral("EpgOffsetsRepository"), m_clock.now());
    if (EpgAccountRequests::sameSignatures(EpgAccountRequests::signaturesOf(local), EpgAccountRequests::signaturesOf(entries))) {
        logLine(QStringLiteral("[EpgOffsets] Sync completed (no changes)"));
        co_return false;
    }
    // After a move the row hangs on the local channel id, so this push uploads it under the
    // channel's present key.
    if (co_await replaceLocalSyncableOffsets(profileId, entries, written.written()))
        co_await syncToBackend(profileId);
    logLine(QStringLiteral("[EpgOffsets] Sync completed (changes applied: %1)").arg(entries.size()));
    co_return true;
}
