#include "features/history/data/sync/history_sync_merge.h"

#include "core/database/db_session.h"
#include "core/services/diagnostics_logger.h"
#include "core/sync/versioned_sync_wire.h"
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/domain/history_item_ids.h"

#include <QJsonValue>

#include <map>

using namespace HistoryItemIds;

namespace {

bool isWholeNumber(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == double(qint64(value.toDouble()));
}

bool isWholeOrNull(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() || isWholeNumber(value);
}

std::optional<qint64> wholeOrNone(const QJsonValue &value)
{
    return isWholeNumber(value) ? std::optional<qint64>(qint64(value.toDouble())) : std::nullopt;
}

// Rows keep whole seconds: a time compares with a stored one at that precision.
QDateTime wholeSeconds(const QDateTime &time)
{
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
}

// What the row of an entry holds; none when a field has a type that no row can hold.
struct RemoteState {
    qint64 position = 0;
    std::optional<qint64> duration;
    std::optional<QString> imageUrl;
    std::optional<qint64> playlistId;
    bool isWatched = false;
    QDateTime lastPlayedAt;
    QDateTime updatedAt;
    qint64 version = 1;
};

std::optional<RemoteState> remoteStateOf(const QJsonObject &entry, const QDateTime &now)
{
    const QJsonValue image = entry.value(QStringLiteral("imageUrl"));
    const QJsonValue watched = entry.value(QStringLiteral("isWatched"));
    if (!isWholeNumber(entry.value(QStringLiteral("position"))) || !isWholeOrNull(entry.value(QStringLiteral("duration")))
        || !isWholeOrNull(entry.value(QStringLiteral("playlistId"))) || !(image.isNull() || image.isUndefined() || image.isString())
        || !(watched.isNull() || watched.isUndefined() || watched.isBool()))
        return std::nullopt;
    RemoteState state;
    state.position = qint64(entry.value(QStringLiteral("position")).toDouble());
    state.duration = wholeOrNone(entry.value(QStringLiteral("duration")));
    state.playlistId = wholeOrNone(entry.value(QStringLiteral("playlistId")));
    state.imageUrl = image.isString() ? std::optional<QString>(image.toString()) : std::nullopt;
    state.isWatched = watched.toBool(false);
    state.lastPlayedAt = wholeSeconds(VersionedSyncWire::readTime(entry.value(QStringLiteral("lastPlayedAt"))).value_or(now));
    state.updatedAt = wholeSeconds(VersionedSyncWire::readTime(entry.value(QStringLiteral("updatedAt"))).value_or(state.lastPlayedAt));
    state.version = VersionedSyncWire::readVersion(entry.value(QStringLiteral("version")));
    return state;
}

// The row already holds what the entry brings.
bool isUpToDate(const PlaybackProgressData &row, const HistorySyncMerge::RemoteKey &key, const RemoteState &state)
{
    return row.syncVersion >= state.version && row.lastPlayedAt >= state.lastPlayedAt && row.itemId == key.canonicalId
        && row.itemName == key.itemName && row.updatedAt && *row.updatedAt >= state.updatedAt;
}

// Same version, other progress: the local edit never reached the backend.
bool holdsUnsentEdit(const PlaybackProgressData &row, const RemoteState &state)
{
    return row.position != state.position || row.isWatched != state.isWatched || row.duration != state.duration;
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return isWholeNumber(value) ? QString::number(qint64(value.toDouble())) : QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QSet<QString> deletedKeysOf(const std::vector<QJsonObject> &deleted)
{
    QSet<QString> keys;
    for (const QJsonObject &entry : deleted)
        if (const auto key = HistorySyncMerge::remoteKeyOf(entry))
            for (const QString &id : key->candidateIds())
                keys.insert(key->itemType + QStringLiteral("::") + id);
    return keys;
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HistoryRepo"), message);
}

} // namespace

namespace HistorySyncMerge {

QString RemoteKey::key() const
{
    return itemType + QStringLiteral("::") + canonicalId;
}

QStringList RemoteKey::candidateIds() const
{
    QStringList ids;
    const auto add = [&ids](const QString &id) {
        if (!id.trimmed().isEmpty() && !ids.contains(id))
            ids.append(id);
    };
    add(itemId.trimmed());
    add(canonicalId);
    for (const QString &id : {itemId, canonicalId})
        if (hasKnownPrefix(id))
            add(stripPrefix(id));
    return ids;
}

std::optional<RemoteKey> remoteKeyOf(const QJsonObject &entry)
{
    RemoteKey key;
    key.itemType = normalizeItemType(entry.value(QStringLiteral("itemType")).toString());
    key.itemId = textOf(entry.value(QStringLiteral("itemId")));
    key.itemName = entry.value(QStringLiteral("itemName")).toString();
    key.canonicalId = normalizeRemoteItemId(key.itemType, key.itemId);
    if (key.itemType.isEmpty() || key.canonicalId.trimmed().isEmpty())
        return std::nullopt;
    return key;
}

QString keyOf(const PlaybackProgressData &row)
{
    return normalizeItemType(row.itemType) + QStringLiteral("::") + row.itemId;
}

std::vector<PlaybackProgressData> localOnlyRows(const std::vector<PlaybackProgressData> &rows, const std::vector<QJsonObject> &items,
                                                const std::vector<QJsonObject> &deleted)
{
    QSet<QString> known = deletedKeysOf(deleted);
    for (const QJsonObject &entry : items)
        if (const auto key = remoteKeyOf(entry))
            for (const QString &id : key->candidateIds())
                known.insert(key->itemType + QStringLiteral("::") + id);
    std::vector<PlaybackProgressData> only;
    for (const PlaybackProgressData &row : rows)
        if (!known.contains(keyOf(row)))
            only.push_back(row);
    return only;
}

Result merge(DbSession &session, const Input &input)
{
    Result result;
    std::map<QString, PlaybackProgressData> byKey;
    for (PlaybackProgressData &row : session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"),
                                                                           {input.profileId}))
        byKey[keyOf(row)] = std::move(row);
    QSet<QString> remoteKeys = input.alsoKnown;
    const auto deleteRow = [&](qint64 id) {
        session.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {id});
    };

