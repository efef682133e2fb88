/*
 * Adds M3U and Xtream sources for a profile and brings each to a loaded, stored state. Both public
 * adds check the profile, build a key and pass their one-time work to runAddOnce. That work either
 * adopts and updates a matching stored row, or inserts one marked as pending, loads its content
 * and, on failure, rolls it back before raising the error. Cached rows in m_rows must be
 * invalidated after each write to the playlists table, because later steps read through them.
 * PlaylistRowsRevision is bumped separately, once a change is complete.
 */
#include "features/playlist/data/playlist_repository.h"

#include "core/concurrency/background_task.h"
#include "core/config/user_agent_resolver.h"
#include "core/database/tables/profiles_table.h"
#include "core/errors/error_handler.h"
#include "core/security/credential_key_renewal.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/source_list_login.h"
#include "core/utils/source_login_address.h"
#include "domain/catalog/catalog_keys.h"
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/import/refresh_mark.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_rows_revision.h"

#include <QJsonObject>

namespace {

const QString kCategory = QStringLiteral("PlaylistRepo");

// An absent or empty value means "leave as stored", so an update through this test can replace a
// column but can't clear it. With "abc" stored, an empty string gives false and "abd" gives true;
// with nothing stored, any non-empty text gives true.
bool changed(const std::optional<QString> &value, const std::optional<QString> &stored)
{
    return value && !value->isEmpty() && value != stored;
}

// Only an absent value becomes JSON null; a present but empty string is sent as an empty string.
QJsonValue textOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

QCoro::Task<qint64> PlaylistRepository::resolveExistingProfileId(qint64 profileId)
{
    // Ids below 1 are refused before the database is read, so the second error below always means
    // a well-formed id with no row.
    if (profileId < 1)
        throw AppException(QStringLiteral("Profil actif invalide. Réouvrez le sélecteur de profil et réessayez."));
    auto job = [profileId](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {profileId}); };
    const std::optional<Profile> profile = co_await m_db.read(std::move(job));
    if (!profile)
        throw AppException(QStringLiteral("Le profil actif est introuvable localement (id=%1). Veuillez reselectionner un profil.").arg(profileId));
    co_return profile->id;
}

// Finds the stored row an add would duplicate. The address goes through the same stripping of
// logins as stored ones, otherwise a link carrying a login would never match its own row.
QCoro::Task<std::optional<PlaylistRecord>> PlaylistRepository::findExistingPlaylist(qint64 profileId, QString type, QString url,
                                                                                    std::optional<QString> username)
{
    // A link is stored with its login's mark (core/utils/source_login_address.h).
    auto job = [profileId, type, url = SourceLoginAddress::withoutLogins(url), username](DbSession &s) {
        std::vector<PlaylistRecord> rows;
        // For Xtream the username is part of the identity, so two accounts on one portal are two
        // sources. An absent or empty username needs its own query, because in SQL a comparison
        // with = NULL matches no row. Other types ignore the username.
        if (type == QLatin1String("XTREAM") && username && !username->isEmpty())
            rows = s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ? AND type = ? AND url = ? AND username = ?"),
                                            {profileId, type, url, *username});
        else if (type == QLatin1String("XTREAM"))
            rows = s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ? AND type = ? AND url = ? AND username IS NULL"),
                                            {profileId, type, url});
        else
            rows = s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ? AND type = ? AND url = ?"), {profileId, type, url});
        // The queries carry no LIMIT so that duplicates show up here. Updating an arbitrary one of
        // them could change the wrong source, so the lookup throws instead.
        if (rows.size() > 1)
            throw AppException(QStringLiteral("Several stored sources match this link."));
        return rows.empty() ? std::nullopt : std::optional<PlaylistRecord>(std::move(rows.front()));
    };
    co_return co_await m_db.read(std::move(job));
}

// Uses the same matching as the adds, so its answer agrees with what an add would adopt. Several
// matches throw rather than return true.
QCoro::Task<bool> PlaylistRepository::hasStoredSource(qint64 profileId, QString type, QString url, std::optional<QString> username)
{
    co_return (co_await findExistingPlaylist(profileId, std::move(type), std::move(url), std::move(username))).has_value();
}

