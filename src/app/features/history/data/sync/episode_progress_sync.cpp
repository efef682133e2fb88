/*
 * Keeps episode progress in step between the local table and the account. Local changes wait in
 * two outboxes per backend profile, kept in the preferences: episode ids to push and keys to
 * remove. flush() sends them, and what fails stays queued. sync() flushes first, then fetches the
 * account's list and merges it in one database write: the later play wins, and rows the list lacks
 * are deleted unless they wait to go up or were written meanwhile. Keys the merge finds missing or
 * outdated go back through the same outboxes.
 */
#include "features/history/data/sync/episode_progress_sync.h"

#include "core/config/storage_keys.h"
#include "core/database/app_database.h"
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/providers/safe_cast_list.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "core/sync/versioned_sync_wire.h"
#include "core/utils/clock.h"
#include "core/utils/integer_text.h"
#include "core/utils/iso_time.h"
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/sync/episode_progress_keys.h"
#include "features/profile/data/profile_id_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

const QString kLogName = QStringLiteral("EpisodeWatchRepo");
const QString kPath = QStringLiteral("/episode-watch-progress");

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(kLogName, message);
}

// Encodes a text as a single part of a path. Keys hold colons, and address keys slashes, which
// would otherwise split the path: "tmdb:50:S2E5" becomes "tmdb%3A50%3AS2E5".
QString segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'()"));
}

// A missing number is sent as an explicit null, so the field is present in the entry either way.
QJsonValue orNull(const std::optional<qint64> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A whole number given as an integer, a real (cut towards zero) or a decimal text.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(std::trunc(value.toDouble()));
    if (value.isString())
        return readIntegerText(value.toString().trimmed());
    return std::nullopt;
}

// Reads a key sent as text or as a number. Anything else gives an empty text, which keysOf() takes
// as no key.
QString keyText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return {};
}

std::optional<QDateTime> timeOf(const QJsonValue &value)
{
    return value.isString() ? IsoTime::parseToLocal(value.toString()) : std::nullopt;
}

QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

// The two ids of one profile. An empty backendId means that the profile has none, and sync() then
// stops.
struct Resolved {
    qint64 localId = 0;
    QString backendId;
};

// Should several local profiles carry the same backend id, the one with the lowest local id is
// taken.
std::optional<qint64> localProfileOf(DbSession &session, const QString &backendProfileId)
{
    const SqlValue id = session.scalar(QStringLiteral("SELECT id FROM profiles WHERE backend_id = ? ORDER BY id LIMIT 1"), {backendProfileId});
    return id.isInteger() ? std::optional<qint64>(id.integer()) : std::nullopt;
}

// All that the merge needs from outside the database, gathered by sync() beforehand so that the
// job reads neither the preferences nor the write ledger.
struct MergeInput {
    qint64 profileId = 0;
    std::vector<QJsonObject> entries;
    // Holds entry keys, whereas the two sets below hold local episode ids.
    QSet<QString> waitingRemovals;
    QSet<qint64> waitingPushes;
    // Saved or removed here since the list was asked for.
    QSet<qint64> writtenSince;
    QDateTime now;
};

struct MergeResult {
    // Tells whether progress rows were written or deleted. An update of sync_key alone does not
    // set it.
    bool changed = false;
    qint64 removed = 0;
    // Episodes whose entry lacks keys this device makes for them, or goes by another key than the one
    // the episode now goes by: they go up again.
    QStringList lackingAliases;
    // Keys of entries that name an episode kept under another key: the account forgets them.
    QStringList retired;
};

// The entry's key and aliases: every form under which the account may hold the episode.
QStringList keysOf(const QJsonObject &entry)
{
    QStringList keys;
    // An entry without a main key gives an empty list even if it has aliases, so the merge passes
    // it over.
    const QString key = keyText(entry.value(QStringLiteral("episodeKey")));
    if (key.isEmpty())
        return keys;
    keys << key;
    for (const QJsonValue &alias : entry.value(QStringLiteral("aliases")).toArray())
        if (const QString text = keyText(alias); !text.isEmpty() && !keys.contains(text))
            keys << text;
    return keys;
}