    for (const QJsonObject &entry : input.items) {
        const std::optional<RemoteKey> key = remoteKeyOf(entry);
        if (!key)
            continue;
        const QStringList candidates = key->candidateIds();
        const bool removalWaits = std::any_of(candidates.begin(), candidates.end(), [&](const QString &id) {
            return input.pendingRemovals.contains(removalOf(key->itemType, id));
        });
        if (removalWaits)
            continue;
        remoteKeys.insert(key->key());
        const std::optional<RemoteState> state = remoteStateOf(entry, input.now);
        if (!state) {
            ++result.skipped;
            developerLog(QStringLiteral("[WARN] [HistoryRepo] Skipped a history entry with unreadable fields: ") + key->key());
            continue;
        }
        // Every local row of the item: the first found is brought up to date, the others fold into it.
        std::vector<PlaybackProgressData> rows;
        for (const QString &id : candidates)
            if (const auto found = byKey.find(key->itemType + QStringLiteral("::") + id); found != byKey.end())
                rows.push_back(found->second);
        if (!rows.empty() && isUpToDate(rows.front(), *key, *state)) {
            if (holdsUnsentEdit(rows.front(), *state))
                result.unsent.push_back({rows.front().itemType, rows.front().itemId, state->version});
            continue;
        }
        for (size_t i = 1; i < rows.size(); ++i) {
            deleteRow(rows[i].id);
            byKey.erase(keyOf(rows[i]));
        }
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(input.profileId, key->itemType, key->canonicalId,
                                                                          key->itemName, state->position);
        row.duration = state->duration;
        row.imageUrl = state->imageUrl;
        row.playlistId = state->playlistId;
        row.isWatched = state->isWatched;
        row.lastPlayedAt = state->lastPlayedAt;
        row.syncVersion = state->version;
        row.updatedAt = std::optional<QDateTime>(state->updatedAt);
        if (!rows.empty()) {
            deleteRow(rows.front().id);
            byKey.erase(keyOf(rows.front()));
        }
        const qint64 id = session.insert(row, OnConflict::replace);
        PlaybackProgressData stored = rows.empty() ? PlaybackProgressData{} : rows.front();
        stored.id = id;
        stored.itemId = key->canonicalId;
        stored.itemType = key->itemType;
        byKey[key->key()] = stored;
        result.changed = true;
    }

    if (input.isFullSnapshot) {
        for (const auto &[key, row] : byKey) {
            if (!remoteKeys.contains(key)) {
                deleteRow(row.id);
                ++result.removed;
                result.changed = true;
            }
        }
    }

    for (const QJsonObject &entry : input.deleted) {
        const std::optional<RemoteKey> key = remoteKeyOf(entry);
        if (!key)
            continue;
        QStringList ids{key->itemId, key->canonicalId};
        if (hasKnownPrefix(key->itemId))
            ids.append(stripPrefix(key->itemId));
        for (const QString &id : ids) {
            const qint64 removed = session.execute(
                QStringLiteral("DELETE FROM playback_progress WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                {input.profileId, key->itemType, id});
            result.removed += removed;
            result.changed = result.changed || removed > 0;
        }
    }
    return result;
}

} // namespace HistorySyncMerge
