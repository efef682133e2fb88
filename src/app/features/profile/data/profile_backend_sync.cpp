/*
 * Carries local profile changes to the backend and links local rows to backend profiles. Single
 * edits and settings first go through ensureBackendId, which takes the id from the row, else from
 * a backend profile of the same name, else from a newly created one. Fields and deletions still to
 * be sent are kept in m_unsentEdits and m_pendingDeletes, both over the same preferences store,
 * for a later attempt. syncProfiles shares one run among its callers. Every client request is made
 * inside a try block, and remoteCreate is the one method that may rethrow what it catches.
 */
#include "features/profile/data/profile_backend_sync.h"

#include "core/concurrency/background_task.h"
#include "core/config/storage_keys.h"
#include "core/errors/app_exception.h"
#include "core/network/backend_field_refusal.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"
#include "features/profile/data/profile_account.h"

namespace {

const QString kSync = QStringLiteral("SYNC");

// Gives syncProfiles a coroutine to start when there is nothing to do, so that its callers receive
// a SharedTask in every case.
QCoro::Task<bool> finished(bool value)
{
    co_return value;
}

QString errorText(const std::exception_ptr &error)
{
    return redactedErrorText(error);
}

// The type behind an exception_ptr can only be tested by throwing it again, hence the try block.
bool isHttpError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &) {
        return true;
    } catch (...) {
        return false;
    }
}

// A backend id that `ensureBackendId` accepts: a text, not a number or anything else.
std::optional<QString> requiredTextId(const QJsonObject &object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    // A missing or null id is an ordinary "none", whereas an id of another type is an error: "42"
    // is accepted, the number 42 throws. ensureBackendIdLocked catches that exception and answers
    // none.
    if (id.isUndefined() || id.isNull())
        return std::nullopt;
    if (!id.isString())
        throw ParseException(QStringLiteral("The backend profile id is not a text"));
    return id.toString();
}

} // namespace

ProfileBackendSync::ProfileBackendSync(Services services)
    : m_services(std::move(services))
    , m_pendingDeletes(m_services.preferences)
    , m_unsentEdits(m_services.preferences)
{
}

QString ProfileBackendSync::cursorKey(const QString &account)
{
    return StorageKeys::profilesSyncCursor(account);
}

QString ProfileBackendSync::countKey(const QString &account)
{
    return StorageKeys::profilesSyncCount(account);
}

// Callers asking for the same profile at once share one operation. Without this, two calls for an
// unlinked profile 7 could both find no match in the list and each create a backend profile.
QCoro::Task<std::optional<QString>> ProfileBackendSync::ensureBackendId(qint64 id)
{
    if (const auto running = m_backendIdOperations.find(id)) {
        diagnostics().info(kSync, QStringLiteral("[WAIT] [ProfileRepo] Waiting for existing ensureBackendId operation for profile %1").arg(id));
        co_return co_await *running;
    }
    const SharedTask<std::optional<QString>> operation =
        m_backendIdOperations.run(id, [this, id] { return ensureBackendIdLocked(id); });
    co_return co_await operation;
}

QCoro::Task<bool> ProfileBackendSync::link(qint64 id, QString backendId, QJsonValue answer)
{
    ProfilesCompanion values;
    values.backendId = std::optional<QString>(backendId);
    // Version and time come from the same answer as the id, so the row describes one state of the
    // backend. The time is set only when the answer carries one.
    values.syncVersion = ProfileWire::versionOf(answer);
    if (const auto updatedAt = ProfileWire::updatedAtOf(answer))
        values.updatedAt = updatedAt;
    co_return co_await link(id, values);
}

// Every link made here passes through this overload, so protections kept for the profile are given
// back whether it was found by name or created. They are restored only after the row was linked
// and while a user is stored, because they are kept by account.
QCoro::Task<bool> ProfileBackendSync::link(qint64 id, ProfilesCompanion values)
{
    const bool linked = co_await m_services.rows.link(id, values);
    if (!linked)
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Backend profile %1 already belongs to another local profile; "
                                                    "profile %2 stays unlinked")
                                         .arg(values.backendId.get().value_or(QString()))
                                         .arg(id));
    const std::optional<User> user = m_services.account.getCurrentUser();
    if (!linked || !user)
        co_return linked;
    // Read again after the write, so that restoreProtections receives the row with its new backend
    // id.
    if (std::optional<Profile> row = co_await m_services.rows.byId(id)) {
        std::vector<Profile> rows{std::move(*row)};
        co_await restoreProtections(user->id, std::move(rows));
    }
    co_return linked;
}