// For each episode of the profile that entries name by their key or an alias, the entry played last
// and the keys of every entry naming it. A device that could not make the stronger key, or whose matcher
// gave the series another TMDB id, sent the episode under another key, so several entries can name one.
struct EpisodeEntries {
    // `chosen` has one entry per episode, while `entryKeys` also keeps the main keys of the
    // entries that lost to it. The merge needs those to know what to retire.
    QHash<qint64, QJsonObject> chosen;
    QHash<qint64, QStringList> entryKeys;
};

// Matches the account's entries to local episodes and settles which entry counts when several name
// the same one.
EpisodeEntries entriesByEpisode(DbSession &session, const MergeInput &input)
{
    EpisodeEntries found;
    QHash<qint64, QJsonObject> &chosen = found.chosen;
    for (const QJsonObject &entry : input.entries) {
        const QStringList keys = keysOf(entry);
        // One key waiting for removal is enough to skip the entry. The account still holds it
        // because the removal has not gone up, and merging it would bring back progress deleted
        // here.
        if (keys.isEmpty() || std::any_of(keys.begin(), keys.end(), [&](const QString &key) { return input.waitingRemovals.contains(key); }))
            continue;
        // The keys are tried in order, the main key first, until one names an episode of this
        // profile.
        std::optional<qint64> episode;
        for (qsizetype i = 0; !episode && i < keys.size(); ++i)
            episode = EpisodeProgressKeys::episodeOf(session, keys[i], input.profileId);
        // The list may be older than a save or removal made here while it was on its way, so such
        // an episode keeps its local state.
        if (!episode || input.writtenSince.contains(*episode))
            continue;
        // Noted before the times are compared, so that an entry which loses still has its key
        // considered for retiring.
        found.entryKeys[*episode].append(keys.first());
        const auto other = chosen.constFind(*episode);
        const std::optional<QDateTime> played = timeOf(entry.value(QStringLiteral("lastPlayedAt")));
        if (other != chosen.constEnd()) {
            const std::optional<QDateTime> otherPlayed = timeOf(other->value(QStringLiteral("lastPlayedAt")));
            // With equal times the entry met first stays. One without a readable time does not
            // displace another, but gives way to one that has a time: "unreadable, then 10:00"
            // picks the second, "10:00, then 10:00" the first.
            if (!played || (otherPlayed && *otherPlayed >= *played))
                continue;
        }
        chosen.insert(*episode, entry);
    }
    return found;
}

