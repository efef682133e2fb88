// The history's pushes to the backend and the passes that send its queued removals.
#include "features/history/data/history_repository.h"

#include "core/config/storage_keys.h"
#include "core/database/app_database.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/credential_free_address.h"
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/history_item_aliases.h"
#include "features/history/data/sync/history_sync_merge.h"
#include "features/history/domain/history_item_ids.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Sends history rows and queued removal keys to the backend through one serial queue per backend
// profile, so that the two never overlap. The start functions only hand work to the background
// runner, while sendPendingRemovals can be awaited, as the sync does before it pulls. A push
// carries the row's key, not its content: the row is read when its turn comes, and the version
// that the backend answers is stored back on it. An HTTP error drops the sync cursor, and a
// version conflict also starts a sync.
void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HistoryRepo"), message);
}

// An absent value goes out as an explicit JSON null, so the key is present in every entry.
QJsonValue orNull(const std::optional<qint64> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QCoro::Task<> fullSync(HistoryRepository &history, QString profileId)
{
    co_await history.syncHistory(std::move(profileId));
}

// An error that carries no response, hence no status, is no conflict, so pushRow rethrows it.
bool isConflict(const HttpError &error)
{
    return error.response() && error.response()->status == 409;
}

// Drops the bool, which the background runner has no use for; an exception from the push still
// passes through to the runner's error message.
QCoro::Task<> settled(QCoro::Task<bool> push)
{
    co_await std::move(push);
}

const QString kPushFailed = QStringLiteral("?? [HistoryRepo] Failed to sync progress to backend: ");

} // namespace

// Shared by single pushes and the sync's batch. The type goes in as stored; pushRow then replaces
// it with the normalized one and adds the profile id and the aliases.
QJsonObject HistoryRepository::entryOf(const PlaybackProgressData &row)
{
    return {
        {QStringLiteral("itemType"), row.itemType},
        {QStringLiteral("itemId"), CredentialFreeAddress::ofItemId(HistorySyncMerge::accountIdOf(row))},
        {QStringLiteral("itemName"), row.itemName},
        {QStringLiteral("position"), row.position},
        {QStringLiteral("duration"), orNull(row.duration)},
        {QStringLiteral("imageUrl"), orNull(row.imageUrl)},
        {QStringLiteral("playlistId"), orNull(row.playlistId)},
        {QStringLiteral("isWatched"), row.isWatched},
    };
}

void HistoryRepository::startPush(Push push)
{
    if (!m_backend)
        return;
    const QString backendProfileId = push.backendProfileId;
    // The push is copied into the closure and again into pushRow's by-value parameter, so the
    // coroutine refers to nothing of this call once it has returned.
    std::function<QCoro::Task<bool>()> action = [this, push]() { return pushRow(push); };
    m_background.run(settled(m_backendWork.enqueue<bool>(backendProfileId, std::move(action)).task()), QStringLiteral("HistoryRepo"),
                     [](const QString &error) { return kPushFailed + error; });
}

void HistoryRepository::startKeptPushes(const QString &backendProfileId, std::vector<Push> pushes, QStringList retired)
{
    if (!m_backend || (pushes.empty() && retired.isEmpty()))
        return;
    std::function<QCoro::Task<>()> action = [this, backendProfileId, pushes = std::move(pushes), retired = std::move(retired)]() {
        return pushKeptThenRetire(backendProfileId, pushes, retired);
    };
    m_background.run(m_backendWork.enqueue<void>(backendProfileId, std::move(action)).task(), QStringLiteral("HistoryRepo"),
                     [](const QString &error) { return kPushFailed + error; });
}

// Each failure is caught on its own, so one bad row does not hold back the others. Of three pushes
// where the second throws, the third is still sent, but allKept is false and no old form is
// retired.
QCoro::Task<> HistoryRepository::pushKeptThenRetire(QString backendProfileId, std::vector<Push> pushes, QStringList retired)
{
    bool allKept = true;
    for (const Push &push : pushes) {
        try {
            if (!co_await pushRow(push))
                allKept = false;
        } catch (const std::exception &error) {
            allKept = false;
            developerLog(kPushFailed + QString::fromUtf8(error.what()));
        }
    }
    // A push that failed cleared the cursor: the next sync pulls in full and folds the old forms again.
    if (!allKept || retired.isEmpty())
        co_return;
    // The keys are queued before the pass because the pass reads them from there; those it cannot
    // send yet stay queued for a later one.
    updatePendingRemovals(backendProfileId, retired, {});
    // Called directly, not through sendPendingRemovals: this coroutine already occupies the
    // profile's chain, and waiting for a task queued behind it would never end.
    co_await removalPass(backendProfileId);
}

