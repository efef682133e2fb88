#include "features/history/data/sync/history_sync_merge.h"

#include "core/database/db_session.h"
#include "core/services/diagnostics_logger.h"
#include "core/sync/versioned_sync_wire.h"
#include "features/history/data/history_item_aliases.h"
#include "features/history/domain/history_item_ids.h"
#include "shared/utils/credential_free_address.h"

#include <QJsonValue>

#include <algorithm>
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

// What a row or an entry holds of an item.
struct Progress {
    QString itemName;
    qint64 position = 0;
    std::optional<qint64> duration;
    std::optional<QString> imageUrl;
    std::optional<qint64> playlistId;
    bool isWatched = false;
    QDateTime lastPlayedAt;
    std::optional<QDateTime> updatedAt;
    qint64 version = 1;
};

Progress progressOf(const PlaybackProgressData &row)
{
    return {row.itemName, row.position, row.duration, row.imageUrl, row.playlistId, row.isWatched, row.lastPlayedAt, row.updatedAt,
            row.syncVersion};
}

// None when a field has a type that no row can hold.
std::optional<Progress> remoteProgressOf(const QJsonObject &entry, const QString &itemName, const QDateTime &now)
{
    const QJsonValue image = entry.value(QStringLiteral("imageUrl"));
    const QJsonValue watched = entry.value(QStringLiteral("isWatched"));
    if (!isWholeNumber(entry.value(QStringLiteral("position"))) || !isWholeOrNull(entry.value(QStringLiteral("duration")))
        || !isWholeOrNull(entry.value(QStringLiteral("playlistId"))) || !(image.isNull() || image.isUndefined() || image.isString())
        || !(watched.isNull() || watched.isUndefined() || watched.isBool()))
        return std::nullopt;
    Progress state;
    state.itemName = itemName;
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

// Forms of one item joined: the furthest position and the latest play, the rest from the latest play.
Progress folded(const std::vector<Progress> &states)
{
    const auto latest = std::max_element(states.begin(), states.end(),
                                         [](const Progress &a, const Progress &b) { return a.lastPlayedAt < b.lastPlayedAt; });
    Progress result = *latest;
    for (const Progress &state : states) {
        result.position = std::max(result.position, state.position);
        result.isWatched = result.isWatched || state.isWatched;
        if (!result.duration)
            result.duration = state.duration;
        if (state.updatedAt && (!result.updatedAt || *state.updatedAt > *result.updatedAt))
            result.updatedAt = state.updatedAt;
    }
    return result;
}

bool sameProgress(const PlaybackProgressData &row, const Progress &state)
{
    return row.position == state.position && row.isWatched == state.isWatched && row.duration == state.duration;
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

QSet<QString> keysOf(const std::vector<QJsonObject> &entries)
{
    QSet<QString> keys;
    for (const QJsonObject &entry : entries)
        if (const auto key = HistorySyncMerge::remoteKeyOf(entry))
            for (const QString &id : key->sentForms())
                keys.insert(removalOf(key->itemType, id));
    return keys;
}

// A form that the backend may hold and may be told to forget: prefixed, without a login, not a row id.
bool isBackendForm(const QString &id)
{
    return hasKnownPrefix(id) && travels(id) && CredentialFreeAddress::ofItemId(id) == id;
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HistoryRepo"), message);
}

// The profile's rows by key while the merge changes them.
class LocalRows {
public:
    LocalRows(DbSession &session, qint64 profileId)
        : m_session(session)
        , m_profileId(profileId)
    {
        for (PlaybackProgressData &row :
             session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId}))
            m_rows[HistorySyncMerge::keyOf(row)] = std::move(row);
    }

    // The rows of the item under any of the forms, each once, in the order of the forms.
    std::vector<PlaybackProgressData> under(const QString &itemType, const QStringList &forms) const
    {
        std::vector<PlaybackProgressData> found;
        for (const QString &id : forms)
            if (const auto row = m_rows.find(removalOf(itemType, id)); row != m_rows.end())
                found.push_back(row->second);
        return found;
    }

    void remove(const PlaybackProgressData &row)
    {
        m_session.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {row.id});
        m_rows.erase(HistorySyncMerge::keyOf(row));
    }

    void write(const QString &itemType, const QString &itemId, const Progress &state, qint64 version)
    {
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(m_profileId, itemType, itemId, state.itemName, state.position);
        row.duration = state.duration;
        row.imageUrl = state.imageUrl;
        row.playlistId = state.playlistId;
        row.isWatched = state.isWatched;
        row.lastPlayedAt = state.lastPlayedAt;
        row.syncVersion = version;
        row.updatedAt = state.updatedAt;
        const qint64 id = m_session.insert(row, OnConflict::replace);
        const std::optional<PlaybackProgressData> stored =
            m_session.selectOne<PlaybackProgressTable>(QStringLiteral("WHERE id = ?"), {id});
        m_rows[removalOf(itemType, itemId)] = *stored;
    }

    const std::map<QString, PlaybackProgressData> &all() const { return m_rows; }

private:
    DbSession &m_session;
    const qint64 m_profileId;
    std::map<QString, PlaybackProgressData> m_rows;
};

