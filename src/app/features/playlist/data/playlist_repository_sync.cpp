/*
 * Refreshes stored sources and applies edits to them. Each refresh goes through runResync, which
 * shares one run per playlist, and resyncBody, which loads the list by the Xtream or the M3U road,
 * stamps the row and pushes it to the backend. An edit is compared with the stored row first: an
 * unchanged address costs only a rename, a changed one is written and then refreshed. After each
 * row write the cached row is dropped before the rows revision is bumped, so that whoever reacts
 * to the bump reads the new row.
 */
#include "features/playlist/data/playlist_repository.h"

#include "core/concurrency/background_task.h"
#include "core/config/user_agent_resolver.h"
#include "core/errors/error_handler.h"
#include "core/security/credential_key_renewal.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/utils/source_list_login.h"
#include "core/utils/source_login_address.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_rows_revision.h"

#include <QElapsedTimer>

#include <atomic>

namespace {

const QString kCategory = QStringLiteral("PlaylistRepository");

// The callers build the text in any case; the switch only decides whether it is printed.
void perfLine(const QString &line)
{
    if (PerfTrace::enabled())
        qDebug().noquote() << line;
}

// Undoes the mapping of PlaylistRowStore::fromRecord, where a missing column became a null string.
// An empty string that is not null stays a value.
std::optional<QString> textOrNone(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QCoro::Task<> PlaylistRepository::syncPlaylist(qint64 playlistId, QString caller, bool force, XtreamBootstrapMode xtreamBootstrapMode)
{
    // A plain lambda and not a coroutine: resyncBody takes its arguments by value, so the task it
    // returns does not lean on these captures.
    std::function<QCoro::Task<>()> body = [this, playlistId, caller, force, xtreamBootstrapMode] {
        return resyncBody(playlistId, caller, force, xtreamBootstrapMode);
    };
    co_await runResync(playlistId, std::move(body));
}

QCoro::Task<bool> PlaylistRepository::refreshSavingToAccount(qint64 playlistId, QString caller, RefreshControl control)
{
    // Stays true when the refresh joins one already running, whose push is not awaited.
    auto accountSaved = std::make_shared<bool>(true);
    std::function<QCoro::Task<>()> body = [this, playlistId, caller, accountSaved, control] {
        return resyncBody(playlistId, caller, false, XtreamBootstrapMode::full, accountSaved, control);
    };
    // A failed or cancelled refresh throws here, so the flag is returned only after a refresh that
    // succeeded. It is shared because resyncBody writes it from its own frame.
    co_await runResync(playlistId, std::move(body));
    co_return *accountSaved;
}

// Waits for the shared run and passes its failure on to the caller. The exception is kept in a
// variable because C++ does not allow co_await inside a catch block, and afterFailedResync has to
// be awaited.
QCoro::Task<> PlaylistRepository::runResync(qint64 playlistId, std::function<QCoro::Task<>()> body)
{
    const Flight flight = runParseOnce(playlistId, body);
    std::exception_ptr failure;
    try {
        co_await flight;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // A stopped refresh is no load error: it skips afterFailedResync, so no error code is stored
    // and no flush is started.
    if (RefreshCancelledException::is(failure)) {
        diagnostics().info(kCategory, QStringLiteral("[SYNC] Refresh of playlist %1 cancelled; the stored list is kept.").arg(playlistId));
        std::rethrow_exception(failure);
    }
    co_await afterFailedResync(playlistId, failure);
    std::rethrow_exception(failure);
}

// Reads the source, loads its list, makes sure the row is stamped, drops the cached row and pushes
// last, once everything local is written. accountSaved may be null; control is a copy, so changes
// to it do not reach the caller.
QCoro::Task<> PlaylistRepository::resyncBody(qint64 playlistId, QString caller, bool force, XtreamBootstrapMode mode,
                                             std::shared_ptr<bool> accountSaved, RefreshControl control)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<Playlist> playlist = co_await m_rows.getPlaylistById(playlistId);
    if (!playlist)
        throw AppException(QStringLiteral("Playlist not found"));
    const bool xtream = playlist->type == QLatin1String("XTREAM");
    perfLine(QStringLiteral("[PERF][PLAYLIST_SYNC] START playlistId=%1 type=%2 force=%3 xtreamMode=%4 xtreamReason=%5 caller=%6")
                 .arg(playlistId)
                 .arg(playlist->type)
                 .arg(force ? QStringLiteral("true") : QStringLiteral("false"))
                 .arg(xtream ? xtreamBootstrapModeName(mode) : QStringLiteral("n/a"))
                 .arg(xtream ? QStringLiteral("manual_full_import") : QStringLiteral("n/a"))
                 .arg(caller));
    // The source's row says the refresh is done in the transaction that writes the new list.
    const QDateTime now = m_clock.now();
    // The time is taken once before the download, so the row and the backend push carry the same
    // value however long the import takes.
    auto stamp = [playlistId, now](DbSession &s) {
        PlaylistsCompanion values;
        values.lastSync = std::optional<QDateTime>(now);
        // An empty optional is a value here and writes NULL, which clears the old error. A field
        // that is not assigned at all is left out of the update.
        values.loadError = std::optional<QString>();
        s.update(values, QStringLiteral("id = ?"), {playlistId});
    };
    // Set once the swap that writes the new list has stamped the source and counted its content.
    const auto swapped = std::make_shared<std::atomic_bool>(false);
    // Takes the place of any alsoInSwap the caller had set in control. The flag is set after the
    // stamp has succeeded, and it is atomic so that the write job may set it from another thread.
    control.alsoInSwap = [stamp, swapped](DbSession &s) {
        stamp(s);
        swapped->store(true);
    };
    if (xtream) {
        co_await resyncXtream(*playlist, mode, control);
    } else {
        M3uImportOptions options;
        options.playlistId = playlistId;
        options.profileId = playlist->profileId;
        options.type = playlist->type;
        // Playlist holds a null string for a missing guide link; it is turned back into no value,
        // so the import can tell it from an empty link.
        options.guideUrl = textOrNone(playlist->epgUrl);
        options.link = playlist->url;
        options.userAgent = textOrNone(playlist->userAgent);
        // A re-sync always downloads in full: the validators of the last download are never sent.
        options.forceSync = true;
        options.onProgress = control.onProgress;
        options.cancel = control.cancel;
        options.onWriteStarted = control.onWriteStarted;
        options.alsoInSwap = control.alsoInSwap;
        co_await m_import.run(options);
    }
    // The roads without a swap (a lazy Xtream mode, a list the provider says is unchanged).
    if (!swapped->load())
        co_await m_db.write(std::move(stamp));
    // Needed after both ways of stamping, since the cached copy still has the old lastSync and
    // loadError.
    m_rows.invalidate(playlistId);
    PlaylistRowsRevision::bump();
    if (!swapped->load())
        co_await m_metadata.refreshSnapshot(playlistId);
    // The push is awaited in both branches; only the first one reports whether it went through.
    if (accountSaved)
        *accountSaved = co_await m_backendSync.pushPlaylistAndWait(playlistId, now);
    else
        co_await m_backendSync.pushPlaylist(playlistId, now);
    perfLine(QStringLiteral("[PERF][PLAYLIST_SYNC] END playlistId=%1 type=%2 elapsed=%3ms caller=%4")
                 .arg(playlistId)
                 .arg(playlist->type)
                 .arg(elapsed.elapsed())
                 .arg(caller));
}

// Works on the raw row, read again from the database. The full mode hands everything after the
// bootstrap to resyncFullCatalog; the other modes empty the source here and leave the swap flag of
// resyncBody unset, so that method stamps the row itself.
QCoro::Task<> PlaylistRepository::resyncXtream(const Playlist &playlist, XtreamBootstrapMode mode, RefreshControl control)
{
    const qint64 playlistId = playlist.id;
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    if (!row)
        throw AppException(QStringLiteral("Playlist not found"));
    // The portal is asked for its categories before anything stored is touched: a portal that cannot be
    // reached leaves the source as it was.
    try {
        co_await m_xtream->bootstrap(*row, true, {}, control.cancel);
    } catch (...) {
        // A stopped request of the portal fails as a transfer: the refresh was stopped.
        std::rethrow_exception(RefreshCancelledException::stopOr(control.cancel, std::current_exception()));
    }
    // Catches a stop that came in while the bootstrap was still succeeding. It is the last check
    // in this method before stored content is touched.
    RefreshCancelledException::throwIfCancelled(control.cancel);
    if (mode == XtreamBootstrapMode::full) {
        co_await m_xtream->resyncFullCatalog(*row, control);
        co_return;
    }
    // The lazy modes load the source again category by category as it is opened, so it is emptied now
    // (its episode progress and reminders carried over to what loads later).
    const XtreamCategoryList liveCategories = m_xtream->context().liveCategories.listOf(playlistId);
    // Must come before clearContent, which removes the rows the backup is taken from.
    co_await m_carryOver.backup(playlistId);
    m_xtream->resetCachesForPlaylist(playlistId);
    m_xtream->clearLoadedCategories(playlistId);
    co_await m_cleaner.clearContent(playlistId);
    co_await m_cleaner.resetMetadata(playlistId);
    m_xtream->context().liveCategories.put(playlistId, liveCategories);
    // Only this mode puts a first part of the content back now; the other lazy modes leave the
    // source empty until it is opened.
    if (mode == XtreamBootstrapMode::startupLite)
        co_await m_xtream->seedStartupLite(playlistId, playlist.profileId, {});
    // Comes after the seeding, so that what has just been seeded is already there when the backup
    // is restored.
    co_await m_carryOver.restore(playlistId);
}

// Returns at once. The caller text is moved into the coroutine, which owns it for as long as the
// background run lasts.
void PlaylistRepository::refreshListSourcesInBackground(qint64 profileId, QString caller)
{
    m_background.run(refreshListSources(profileId, std::move(caller)), kCategory,
                     [](const QString &failure) { return QStringLiteral("[SYNC] Refresh of the list sources failed: ") + failure; });
}

// Sources are refreshed one after another. The rows are a snapshot: a source deleted meanwhile
// makes syncPlaylist throw "Playlist not found", which is swallowed like any other failure, and
// the loop goes on.
QCoro::Task<> PlaylistRepository::refreshListSources(qint64 profileId, QString caller)
{
    for (const PlaylistRecord &row : co_await m_rows.profileRows(profileId)) {
        // Case does not matter here, so a row stored as "m3u" is refreshed too.
        if (row.type.compare(QLatin1String("M3U"), Qt::CaseInsensitive) != 0)
            continue;
        try {
            co_await syncPlaylist(row.id, caller, true);
        } catch (...) {
            // Logged by the refresh itself; the next source is refreshed all the same.
        }
    }
}

// Runs after a real failure, not after a cancel. The row is read again because the source may have
// been deleted during the refresh; without a row there is no profile id and the flush is skipped.
QCoro::Task<> PlaylistRepository::afterFailedResync(qint64 playlistId, std::exception_ptr error)
{
    diagnostics().warning(kCategory, QStringLiteral("[SYNC] Refresh of playlist %1 failed (%2): %3")
                                         .arg(playlistId)
                                         .arg(PlaylistLoadErrors::code(PlaylistLoadErrors::of(error)), redactedErrorText(error)));
    co_await recordLoadErrorIfEmpty(playlistId, error);
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    if (row)
        m_background.run(m_backendSync.flushReplacementsOf(playlistId, row->profileId), kCategory,
                        [](const QString &failure) { return QStringLiteral("[PlaylistRepo] Replacement flush failed: ") + failure; });
}

// Catches everything it throws itself, so a failing database cannot hide the refresh error that
// runResync rethrows afterwards.
QCoro::Task<> PlaylistRepository::recordLoadErrorIfEmpty(qint64 playlistId, std::exception_ptr error)
{
    try {
        // A source that still has content keeps its state: one failed refresh never demotes a working source.
        if (co_await m_rows.hasAnyContent(playlistId))
            co_return;
        const QString code = PlaylistLoadErrors::code(PlaylistLoadErrors::of(error));
        auto job = [playlistId, code](DbSession &s) {
            PlaylistsCompanion values;
            values.loadError = std::optional<QString>(code);
            // Matches only if the code changes: a second failure with the same code updates 0 rows
            // and causes no bump. The IS NULL test is needed because in SQL a comparison with NULL
            // is never true.
            return s.update(values, QStringLiteral("id = ? AND (load_error IS NULL OR load_error <> ?)"), {playlistId, code});
        };
        const qint64 changedRows = co_await m_db.write(std::move(job));
        m_rows.invalidate(playlistId);
        if (changedRows > 0)
            PlaylistRowsRevision::bump();
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[WARN] Failed to record the load error of playlist %1: %2")
                                             .arg(playlistId)
                                             .arg(redactedErrorText(std::current_exception())));
    }
}

// Returns true if the source was saved and refreshed, false if only the name was handled. For an
// id without a row the save does nothing and syncPlaylist then throws "Playlist not found".
QCoro::Task<bool> PlaylistRepository::updateM3UPlaylist(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl)
{
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    // Stored links hold their login's mark: the same link with the same login compares equal.
    const auto stored = [](const std::optional<QString> &link) {
        return link ? std::optional<QString>(SourceLoginAddress::withoutLogins(*link)) : link;
    };
    // A missing guide link equals only another missing one; an empty link against none counts as a
    // change and leads to a refresh.
    if (row && row->type == QLatin1String("M3U") && row->url == stored(url) && row->epgUrl == stored(epgUrl)) {
        co_await renamePlaylist(*row, name);
        co_return false;
    }
    // The edit is stored before the refresh, so a refresh that fails leaves the new address in
    // place.
    co_await saveM3uPlaylistEdit(playlistId, name, url, epgUrl);
    co_await syncPlaylist(playlistId, QStringLiteral("add_source_screen_edit"));
    co_return true;
}

QCoro::Task<> PlaylistRepository::saveM3uPlaylistEdit(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl)
{
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    if (!row)
        co_return;
    // Gets the guide link from before the edit, so it has to run before writeSourceEdit replaces
    // it.
    PlaylistEpgUrlSync(m_preferences).beforeLocalEdit(playlistId, row->epgUrl);
    PlaylistsCompanion edit;
    edit.name = name;
    edit.url = url;
    edit.type = QStringLiteral("M3U");
    // Looks at both new links and the old address. When no login results, user name and password
    // are set to NULL below instead of being left as they were, so an old login does not stay with
    // a new link.
    const std::optional<SourceLogin> login = SourceListLogin::ofSource(url, epgUrl, row->url);
    edit.username = login ? std::optional<QString>(login->username) : std::nullopt;
    edit.password = login ? std::optional<QString>(login->password) : std::nullopt;
    edit.epgUrl = epgUrl;
    const bool replaced = co_await writeSourceEdit(*row, edit, true);
    // Read again because the stored links can differ from the typed ones; the guide and the
    // backend work with the row as it is now.
    const std::optional<PlaylistRecord> stored = co_await m_rows.playlistRow(playlistId);
    if (!stored)
        co_return;
    if (m_guide)
        co_await m_guide->upsertAutoManagedSourceForPlaylistRow(*stored, QStringLiteral("playlist_m3u"), stored->epgUrl,
                                                                resolveConfiguredUserAgent(m_preferences, stored->userAgent));
    // After a replacement the row has lost its backend id, so a change to the guide link is not
    // pushed for it.
    if (!replaced)
        co_await m_backendSync.pushM3uEpgUrlChange(*stored);
}

// Changing the address, user name or password leads to a save and a refresh; with all three and
// the type equal, only the name is handled and the result is false. Unlike saveM3uPlaylistEdit, a
// missing row throws here.
QCoro::Task<bool> PlaylistRepository::updateXtreamPlaylist(XtreamEdit edit)
{
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(edit.playlistId);
    if (!row)
        throw AppException(QStringLiteral("Playlist not found"));
    if (row->type == QLatin1String("XTREAM") && row->url == edit.url && row->username == edit.username && row->password == edit.password) {
        co_await renamePlaylist(*row, edit.name);
        co_return false;
    }
    PlaylistsCompanion values;
    values.name = edit.name;
    values.url = edit.url;
    values.type = QStringLiteral("XTREAM");
    values.username = std::optional<QString>(edit.username);
    values.password = std::optional<QString>(edit.password);
    co_await writeSourceEdit(*row, values, edit.replacesServerPlaylist);
    co_await syncPlaylist(edit.playlistId, edit.reason, false, edit.bootstrapMode);
    co_return true;
}

// Shared last step of both edits. It returns whether a replacement was recorded, in which case the
// row loses its backend id in the same update that changes the address.
QCoro::Task<bool> PlaylistRepository::writeSourceEdit(PlaylistRecord row, PlaylistsCompanion edit, bool replacesServerPlaylist)
{
    // Has to see the row with its old backend id, so it runs before the update that may clear it.
    const bool replaced = co_await m_backendSync.recordReplacementIfNeeded(row, edit, replacesServerPlaylist);
    if (replaced)
        edit.backendId = std::optional<QString>();
    // Three cases are passed over: password not part of the edit, password set to NULL, and
    // password empty. Only a real secret needs the key step, and it must be finished before the
    // write.
    if (edit.password.present() && edit.password.get() && !edit.password.get()->isEmpty())
        co_await CredentialKeyRenewal::beforeSecretWrite();
    const qint64 playlistId = row.id;
    // edit is copied only now, so the job includes a cleared backend id.
    auto job = [edit, playlistId](DbSession &s) { s.update(edit, QStringLiteral("id = ?"), {playlistId}); };
    co_await m_db.write(std::move(job));
    m_rows.invalidate(playlistId);
    PlaylistRowsRevision::bump();
    co_return replaced;
}

// An unchanged name costs no write, no bump and no push. Otherwise only the name column is
// updated, so the login and the links stay untouched.
QCoro::Task<> PlaylistRepository::renamePlaylist(PlaylistRecord row, QString name)
{
    if (name == row.name)
        co_return;
    const qint64 playlistId = row.id;
    auto job = [name, playlistId](DbSession &s) {
        PlaylistsCompanion values;
        values.name = name;
        s.update(values, QStringLiteral("id = ?"), {playlistId});
    };
    co_await m_db.write(std::move(job));
    m_rows.invalidate(playlistId);
    PlaylistRowsRevision::bump();
    co_await m_backendSync.pushPlaylist(playlistId);
}
