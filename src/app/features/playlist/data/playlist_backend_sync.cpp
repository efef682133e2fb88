/*
 * Posts local playlist rows to one backend path and stores the answered id in the row, where a
 * blank id marks a row without a server copy. Plain pushes run through preparePush, pushBody and
 * sendPush, but a playlist with recorded replacements is handed to a replacement pass instead.
 * recordReplacementIfNeeded notes the old server id in the preferences before the caller clears
 * it. A pass then pushes the edited row, re-anchors its guide sources and deletes the retired
 * copies, in that order. Passes are chained through m_replacementPassTail, so they run one after
 * another. Guide URLs are marked as agreed after a push has gone through, not before.
 */
#include "features/playlist/data/playlist_backend_sync.h"

#include "core/concurrency/background_task.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/iso_time.h"
#include "core/utils/source_login_address.h"
#include "domain/catalog/catalog_keys.h"
#include "features/playlist/data/xtream/xtream_guide_address.h"

#include <QJsonDocument>

namespace {

const QString kCategory = QStringLiteral("PlaylistRepo");
const QString kPlaylistsPath = QStringLiteral("/playlists");

// A stored address as the account keeps it: with its source's password.
QJsonValue withLogin(const QJsonValue &address)
{
    // A null entry passes through unchanged, so a body can still carry an explicit null guide URL.
    return address.isString() ? QJsonValue(SourceLoginAddress::withLogins(address.toString())) : address;
}

// Decides whether a failed replacement step is kept for a later pass. No status at all counts as
// temporary: none, 401 or 503 give true, while 404 or 422 are final and give false.
bool isRetryableStatus(std::optional<int> status)
{
    return !status || *status == 401 || *status == 408 || *status == 429 || *status >= 500;
}

std::optional<QString> answerId(const HttpResponse &response)
{
    // A body that is not valid JSON, or whose top level is an array, is no object and ends as "no
    // id" rather than as an error.
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue id = document.object().value(QStringLiteral("id"));
    QString text;
    // The id may arrive as text or as a number: 42 becomes "42". Any other kind, or a missing key,
    // leaves the text empty and so gives none.
    if (id.isString())
        text = id.toString();
    else if (id.isDouble())
        text = QString::number(qint64(id.toDouble()));
    return CatalogKeys::trimmedOrNull(text);
}

QString statusText(const std::optional<int> &status)
{
    return status ? QString::number(*status) : QStringLiteral("none");
}

} // namespace

PlaylistBackendSync::PlaylistBackendSync(Services services)
    : m_services(services)
{
}

bool PlaylistBackendSync::isSignedIn() const
{
    // The session pointer may be null, which counts as signed out.
    return m_services.session && m_services.session->accessToken().has_value();
}

std::optional<QString> PlaylistBackendSync::currentUserId() const
{
    const auto id = m_services.preferences.getString(QStringLiteral("user_id"));
    const auto email = m_services.preferences.getString(QStringLiteral("user_email"));
    if (!id || id->isEmpty() || !email || email->isEmpty())
        return std::nullopt;
    return id;
}

PlaylistServerReplacements PlaylistBackendSync::replacements(const QString &backendProfileId) const
{
    // Built anew on each call; the entries live in the preferences, so what one instance adds is
    // seen by the next one for the same profile.
    return PlaylistServerReplacements(m_services.preferences, backendProfileId);
}

QString PlaylistBackendSync::isoUtc(const QDateTime &time)
{
    return IsoTime::utcMillis(time);
}

// Needs a non-null session, which isSignedIn checks. The token is read per request, so a push that
// waited on the database first still sends the current one.
HttpRequest PlaylistBackendSync::authorized(HttpRequest request) const
{
    request.headers.set(QStringLiteral("Authorization"),
                        QStringLiteral("Bearer ") + m_services.session->accessToken().value_or(QString()));
    return request;
}