// Works in two passes. The first takes the chosen entries into the table and settles the key of
// each episode; the second deletes local rows that the account no longer holds.
MergeResult merge(DbSession &session, const MergeInput &input)
{
    MergeResult result;
    // A picture of the table before the merge. The first pass compares with it and the second
    // walks through it, so rows inserted by this merge are not candidates for deletion.
    QHash<qint64, EpisodeWatchProgressData> local;
    for (EpisodeWatchProgressData &row :
         session.select<EpisodeWatchProgressTable>(QStringLiteral("WHERE profile_id = ?"), {input.profileId}))
        local.insert(row.episodeId, std::move(row));
    // Taken from the whole list, including entries the first pass skips. Otherwise a skipped entry
    // would look absent, and the second pass could delete its row.
    QSet<QString> remoteKeys;
    for (const QJsonObject &entry : input.entries)
        for (const QString &key : keysOf(entry))
            remoteKeys.insert(key);
    const EpisodeEntries named = entriesByEpisode(session, input);
    for (auto chosenEntry = named.chosen.cbegin(); chosenEntry != named.chosen.cend(); ++chosenEntry) {
        const qint64 episode = chosenEntry.key();
        const QJsonObject &entry = chosenEntry.value();
        // Only a JSON true counts as watched; a missing field, a 1 or a text is read as not
        // watched.
        const bool watched = entry.value(QStringLiteral("isWatched")) == QJsonValue(true);
        const std::optional<QDateTime> played = timeOf(entry.value(QStringLiteral("lastPlayedAt")));
        const auto existing = local.constFind(episode);
        const QStringList sentKeys = keysOf(entry);
        const std::optional<EpisodeProgressKeys::Identity> identity = EpisodeProgressKeys::identityOf(session, episode);
        // Of this device's key, the one the row went by and those of the entries naming the episode, the
        // one that goes first is the episode's on every device; the account forgets the others.
        std::optional<QString> syncKey = existing != local.constEnd() ? existing->syncKey : std::nullopt;
        if (identity) {
            // The contest starts with the key the row goes by, or this device's own if it has
            // none. Say that is "xc:7:S1E2" and an entry uses "tmdb:50:S1E2": if goesBefore()
            // prefers the latter, it becomes `kept`. An entry key that loses is put on the retired
            // list.
            QString kept = syncKey.value_or(identity->key);
            const QStringList entryKeys = named.entryKeys.value(episode);
            for (const QString &key : entryKeys)
                if (EpisodeProgressKeys::goesBefore(key, kept))
                    kept = key;
            for (const QString &key : entryKeys)
                if (key != kept && !result.retired.contains(key))
                    result.retired.append(key);
            // An empty sync_key means that the episode goes by this device's own key. Just a
            // differing key is stored, and readers fall back on the identity when there is none.
            syncKey = kept == identity->key ? std::nullopt : std::optional<QString>(kept);
            const auto unsent = [&](const QString &form) { return !sentKeys.contains(form); };
            // Compares with the chosen entry. It has to go up again if its main key is not the
            // kept one, or if it lacks a form by which another device might find the episode.
            if (keyText(entry.value(QStringLiteral("episodeKey"))) != kept
                || std::any_of(identity->forms.begin(), identity->forms.end(), unsent))
                result.lackingAliases.append(QString::number(episode));
        }
        // An unreadable time never passes for a later play than one this device stored.
        if (existing != local.constEnd() && (!played || *played <= existing->lastPlayedAt)) {
            // The stored play stands, also when the times are equal, but the agreed key is still
            // saved, since sendOutbox() reads it from the row for the next push.
            if (syncKey != existing->syncKey)
                session.execute(QStringLiteral("UPDATE episode_watch_progress SET sync_key = ? WHERE id = ?"),
                                {syncKey, existing->id});
            continue;
        }
        EpisodeWatchProgressCompanion row =
            EpisodeWatchProgressCompanion::insert(input.profileId, episode, wholeNumber(entry.value(QStringLiteral("position"))).value_or(0));
        row.duration = wholeNumber(entry.value(QStringLiteral("duration")));
        row.isWatched = watched;
        // The present time is used just for an episode with no local row, because an unreadable
        // time was turned away above when one existed.
        row.lastPlayedAt = played.value_or(input.now);
        // An entry that is not watched gets no watched time, whatever it sent.
        row.watchedAt = watched ? timeOf(entry.value(QStringLiteral("watchedAt"))) : std::nullopt;
        row.syncKey = syncKey;
        // An older row for this episode may exist, so the insert is made with replace rather than
        // as a plain one.
        session.insert(row, OnConflict::replace);
        result.changed = true;
    }
    for (const EpisodeWatchProgressData &row : local) {
        // The list can lack these for a reason other than a removal elsewhere: their push has not
        // arrived, or they were written after the list was asked for.
        if (input.waitingPushes.contains(row.episodeId) || input.writtenSince.contains(row.episodeId))
            continue;
        const std::optional<EpisodeProgressKeys::Identity> identity = EpisodeProgressKeys::identityOf(session, row.episodeId);
        // Deleting needs proof of absence. A row whose episode can no longer be identified is
        // kept, and so is one of which the list holds the stored key or a single form.
        if (!identity || remoteKeys.contains(row.syncKey.value_or(identity->key))
            || std::any_of(identity->forms.begin(), identity->forms.end(), [&](const QString &form) { return remoteKeys.contains(form); }))
            continue;
        const qint64 removed = session.execute(QStringLiteral("DELETE FROM episode_watch_progress WHERE id = ?"), {row.id});
        result.removed += removed;
        // A delete that hit no row is not reported as a change.
        result.changed = result.changed || removed > 0;
    }
    return result;
}

} // namespace

EpisodeProgressSync::EpisodeProgressSync(Dependencies dependencies)
    : m_db(dependencies.db)
    , m_backend(dependencies.backend)
    , m_session(dependencies.session)
    , m_preferences(dependencies.preferences)
    , m_clock(dependencies.clock)
{
}

// An empty token counts as none, so no request goes out with it.
bool EpisodeProgressSync::hasAccessToken() const
{
    const std::optional<QString> token = m_session.accessToken();
    return token && !token->isEmpty();
}