// Writes only the columns whose new value is non-empty and differs from the stored row. Adding a
// stored source again under the name "B" when it is called "A", with nothing else new, sets just
// the name.
QCoro::Task<> PlaylistRepository::updateExistingPlaylistIfNeeded(PlaylistRecord row, ExistingUpdate update)
{
    PlaylistsCompanion values;
    bool any = false;
    if (!update.name.isEmpty() && update.name != row.name) {
        values.name = update.name;
        any = true;
    }
    if (changed(update.epgUrl, row.epgUrl)) {
        values.epgUrl = update.epgUrl;
        any = true;
    }
    if (changed(update.userAgent, row.userAgent)) {
        values.userAgent = update.userAgent;
        any = true;
    }
    if (changed(update.username, row.username)) {
        values.username = update.username;
        any = true;
    }
    if (changed(update.password, row.password)) {
        values.password = update.password;
        any = true;
    }
    // Without a difference there is no write, no invalidation, no revision bump and no guide
    // registration.
    if (!any)
        co_return;
    // Must come before the write below, which may store the password.
    if (update.password && !update.password->isEmpty())
        co_await CredentialKeyRenewal::beforeSecretWrite();
    const qint64 playlistId = row.id;
    auto job = [values, playlistId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {playlistId}); };
    co_await m_db.write(std::move(job));
    // Has to precede registerGuideForRow, which reads the row through m_rows and must see the new
    // guide address and user agent.
    m_rows.invalidate(playlistId);
    PlaylistRowsRevision::bump();
    co_await registerGuideForRow(playlistId);
}

// Registers the row's guide address with the guide service, using the row as stored now rather
// than a caller's copy. Does nothing when there is no guide service or the row is gone.
QCoro::Task<> PlaylistRepository::registerGuideForRow(qint64 playlistId)
{
    if (!m_guide)
        co_return;
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    if (!row)
        co_return;
    // The type is compared without regard to case, and anything other than Xtream counts as an M3U
    // origin.
    const QString origin = row->type.toUpper() == QLatin1String("XTREAM") ? QStringLiteral("playlist_xtream") : QStringLiteral("playlist_m3u");
    co_await m_guide->upsertAutoManagedSourceForPlaylistRow(*row, origin, row->epgUrl,
                                                            resolveConfiguredUserAgent(m_preferences, row->userAgent));
}

// Stores the id and drops the cached row, but doesn't bump the revision; callers that need a bump
// do it themselves.
QCoro::Task<> PlaylistRepository::writeBackendId(qint64 playlistId, QString backendId)
{
    PlaylistsCompanion values;
    values.backendId = std::optional<QString>(backendId);
    auto job = [values, playlistId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {playlistId}); };
    co_await m_db.write(std::move(job));
    m_rows.invalidate(playlistId);
}

// Turns an already stored row into the result of an add, without loading it again. The row passed
// in may be older than the latest writes, so only its id is used for the final read.
QCoro::Task<Playlist> PlaylistRepository::adoptExisting(PlaylistRecord row, std::optional<QString> backendId)
{
    if (backendId && !backendId->isEmpty() && backendId != row.backendId)
        co_await writeBackendId(row.id, *backendId);
    // If this source is still being loaded, the add waits for that load, so that the playlist read
    // next reflects its outcome.
    if (const auto running = m_parsesInFlight.find(row.id))
        co_await *running;
    const std::optional<Playlist> playlist = co_await m_rows.getPlaylistById(row.id);
    if (!playlist)
        throw AppException(QStringLiteral("Playlist not found"));
    co_return *playlist;
}

// Undoes an add whose load failed. With keepOnLoadFailure the row stays, emptied and carrying an
// error code; otherwise the row goes too. The caller still has to raise the error afterwards.
QCoro::Task<> PlaylistRepository::rollBackFailedAdd(qint64 playlistId, std::exception_ptr error, bool keepOnLoadFailure)
{
    ErrorHandler::log(error, QStringLiteral("Parse Rollback"));
    // A source that is not kept takes its guide with it, as a deleted one does.
    if (!keepOnLoadFailure) {
        // The row is read while it still exists, since releasing its guide needs it and the job
        // below deletes it.
        std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
        co_await releaseGuideSources(std::move(row));
    }
    const QString code = PlaylistLoadErrors::code(PlaylistLoadErrors::of(error));
    // Content removal and the row's update or deletion share one write job, so the error code is
    // set together with the removal of the content it explains.
    auto job = [playlistId, keepOnLoadFailure, code](DbSession &s) {
        PlaylistContentCleaner::deleteContent(s, playlistId);
        if (keepOnLoadFailure) {
            PlaylistsCompanion values;
            values.loadError = std::optional<QString>(code);
            s.update(values, QStringLiteral("id = ?"), {playlistId});
        } else {
            s.execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {playlistId});
        }
    };
    co_await m_db.write(std::move(job));
    // These follow the write, so that nothing remembered about the source outlives the deleted
    // content.
    m_knownKeys.forget(playlistId);
    m_rows.invalidate(playlistId);
    // What the add cached and marked as loaded described the content just deleted.
    forgetSourceState(playlistId);
    if (keepOnLoadFailure)
        PlaylistRowsRevision::bump();
}