class Merge {
public:
    Merge(DbSession &session, const HistorySyncMerge::Input &input)
        : m_input(input)
        , m_catalog(session, input.profileId, true)
        , m_rows(session, input.profileId)
    {
    }

    HistorySyncMerge::Result run(DbSession &session)
    {
        for (const QJsonObject &entry : m_input.items)
            mergeEntry(entry);
        foldLocalForms();
        if (m_input.isFullSnapshot)
            removeStaleRows();
        for (const QJsonObject &entry : m_input.deleted)
            applyDeletion(session, entry);
        return m_result;
    }

private:
    bool removalWaits(const QString &itemType, const QStringList &forms) const
    {
        return std::any_of(forms.begin(), forms.end(),
                           [&](const QString &id) { return m_input.pendingRemovals.contains(removalOf(itemType, id)); });
    }

    void retire(const QString &itemType, const QString &itemId, const QString &canonicalId)
    {
        const QString key = removalOf(itemType, itemId);
        if (itemId != canonicalId && isBackendForm(itemId) && !m_result.retired.contains(key))
            m_result.retired.append(key);
    }

    // The item's rows and the received state, if any, become one row under the canonical id; the
    // backend learns it and forgets the other forms.
    void fold(const QString &itemType, const QString &canonicalId, const std::vector<PlaybackProgressData> &rows,
              const std::optional<Progress> &received, const QStringList &sentForms)
    {
        std::vector<Progress> states;
        std::optional<qint64> version;
        if (received) {
            states.push_back(*received);
            if (sentForms.contains(canonicalId))
                version = received->version;
        }
        for (const PlaybackProgressData &row : rows) {
            states.push_back(progressOf(row));
            if (row.itemId == canonicalId)
                version = row.syncVersion;
            retire(itemType, row.itemId, canonicalId);
            m_rows.remove(row);
        }
        for (const QString &form : sentForms)
            retire(itemType, form, canonicalId);
        m_rows.write(itemType, canonicalId, folded(states), version.value_or(1));
        // The row goes up after the merge: a full snapshot that lacks it must not take it for stale.
        m_remoteKeys.insert(removalOf(itemType, canonicalId));
        m_result.unsent.push_back({itemType, canonicalId, version});
        m_result.changed = true;
    }

    void mergeEntry(const QJsonObject &entry)
    {
        const std::optional<HistorySyncMerge::RemoteKey> key = HistorySyncMerge::remoteKeyOf(entry);
        if (!key)
            return;
        const QStringList sent = key->sentForms();
        if (removalWaits(key->itemType, sent))
            return;
        // A bare number names a row of whichever device sent it: nothing here.
        const std::optional<QString> canonical = m_catalog.canonicalRemoteItemId(key->itemType, key->itemId, key->itemName);
        if (!canonical || canonical->isEmpty())
            return;
        const QStringList forms = m_catalog.candidateItemIds(*canonical, key->itemType, key->itemName) + sent;
        if (removalWaits(key->itemType, forms))
            return;
        m_remoteKeys.insert(removalOf(key->itemType, *canonical));
        for (const QString &form : sent)
            m_remoteKeys.insert(removalOf(key->itemType, form));
        const std::optional<Progress> state = remoteProgressOf(entry, key->itemName, m_input.now);
        if (!state) {
            ++m_result.skipped;
            developerLog(QStringLiteral("[WARN] [HistoryRepo] Skipped a history entry with unreadable fields: ") + key->key());
            return;
        }
        const std::vector<PlaybackProgressData> rows = m_rows.under(key->itemType, forms);
        const bool moved = !sent.contains(*canonical)
            || std::any_of(rows.begin(), rows.end(), [&](const PlaybackProgressData &row) { return row.itemId != *canonical; });
        if (moved) {
            fold(key->itemType, *canonical, rows, state, sent);
            return;
        }
        if (rows.empty() || !rows.front().updatedAt || state->version > rows.front().syncVersion) {
            if (!rows.empty())
                m_rows.remove(rows.front());
            m_rows.write(key->itemType, *canonical, *state, state->version);
            m_result.changed = true;
        } else if (!sameProgress(rows.front(), *state)) {
            // The backend has not moved since this row's version: the row's edit is the later one.
            m_result.unsent.push_back({rows.front().itemType, rows.front().itemId, state->version});
        }
    }

    // Rows kept under a TMDB id, a source id or a title that this device now knows as one of its
    // catalogue items (a match learnt since) join the item's row.
    void foldLocalForms()
    {
        std::vector<PlaybackProgressData> legacy;
        for (const auto &[key, row] : m_rows.all())
            if (row.itemId.startsWith(u"tmdb:") || row.itemId.startsWith(u"src:") || row.itemId.startsWith(u"name:"))
                legacy.push_back(row);
        for (const PlaybackProgressData &row : legacy) {
            const QString type = normalizeItemType(row.itemType);
            if (type == u"EPISODE" || type == u"CHANNEL")
                continue;
            const QString canonical = m_catalog.canonicalItemId(row.itemId, row.itemName, type);
            if (canonical.isEmpty() || canonical == row.itemId || !travels(canonical))
                continue;
            std::vector<PlaybackProgressData> rows = m_rows.under(type, m_catalog.candidateItemIds(canonical, type));
            if (std::none_of(rows.begin(), rows.end(), [&](const PlaybackProgressData &found) { return found.id == row.id; }))
                rows.push_back(row);
            fold(type, canonical, rows, std::nullopt, {});
        }
    }

