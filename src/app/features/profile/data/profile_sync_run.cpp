// One run of the profile sync: pending deletions first, then the backend's profiles merged into the
// account's rows by backend id or by name, the rows the backend no longer lists removed, the local-only
// rows pushed, and the cursor and linked count stored for the next run.
#include "features/profile/data/profile_backend_sync.h"

#include "core/concurrency/background_task.h"
#include "core/network/http_error.h"
#include "core/security/credential_key_renewal.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/storage/preferences_store.h"
#include "core/utils/text_spaces.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_remote_merge.h"
#include "features/profile/domain/profile_errors.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

const QString kSync = QStringLiteral("SYNC");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Absent, empty and only-spaces texts all count as blank.
bool isBlank(const std::optional<QString> &text)
{
    return !text || TextSpaces::trimmed(*text).isEmpty();
}

bool isLinked(const std::optional<QString> &backendId)
{
    return backendId && !backendId->isEmpty();
}

// The caller builds the text before this check, so with tracing off only the writing is skipped,
// not the formatting.
void perfLine(const QString &line)
{
    if (PerfTrace::enabled())
        diagnostics().debug(kSync, line);
}

// Rethrows the kept exception to learn its type. An HttpError gives two lines, its message and
// then the response body, or "null" when there was no response; any other exception gives one line
// of redacted text.
void logSyncFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &http) {
        diagnostics().error(kSync, QStringLiteral("Profile sync error: ") + http.message());
        diagnostics().error(kSync, QStringLiteral("Response data: ") +
                                       (http.response() ? QString::fromUtf8(http.response()->body) : QStringLiteral("null")));
    } catch (...) {
        diagnostics().error(kSync, QStringLiteral("Profile sync error: ") + redactedErrorText(error));
    }
}

} // namespace

// Tries three sources in order: the current user, the user restored from the backend when the
// session is authenticated but holds none, and last the caller's hint. None means the run has no
// account to work on, and performSync then ends with false.
QCoro::Task<std::optional<QString>> ProfileBackendSync::resolveSyncAccount(std::optional<QString> accountHint)
{
    std::optional<User> user = m_services.account.getCurrentUser();
    if (!user && m_services.account.isAuthenticated()) {
        diagnostics().info(kSync, QStringLiteral("[ProfileRepo] _performSync: getCurrentUser=null despite being authenticated - "
                                                 "restoring from backend"));
        user = co_await m_services.account.restoreCurrentUserFromBackend();
    }
    // The user's own id wins over the hint, which counts only when there is no user or the id is
    // blank. Both are trimmed: with no user, a hint of " 42 " gives "42".
    QString account = user ? TextSpaces::trimmed(user->id) : QString();
    if (account.isEmpty())
        account = TextSpaces::trimmed(accountHint.value_or(QString()));
    if (account.isEmpty()) {
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] _performSync: user unresolved (isAuth=%1, fallback=%2), aborting sync")
                                         .arg(m_services.account.isAuthenticated() ? QStringLiteral("true") : QStringLiteral("false"),
                                              accountHint.value_or(QStringLiteral("null"))));
        co_return std::nullopt;
    }
    co_return account;
}

// False stands for "nothing changed" as well as for an unresolved account or a failed run; the
// difference shows only in the log.
QCoro::Task<bool> ProfileBackendSync::performSync(std::optional<QString> accountHint)
{
    try {
        const std::optional<QString> account = co_await resolveSyncAccount(std::move(accountHint));
        if (!account)
            co_return false;
        // Awaited inside the try block, so that a failure in a step of runSync that does not
        // handle its own ends here as a log entry instead of reaching the caller.
        co_return co_await runSync(*account);
    } catch (...) {
        logSyncFailure(std::current_exception());
    }
    co_return false;
}