// The parameters are taken by value because the coroutine outlives the call expression: references
// could dangle once it suspends. A failed request is logged and swallowed here, while a failing
// database call still reaches the caller.
QCoro::Task<> PlaylistBackendSync::pushNewSource(qint64 playlistId, qint64 profileId, QJsonObject body, QString kind)
{
    if (!isSignedIn() || !currentUserId())
        co_return;
    const std::optional<QString> backendProfileId = co_await m_services.rows.backendProfileId(profileId);
    // The backend files a playlist under its own profile id, so a profile that has none yet cannot
    // be named in the body. The row is left as it is.
    if (!backendProfileId) {
        diagnostics().info(kCategory, QStringLiteral("[PlaylistRepo] Skip immediate %1 sync: profile %2 has no backendId yet.")
                                          .arg(kind)
                                          .arg(profileId));
        co_return;
    }
    body.insert(QStringLiteral("profileId"), *backendProfileId);
    HttpRequest request = authorized(HttpRequest::withJson("POST", kPlaylistsPath, QJsonDocument(body)));
    HttpResponse response;
    try {
        response = co_await m_services.backend.send(std::move(request));
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("Failed to sync %1 playlist: ").arg(kind) + redactedErrorText(std::current_exception()));
        co_return;
    }
    const std::optional<QString> backendId = answerId(response);
    // Without a readable id there is nothing to store, and the row stays without a server copy as
    // far as this device knows.
    if (!backendId)
        co_return;
    PlaylistsCompanion values;
    values.backendId = backendId;
    auto job = [values, playlistId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {playlistId}); };
    co_await m_services.db.write(std::move(job));
}

// Where pushNewSource returns quietly, this throws: the caller gets either a non-empty id or an
// exception. Errors of the request itself pass through as well.
QCoro::Task<QString> PlaylistBackendSync::createXtreamAwaitingQueue(QString clientMutationId, qint64 profileId, QJsonObject body)
{
    if (!isSignedIn() || !currentUserId())
        throw AppException(QStringLiteral("La préparation du catalogue nécessite une session connectée."));
    const std::optional<QString> backendProfileId = co_await m_services.rows.backendProfileId(profileId);
    if (!backendProfileId)
        throw AppException(QStringLiteral("Le profil doit être synchronisé avant de préparer le catalogue."));
    body.insert(QStringLiteral("profileId"), *backendProfileId);
    body.insert(QStringLiteral("clientMutationId"), clientMutationId);
    HttpRequest request = authorized(HttpRequest::withJson("POST", kPlaylistsPath, QJsonDocument(body)));
    const HttpResponse response = co_await m_services.backend.send(std::move(request));
    const std::optional<QString> backendId = answerId(response);
    if (!backendId)
        throw ParseException(QStringLiteral("Le serveur n’a pas confirmé la mise en file du catalogue."));
    co_return *backendId;
}

// Builds the body shared by the plain, unknown-source and replacement pushes. Optional fields that
// are not set are left out instead of being sent as null; the guide entry is the exception.
QJsonObject PlaylistBackendSync::pushBody(const PlaylistRecord &row, const QString &backendProfileId,
                                          std::optional<QJsonValue> guideEntry, std::optional<QDateTime> lastSync,
                                          bool lastSyncLast) const
{
    // The account keeps a source as it was given: an M3U link with the login it carries, a portal with
    // its user name and password beside its address.
    const bool m3u = row.type.compare(QLatin1String("M3U"), Qt::CaseInsensitive) == 0;
    QJsonObject body{{QStringLiteral("name"), row.name},
                     {QStringLiteral("url"), SourceLoginAddress::withLogins(row.url)},
                     {QStringLiteral("type"), row.type},
                     {QStringLiteral("profileId"), backendProfileId}};
    if (lastSync && !lastSyncLast)
        body.insert(QStringLiteral("lastSync"), isoUtc(*lastSync));
    if (row.username && !m3u)
        body.insert(QStringLiteral("username"), *row.username);
    if (row.password && !m3u)
        body.insert(QStringLiteral("password"), *row.password);
    // No entry leaves the key out, whereas an entry holding JSON null still writes "epgUrl": null.
    // Callers rely on that difference to say "no guide URL" as opposed to "not mentioned".
    if (guideEntry)
        body.insert(QStringLiteral("epgUrl"), withLogin(*guideEntry));
    if (row.userAgent)
        body.insert(QStringLiteral("userAgent"), *row.userAgent);
    if (lastSync && lastSyncLast)
        body.insert(QStringLiteral("lastSync"), isoUtc(*lastSync));
    return body;
}

