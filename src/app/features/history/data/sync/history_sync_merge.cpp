#include "features/history/data/sync/history_sync_merge.h"

#include "core/database/db_session.h"
#include "core/services/diagnostics_logger.h"
#include "core/sync/versioned_sync_wire.h"
#include "core/utils/credential_free_address.h"
#include "features/history/data/history_item_aliases.h"
#include "features/history/domain/history_item_ids.h"

#include <QJsonArray>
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

// Forms of one item joined: the latest play, its position with it, whichever form holds it.
Progress folded(const std::vector<Progress> &states)
{
    const auto latest = std::max_element(states.begin(), states.end(),
                                         [](const Progress &a, const Progress &b) { return a.lastPlayedAt < b.lastPlayedAt; });
    Progress result = *latest;
    for (const Progress &state : states) {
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
            for (const QString &id : key->sentForms() + key->aliases)
                keys.insert(removalOf(key->itemType, id));
    return keys;
}

std::optional<QString> syncIdOf(const QString &accountId, const QString &canonicalId)
{
    return accountId == canonicalId ? std::nullopt : std::optional<QString>(accountId);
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

// The profile's rows by key while the merge changes them, found under their own id and under the id
// the account knows them by.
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
        const auto add = [&](const PlaybackProgressData &row) {
            if (std::none_of(found.begin(), found.end(), [&](const PlaybackProgressData &taken) { return taken.id == row.id; }))
                found.push_back(row);
        };
        for (const QString &id : forms) {
            if (const auto row = m_rows.find(removalOf(itemType, id)); row != m_rows.end())
                add(row->second);
            for (const auto &[key, row] : m_rows)
                if (row.syncItemId == id && normalizeItemType(row.itemType) == normalizeItemType(itemType))
                    add(row);
        }
        return found;
    }

    void remove(const PlaybackProgressData &row)
    {
        m_session.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {row.id});
        m_rows.erase(HistorySyncMerge::keyOf(row));
    }

    void write(const QString &itemType, const QString &itemId, const Progress &state, qint64 version, const std::optional<QString> &syncItemId)
    {
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(m_profileId, itemType, itemId, state.itemName, state.position);
        row.duration = state.duration;
        row.imageUrl = state.imageUrl;
        row.playlistId = state.playlistId;
        row.isWatched = state.isWatched;
        row.lastPlayedAt = state.lastPlayedAt;
        row.syncVersion = version;
        row.updatedAt = state.updatedAt;
        row.syncItemId = syncItemId;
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

    HistorySyncMerge::Result run()
    {
        for (const QJsonObject &entry : m_input.items)
            mergeEntry(entry);
        foldLocalForms();
        if (m_input.isFullSnapshot)
            removeStaleRows();
        for (const QJsonObject &entry : m_input.deleted)
            applyDeletion(entry);
        return m_result;
    }

private:
    bool lacksAliases(const QStringList &aliases, const QString &accountId, const QString &canonical, const QString &itemType,
                      const QString &itemName)
    {
        const QStringList known = aliasesOf(QStringList{canonical} + m_catalog.candidateItemIds(canonical, itemType, itemName), accountId);
        return std::any_of(known.begin(), known.end(), [&](const QString &form) { return !aliases.contains(form); });
    }

    // A removal of the item still waits to go up, or the item was saved or removed here after the list
    // was asked for: the list must not undo either.
    bool leftAsIs(const QString &itemType, const QStringList &forms) const
    {
        return std::any_of(forms.begin(), forms.end(), [&](const QString &id) {
            const QString key = removalOf(itemType, id);
            return m_input.pendingRemovals.contains(key) || m_input.writtenSince.contains(key);
        });
    }

    // The backend forgets a form the item no longer travels under.
    void retire(const QString &itemType, const QString &itemId, const QString &accountId)
    {
        const QString key = removalOf(itemType, itemId);
        if (itemId != accountId && isBackendForm(itemId) && !m_result.retired.contains(key))
            m_result.retired.append(key);
    }

    // The item's rows and the received state, if any, become one row under the canonical id, known to
    // the account by `accountId`; the backend learns it and forgets the other forms.
    void fold(const QString &itemType, const QString &canonicalId, const QString &accountId, const std::vector<PlaybackProgressData> &rows,
              const std::optional<Progress> &received, const QStringList &sentForms)
    {
        std::vector<Progress> states;
        std::optional<qint64> version;
        if (received) {
            states.push_back(*received);
            if (sentForms.contains(accountId))
                version = received->version;
        }
        for (const PlaybackProgressData &row : rows) {
            states.push_back(progressOf(row));
            if (HistorySyncMerge::accountIdOf(row) == accountId)
                version = row.syncVersion;
            retire(itemType, row.itemId, accountId);
            if (row.syncItemId)
                retire(itemType, *row.syncItemId, accountId);
            m_rows.remove(row);
        }
        for (const QString &form : sentForms)
            retire(itemType, form, accountId);
        m_rows.write(itemType, canonicalId, folded(states), version.value_or(1), syncIdOf(accountId, canonicalId));
        // The row goes up after the merge: a full snapshot that lacks it must not take it for stale.
        m_remoteKeys.insert(removalOf(itemType, canonicalId));
        m_remoteKeys.insert(removalOf(itemType, accountId));
        m_folded.insert(removalOf(itemType, canonicalId));
        m_result.unsent.push_back({itemType, canonicalId, version});
        m_result.changed = true;
    }

    void mergeEntry(const QJsonObject &entry)
    {
        const std::optional<HistorySyncMerge::RemoteKey> key = HistorySyncMerge::remoteKeyOf(entry);
        if (!key)
            return;
        const QStringList sent = key->sentForms();
        if (leftAsIs(key->itemType, sent + key->aliases))
            return;
        // A bare number names a row of whichever device sent it: nothing here.
        std::optional<HistoryCatalog::Identity> item = m_catalog.remoteIdentity(key->itemType, key->itemId, key->itemName);
        if (!item || item->canonicalId.isEmpty())
            return;
        // An id this device cannot tie to its catalogue (a TMDB match made elsewhere) may be tied by an alias.
        for (qsizetype i = 0; !item->catalogued && i < key->aliases.size(); ++i)
            if (std::optional<HistoryCatalog::Identity> tied = m_catalog.remoteIdentity(key->itemType, key->aliases[i], key->itemName);
                tied && tied->catalogued && !tied->canonicalId.isEmpty())
                item = tied;
        const QString canonical = item->canonicalId;
        const QStringList forms = m_catalog.candidateItemIds(canonical, key->itemType, key->itemName) + sent + key->aliases;
        if (leftAsIs(key->itemType, forms))
            return;
        const std::vector<PlaybackProgressData> rows = m_rows.under(key->itemType, forms);
        // Of the ids known for the item (this device's, the entry's, those its rows go by on the account),
        // the one that goes first is the entry's on every device: none keeps it under another.
        QString accountId = goesBefore(key->normalizedId, canonical) ? key->normalizedId : canonical;
        for (const PlaybackProgressData &row : rows)
            if (const QString held = HistorySyncMerge::accountIdOf(row); travels(held) && goesBefore(held, accountId))
                accountId = held;
        for (const QString &form : QStringList{canonical, accountId} + sent + key->aliases)
            m_remoteKeys.insert(removalOf(key->itemType, form));
        const std::optional<Progress> state = remoteProgressOf(entry, key->itemName, m_input.now);
        if (!state) {
            ++m_result.skipped;
            developerLog(QStringLiteral("[WARN] [HistoryRepo] Skipped a history entry with unreadable fields: ") + key->key());
            return;
        }
        // A row that another form of the item folded into in this merge joins this entry too.
        const bool moved = !sent.contains(accountId) || std::any_of(rows.begin(), rows.end(), [&](const PlaybackProgressData &row) {
                               return row.itemId != canonical || HistorySyncMerge::accountIdOf(row) != accountId
                                   || m_folded.contains(HistorySyncMerge::keyOf(row));
                           });
        m_kept.insert(removalOf(key->itemType, canonical));
        if (moved) {
            fold(key->itemType, canonical, accountId, rows, state, sent);
            return;
        }
        if (rows.empty() || !rows.front().updatedAt || state->version > rows.front().syncVersion) {
            if (!rows.empty())
                m_rows.remove(rows.front());
            m_rows.write(key->itemType, canonical, *state, state->version, syncIdOf(accountId, canonical));
            m_result.changed = true;
            // The entry lacks forms this device knows the item by: it goes up with them, so that a device
            // that knows the item only by one of those finds it.
            if (item->catalogued && lacksAliases(key->aliases, accountId, canonical, key->itemType, key->itemName))
                m_result.unsent.push_back({key->itemType, canonical, state->version});
        } else if (!sameProgress(rows.front(), *state)
                   || (item->catalogued && lacksAliases(key->aliases, accountId, canonical, key->itemType, key->itemName))) {
            // The backend has not moved since this row's version: the row's edit is the later one.
            m_result.unsent.push_back({rows.front().itemType, rows.front().itemId, state->version});
        }
    }

    // Rows kept under a form that this device now reads as another of its catalogue items' ids (a TMDB
    // match learnt since: a film's or an episode's address, a TMDB id, a source id or a title) join the
    // item's row.
    static bool mayHaveMoved(const PlaybackProgressData &row)
    {
        const QString type = normalizeItemType(row.itemType);
        if (type == u"MOVIE" || type == u"SERIES")
            return row.itemId.startsWith(u"tmdb:") || row.itemId.startsWith(u"src:") || row.itemId.startsWith(u"name:")
                || (type == u"MOVIE" && row.itemId.startsWith(u"url:"));
        return type == u"EPISODE" && row.itemId.startsWith(u"url:");
    }

    void foldLocalForms()
    {
        std::vector<PlaybackProgressData> legacy;
        for (const auto &[key, row] : m_rows.all())
            if (mayHaveMoved(row) && !m_input.writtenSince.contains(key))
                legacy.push_back(row);
        for (const PlaybackProgressData &row : legacy) {
            const QString type = normalizeItemType(row.itemType);
            const QString canonical = m_catalog.canonicalItemId(row.itemId, row.itemName, type);
            if (canonical.isEmpty() || canonical == row.itemId || !travels(canonical))
                continue;
            std::vector<PlaybackProgressData> rows = m_rows.under(type, m_catalog.candidateItemIds(canonical, type));
            if (std::none_of(rows.begin(), rows.end(), [&](const PlaybackProgressData &found) { return found.id == row.id; }))
                rows.push_back(row);
            QString accountId = canonical;
            for (const PlaybackProgressData &found : rows)
                if (const QString held = HistorySyncMerge::accountIdOf(found); travels(held) && goesBefore(held, accountId))
                    accountId = held;
            fold(type, canonical, accountId, rows, std::nullopt, {});
        }
    }

    void removeStaleRows()
    {
        std::vector<PlaybackProgressData> stale;
        for (const auto &[key, row] : m_rows.all())
            if (!m_remoteKeys.contains(key) && !m_remoteKeys.contains(removalOf(row.itemType, HistorySyncMerge::accountIdOf(row)))
                && !m_input.alsoKnown.contains(key) && !m_input.writtenSince.contains(key) && travels(HistorySyncMerge::accountIdOf(row)))
                stale.push_back(row);
        for (const PlaybackProgressData &row : stale) {
            m_rows.remove(row);
            ++m_result.removed;
            m_result.changed = true;
        }
    }

    void applyDeletion(const QJsonObject &entry)
    {
        const std::optional<HistorySyncMerge::RemoteKey> key = HistorySyncMerge::remoteKeyOf(entry);
        if (!key)
            return;
        QStringList forms = key->sentForms();
        if (key->normalizedId.startsWith(u"url:"))
            forms.append(stripPrefix(key->normalizedId));
        if (leftAsIs(key->itemType, forms))
            return;
        // The item itself went, not an old form of it that another device folded: every form of it
        // goes here too, and the backend forgets those it may still hold. A row of the item that the
        // account knows by another id says the form that went is an old one.
        const std::optional<QString> canonical = m_catalog.canonicalRemoteItemId(key->itemType, key->itemId, key->itemName);
        if (canonical && *canonical == key->normalizedId && !m_remoteKeys.contains(removalOf(key->itemType, *canonical))) {
            const QStringList every = m_catalog.candidateItemIds(*canonical, key->itemType, key->itemName);
            const std::vector<PlaybackProgressData> rows = m_rows.under(key->itemType, every);
            const auto goneToo = [&](const PlaybackProgressData &row) {
                const QString held = HistorySyncMerge::accountIdOf(row);
                return forms.contains(held) || every.contains(held);
            };
            if (std::all_of(rows.begin(), rows.end(), goneToo)) {
                for (const QString &form : every) {
                    forms.append(form);
                    retire(key->itemType, form, *canonical);
                }
            }
        }
        // A row the account knows by another id stays, and so does one this merge keeps for an entry
        // the backend still holds.
        std::vector<PlaybackProgressData> gone;
        for (const auto &[rowKey, row] : m_rows.all())
            if (normalizeItemType(row.itemType) == key->itemType && forms.contains(row.syncItemId.value_or(row.itemId))
                && !m_kept.contains(rowKey))
                gone.push_back(row);
        for (const PlaybackProgressData &row : gone) {
            m_rows.remove(row);
            ++m_result.removed;
            m_result.changed = true;
        }
    }

    const HistorySyncMerge::Input &m_input;
    HistoryCatalog m_catalog;
    LocalRows m_rows;
    QSet<QString> m_remoteKeys;
    // Keys of the rows that forms of their item folded into in this merge.
    QSet<QString> m_folded;
    // Keys of the rows that received entries were merged into: what the backend holds of them stays.
    QSet<QString> m_kept;
    HistorySyncMerge::Result m_result;
};

} // namespace

namespace HistorySyncMerge {

QString RemoteKey::key() const
{
    return removalOf(itemType, normalizedId);
}

QString accountIdOf(const PlaybackProgressData &row)
{
    if (const QString held = row.syncItemId.value_or(QString()).trimmed(); !held.isEmpty())
        return held;
    return CredentialFreeAddress::ofItemId(row.itemId);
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
    for (const QJsonValue &alias : entry.value(QStringLiteral("aliases")).toArray()) {
        const QString form = normalizeRemoteItemId(key.itemType, alias.toString());
        if (travels(form) && form != key.normalizedId && !key.aliases.contains(form))
            key.aliases.append(form);
    }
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
        if (const QString accountId = accountIdOf(row); travels(accountId) && CredentialFreeAddress::ofItemId(accountId) == accountId &&
                                                         !known.contains(keyOf(row)) && !known.contains(removalOf(row.itemType, accountId)))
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
    return merge.run();
}

} // namespace HistorySyncMerge