QCoro::Task<Playlist> PlaylistRepository::addM3UPlaylist(M3uAdd add)
{
    co_await resolveExistingProfileId(add.profileId);
    const QString key = buildPlaylistKey(add.profileId, QStringLiteral("M3U"), add.url);
    // The lambda is not a coroutine itself: it passes a copy of the request to addM3uOnce, whose
    // own frame keeps it. The captures therefore needn't outlive the call, but the repository must
    // outlive the task.
    std::function<QCoro::Task<Playlist>()> once = [this, add] { return addM3uOnce(add); };
    co_return co_await runAddOnce(key, once);
}

QCoro::Task<Playlist> PlaylistRepository::addM3uOnce(M3uAdd add)
{
    const std::optional<PlaylistRecord> existing = co_await findExistingPlaylist(add.profileId, QStringLiteral("M3U"), add.url, std::nullopt);
    // A link that is already stored is not imported again; its row is updated and returned.
    if (existing) {
        if (add.backendId && !add.backendId->isEmpty() && add.backendId != existing->backendId)
            co_await writeBackendId(existing->id, *add.backendId);
        // No login is passed, so an M3U source added again keeps its stored username and password.
        const ExistingUpdate update{add.name, add.epgUrl, std::nullopt, add.userAgent, std::nullopt};
        co_await updateExistingPlaylistIfNeeded(*existing, update);
        co_return co_await adoptExisting(*existing, std::nullopt);
    }
    // The login a link or its guide address carries is the source's own: it is kept enciphered with the
    // source, and the addresses are stored with its mark.
    const std::optional<SourceLogin> login =
        add.keepOnLoadFailure ? SourceListLogin::ofKeptSource(add.url, add.epgUrl) : SourceListLogin::ofSource(add.url, add.epgUrl);
    if (login)
        co_await CredentialKeyRenewal::beforeSecretWrite();
    auto insert = [add, login](DbSession &s) {
        PlaylistsCompanion row = PlaylistsCompanion::insert(add.profileId, add.name, add.url, QStringLiteral("M3U"));
        if (login) {
            row.username = std::optional<QString>(login->username);
            row.password = std::optional<QString>(login->password);
        }
        // Not ready until the import's swap writes the whole list (import/refresh_mark.h).
        row.refreshPending = true;
        if (add.backendId && !add.backendId->isEmpty())
            row.backendId = add.backendId;
        row.epgUrl = add.epgUrl;
        row.userAgent = add.userAgent;
        return s.insert(row);
    };
    const qint64 playlistId = co_await m_db.write(std::move(insert));
    M3uImportOptions options;
    options.playlistId = playlistId;
    options.profileId = add.profileId;
    options.type = QStringLiteral("M3U");
    options.guideUrl = add.epgUrl;
    // The import gets the link as the caller gave it, while the row holds the address with the
    // login's mark.
    options.link = add.url;
    options.userAgent = add.userAgent;
    options.onProgress = add.onProgress;
    options.cancel = add.cancel;
    std::function<QCoro::Task<>()> parse = [this, options] { return m_import.run(options); };
    // The error is carried out of the handler because C++ doesn't allow co_await inside a catch
    // block, and the rollback has to be awaited.
    std::exception_ptr failure;
    try {
        co_await runParseOnce(playlistId, parse);
        // A stop that came while the list was written: the new source is taken back all the same.
        RefreshCancelledException::throwIfCancelled(add.cancel);
    } catch (...) {
        failure = RefreshCancelledException::stopOr(add.cancel, std::current_exception());
    }
    if (failure) {
        // A cancelled add is never kept, even when keepOnLoadFailure is set: the user's stop
        // removes the row, and only a real load failure can leave it behind.
        co_await rollBackFailedAdd(playlistId, failure, add.keepOnLoadFailure && !RefreshCancelledException::is(failure));
        // Raised only after the rollback has finished; the steps below run for a successful add
        // alone.
        ErrorHandler::handle(failure)->raise();
    }
    // A source that came with a backend id already has its server copy, so only one without an id
    // is pushed. The push runs in the background, so the add returns without waiting for it.
    if (!add.backendId || add.backendId->isEmpty()) {
        const QJsonObject body{{QStringLiteral("name"), add.name},
                               {QStringLiteral("url"), add.url},
                               {QStringLiteral("type"), QStringLiteral("M3U")},
                               {QStringLiteral("epgUrl"), textOrNull(add.epgUrl)},
                               {QStringLiteral("userAgent"), textOrNull(add.userAgent)}};
        m_background.run(m_backendSync.pushNewSource(playlistId, add.profileId, body, QStringLiteral("M3U")), kCategory,
                        [](const QString &error) { return QStringLiteral("Failed to initiate sync for M3U playlist: ") + error; });
    }
    PlaylistRowsRevision::bump();
    const std::optional<Playlist> playlist = co_await m_rows.getPlaylistById(playlistId);
    if (!playlist)
        throw AppException(QStringLiteral("Playlist not found"));
    co_return *playlist;
}