// Records local writes in the ledger under the profile's local id. sync() watches the same id
// while it works, and so learns which episodes the fetched list may be too old for.
void EpisodeProgressSync::noteWrite(qint64 profileId, const QList<qint64> &episodeIds)
{
    QStringList keys;
    for (const qint64 episode : episodeIds)
        keys.append(QString::number(episode));
    m_writes.note(QString::number(profileId), keys);
}

// Episode ids as text, not keys: the row and its key are read when the push is sent, so the entry
// carries the state of that moment.
QStringList EpisodeProgressSync::pendingPushes(const QString &backendProfileId) const
{
    return m_preferences.getStringList(StorageKeys::episodeProgressPendingPushes(backendProfileId)).value_or(QStringList());
}

// Keys, not episode ids, because the local row may be gone by the time the removal is sent.
QStringList EpisodeProgressSync::pendingRemovals(const QString &backendProfileId) const
{
    return m_preferences.getStringList(StorageKeys::episodeProgressPendingRemovals(backendProfileId)).value_or(QStringList());
}

// Appends a value unless it is already waiting, in which case it keeps its place: adding "5" to
// "5, 9" leaves the list as it is.
void EpisodeProgressSync::queue(const QString &key, const QString &value)
{
    QStringList list = m_preferences.getStringList(key).value_or(QStringList());
    if (list.contains(value))
        return;
    list.append(value);
    m_preferences.setStringList(key, list);
}

// Takes the value out and drops the whole preference once nothing waits. A value that is not there
// causes no write.
void EpisodeProgressSync::dequeue(const QString &key, const QString &value)
{
    QStringList list = m_preferences.getStringList(key).value_or(QStringList());
    if (list.removeAll(value) == 0)
        return;
    if (list.isEmpty())
        m_preferences.remove(key);
    else
        m_preferences.setStringList(key, list);
}

// Queues an episode for sending and starts a flush without waiting for it. A profile without a
// backend id has nowhere to send to, so nothing is queued.
QCoro::Task<> EpisodeProgressSync::queuePush(qint64 profileId, qint64 episodeId)
{
    auto read = [profileId](DbSession &session) { return ProfileIdText::backendOf(session, QString::number(profileId), kLogName); };
    const std::optional<QString> backendId = co_await m_db.read(std::move(read));
    if (!backendId)
        co_return;
    queue(StorageKeys::episodeProgressPendingPushes(*backendId), QString::number(episodeId));
    startFlush(*backendId);
}

// Finds the backend profile and the keys under which the account may hold the episode. The stored
// sync_key can be found only while the progress row exists; after its deletion just the forms made
// from the episode remain.
QCoro::Task<std::pair<std::optional<QString>, QStringList>> EpisodeProgressSync::removalTargetOf(qint64 profileId, qint64 episodeId)
{
    auto read = [profileId, episodeId](DbSession &session) {
        QStringList keys;
        if (const auto identity = EpisodeProgressKeys::identityOf(session, episodeId))
            keys = identity->forms;
        const SqlValue held = session.scalar(QStringLiteral("SELECT sync_key FROM episode_watch_progress WHERE profile_id = ? AND episode_id = ?"),
                                             {profileId, episodeId});
        // A key adopted from another device is often not among the forms made here. It is put
        // first, so its removal is queued before those of the others.
        if (!held.isNull() && !held.toText().isEmpty() && !keys.contains(held.toText()))
            keys.prepend(held.toText());
        return std::pair{ProfileIdText::backendOf(session, QString::number(profileId), kLogName), keys};
    };
    co_return co_await m_db.read(std::move(read));
}

// Turns a local removal into waiting removals by key.
QCoro::Task<> EpisodeProgressSync::queueRemoval(qint64 profileId, qint64 episodeId)
{
    const auto [backendId, keys] = co_await removalTargetOf(profileId, episodeId);
    if (!backendId)
        co_return;
    // Comes before the check for keys, so a waiting push is cancelled even when the episode has no
    // key to remove.
    dequeue(StorageKeys::episodeProgressPendingPushes(*backendId), QString::number(episodeId));
    if (keys.isEmpty())
        co_return;
    // Every key the account may hold the episode under goes, so that no other device's entry brings it back.
    for (const QString &key : keys)
        queue(StorageKeys::episodeProgressPendingRemovals(*backendId), key);
    startFlush(*backendId);
}