QCoro::Task<std::optional<PlaylistBackendSync::PreparedPush>> PlaylistBackendSync::preparePush(qint64 playlistId,
                                                                                             std::optional<QDateTime> lastSync)
{
    if (!isSignedIn())
        co_return std::nullopt;
    // The row is read here rather than passed in, so the body shows its state at push time.
    const std::optional<PlaylistRecord> row = co_await m_services.rows.playlistRow(playlistId);
    if (!row)
        co_return std::nullopt;
    const std::optional<QString> backendProfileId = co_await m_services.rows.backendProfileId(row->profileId);
    if (!backendProfileId) {
        diagnostics().info(kCategory, QStringLiteral("[PlaylistRepo] Skip playlist push: profile %1 has no backendId yet.")
                                          .arg(row->profileId));
        co_return std::nullopt;
    }
    // A plain push would compete with the pass that posts this same row. The pass is started but
    // not awaited, and the caller is told there is nothing to push.
    if (replacements(*backendProfileId).replacesAny(playlistId)) {
        flushPendingReplacements(*backendProfileId);
        co_return std::nullopt;
    }
    const std::optional<QJsonValue> guideEntry = guideEntryOf(*row);
    // The guide entry travels beside the body because agree needs it as pushEntry gave it, not in
    // the form withLogin wrote into the body. The flag limits that agreement to M3U rows.
    co_return PreparedPush{pushBody(*row, *backendProfileId, guideEntry, lastSync, false),
                           row->type.compare(QLatin1String("M3U"), Qt::CaseInsensitive) == 0, guideEntry};
}

QCoro::Task<> PlaylistBackendSync::pushPlaylist(qint64 playlistId, std::optional<QDateTime> lastSync)
{
    std::optional<PreparedPush> push = co_await preparePush(playlistId, lastSync);
    if (!push)
        co_return;
    // Only the request runs in the background; the database reads above have been awaited by now.
    // The task uses this object's services, so the object must outlive it.
    m_services.background.run(sendPush(playlistId, std::move(push->body), push->agreeGuide, push->guideEntry), kCategory,
                              [](const QString &error) { return QStringLiteral("[PlaylistRepo] Failed to push playlist to backend: ") + error; });
}

QCoro::Task<bool> PlaylistBackendSync::pushPlaylistAndWait(qint64 playlistId, std::optional<QDateTime> lastSync)
{
    std::optional<PreparedPush> push = co_await preparePush(playlistId, lastSync);
    // Nothing to push counts as success. That includes a push handed over to a replacement pass,
    // which may still be running when this returns true.
    if (!push)
        co_return true;
    try {
        co_await sendPush(playlistId, std::move(push->body), push->agreeGuide, push->guideEntry);
        co_return true;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistRepo] Failed to push playlist to backend: ") +
                                             redactedErrorText(std::current_exception()));
    }
    co_return false;
}

std::optional<QJsonValue> PlaylistBackendSync::guideEntryOf(const PlaylistRecord &row) const
{
    return guideUrls().pushEntry(row.epgUrl, row.id, row.type);
}