QCoro::Task<Playlist> PlaylistRepository::addXtreamPlaylist(XtreamAdd add)
{
    const qint64 profileId = co_await resolveExistingProfileId(add.profileId);
    add.profileId = profileId;
    // The username goes into the key as it does into the lookup in findExistingPlaylist, so adds
    // for different accounts on one portal are told apart.
    const QString key = buildPlaylistKey(profileId, QStringLiteral("XTREAM"), add.url, add.username);
    std::function<QCoro::Task<Playlist>()> once = [this, add] { return addXtreamOnce(add); };
    co_return co_await runAddOnce(key, once);
}

// Runs in a fixed order: create the server copy if asked to wait for it, look for a stored row,
// insert, bootstrap, then load as bootstrapMode says. Each later failure has to undo what the
// earlier steps created, including that server copy.
QCoro::Task<Playlist> PlaylistRepository::addXtreamOnce(XtreamAdd add)
{
    // An empty id is treated as absent from here on, so the later tests need only check for
    // presence.
    std::optional<QString> backendId = add.backendId && !add.backendId->isEmpty() ? add.backendId : std::nullopt;
    bool createdInAccount = false;
    if (add.waitForBackendQueue && !backendId) {
        // Checked before anything is created, so a missing or blank id fails with nothing to undo.
        const std::optional<QString> mutationId = CatalogKeys::trimmedOrNull(add.clientMutationId.value_or(QString()));
        if (!mutationId)
            throw std::invalid_argument("clientMutationId: A stable mutation id is required when waiting for backend queue");
        const QJsonObject body{{QStringLiteral("name"), add.name},         {QStringLiteral("url"), add.url},
                               {QStringLiteral("type"), QStringLiteral("XTREAM")}, {QStringLiteral("username"), add.username},
                               {QStringLiteral("password"), add.password}};
        backendId = co_await m_backendSync.createXtreamAwaitingQueue(*mutationId, add.profileId, body);
        // Set only for a copy made by this call; a backend id supplied by the caller is never
        // deleted on failure.
        createdInAccount = true;
        // No local row exists yet and the rollback below isn't reached from here, so the server
        // copy is deleted on the spot before the stop is thrown.
        if (add.cancel.isCancelled()) {
            co_await m_backendSync.deleteServerCopy(*backendId);
            RefreshCancelledException::throwIfCancelled(add.cancel);
        }
    }
    const std::optional<PlaylistRecord> existing =
        co_await findExistingPlaylist(add.profileId, QStringLiteral("XTREAM"), add.url, add.username);
    if (existing) {
        // This also covers an id just created above: the stored row is linked to the new server
        // copy.
        if (backendId && backendId != existing->backendId)
            co_await writeBackendId(existing->id, *backendId);
        const ExistingUpdate update{add.name, std::nullopt, add.password, std::nullopt, add.username};
        co_await updateExistingPlaylistIfNeeded(*existing, update);
        co_return co_await adoptExisting(*existing, std::nullopt);
    }
    if (!add.password.isEmpty())
        co_await CredentialKeyRenewal::beforeSecretWrite();
    auto insert = [add, backendId](DbSession &s) {
        PlaylistsCompanion row = PlaylistsCompanion::insert(add.profileId, add.name, add.url, QStringLiteral("XTREAM"));
        // Not ready until its first load is done (import/refresh_mark.h).
        row.refreshPending = true;
        if (backendId)
            row.backendId = backendId;
        row.username = std::optional<QString>(add.username);
        row.password = std::optional<QString>(add.password);
        return s.insert(row);
    };
    const qint64 playlistId = co_await m_db.write(std::move(insert));
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    std::function<QCoro::Task<>()> bootstrap = [this, row, add] { return m_xtream->bootstrap(*row, false, add.onProgress, add.cancel); };
    // Any failure of the add, its first step or its loads, takes the new source back whole.
    std::exception_ptr failure;
    // Tells a failed first step from a failed later load. If bootstrap throws, this stays false
    // and no catalog warning is logged; if the full sync throws, it is true and the warning names
    // that sync.
    bool bootstrapped = false;
    try {
        co_await runParseOnce(playlistId, bootstrap);
        bootstrapped = true;
        RefreshCancelledException::throwIfCancelled(add.cancel);
        if (add.bootstrapMode == XtreamBootstrapMode::full)
            co_await m_xtream->syncFullCatalogBlocking(add.reason, playlistId, add.profileId, add.onProgress, add.cancel);
        else if (add.bootstrapMode == XtreamBootstrapMode::startupLite)
            co_await m_xtream->seedStartupLite(playlistId, add.profileId, add.onProgress);
        // seedStartupLite receives no cancel token, so a stop during it is noticed only here.
        // Checking before the mark is cleared keeps a cancelled source from becoming ready.
        RefreshCancelledException::throwIfCancelled(add.cancel);
        // The full load's swap cleared the mark; a lazy source is ready once bootstrapped, its
        // categories loading as they are opened.
        co_await RefreshMark::clear(m_db, playlistId);
        // The row was read into m_rows while still pending, so it is dropped for the final read to
        // see the cleared mark.
        m_rows.invalidate(playlistId);
    } catch (...) {
        // A stopped request of the portal fails as a transfer: the add was stopped.
        failure = RefreshCancelledException::stopOr(add.cancel, std::current_exception());
    }
    if (failure) {
        // The error text is filled in last, so percent signs inside it can't be taken for
        // placeholders. It goes through redactedErrorText before it is logged.
        if (bootstrapped && add.bootstrapMode != XtreamBootstrapMode::none)
            diagnostics().warning(QStringLiteral("Xtream"),
                                  (add.bootstrapMode == XtreamBootstrapMode::full ? QStringLiteral("[Xtream] Full catalog sync failed for playlist %1: %2")
                                                                                  : QStringLiteral("[Xtream][StartupLite] Seed failed for playlist %1: %2"))
                                      .arg(playlistId)
                                      .arg(redactedErrorText(failure)));
        // One decision serves both sides. With keepOnLoadFailure set, a portal error keeps the row
        // and the server copy, while a cancel gives false and removes the row and any copy created
        // here.
        const bool keep = add.keepOnLoadFailure && !RefreshCancelledException::is(failure);
        co_await rollBackFailedAdd(playlistId, failure, keep);
        // A portal that could not be read is not kept in the account either: the account's sync would
        // bring it back as the active source.
        if (createdInAccount && !keep)
            co_await m_backendSync.deleteServerCopy(*backendId);
        ErrorHandler::handle(failure)->raise();
    }
    // An add that waited for the queue has its id by now, so only a plain add without one is
    // pushed, in the background.
    if (!add.waitForBackendQueue && !backendId) {
        const QJsonObject body{{QStringLiteral("name"), add.name},         {QStringLiteral("url"), add.url},
                               {QStringLiteral("type"), QStringLiteral("XTREAM")}, {QStringLiteral("username"), add.username},
                               {QStringLiteral("password"), add.password}};
        m_background.run(m_backendSync.pushNewSource(playlistId, add.profileId, body, QStringLiteral("Xtream")), kCategory,
                        [](const QString &error) { return QStringLiteral("Failed to initiate sync for Xtream playlist: ") + error; });
    }
    // Bumped only once the source is loaded.
    PlaylistRowsRevision::bump();
    const std::optional<Playlist> playlist = co_await m_rows.getPlaylistById(playlistId);
    if (!playlist)
        throw AppException(QStringLiteral("Playlist not found"));
    co_return *playlist;
}