// Chooses between a delta and a full snapshot: none makes fetchRemoteProfileDelta ask for
// everything. Dropping a readable cursor here leaves the stored one in place, so a run that fails
// later changes nothing for the next one.
std::optional<QString> ProfileBackendSync::startCursor(const QString &account, const std::vector<Profile> &local)
{
    PreferencesStore &preferences = m_services.preferences;
    const QString stored = preferences.getString(cursorKey(account)).value_or(QString());
    std::optional<QString> cursor = ProfileWire::normalizeServerCursor(stored);
    // A stored text that cannot be read as an instant is removed, so the warning is not repeated
    // on each run. An absent or blank one is simply no cursor.
    if (!cursor && !TextSpaces::trimmed(stored).isEmpty()) {
        preferences.remove(cursorKey(account));
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Ignoring invalid profiles sync cursor for %1: %2").arg(account, quoted(stored)));
    }
    // A delta carries only what changed after the cursor. With no local rows, the profiles that
    // did not change would stay missing.
    if (cursor && local.empty()) {
        diagnostics().info(kSync, QStringLiteral("[ProfileRepo] Local cache empty for %1, forcing full profiles snapshot (ignoring cursor %2).")
                                      .arg(account, quoted(*cursor)));
        cursor.reset();
    }
    // The count stored by the last run shows whether linked rows have been lost since. With 3
    // stored and 2 linked rows left, 2 < 3 forces a full snapshot; with 4 linked rows the delta is
    // enough. Without a stored count the check is skipped.
    if (cursor) {
        if (const std::optional<qint64> storedCount = preferences.getInt(countKey(account))) {
            const auto linked = std::count_if(local.begin(), local.end(), [](const Profile &row) { return !isBlank(row.backendId); });
            if (linked < *storedCount) {
                diagnostics().info(kSync, QStringLiteral("[ProfileRepo] %1 of %2 synced profiles left for %3, forcing full profiles snapshot "
                                                         "(ignoring cursor %4).")
                                              .arg(linked)
                                              .arg(*storedCount)
                                              .arg(account, quoted(*cursor)));
                cursor.reset();
            }
        }
    }
    return cursor;
}

// The order matters: local deletions and edits go out first, then the backend's state is fetched
// and merged, then the rows still without a backend id are pushed. The cursor and the count are
// written last, so an exception in an earlier step leaves both as they were.
QCoro::Task<bool> ProfileBackendSync::runSync(QString account)
{
    // Opened before the first await, so that local writes made while the requests below are under
    // way are covered when mergeRemoteProfiles reads the watch.
    const LocalWriteLedger::Watch written = m_writes.watch(account);
    co_await sendPendingDeletes(account);
    co_await sendUnsentEdits(account);
    // Read after the attempt to send them, so the set holds the deletions still listed at that
    // point. The rows and their unsent edit fields are likewise read only after sending.
    const QStringList pendingList = m_pendingDeletes.list(account);
    const QSet<QString> pending(pendingList.begin(), pendingList.end());
    std::vector<Profile> local = co_await m_services.rows.ofAccount(account);
    // Rows whose edits are still unsent keep what they hold.
    QSet<qint64> unsent;
    for (const Profile &row : local) {
        if (!m_unsentEdits.fields(row.id).isEmpty())
            unsent.insert(row.id);
    }

    const std::optional<QString> cursor = startCursor(account, local);
    ProfileWire::RemoteProfilesSyncPayload payload = co_await fetchRemoteProfileDelta(cursor);
    diagnostics().info(kSync, QStringLiteral("[ProfileRepo] Sync payload for %1: full=%2 profiles=%3 deleted=%4 since=%5")
                                  .arg(account, payload.isFullSnapshot ? QStringLiteral("true") : QStringLiteral("false"))
                                  .arg(payload.profiles.size())
                                  .arg(payload.deleted.size())
                                  .arg(cursor.value_or(QStringLiteral("null"))));
    // Copied out here because the payload is moved into the merge on the next step.
    const std::optional<QString> serverCursor = payload.serverCursor;

    bool changed = co_await mergeRemoteProfiles(account, std::move(local), std::move(payload), pending, unsent, written);
    // The push stands to the left of `||` so that it runs in any case. With `changed` first, a
    // merge that changed something would short-circuit and the local-only rows would not be
    // pushed.
    changed = co_await pushUnlinkedRows(account) || changed;

    // Moves the cursor forward only after the merge has been written; had the merge thrown, the
    // next run would ask from the old cursor and receive the same changes again. An answer without
    // a readable cursor leaves the stored one untouched.
    if (serverCursor) {
        if (const std::optional<QString> normalized = ProfileWire::normalizeServerCursor(*serverCursor))
            m_services.preferences.setString(cursorKey(account), *normalized);
    }
    // Read again because the merge and the push may have added, removed or linked rows. The count
    // is what startCursor compares with next time: 2 linked rows plus 1 newly pushed stores 3.
    const std::vector<Profile> after = co_await m_services.rows.ofAccount(account);
    const auto linked = std::count_if(after.begin(), after.end(), [](const Profile &row) { return isLinked(row.backendId); });
    m_services.preferences.setInt(countKey(account), linked);
    co_await restoreProtections(account, after);
    co_return changed;
}