// Does not check the session itself, so the caller must be signed in. None means that the row is
// gone or that the answer held no id.
QCoro::Task<std::optional<QString>> PlaylistBackendSync::pushUnknownSource(qint64 playlistId, QString backendProfileId)
{
    const std::optional<PlaylistRecord> row = co_await m_services.rows.playlistRow(playlistId);
    if (!row)
        co_return std::nullopt;
    const std::optional<QJsonValue> guideEntry = guideEntryOf(*row);
    HttpRequest request = authorized(HttpRequest::withJson("POST", kPlaylistsPath, QJsonDocument(pushBody(*row, backendProfileId, guideEntry,
                                                                                                          std::nullopt, false))));
    const HttpResponse response = co_await m_services.backend.send(std::move(request));
    const std::optional<QString> backendId = answerId(response);
    if (!backendId)
        co_return std::nullopt;
    // Agreed only once the answer has confirmed a copy; agreeing earlier would record a value the
    // backend may never have received.
    if (guideEntry && PlaylistEpgUrlSync::appliesTo(row->type))
        guideUrls().agree(playlistId, *guideEntry);
    const QString id = *backendId;
    auto job = [playlistId, id](DbSession &s) {
        PlaylistsCompanion values;
        values.backendId = std::optional<QString>(id);
        // Blank ids count as unset, as elsewhere here. If another writer stored an id during the
        // request, that one stays, and the returned id can then differ from the row's.
        return s.update(values, QStringLiteral("id = ? AND (backend_id IS NULL OR TRIM(backend_id) = '')"), {playlistId});
    };
    co_await m_services.db.write(std::move(job));
    // Must follow the write, so that the next playlistRow call does not give the row without its
    // new id.
    m_services.rows.invalidate(playlistId);
    co_return backendId;
}

// The answer's id is not read. A failed request throws before the agreement below, so the guide
// URL stays unagreed and the caller decides how to report it.
QCoro::Task<> PlaylistBackendSync::sendPush(qint64 playlistId, QJsonObject body, bool agreeGuide, std::optional<QJsonValue> guideEntry)
{
    HttpRequest request = authorized(HttpRequest::withJson("POST", kPlaylistsPath, QJsonDocument(body)));
    co_await m_services.backend.send(std::move(request));
    if (agreeGuide && guideEntry)
        guideUrls().agree(playlistId, *guideEntry);
}

// Starts a pass that first waits for the current tail, then becomes the tail itself. The chain is
// shared by all profiles, so passes of different profiles do not overlap either.
SharedTask<> PlaylistBackendSync::flushPendingReplacements(QString backendProfileId)
{
    SharedTask<> pass = SharedTask<>::start(runReplacementPass(m_replacementPassTail, backendProfileId.trimmed()));
    m_replacementPassTail = pass;
    m_services.background.track(pass);
    // The tail is cleared only by the pass that still holds it. If A ends while B is already
    // queued, the tail is B and must stay; clearing it would let a third pass run beside B.
    pass.whenDone([this, pass] {
        if (m_replacementPassTail && m_replacementPassTail->isSame(pass))
            m_replacementPassTail.reset();
    });
    return pass;
}

// Waits for a whole pass over the profile, not just for this playlist, and starts none when the
// playlist has no recorded replacement.
QCoro::Task<> PlaylistBackendSync::flushReplacementsOf(qint64 playlistId, qint64 profileId)
{
    const std::optional<QString> backendProfileId = co_await m_services.rows.backendProfileId(profileId);
    if (!backendProfileId || !replacements(*backendProfileId).replacesAny(playlistId))
        co_return;
    co_await flushPendingReplacements(*backendProfileId);
}