// Undoes queueRemoval() for an episode that has progress again. The waiting removals must go, or
// entriesByEpisode() would keep skipping the account's entry for it; the row is then queued for
// sending.
QCoro::Task<> EpisodeProgressSync::withdrawRemoval(qint64 profileId, qint64 episodeId)
{
    const auto [backendId, keys] = co_await removalTargetOf(profileId, episodeId);
    if (!backendId)
        co_return;
    for (const QString &key : keys)
        dequeue(StorageKeys::episodeProgressPendingRemovals(*backendId), key);
    queue(StorageKeys::episodeProgressPendingPushes(*backendId), QString::number(episodeId));
    startFlush(*backendId);
}

// Runs the flush in the background, so callers do not wait for the network. An error is logged
// under the given text.
void EpisodeProgressSync::startFlush(const QString &backendProfileId)
{
    m_background.run(flush(backendProfileId), kLogName,
                     [](const QString &error) { return QStringLiteral("[EpisodeWatchRepo] Failed to sync progress: ") + error; });
}

// Hands the sending to a queue keyed by the backend profile. sync() and retireOnceKept() await it
// before they look at what is still waiting. The action keeps its own copy of the id.
QCoro::Task<> EpisodeProgressSync::flush(QString backendProfileId)
{
    std::function<QCoro::Task<>()> action = [this, backendProfileId]() { return sendOutbox(backendProfileId); };
    co_await m_flushes.enqueue<void>(backendProfileId, std::move(action));
}

// Removals first, then pushes, each in the order queued; the first that fails waits for the next flush.
QCoro::Task<> EpisodeProgressSync::sendOutbox(QString backendProfileId)
{
    // The loop walks a copy of the list, so dequeuing inside it is harmless, and a removal queued
    // meanwhile is left for the next flush.
    for (const QString &key : pendingRemovals(backendProfileId)) {
        // Asked again before each request, because the token can disappear while the previous one
        // is awaited.
        if (!hasAccessToken())
            co_return;
        HttpRequest request = HttpRequest::get(kPath + u'/' + segment(backendProfileId) + u'/' + segment(key));
        request.method = "DELETE";
        // A 404 means that the account does not hold the key, which is the result wanted. Treated
        // as a failure, it would stay at the head of the outbox and hold up everything behind it.
        request.acceptStatus = [](int status) { return (status >= 200 && status < 300) || status == 404; };
        try {
            co_await m_backend.send(VersionedSyncWire::withBearer(std::move(request), m_session.accessToken()));
        } catch (const std::exception &error) {
            developerLog(QStringLiteral("[EpisodeWatchRepo] Failed to sync progress removal: ") + QString::fromUtf8(error.what()));
            // Ends the whole flush, pushes included, so that these do not overtake a removal
            // queued before them.
            co_return;
        }
        // Dequeued after the answer, not before, so an interrupted removal is sent again.
        dequeue(StorageKeys::episodeProgressPendingRemovals(backendProfileId), key);
    }
    const QStringList pushes = pendingPushes(backendProfileId);
    if (pushes.isEmpty())
        co_return;
    // Builds the entries in one read job, each paired with the id it was queued under so that the
    // right push can be dequeued later.
    auto read = [backendProfileId, pushes](DbSession &session) {
        std::vector<std::pair<QString, std::optional<QJsonObject>>> entries;
        const std::optional<qint64> profile = localProfileOf(session, backendProfileId);
        for (const QString &episodeText : pushes) {
            std::optional<QJsonObject> entry;
            const std::optional<EpisodeWatchProgressData> row = profile ? session.selectOne<EpisodeWatchProgressTable>(
                QStringLiteral("WHERE profile_id = ? AND episode_id = ?"), {*profile, episodeText.toLongLong()}) : std::nullopt;
            const auto identity = row ? EpisodeProgressKeys::identityOf(session, row->episodeId) : std::nullopt;
            // The agreed key stored in the row goes before this device's own, or the push would
            // bring back an entry under a key already retired.
            const QString key = row && identity ? row->syncKey.value_or(identity->key) : QString();
            QStringList aliases = identity ? identity->forms : QStringList();
            // The key is not listed as its own alias. If it came from another device and is not
            // among the forms, all of them are sent as aliases.
            aliases.removeAll(key);
            // Without a row or an identity the entry stays empty: there is nothing to send, and
            // the push is merely dropped from the outbox.
            if (row && identity)
                entry = QJsonObject{{QStringLiteral("episodeKey"), key},
                                    {QStringLiteral("aliases"), QJsonArray::fromStringList(aliases)},
                                    {QStringLiteral("seriesName"), identity->seriesName},
                                    {QStringLiteral("seasonNumber"), identity->seasonNumber},
                                    {QStringLiteral("episodeNumber"), identity->episodeNumber},
                                    {QStringLiteral("position"), row->position},
                                    {QStringLiteral("duration"), orNull(row->duration)},
                                    {QStringLiteral("isWatched"), row->isWatched},
                                    {QStringLiteral("lastPlayedAt"), IsoTime::utcMillis(row->lastPlayedAt)},
                                    {QStringLiteral("watchedAt"), row->isWatched && row->watchedAt
                                                                      ? QJsonValue(IsoTime::utcMillis(*row->watchedAt))
                                                                      : QJsonValue(QJsonValue::Null)}};
            entries.emplace_back(episodeText, std::move(entry));
        }
        return entries;
    };
    for (auto &[episodeText, entry] : co_await m_db.read(std::move(read))) {
        if (!hasAccessToken())
            co_return;
        if (entry) {
            entry->insert(QStringLiteral("profileId"), backendProfileId);
            try {
                co_await m_backend.send(VersionedSyncWire::withBearer(HttpRequest::withJson("POST", kPath, QJsonDocument(*entry)), m_session.accessToken()));
            } catch (const std::exception &error) {
                developerLog(QStringLiteral("[EpisodeWatchRepo] Failed to sync progress: ") + QString::fromUtf8(error.what()));
                co_return;
            }
        }
        // Reached after a successful send or when there was no entry. A failed send has returned
        // already, so its id and those after it stay queued.
        dequeue(StorageKeys::episodeProgressPendingPushes(backendProfileId), episodeText);
    }
}