// Works on the rows as they stand after the push, so profiles linked in this run are included.
// Failures are logged and swallowed: by now the cursor and the count are stored, and the run's
// result should not depend on the locks.
QCoro::Task<> ProfileBackendSync::restoreProtections(QString account, std::vector<Profile> rows)
{
    if (!m_services.protections)
        co_return;
    QList<ParentalProtectionsKeeper::LinkedProfile> linked;
    for (const Profile &row : rows)
        if (isLinked(row.backendId))
            linked.append({row.id, *row.backendId});
    try {
        // `restore` stands first and so runs even when no callback is set; the callback is called
        // only when `restore` returns true.
        if (co_await m_services.protections->restore(account, std::move(linked)) && m_services.onProtectionsRestored)
            m_services.onProtectionsRestored();
    } catch (...) {
        diagnostics().error(kSync, QStringLiteral("[ProfileRepo] The locks kept for the account's profiles could not be restored: ") +
                                       redactedErrorText(std::current_exception()));
    }
}

QCoro::Task<bool> ProfileBackendSync::mergeRemoteProfiles(QString account, std::vector<Profile> local,
                                                          ProfileWire::RemoteProfilesSyncPayload payload, QSet<QString> pending,
                                                          QSet<qint64> unsent, LocalWriteLedger::Watch written)
{
    // A profile the backend already reports as deleted needs no deletion request any more.
    // textForm lets the id arrive as a number or a text: 42 and "42" both give "42". The `pending`
    // set is a copy taken earlier and keeps the id for this merge.
    for (const QJsonObject &entry : payload.deleted) {
        const QString backendId = ProfileWire::textForm(entry.value(QStringLiteral("profileId")));
        if (!backendId.isEmpty())
            m_pendingDeletes.forget(account, backendId);
    }
    // Only a non-empty text counts as a PIN, so null, a missing key or "" does not bring on the
    // key renewal.
    const bool carriesPin = std::any_of(payload.profiles.begin(), payload.profiles.end(), [](const QJsonObject &entry) {
        return !ProfileWire::optionalText(entry.value(QStringLiteral("pin"))).value_or(QString()).isEmpty();
    });
    // Awaited before the merge is queued, so it is finished when the write job starts.
    if (carriesPin)
        co_await CredentialKeyRenewal::beforeSecretWrite();
    // Read as the merge is queued: an edit or a deletion made while the list was on its way is noted
    // before its row changes.
    const ProfileRemoteMerge merge{account, std::move(local), std::move(payload), std::move(pending), std::move(unsent), written.written()};
    // The job holds its own copy of the merge with all its data, so it does not lean on this
    // coroutine's locals while the database runs it.
    auto job = [merge](DbSession &s) { return merge.apply(s); };
    ProfileRemoteMerge::Outcome outcome = co_await m_services.rows.database().write(std::move(job));
    // Runs only once the write has completed; if the write throws, the leftovers are not touched.
    co_await m_services.rows.removeLeftovers(std::move(outcome.leftovers));
    if (outcome.keptLinkedRows)
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Skipping destructive full-snapshot cleanup for %1: remote snapshot "
                                                    "is empty while local backend-linked profiles exist.")
                                         .arg(account));
    co_return outcome.changed;
}