// The row is read again after the wait for the profile id, so the caller must keep it alive until
// the task has finished.
QCoro::Task<bool> PlaylistBackendSync::recordReplacementIfNeeded(const PlaylistRecord &row, const PlaylistsCompanion &edit,
                                                                 bool replacesServerPlaylist)
{
    const QString backendId = row.backendId.value_or(QString()).trimmed();
    if (!replacesServerPlaylist || backendId.isEmpty())
        co_return false;
    const QString newType = edit.type.present() ? edit.type.get() : row.type;
    // Stored addresses carry no login, so the edited one is stripped before the comparison.
    // Otherwise saving an unchanged link with its password would look like a new identity. A field
    // the edit does not set falls back to the row's value.
    const QString newUrl = edit.url.present() ? SourceLoginAddress::withoutLogins(edit.url.get()) : row.url;
    // Null and empty user names are treated alike, so clearing an already missing name is no
    // change.
    const QString newUsername = edit.username.present() ? edit.username.get().value_or(QString()) : row.username.value_or(QString());
    if (!changesServerPlaylistIdentity(row.type, row.url, row.username.value_or(QString()), newType, newUrl, newUsername))
        co_return false;
    const std::optional<QString> backendProfileId = co_await m_services.rows.backendProfileId(row.profileId);
    if (!backendProfileId)
        co_return false;
    // The caller clears the id from the row afterwards; from then on this entry is what tells a
    // pass which server copy to delete.
    replacements(*backendProfileId).add(row.id, backendId);
    co_return true;
}

QCoro::Task<> PlaylistBackendSync::runReplacementPass(std::optional<SharedTask<>> previous, QString backendProfileId)
{
    // Waiting comes before reading the entries, because the previous pass may remove or add some.
    if (previous)
        co_await *previous;
    // Checked after the wait, since the user may have signed out meanwhile. The entries stay
    // recorded for a later pass.
    if (!isSignedIn())
        co_return;
    // QHash has no stable order, so the list keeps the order of first appearance. Entries (7, a),
    // (9, b), (7, c) give the order 7, 9, with a and c retired for 7.
    QList<qint64> order;
    QHash<qint64, QList<QString>> retiredByPlaylist;
    for (const PlaylistReplacementEntry &entry : replacements(backendProfileId).entries()) {
        if (!retiredByPlaylist.contains(entry.playlistId))
            order.append(entry.playlistId);
        retiredByPlaylist[entry.playlistId].append(entry.backendId);
    }
    try {
        for (const qint64 playlistId : order) {
            // False means a temporary failure, which would probably hit the next playlist too. The
            // pass stops, and what it has not handled stays recorded.
            if (!co_await replaceServerPlaylist(backendProfileId, playlistId, retiredByPlaylist.value(playlistId)))
                break;
        }
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistRepo] Playlist replacement pass failed: ") +
                                             redactedErrorText(std::current_exception()));
    }
}