// Runs inside the single flight of ensureBackendId and should not be called around it. Any
// exception from the requests, the id check or the linking is logged and ends as none.
QCoro::Task<std::optional<QString>> ProfileBackendSync::ensureBackendIdLocked(qint64 id)
{
    const std::optional<Profile> row = co_await m_services.rows.byId(id);
    if (!row)
        co_return std::nullopt;
    // A linked row is answered before the sign-in check, so its id is available while signed out
    // and costs no request.
    if (row->backendId && !row->backendId->isEmpty())
        co_return row->backendId;
    try {
        if (!m_services.account.isAuthenticated() || !m_services.account.getCurrentUser())
            co_return std::nullopt;
        const QJsonValue listed = co_await m_services.client.listProfiles();
        // Names are compared in folded form on both sides, and the first listed profile that
        // matches is taken.
        const QString wanted = ProfileWire::foldedName(row->name);
        for (const QJsonValue &entry : listed.toArray()) {
            const QJsonObject remote = entry.toObject();
            const QJsonValue name = remote.value(QStringLiteral("name"));
            if (!name.isString() || ProfileWire::foldedName(name.toString()) != wanted)
                continue;
            if (const std::optional<QString> backendId = requiredTextId(remote)) {
                // The backend profile may already belong to another local row. The answer is then
                // none, and no second profile of that name is created.
                if (!co_await link(id, *backendId, remote))
                    co_return std::nullopt;
                diagnostics().info(kSync, QStringLiteral("[OK] [ProfileRepo] Found existing backend profile: ") + *backendId);
                co_return backendId;
            }
            // Only the first profile of that name is considered; if it has no id, the search stops
            // and creation follows.
            break;
        }
        const QJsonObject body = ProfileWire::createBody(row->name, row->avatar, row->pin);
        const QJsonValue created = co_await m_services.client.createProfile(body);
        const std::optional<QString> backendId = requiredTextId(created.toObject());
        if (!backendId)
            co_return std::nullopt;
        // The row may have been linked while the requests were awaited, so it is read once more
        // before writing. If it now holds "a1" and the creation returned "b2", "a1" is returned
        // and the row is not touched.
        const std::optional<Profile> again = co_await m_services.rows.byId(id);
        if (again && again->backendId && !again->backendId->isEmpty()) {
            diagnostics().warning(kSync, QStringLiteral("[WARN] [ProfileRepo] Another thread already set backendId, using existing: ") +
                                             *again->backendId);
            co_return again->backendId;
        }
        if (!co_await link(id, *backendId, created))
            co_return std::nullopt;
        diagnostics().info(kSync, QStringLiteral("[OK] [ProfileRepo] Created backend profile: ") + *backendId);
        co_return backendId;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        diagnostics().error(kSync, QStringLiteral("[ERROR] [ProfileRepo] Failed to ensure backendId: ") + errorText(error), std::nullopt, error);
    }
    co_return std::nullopt;
}

SharedTask<bool> ProfileBackendSync::syncProfiles(std::optional<QString> accountHint)
{
    if (!m_services.account.isAuthenticated())
        return SharedTask<bool>::start(finished(false));
    // A caller that arrives during a run joins it, and its own account hint is not used.
    if (m_runningSync)
        return *m_runningSync;
    const SharedTask<bool> run = SharedTask<bool>::start(performSync(std::move(accountHint)));
    // A run can finish before start returns. It is then neither stored nor announced, so observers
    // do not see a start without work in progress.
    if (run.isDone())
        return run;
    // The run is stored before observers are told, so a callback that asks syncInProgress()
    // already gets true; the end is handled the same way, with the reset first. The completion
    // callback uses this object, which must therefore outlive the run.
    m_runningSync = run;
    if (m_services.onSyncInProgress)
        m_services.onSyncInProgress(true);
    run.whenDone([this] {
        m_runningSync.reset();
        if (m_services.onSyncInProgress)
            m_services.onSyncInProgress(false);
    });
    return run;
}