// Called after the merge, so a row that the merge linked to a backend profile by name is skipped
// here instead of being created there a second time. Rows are pushed one after another.
QCoro::Task<bool> ProfileBackendSync::pushUnlinkedRows(QString account)
{
    bool changed = false;
    const std::vector<Profile> rows = co_await m_services.rows.ofAccount(account);
    for (const Profile &row : rows) {
        if (isLinked(row.backendId))
            continue;
        // A backend-id operation of the same profile is joined, so that one local profile never yields two
        // backend profiles.
        std::optional<SharedTask<std::optional<QString>>> operation = m_backendIdOperations.find(row.id);
        // The local row id is the key under which other callers find the operation. The row is
        // captured by copy because the operation may be shared and must not refer to this loop's
        // variable.
        if (!operation)
            operation = m_backendIdOperations.run(row.id, [this, row] { return pushUnlinkedRow(row); });
        const std::optional<QString> backendId = co_await *operation;
        // An id counts as a change also when it came from a joined operation or from a row that
        // was linked in the meantime.
        changed = changed || backendId.has_value();
    }
    co_return changed;
}

// Creates the backend profile for one local row and links the two. None means that no link came
// about; the exception is caught here so that one failing row does not stop the others.
QCoro::Task<std::optional<QString>> ProfileBackendSync::pushUnlinkedRow(Profile row)
{
    try {
        // The caller's list may be old by now, since earlier rows were awaited in between. A row
        // deleted since then must not be created on the backend, and one linked since then already
        // has its id.
        const std::optional<Profile> current = co_await m_services.rows.byId(row.id);
        if (!current)
            co_return std::nullopt;
        if (isLinked(current->backendId))
            co_return current->backendId;
        const QJsonObject body = ProfileWire::createBody(row.name, row.avatar, row.pin);
        const QJsonValue answer = co_await m_services.client.createProfile(body);
        const QJsonObject remote = answer.toObject();
        const QString backendId = ProfileWire::textForm(remote.value(QStringLiteral("id")));
        // Without an id there is nothing to link to, so the row stays unlinked and a later run
        // meets it again.
        if (backendId.isEmpty())
            co_return std::nullopt;
        ProfilesCompanion values;
        values.backendId = std::optional<QString>(backendId);
        // Only the name falls back to the local value; avatar and PIN are taken from the answer as
        // they are, and a missing version reads as 1.
        values.name = ProfileWire::optionalText(remote.value(QStringLiteral("name"))).value_or(row.name);
        values.avatar = ProfileWire::optionalText(remote.value(QStringLiteral("avatar")));
        values.pin = ProfileWire::optionalText(remote.value(QStringLiteral("pin")));
        values.syncVersion = ProfileWire::versionOf(answer);
        if (const auto updatedAt = ProfileWire::updatedAtOf(answer))
            values.updatedAt = updatedAt;
        if (!co_await link(row.id, values))
            co_return std::nullopt;
        co_return backendId;
    } catch (...) {
        diagnostics().warning(kSync, QStringLiteral("Failed to push local profile %1: %2").arg(row.name, redactedErrorText(std::current_exception())));
    }
    co_return std::nullopt;
}