// The callers have checked that there is a backend. False means only that no access token was
// there; failures other than a conflict are thrown.
QCoro::Task<bool> HistoryRepository::pushRow(Push push)
{
    if (!m_backend->hasAccessToken())
        co_return false;
    struct Pushed {
        std::optional<PlaybackProgressData> row;
        QStringList aliases;
    };
    auto read = [push](DbSession &session) {
        Pushed pushed;
        pushed.row = session.selectOne<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                                                             {push.profileId, push.itemType, push.itemId});
        if (pushed.row)
            pushed.aliases = HistoryItemIds::aliasesOf(
                QStringList{pushed.row->itemId} + HistoryCatalog(session, push.profileId).candidateItemIds(pushed.row->itemId, push.itemType),
                HistorySyncMerge::accountIdOf(*pushed.row));
        return pushed;
    };
    const Pushed pushed = co_await m_db.read(std::move(read));
    const std::optional<PlaybackProgressData> &row = pushed.row;
    // The row was deleted while the push waited. Nothing is left to send, and true keeps this from
    // blocking the retirement of old forms.
    if (!row)
        co_return true;
    QJsonObject entry = entryOf(*row);
    entry.insert(QStringLiteral("profileId"), push.backendProfileId);
    entry.insert(QStringLiteral("itemType"), HistoryItemIds::normalizeItemType(row->itemType));
    // The forms another device may know the item by, so that it finds the entry whichever it holds.
    entry.insert(QStringLiteral("aliases"), QJsonArray::fromStringList(pushed.aliases));
    HistoryBackendClient::PushAnswer answer;
    try {
        answer = co_await m_backend->push(entry, push.expectedVersion, push.onConflict);
    } catch (const HttpError &error) {
        // The row waits for the next sync, which pulls in full so that the rows that the backend lacks
        // go up with it.
        m_preferences.remove(StorageKeys::historySyncCursor(push.backendProfileId));
        if (!isConflict(error))
            throw;
        developerLog(QStringLiteral("?? [HistoryRepo] Failed to sync progress to backend: ") + QString::fromUtf8(error.what()));
        // The backend holds a newer state of the item: the full sync brings it here. It runs after this
        // push has left the profile's chain, so it does not wait for itself.
        const QString profile = push.profileIdText;
        // Started in the background, not awaited: syncHistory awaits sendPendingRemovals, which
        // queues on the chain that this push still holds.
        m_background.run(fullSync(*this, profile), QStringLiteral("HistoryRepo"),
                         [](const QString &message) { return QStringLiteral("[HistoryRepo] Error syncing history: ") + message; });
        co_return true;
    }
    // Only these columns are written, so a position saved while the request was on its way
    // survives. The id is bound last to match the placeholders: name, version, the optional time,
    // then id. If the row is gone by now, the update touches nothing.
    auto store = [id = row->id, name = answer.itemName.value_or(row->itemName), answer](DbSession &session) {
        SqlParams params{name, answer.version};
        QString set = QStringLiteral("item_name = ?, sync_version = ?");
        if (answer.updatedAt) {
            set += QStringLiteral(", updated_at = ?");
            params.emplace_back(*answer.updatedAt);
        }
        params.emplace_back(id);
        session.execute(QStringLiteral("UPDATE playback_progress SET ") + set + QStringLiteral(" WHERE id = ?"), params);
    };
    co_await m_db.write(std::move(store));
    co_return true;
}

void HistoryRepository::startRemovalPass(const QString &backendProfileId)
{
    if (!m_backend)
        return;
    m_background.run(sendPendingRemovals(backendProfileId), QStringLiteral("HistoryRepo"),
                     [](const QString &error) { return QStringLiteral("?? [HistoryRepo] Failed to sync progress removal: ") + error; });
}

QCoro::Task<> HistoryRepository::sendPendingRemovals(QString backendProfileId)
{
    if (!m_backend)
        co_return;
    std::function<QCoro::Task<>()> action = [this, backendProfileId]() { return removalPass(backendProfileId); };
    co_await m_backendWork.enqueue<void>(backendProfileId, std::move(action));
}

QCoro::Task<> HistoryRepository::removalPass(QString backendProfileId)
{
    using Outcome = HistoryBackendClient::RemovalOutcome;
    // The loop walks a copy of the queue, so dropping keys inside it is harmless; keys queued
    // during the pass wait for the next one.
    for (const QString &key : pendingRemovals(backendProfileId)) {
        if (!m_backend->hasAccessToken())
            co_return;
        // A save or a restore since the pass began withdrew it.
        if (!pendingRemovals(backendProfileId).contains(key))
            continue;
        // Splits at the first separator, so an id may contain one itself: "MOVIE::a::b" gives type
        // MOVIE and id "a::b". A key without a type or an id is never sent, only dropped below.
        const qsizetype separator = key.indexOf(QStringLiteral("::"));
        const QString type = separator > 0 ? key.left(separator).trimmed().toUpper() : QString();
        const QString itemId = separator > 0 ? key.mid(separator + 2) : QString();
        if (!type.isEmpty() && !itemId.trimmed().isEmpty()) {
            const Outcome outcome = co_await m_backend->remove(backendProfileId, type, itemId);
            // Ends the whole pass, leaving this key and those after it queued in their order.
            if (outcome == Outcome::retryLater)
                co_return;
            // Keeps this key queued for a later pass but goes on with the next.
            if (outcome == Outcome::conflict)
                continue;
            if (outcome == Outcome::malformed)
                diagnostics().warning(QStringLiteral("History"),
                                      QStringLiteral("[History] a removal the backend refuses as malformed is dropped: sent again, "
                                                     "it would be refused again"),
                                      QStringLiteral("type=%1").arg(type));
        }
        // Dropped only after the backend has answered, so a pass that is cut short or throws sends
        // the key again next time.
        updatePendingRemovals(backendProfileId, {}, {key});
    }
}