QCoro::Task<ProfileBackendSync::RemoteCreation> ProfileBackendSync::remoteCreate(QString name, std::optional<QString> avatar,
                                                                                std::optional<QString> pin, bool accountHadProfile)
{
    const QJsonObject body = ProfileWire::createBody(name, avatar, pin);
    QJsonValue answer;
    try {
        answer = co_await m_services.client.createProfile(body);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // A refused field would be refused again at every later sync: the form says it instead.
        if ((!isHttpError(error) && accountHadProfile) || !BackendFieldRefusal::fieldsOf(error).isEmpty())
            throw;
        if (isHttpError(error) && accountHadProfile)
            diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Additional profile will be created locally and synced later: ") +
                                             errorText(error));
        else
            diagnostics().warning(kSync, QStringLiteral("Failed to sync create profile: ") + errorText(error));
        co_return RemoteCreation{};
    }
    // An answer without an id also counts as unlinked, and the result keeps the defaults of
    // RemoteCreation: no id, version 1, no time.
    const QString backendId = ProfileWire::textForm(answer.toObject().value(QStringLiteral("id")));
    if (backendId.isEmpty())
        co_return RemoteCreation{};
    diagnostics().info(kSync, QStringLiteral("? Profile created remotely with backendId: ") + backendId);
    co_return RemoteCreation{backendId, ProfileWire::versionOf(answer), ProfileWire::updatedAtOf(answer)};
}

// The edit must already be written to the row, because the request body takes its values from
// there and `edit` only tells which fields changed.
QCoro::Task<bool> ProfileBackendSync::remoteUpdate(qint64 id, ProfileEdit edit, qint64 expectedVersion, QString nameBefore)
{
    const std::optional<QString> backendId = co_await ensureBackendId(id);
    if (!backendId || backendId->isEmpty()) {
        // Without a backend id there is nothing to PUT to. A sync is started for the row's account
        // but not awaited, and the edit counts as accepted.
        if (const std::optional<Profile> row = co_await m_services.rows.byId(id))
            syncProfiles(row->userId);
        co_return true;
    }
    const std::optional<Profile> row = co_await m_services.rows.byId(id);
    if (!row)
        co_return true;
    // Adds the fields of this edit to those still unsent, each once. If the name is waiting and
    // the edit changes the PIN, one request carries both, with the row's current values.
    QStringList fields = m_unsentEdits.fields(id);
    for (const QString &field : ProfileUnsentEdits::fieldsOf(edit)) {
        if (!fields.contains(field))
            fields << field;
    }
    QJsonObject body = ProfileUnsentEdits::bodyOf(*row, fields);
    body.insert(QStringLiteral("expectedVersion"), expectedVersion);

    // A catch block cannot contain co_await, so the conflict is noted here and the sync it calls
    // for is awaited after the handler.
    bool conflict = false;
    try {
        const QJsonValue answer = co_await m_services.client.updateProfile(*backendId, body);
        m_unsentEdits.forget(id);
        co_await adoptUpdateAnswer(id, answer, nameBefore);
        co_return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        conflict = ProfileWire::httpStatusOf(error) == 409;
        if (!conflict) {
            // Stores the merged list, not just this edit's fields, so that earlier unsent ones
            // stay in it. A failure while adopting the answer also ends here and puts the fields
            // back.
            m_unsentEdits.remember(id, fields);
            diagnostics().warning(kSync, QStringLiteral("Failed to sync update profile: ") + errorText(error));
        }
    }
    if (!conflict)
        co_return true;
    // The merge passes over rows with unsent fields, so these must be forgotten first; otherwise
    // the backend's state could not replace the refused edit.
    m_unsentEdits.forget(id);
    const SharedTask<bool> sync = syncProfiles(std::optional<QString>(row->userId));
    co_await sync;
    co_return false;
}