// Handles one playlist: push the row if it has no server id, anchor its guide sources, then delete
// the retired copies. Gives false when a temporary failure should end the pass. A row that no
// longer exists skips straight to the deletions.
QCoro::Task<bool> PlaylistBackendSync::replaceServerPlaylist(QString backendProfileId, qint64 playlistId, QList<QString> retiredIds)
{
    std::optional<PlaylistRecord> row = co_await m_services.rows.playlistRow(playlistId);
    if (row && !CatalogKeys::trimmedOrNull(row->backendId.value_or(QString()))) {
        const ReplacementPush pushed = co_await pushReplacement(*row, backendProfileId);
        if (pushed.retry)
            co_return false;
        if (pushed.backendId) {
            const PlaylistRecord before = *row;
            const QString newId = *pushed.backendId;
            auto job = [before, newId](DbSession &s) {
                PlaylistsCompanion values;
                values.backendId = std::optional<QString>(newId);
                // The id is stored only if the row still has the type, address and user name that
                // were pushed. The user name is bound twice because in SQL "username = NULL" is
                // never true, so a missing name needs its own test.
                return s.update(values,
                                QStringLiteral("id = ? AND (backend_id IS NULL OR TRIM(backend_id) = '') AND type = ? AND url = ? "
                                               "AND ((username IS NULL AND ? IS NULL) OR username = ?)"),
                                {before.id, before.type, before.url, before.username, before.username});
            };
            co_await m_services.db.write(std::move(job));
            m_services.rows.invalidate(playlistId);
            row = co_await m_services.rows.playlistRow(playlistId);
            // The row changed or vanished during the push, so the new copy is itself outdated and
            // is recorded as retired. Say copy 12 was pushed while the address was edited: 12 is
            // noted, and a later pass pushes the new address and deletes 12. If the row is gone,
            // 12 is deleted right below.
            if (!row || row->backendId.value_or(QString()).trimmed() != newId) {
                replacements(backendProfileId).add(playlistId, newId);
                if (row)
                    co_return true;
                retiredIds.append(newId);
            }
        }
    }
    // Done before the deletions, while the retired ids are still at hand. A failure is logged and
    // does not hold them up.
    if (row && CatalogKeys::trimmedOrNull(row->backendId.value_or(QString())) && m_services.guide) {
        QSet<QString> retired(retiredIds.begin(), retiredIds.end());
        try {
            co_await m_services.guide->anchorSourcesToReplacement(*row, retired);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[PlaylistRepo] Failed to anchor the guide of playlist %1: %2")
                                                 .arg(playlistId)
                                                 .arg(redactedErrorText(std::current_exception())));
        }
    }
    const QString currentId = row ? row->backendId.value_or(QString()).trimmed() : QString();
    for (const QString &retiredId : retiredIds) {
        // With 5 and 8 retired and 8 now the row's own id, 5 is deleted and 8 is merely dropped
        // from the list. An id that another local row uses is spared in the same way.
        if (retiredId != currentId && !co_await isHeldByLocalPlaylist(retiredId)) {
            if (!co_await deleteReplaced(retiredId))
                co_return false;
        }
        // Removed one at a time and only after its deletion is settled, so a pass that stops
        // halfway resumes with the ids that are left.
        replacements(backendProfileId).remove({retiredId, playlistId});
    }
    co_return true;
}

// An M3U row always yields an entry, null when it has no guide URL. Other types yield one only
// when the stored URL equals the address derived from the row; a different URL is left out of the
// body.
std::optional<QJsonValue> PlaylistBackendSync::replacementGuideEntry(const PlaylistRecord &row) const
{
    const std::optional<QString> guideUrl = CatalogKeys::trimmedOrNull(row.epgUrl.value_or(QString()));
    if (row.type.compare(QLatin1String("M3U"), Qt::CaseInsensitive) == 0)
        return guideUrl ? QJsonValue(*guideUrl) : QJsonValue();
    if (guideUrl && guideUrl == xtreamEpgUrlFor(row))
        return QJsonValue(*guideUrl);
    return std::nullopt;
}

// Failures with an HTTP client error become a result, with retry set by the status: 503 gives
// true, 422 false. Other exceptions pass through and end the pass in runReplacementPass.
QCoro::Task<PlaylistBackendSync::ReplacementPush> PlaylistBackendSync::pushReplacement(PlaylistRecord row, QString backendProfileId)
{
    const std::optional<QJsonValue> guideEntry = replacementGuideEntry(row);
    const QJsonObject body = pushBody(row, backendProfileId, guideEntry, row.lastSync, true);
    HttpRequest request = authorized(HttpRequest::withJson("POST", kPlaylistsPath, QJsonDocument(body)));
    HttpResponse response;
    try {
        response = co_await m_services.backend.send(std::move(request));
    } catch (const HttpClientError &error) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistRepo] Failed to push the edited playlist %1: status=%2 %3")
                                             .arg(row.id)
                                             .arg(statusText(error.statusCode()))
                                             .arg(redactedErrorText(std::current_exception())));
        co_return ReplacementPush{std::nullopt, isRetryableStatus(error.statusCode())};
    }
    const std::optional<QString> backendId = answerId(response);
    // The request went through but gave no id to store, so the row still counts as unpushed and is
    // tried again in a later pass.
    if (!backendId)
        co_return ReplacementPush{std::nullopt, true};
    if (guideEntry && PlaylistEpgUrlSync::appliesTo(row.type))
        guideUrls().agree(row.id, *guideEntry);
    co_return ReplacementPush{backendId, false};
}