// Replaces old keys on the account in two steps: the episodes go up under their kept keys first,
// and then the retired ones are removed. The other way round, a failure in between could leave the
// account without the progress.
QCoro::Task<> EpisodeProgressSync::retireOnceKept(QString backendProfileId, QStringList retired, QStringList keptEpisodes)
{
    co_await flush(backendProfileId);
    const QStringList waiting = pendingPushes(backendProfileId);
    // A push that failed leaves the other keys in place: the next sync, which finds them still, retires them.
    if (std::any_of(keptEpisodes.begin(), keptEpisodes.end(), [&](const QString &episode) { return waiting.contains(episode); }))
        co_return;
    for (const QString &key : retired)
        queue(StorageKeys::episodeProgressPendingRemovals(backendProfileId), key);
    co_await flush(backendProfileId);
}

// Keys that an upgrade of this device changed: the backend forgets the old ones and gets the rows
// again under the new ones.
QCoro::Task<> EpisodeProgressSync::adoptRetiredKeys(qint64 localProfileId, QString backendProfileId)
{
    // Reads the retired keys with the episode each belonged to. Nothing is sent from here: sync()
    // flushes right after this call.
    auto read = [localProfileId](DbSession &session) {
        std::vector<std::pair<QString, qint64>> keys;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT item_id, episode_id FROM retired_sync_ids WHERE profile_id = ? "
                                                              "AND store = 'episode_progress' ORDER BY id"),
                                               {localProfileId}))
            keys.emplace_back(row.at(0).toText(), row.at(1).integer());
        return keys;
    };
    const std::vector<std::pair<QString, qint64>> keys = co_await m_db.read(std::move(read));
    if (keys.empty())
        co_return;
    for (const auto &[key, episode] : keys) {
        queue(StorageKeys::episodeProgressPendingRemovals(backendProfileId), key);
        queue(StorageKeys::episodeProgressPendingPushes(backendProfileId), QString::number(episode));
    }
    // The table is cleared after both outboxes hold its content. If the work stops before that,
    // the next sync queues the same values again, and queue() ignores those already waiting.
    auto forget = [localProfileId](DbSession &session) {
        session.execute(QStringLiteral("DELETE FROM retired_sync_ids WHERE profile_id = ? AND store = 'episode_progress'"), {localProfileId});
    };
    co_await m_db.write(std::move(forget));
}