QCoro::Task<> ProfileBackendSync::adoptUpdateAnswer(qint64 id, QJsonValue answer, QString nameBefore)
{
    const QJsonObject remote = answer.toObject();
    ProfilesCompanion values;
    // An answer without a name falls back to the name the caller passed, so the row does not end
    // up nameless. Avatar and PIN are assigned even when the answer has none, while the time is
    // left out if absent.
    values.name = ProfileWire::optionalText(remote.value(QStringLiteral("name"))).value_or(nameBefore);
    values.avatar = ProfileWire::optionalText(remote.value(QStringLiteral("avatar")));
    values.pin = ProfileWire::optionalText(remote.value(QStringLiteral("pin")));
    values.syncVersion = ProfileWire::versionOf(answer);
    if (const auto updatedAt = ProfileWire::updatedAtOf(answer))
        values.updatedAt = updatedAt;
    co_await m_services.rows.update(id, values);
}

QCoro::Task<> ProfileBackendSync::sendUnsentEdits(QString account)
{
    for (const Profile &row : co_await m_services.rows.ofAccount(account)) {
        const QStringList fields = m_unsentEdits.fields(row.id);
        // Rows without a backend id are passed over with their fields still noted, since there is
        // no profile to address yet.
        if (fields.isEmpty() || !row.backendId || TextSpaces::trimmed(*row.backendId).isEmpty())
            continue;
        QJsonObject body = ProfileUnsentEdits::bodyOf(row, fields);
        // The version last stored in the row lets the backend detect a change made elsewhere in
        // the meantime.
        body.insert(QStringLiteral("expectedVersion"), row.syncVersion);
        // The try block sits inside the loop, so a failure for one row does not keep the next rows
        // from being sent.
        try {
            const QJsonValue answer = co_await m_services.client.updateProfile(*row.backendId, body);
            m_unsentEdits.forget(row.id);
            co_await adoptUpdateAnswer(row.id, answer, row.name);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (ProfileWire::httpStatusOf(error) == 409)
                m_unsentEdits.forget(row.id);
            diagnostics().warning(kSync, QStringLiteral("Failed to send an unsent profile edit: ") + errorText(error));
        }
    }
}

QCoro::Task<> ProfileBackendSync::sendPendingDeletes(QString account)
{
    const std::optional<QString> token = m_services.account.accessToken();
    if (!m_services.account.isAuthenticated() || !token || token->isEmpty())
        co_return;
    // The list is a copy, so forgetting an id inside the loop does not disturb the iteration.
    for (const QString &backendId : m_pendingDeletes.list(account)) {
        try {
            co_await m_services.client.deleteProfile(backendId);
            m_pendingDeletes.forget(account, backendId);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // A 404 means the profile is already gone, which is what the deletion wanted.
            if (ProfileWire::httpStatusOf(error) == 404)
                m_pendingDeletes.forget(account, backendId);
            else
                diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Failed to sync profile delete for %1: %2")
                                                 .arg(backendId, errorText(error)));
        }
    }
}

// Signed out, no backend id and a failed request all give an empty object, as does an answer that
// is not a JSON object. Callers cannot tell these from settings that are really empty.
QCoro::Task<QJsonObject> ProfileBackendSync::fetchSettings(qint64 id)
{
    if (!m_services.account.isAuthenticated())
        co_return QJsonObject();
    const std::optional<QString> backendId = co_await ensureBackendId(id);
    if (!backendId || backendId->isEmpty())
        co_return QJsonObject();
    try {
        const QJsonValue answer = co_await m_services.client.fetchSettings(*backendId);
        co_return answer.toObject();
    } catch (...) {
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Failed to fetch backend profile settings: ") +
                                         errorText(std::current_exception()));
    }
    co_return QJsonObject();
}

// False means the settings were not confirmed by the backend. They are not queued here, so a retry
// is up to the caller.
QCoro::Task<bool> ProfileBackendSync::saveSettings(qint64 id, QJsonObject settings)
{
    if (!m_services.account.isAuthenticated())
        co_return false;
    const std::optional<QString> backendId = co_await ensureBackendId(id);
    if (!backendId || backendId->isEmpty())
        co_return false;
    try {
        co_await m_services.client.saveSettings(*backendId, settings);
        co_return true;
    } catch (...) {
        diagnostics().warning(kSync, QStringLiteral("[ProfileRepo] Failed to save backend profile settings: ") +
                                         errorText(std::current_exception()));
    }
    co_return false;
}