QCoro::Task<bool> PlaylistBackendSync::pushM3uEpgUrlChange(PlaylistRecord row)
{
    if (!PlaylistEpgUrlSync::appliesTo(row.type) || !isSignedIn())
        co_return false;
    const std::optional<QJsonValue> guideEntry = guideUrls().pushEntry(row.epgUrl, row.id, row.type);
    // No entry means there is nothing to send, which counts as being in step.
    if (!guideEntry)
        co_return true;
    const std::optional<QString> backendProfileId = co_await m_services.rows.backendProfileId(row.profileId);
    if (!backendProfileId)
        co_return false;
    // Smaller than pushBody's result: it names the source and its guide URL, and leaves the user
    // agent and last sync out.
    const QJsonObject body{{QStringLiteral("name"), row.name},
                           {QStringLiteral("url"), SourceLoginAddress::withLogins(row.url)},
                           {QStringLiteral("type"), row.type},
                           {QStringLiteral("profileId"), *backendProfileId},
                           {QStringLiteral("epgUrl"), withLogin(*guideEntry)}};
    HttpRequest request = authorized(HttpRequest::withJson("POST", kPlaylistsPath, QJsonDocument(body)));
    try {
        co_await m_services.backend.send(std::move(request));
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistRepo] Failed to push the EPG URL of playlist %1: %2")
                                             .arg(row.id)
                                             .arg(redactedErrorText(std::current_exception())));
        co_return false;
    }
    // Agrees on the entry as pushEntry gave it, not on the form with the login that went into the
    // body.
    guideUrls().agree(row.id, *guideEntry);
    co_return true;
}

// True means the entry can be dropped: the copy was deleted, or the refusal is final, such as 404
// for a copy that no longer exists. With 503 it gives false, so the entry is kept and the pass
// stops.
QCoro::Task<bool> PlaylistBackendSync::deleteReplaced(QString backendId)
{
    HttpRequest request = authorized(HttpRequest::get(kPlaylistsPath + QLatin1Char('/') + backendId));
    request.method = "DELETE";
    try {
        co_await m_services.backend.send(std::move(request));
    } catch (const HttpClientError &error) {
        diagnostics().warning(kCategory, QStringLiteral("[PlaylistRepo] Failed to delete replaced playlist %1: status=%2")
                                             .arg(backendId, statusText(error.statusCode())));
        co_return !isRetryableStatus(error.statusCode());
    }
    diagnostics().info(kCategory, QStringLiteral("[OK] Deleted replaced playlist from backend: ") + backendId);
    co_return true;
}

// Looks across all profiles, since the query has no profile filter; deleting an id that another
// row still uses would take away that row's server copy.
QCoro::Task<bool> PlaylistBackendSync::isHeldByLocalPlaylist(QString backendId)
{
    auto job = [backendId](DbSession &s) {
        return s.queryOne(QStringLiteral("SELECT id FROM playlists WHERE backend_id = ? LIMIT 1"), {backendId}).has_value();
    };
    co_return co_await m_services.db.read(std::move(job));
}

// Makes a single attempt. Unlike a replaced copy, nothing is recorded here for a later pass, so a
// failed or signed-out deletion is not repeated by this class.
QCoro::Task<> PlaylistBackendSync::deleteServerCopy(QString backendId)
{
    if (!isSignedIn())
        co_return;
    HttpRequest request = authorized(HttpRequest::get(kPlaylistsPath + QLatin1Char('/') + backendId));
    request.method = "DELETE";
    try {
        co_await m_services.backend.send(std::move(request));
        diagnostics().info(kCategory, QStringLiteral("[OK] Deleted playlist from backend: ") + backendId);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[WARN] Failed to delete playlist from backend: ") +
                                             redactedErrorText(std::current_exception()));
    }
}