// Exchanges progress in both directions for one profile. True means that the merge changed local
// rows; false stands for no change as well as for a missing token, a profile without a backend id
// or an error.
QCoro::Task<bool> EpisodeProgressSync::sync(QString profileId)
{
    if (!hasAccessToken())
        co_return false;
    try {
        // A local id goes to the backend as the profile's backend id, never as it stands.
        auto resolve = [profileId](DbSession &session) {
            const qint64 local = ProfileIdText::resolveLocal(session, profileId);
            return Resolved{local, ProfileIdText::backendOf(session, QString::number(local), kLogName).value_or(QString())};
        };
        const Resolved profile = co_await m_db.read(std::move(resolve));
        if (profile.backendId.isEmpty())
            co_return false;
        // The watch starts before the first request, so a write made during any later wait is seen
        // when the merge input is put together.
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(profile.localId));
        co_await adoptRetiredKeys(profile.localId, profile.backendId);
        const QString syncedKey = StorageKeys::episodeProgressSynced(profile.backendId);
        // Until a first sync has succeeded, the account may not know the rows already here, and
        // the merge would take them for removed elsewhere. All of them are therefore queued first.
        if (!m_preferences.getBool(syncedKey).value_or(false)) {
            auto rows = [local = profile.localId](DbSession &session) {
                QStringList episodes;
                for (const SqlRow &row : session.query(QStringLiteral("SELECT episode_id FROM episode_watch_progress WHERE profile_id = ?"), {local}))
                    episodes << row.at(0).toText();
                return episodes;
            };
            for (const QString &episode : co_await m_db.read(std::move(rows)))
                queue(StorageKeys::episodeProgressPendingPushes(profile.backendId), episode);
        }
        // Sent before the list is fetched, so that the list already reflects what was waiting
        // here.
        co_await flush(profile.backendId);
        // Read before the request and once more after it, since a background flush can empty the
        // outbox in between.
        const QStringList waitingBefore = pendingPushes(profile.backendId);
        const HttpResponse response = co_await m_backend.send(
            VersionedSyncWire::withBearer(HttpRequest::get(kPath + u'/' + segment(profile.backendId)), m_session.accessToken()));
        // The waiting removals and the time are taken after the answer arrived, so removals queued
        // during the request are respected.
        MergeInput input{.profileId = profile.localId, .entries = {}, .waitingRemovals = setOf(pendingRemovals(profile.backendId)),
                         .waitingPushes = {}, .writtenSince = {}, .now = m_clock.now()};
        for (const QJsonObject &entry : safeCastList(decodeJsonValue(response.body).value_or(QJsonValue()), QStringLiteral("EpisodeWatchRepository")))
            input.entries.push_back(entry);
        // A push that ended while the list was on its way is in neither the list nor the outbox now.
        for (const QString &episode : waitingBefore + pendingPushes(profile.backendId))
            input.waitingPushes.insert(episode.toLongLong());
        // A removal that went up while the list was on its way is in neither the outbox nor the list
        // the merge reads: the list still holds the episode.
        for (const QString &episode : written.written())
            input.writtenSince.insert(episode.toLongLong());
        // The job gets its own copy of the input, and the whole merge runs as a single write.
        auto job = [input](DbSession &session) { return merge(session, input); };
        const MergeResult result = co_await m_db.write(std::move(job));
        // Set after the merge went through. A failure before this point leaves the flag unset, and
        // the next sync queues the local rows again.
        m_preferences.setBool(syncedKey, true);
        // Queued before either branch below, because the first flush in retireOnceKept() has to
        // send exactly these episodes.
        for (const QString &episode : result.lackingAliases)
            queue(StorageKeys::episodeProgressPendingPushes(profile.backendId), episode);
        if (!result.retired.isEmpty())
            m_background.run(retireOnceKept(profile.backendId, result.retired, result.lackingAliases), kLogName,
                             [](const QString &error) { return QStringLiteral("[EpisodeWatchRepo] Failed to sync progress: ") + error; });
        else if (!result.lackingAliases.isEmpty())
            startFlush(profile.backendId);
        developerLog(QStringLiteral("[EpisodeWatchRepo] Episode watch sync completed (changes: %1, removed stale: %2)")
                         .arg(result.changed ? QStringLiteral("true") : QStringLiteral("false"))
                         .arg(result.removed));
        co_return result.changed;
    } catch (const std::exception &error) {
        // An error ends this sync but is not passed on. What was still waiting remains in the
        // preferences for the next one.
        developerLog(QStringLiteral("[EpisodeWatchRepo] Sync error: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}