    void removeStaleRows()
    {
        std::vector<PlaybackProgressData> stale;
        for (const auto &[key, row] : m_rows.all())
            if (!m_remoteKeys.contains(key) && !m_input.alsoKnown.contains(key) && travels(row.itemId))
                stale.push_back(row);
        for (const PlaybackProgressData &row : stale) {
            m_rows.remove(row);
            ++m_result.removed;
            m_result.changed = true;
        }
    }

    void applyDeletion(DbSession &session, const QJsonObject &entry)
    {
        const std::optional<HistorySyncMerge::RemoteKey> key = HistorySyncMerge::remoteKeyOf(entry);
        if (!key)
            return;
        QStringList forms = key->sentForms();
        if (key->normalizedId.startsWith(u"url:"))
            forms.append(stripPrefix(key->normalizedId));
        // The item itself went, not an old form of it that another device folded: every form of it
        // goes here too, and the backend forgets those it may still hold.
        const std::optional<QString> canonical = m_catalog.canonicalRemoteItemId(key->itemType, key->itemId, key->itemName);
        if (canonical && *canonical == key->normalizedId && !m_remoteKeys.contains(removalOf(key->itemType, *canonical))) {
            for (const QString &form : m_catalog.candidateItemIds(*canonical, key->itemType, key->itemName)) {
                forms.append(form);
                retire(key->itemType, form, *canonical);
            }
        }
        for (const QString &id : forms) {
            if (id.trimmed().isEmpty())
                continue;
            const qint64 removed = session.execute(
                QStringLiteral("DELETE FROM playback_progress WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                {m_input.profileId, key->itemType, id});
            m_result.removed += removed;
            m_result.changed = m_result.changed || removed > 0;
        }
    }

    const HistorySyncMerge::Input &m_input;
    HistoryCatalog m_catalog;
    LocalRows m_rows;
    QSet<QString> m_remoteKeys;
    HistorySyncMerge::Result m_result;
};

} // namespace

namespace HistorySyncMerge {

QString RemoteKey::key() const
{
    return removalOf(itemType, normalizedId);
}

QStringList RemoteKey::sentForms() const
{
    QStringList ids;
    for (const QString &id : {itemId.trimmed(), normalizedId})
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    return ids;
}

std::optional<RemoteKey> remoteKeyOf(const QJsonObject &entry)
{
    RemoteKey key;
    key.itemType = normalizeItemType(entry.value(QStringLiteral("itemType")).toString());
    key.itemId = textOf(entry.value(QStringLiteral("itemId")));
    key.itemName = entry.value(QStringLiteral("itemName")).toString();
    key.normalizedId = normalizeRemoteItemId(key.itemType, key.itemId);
    if (key.itemType.isEmpty() || key.normalizedId.trimmed().isEmpty())
        return std::nullopt;
    return key;
}

QString keyOf(const PlaybackProgressData &row)
{
    return removalOf(row.itemType, row.itemId);
}

std::vector<PlaybackProgressData> localOnlyRows(const std::vector<PlaybackProgressData> &rows, const std::vector<QJsonObject> &items,
                                                const std::vector<QJsonObject> &deleted)
{
    const QSet<QString> known = keysOf(items) + keysOf(deleted);
    std::vector<PlaybackProgressData> only;
    for (const PlaybackProgressData &row : rows)
        if (travels(row.itemId) && CredentialFreeAddress::ofItemId(row.itemId) == row.itemId && !known.contains(keyOf(row)))
            only.push_back(row);
    return only;
}

qsizetype moveOffLogins(DbSession &session, qint64 profileId)
{
    qsizetype moved = 0;
    for (const PlaybackProgressData &row : session.select<PlaybackProgressTable>(
             QStringLiteral("WHERE profile_id = ? AND item_id LIKE '%://%' ORDER BY id"), {profileId})) {
        const QString clean = CredentialFreeAddress::ofItemId(row.itemId);
        if (clean == row.itemId)
            continue;
        const std::optional<PlaybackProgressData> other = session.selectOne<PlaybackProgressTable>(
            QStringLiteral("WHERE profile_id = ? AND item_type = ? AND item_id = ?"), {profileId, row.itemType, clean});
        if (other && other->lastPlayedAt >= row.lastPlayedAt) {
            session.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {row.id});
        } else {
            if (other)
                session.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {other->id});
            session.execute(QStringLiteral("UPDATE playback_progress SET item_id = ? WHERE id = ?"), {clean, row.id});
        }
        ++moved;
    }
    return moved;
}

Result merge(DbSession &session, const Input &input)
{
    Merge merge(session, input);
    return merge.run(session);
}

} // namespace HistorySyncMerge