// Asks "/profiles/sync" first, then makes at most one further request depending on the status: 400
// with a cursor repeats without it, 404 turns to the plain profile list. Exceptions of that second
// request go straight to the caller, as does a missing token.
QCoro::Task<ProfileWire::RemoteProfilesSyncPayload> ProfileBackendSync::fetchRemoteProfileDelta(std::optional<QString> cursor)
{
    const std::optional<QString> token = m_services.account.accessToken();
    if (!token || token->isEmpty())
        throw ProfileStateError(ProfileErrorTexts::kMissingSyncToken);
    QElapsedTimer total;
    // `total` runs across both requests while `http` is restarted for the second: a first try of
    // 200 ms and a retry of 300 ms log about http=300ms and total=500ms.
    total.start();
    QElapsedTimer http;
    http.start();
    std::exception_ptr failure;
    try {
        const QJsonValue answer = co_await m_services.client.fetchSync(cursor);
        perfLine(QStringLiteral("[PERF][BACKEND_PROFILE_AUTH] endpoint=/profiles/sync http=%1ms total=%2ms").arg(http.elapsed()).arg(total.elapsed()));
        QElapsedTimer parse;
        parse.start();
        ProfileWire::RemoteProfilesSyncPayload payload = ProfileWire::parseSyncResponse(answer, cursor);
        perfLine(QStringLiteral("[PERF][JSON_PARSE][profiles.sync] %1ms").arg(parse.elapsed()));
        co_return payload;
    } catch (...) {
        // Kept for later because a coroutine cannot co_await inside a catch handler, and both
        // fallbacks below need to.
        failure = std::current_exception();
    }
    const std::optional<int> status = ProfileWire::httpStatusOf(failure);
    // Without a cursor a 400 cannot be blamed on it, so that case falls through to the rethrow.
    if (status == 400 && cursor) {
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] /profiles/sync rejected cursor %1, retrying full snapshot.").arg(quoted(*cursor)));
        http.restart();
        const std::optional<QString> noCursor;
        const QJsonValue answer = co_await m_services.client.fetchSync(noCursor);
        perfLine(QStringLiteral("[PERF][BACKEND_PROFILE_AUTH] endpoint=/profiles/sync (retry-full) http=%1ms total=%2ms")
                     .arg(http.elapsed())
                     .arg(total.elapsed()));
        QElapsedTimer parse;
        parse.start();
        // Passing none instead of the rejected cursor makes the result a full snapshot and keeps
        // the rejected cursor out of the payload.
        ProfileWire::RemoteProfilesSyncPayload payload = ProfileWire::parseSyncResponse(answer, std::nullopt);
        perfLine(QStringLiteral("[PERF][JSON_PARSE][profiles.sync] %1ms").arg(parse.elapsed()));
        co_return payload;
    }
    if (status == 404) {
        http.restart();
        const QJsonValue answer = co_await m_services.client.listProfiles();
        perfLine(QStringLiteral("[PERF][BACKEND_PROFILE_AUTH] endpoint=/profiles (fallback) http=%1ms total=%2ms").arg(http.elapsed()).arg(total.elapsed()));
        QElapsedTimer parse;
        parse.start();
        ProfileWire::RemoteProfilesSyncPayload payload;
        // The list names all profiles but brings no cursor, so it is marked full and carries the
        // one that was sent; runSync then stores the same value again.
        payload.profiles = ProfileWire::objectsOf(answer);
        payload.serverCursor = cursor;
        payload.isFullSnapshot = true;
        perfLine(QStringLiteral("[PERF][JSON_PARSE][profiles.legacy] %1ms").arg(parse.elapsed()));
        co_return payload;
    }
    perfLine(QStringLiteral("[PERF][BACKEND_PROFILE_AUTH] /profiles/sync failed after %1ms (status=%2)")
                 .arg(total.elapsed())
                 .arg(status ? QString::number(*status) : QStringLiteral("null")));
    std::rethrow_exception(failure);
}
