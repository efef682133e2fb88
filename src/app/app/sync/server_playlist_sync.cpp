/*
 * Brings the sources of one local profile into line with the server's list, in both directions. A
 * pull checks that a user is signed in, then hands over to a run that lists the server's entries,
 * matches each to a local row, imports the unmatched ones, applies deletions and last sends local
 * sources the server lacks. The run works on a snapshot of the profile's rows, which is read again
 * after steps that add, convert or remove rows. The server's cursor is stored at the very end, so
 * a pull that breaks off asks for the same span again.
 */
#include "app/sync/server_playlist_sync.h"

#include "core/concurrency/background_task.h"
#include "core/config/storage_keys.h"
#include "core/database/tables/profiles_table.h"
#include "core/errors/app_exception.h"
#include "core/providers/safe_cast_list.h"
#include "core/security/credential_key_renewal.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/storage/preferences_store.h"
#include "core/sync/xtream_url_credentials.h"
#include "core/utils/source_list_login.h"
#include "core/utils/source_login_address.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/playlist_collaborators.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/playlist/data/playlist_server_replacements.h"
#include "features/profile/data/profile_account.h"

#include <QElapsedTimer>

namespace {

const QString kCategory = QStringLiteral("SyncManager");
// Compared exactly, with case: an entry of type "xtream" would not count as this type.
const QString kXtream = QStringLiteral("XTREAM");
const QString kM3u = QStringLiteral("M3U");
// Keeps the log line short: of 13 rows the first 12 are printed, followed by an ellipsis.
constexpr int kPreviewRows = 12;

// Ids may arrive as text or as a number, so 42 and "42" both give "42" and compare equal. Null, a
// missing key, a bool, a list or an object give an empty text, which the callers treat as "no id".
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

// Keeps "absent" apart from "empty": a missing key, null or a number gives no value, while ""
// gives an empty text.
std::optional<QString> optionalText(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// For log lines: an absent and an empty text both print as null.
QString orNull(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("null");
}

// Prints id, type and backend id, and leaves out the url and the login, which do not belong in a
// log.
QString preview(const std::vector<PlaylistRecord> &rows)
{
    QStringList parts;
    for (size_t i = 0; i < rows.size() && i < size_t(kPreviewRows); ++i)
        parts << QStringLiteral("{id=%1,type=%2,backendId=%3}").arg(rows[i].id).arg(rows[i].type, orNull(rows[i].backendId));
    QString text = parts.join(QStringLiteral(", "));
    if (rows.size() > size_t(kPreviewRows))
        text += QStringLiteral(", ...");
    return QLatin1Char('[') + text + QLatin1Char(']');
}

// A missing backend id and one of blanks both come out empty, so that such a row counts as not yet
// linked to the server.
QString backendIdOf(const PlaylistRecord &row)
{
    return TextSpaces::trimmed(row.backendId.value_or(QString()));
}

// A list under `key` of an answer object: absent is empty, present but not a list is a malformed answer.
QList<QJsonObject> listAt(const QJsonObject &answer, const QString &key)
{
    // The difference between absent and malformed matters for the cursor: the exception ends the
    // pull before the cursor is stored, whereas an empty list would let it move past entries that
    // could not be read.
    const QJsonValue value = answer.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw ParseException(QStringLiteral("playlists sync: \"%1\" is not a list").arg(key));
    return safeCastList(value, QStringLiteral("SyncManager.") + key);
}

} // namespace

// What one server entry says about the source it stands for.
struct ServerPlaylistSync::EntryIdentity {
    QString id;
    QString name;
    QString type;
    QString url;
    // The link as this device stores it, with its login's mark (core/utils/source_login_address.h);
    // a row written before the login was known holds it as given.
    QString storedUrl;
    // Both forms are compared because a row may hold the link with its mark or, from an earlier
    // write, exactly as the server gives it. Testing one form alone would miss rows and import
    // their source a second time.
    bool isLink(const QString &stored) const { return stored == storedUrl || stored == url; }
    // Wider than `isXtream()`: it is also true for an entry of another type whose link carries an
    // Xtream login. For such an entry `type` still says M3U, so the two must not be swapped for
    // each other.
    bool treatAsXtream = false;
    std::optional<XtreamUrlCredentials> urlCredentials;
    // Filled for entries treated as Xtream; a plain M3U entry leaves the server, the user name and
    // the password without a value.
    std::optional<QString> serverUrl;
    std::optional<QString> username;
    std::optional<QString> password;

    // Works from the entry alone, without touching the database, so that the pull and the push
    // read an entry in the same way. Missing fields become empty texts, and a missing type counts
    // as M3U.
    static EntryIdentity of(const QJsonObject &entry)
    {
        EntryIdentity identity;
        identity.id = textOf(entry.value(QStringLiteral("id")));
        identity.name = optionalText(entry, QStringLiteral("name")).value_or(QString());
        identity.type = optionalText(entry, QStringLiteral("type")).value_or(kM3u);
        identity.url = optionalText(entry, QStringLiteral("url")).value_or(QString());
        identity.storedUrl = SourceLoginAddress::withoutLogins(identity.url);
        const bool isXtream = identity.type == kXtream;
        // The login is looked for in the link when the type is not XTREAM. An XTREAM entry brings
        // its login in fields of its own, and its url is the server address as it stands.
        if (!isXtream)
            identity.urlCredentials = tryParseXtreamCredentialsFromUrl(identity.url);
        identity.treatAsXtream = isXtream || identity.urlCredentials.has_value();
        if (isXtream) {
            identity.serverUrl = identity.url;
            identity.username = optionalText(entry, QStringLiteral("username"));
            identity.password = optionalText(entry, QStringLiteral("password"));
        } else if (identity.urlCredentials) {
            identity.serverUrl = identity.urlCredentials->serverUrl;
            identity.username = identity.urlCredentials->username;
            identity.password = identity.urlCredentials->password;
        }
        return identity;
    }

    bool isXtream() const { return type == kXtream; }

    // Whether a local row is this entry's source (the lookup of the pull).
    bool matchesForPull(const PlaylistRecord &row) const
    {
        // The password is left out of the comparison, so a source whose password has changed is
        // still found rather than imported again. An absent user name equals an empty one. Rows of
        // type M3U do not match here even when their link holds the same login; `upgradeToXtream`
        // looks for those.
        if (treatAsXtream)
            return row.type == kXtream && serverUrl && row.url == *serverUrl && row.username.value_or(QString()) == username.value_or(QString());
        return row.type == kM3u && isLink(row.url);
    }

    // Whether this entry stands for a local row without backend id (the push then skips the row).
    bool standsFor(const PlaylistRecord &row) const
    {
        // Asks about the row's type first, unlike the pull. An M3U entry whose link carries a
        // login therefore stands for two kinds of row: an XTREAM row with that server and user
        // name, and an M3U row with that very link. Either would be a second copy on the server if
        // it were pushed.
        if (row.type == kXtream)
            return treatAsXtream && serverUrl && *serverUrl == row.url && username.value_or(QString()) == row.username.value_or(QString());
        return row.type == kM3u && type == kM3u && isLink(row.url);
    }
};

// The state of one pull. It refers to the owning object and its services without owning them, so
// it must not outlive them; `pull` keeps it on its own coroutine frame and calls `execute` once.
class ServerPlaylistSync::Run {
public:
    Run(ServerPlaylistSync &sync, qint64 profileId, QString backendProfileId, std::optional<QString> onlyRemoteId)
        : m_sync(sync)
        , m_services(sync.m_services)
        , m_profileId(profileId)
        , m_backendProfileId(std::move(backendProfileId))
        , m_onlyRemoteId(std::move(onlyRemoteId))
    {
    }

    // Public so that `pull` can read it after a failure as well: changes written before the
    // exception still have to be announced.
    bool hasChanges = false;

    QCoro::Task<bool> execute()
    {
        // Without a single id to look for, this is the full run. A run for one id skips the
        // pending replacements, the cursor, the deletions and the push, because its list is cut
        // down to one entry and says nothing about the others.
        const bool fullMode = !m_onlyRemoteId;
        auto readProfile = [id = m_profileId](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {id}); };
        const std::optional<Profile> profile = co_await m_services.db.read(std::move(readProfile));
        // Checked before any request is sent. `pull` trims the id first, so one made of blanks
        // ends here too.
        if (m_backendProfileId.isEmpty() || !profile)
            throw AppException(QStringLiteral("Missing backend profile mapping for playlists sync (localProfileId=%1)").arg(m_profileId));
        if (fullMode) {
            // Replacements still waiting are sent before the list is asked for, so that the answer
            // can already reflect them. A failure is logged and the pull goes on; what is still
            // pending is read just below and kept out of the push.
            try {
                co_await m_services.playlists.flushPendingPlaylistReplacements(m_backendProfileId);
            } catch (...) {
                diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] Playlist replacements failed: ") +
                                                     redactedErrorText(std::current_exception()));
            }
        }
        const PlaylistServerReplacements replacements(m_services.preferences, m_backendProfileId);
        const QSet<QString> retired = replacements.retiredBackendIds();
        QSet<qint64> heldByReplacement;
        // These rows have a replacement under way. Without a backend id they would look like
        // unknown sources and be pushed a second time.
        for (const PlaylistReplacementEntry &entry : replacements.entries())
            heldByReplacement.insert(entry.playlistId);
        // Read after the flush, so that the snapshot holds whatever the flush wrote to the rows.
        m_rows = co_await m_services.playlists.rows().profileRows(m_profileId);

        const QString key = cursorKey(m_backendProfileId);
        const std::optional<QString> storedCursor = m_services.preferences.getString(key);
        std::optional<QString> cursor = fullMode ? storedCursor : std::nullopt;
        // A list by cursor holds only what changed since the last pull. A profile without rows
        // would get next to nothing from it and stay empty, so the cursor is dropped for this run
        // and the full list is asked for. The stored cursor stays until a new one replaces it.
        if (m_rows.empty() && cursor && !cursor->isEmpty()) {
            diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] LOCAL_EMPTY_FORCE_FULL activeProfileId=%1 cursor=%2").arg(m_profileId).arg(*cursor));
            cursor.reset();
        }
        if (cursor && cursor->isEmpty())
            cursor.reset();
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] START activeProfileId=%1 activeProfileBackendId=%2 cursorKey=%3 since=%4 "
                                                     "effectiveSince=%5 localCount=%6")
                                          .arg(m_profileId)
                                          .arg(m_backendProfileId, key, orNull(storedCursor), orNull(cursor))
                                          .arg(m_rows.size()));
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] LOCAL_BEFORE count=%1 preview=%2").arg(m_rows.size()).arg(preview(m_rows)));
        if (m_sync.m_report.started)
            m_sync.m_report.started();

        ServerAnswer answer = co_await m_sync.fetch(m_backendProfileId, cursor, fullMode);
        // The request has no filter for one source, so the whole list is fetched and cut down
        // here. An id the server does not list leaves no entries, and the run ends without a
        // change.
        if (!fullMode) {
            QList<QJsonObject> only;
            for (const QJsonObject &entry : answer.entries) {
                if (textOf(entry.value(QStringLiteral("id"))) == *m_onlyRemoteId)
                    only.append(entry);
            }
            answer.entries = only;
        }
        // An answer without a cursor keeps the one that was sent. After a full list there was
        // none, so nothing is stored and the earlier preference stays as it is.
        if (!answer.serverCursor)
            answer.serverCursor = cursor;
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] REMOTE_PAYLOAD remoteCount=%1 deletedCount=%2 serverCursor=%3")
                                          .arg(answer.entries.size())
                                          .arg(answer.deleted.size())
                                          .arg(orNull(answer.serverCursor)));

        // One after the other, not in parallel: an import or an upgrade reads the rows again, so a
        // second entry for the same source finds the row the first one made instead of importing
        // it twice. An exception that leaves `handleEntry` ends the whole pull.
        for (const QJsonObject &entry : answer.entries)
            co_await handleEntry(entry, retired);
        if (answer.entries.isEmpty())
            diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] REMOTE_EMPTY activeProfileId=%1 activeProfileBackendId=%2 since=%3 effectiveSince=%4")
                                              .arg(m_profileId)
                                              .arg(m_backendProfileId, orNull(storedCursor), orNull(cursor)));
        // The deletions come before the push, so that the push looks at rows read after the
        // removal.
        co_await applyDeletions(answer.deleted);
        if (fullMode)
            co_await pushUnknownSources(answer.entries, heldByReplacement, cursor.has_value());
        // A source that could not be imported is asked for again: the cursor stays before it.
        if (m_importsToRetry > 0)
            diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] CURSOR_KEPT failedImports=%1").arg(m_importsToRetry));
        else if (fullMode && answer.serverCursor && !answer.serverCursor->isEmpty())
            m_services.preferences.setString(key, *answer.serverCursor);
        co_return hasChanges;
    }

private:
    // Replaces the whole vector. It must not be called while a loop walks `m_rows`, because the
    // references of that loop would dangle.
    QCoro::Task<> refreshRows() { m_rows = co_await m_services.playlists.rows().profileRows(m_profileId); }

    // Returns a copy, so the result stays valid when `m_rows` is read again later. If several rows
    // pass the test, the first in the order of `m_rows` wins.
    std::optional<PlaylistRecord> firstRow(const std::function<bool(const PlaylistRecord &)> &test) const
    {
        for (const PlaylistRecord &row : m_rows) {
            if (test(row))
                return row;
        }
        return std::nullopt;
    }

    // The arguments are taken by value because a coroutine parameter has to live across every
    // suspension; both types are implicitly shared in Qt, so the copies are cheap.
    QCoro::Task<> handleEntry(QJsonObject entry, QSet<QString> retired)
    {
        const EntryIdentity identity = EntryIdentity::of(entry);
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] REMOTE_ITEM id=%1 name=%2 type=%3 profileId=%4 treatAsXtream=%5 url=%6")
                                          .arg(identity.id, identity.name, identity.type, textOf(entry.value(QStringLiteral("profileId"))),
                                               identity.treatAsXtream ? QStringLiteral("true") : QStringLiteral("false"),
                                               identity.url.isEmpty() ? QStringLiteral("empty") : SensitiveDataRedactor::redactUrl(identity.url)));
        std::optional<PlaylistRecord> match = firstRow([&identity](const PlaylistRecord &row) { return identity.matchesForPull(row); });
        // Tried after the normal match: if an XTREAM row with this login already exists, an M3U
        // row with the same link is left alone instead of becoming a second Xtream row.
        if (!match && identity.urlCredentials)
            match = co_await upgradeToXtream(identity);
        if (!match) {
            // An id set aside by a replacement is skipped when no local row matches; importing it
            // would bring back the source that was replaced. If a row does match, it is handled
            // like any other.
            if (retired.contains(identity.id)) {
                diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] SKIP_REPLACED remoteId=") + identity.id);
                co_return;
            }
            co_await importEntry(entry, identity);
            co_return;
        }
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] MATCHED_LOCAL remoteId=%1 localId=%2 localType=%3 localBackendId=%4")
                                          .arg(identity.id)
                                          .arg(match->id)
                                          .arg(match->type, orNull(match->backendId)));
        // The server's id wins, also over a different one: a row linked to "7" that matches entry
        // "9" is linked to "9" from here on. An entry without an id leaves the link as it is.
        if (!identity.id.isEmpty() && match->backendId.value_or(QString()) != identity.id) {
            co_await writeBackendId(match->id, identity.id);
            match->backendId = identity.id;
            hasChanges = true;
        }
        // This step and the next catch their own failures, so trouble with one source's guide
        // address or content does not stop the entries after it.
        co_await agreeGuideUrl(*match, entry);
        co_await checkContent(*match);
    }

    // Turns an M3U row into an Xtream one in place when the server's link proves to carry an
    // Xtream login. The row keeps its id and name, so it is edited rather than removed and
    // imported anew. A failure of the edit is not caught here and ends the pull.
    QCoro::Task<std::optional<PlaylistRecord>> upgradeToXtream(EntryIdentity identity)
    {
        const std::optional<PlaylistRecord> row =
            firstRow([&identity](const PlaylistRecord &candidate) { return candidate.type == kM3u && identity.isLink(candidate.url); });
        if (!row)
            co_return std::nullopt;
        diagnostics().info(kCategory, QStringLiteral("?? [SyncManager] Upgrading M3U playlist to Xtream: ") + row->name);
        PlaylistRepository::XtreamEdit edit;
        edit.playlistId = row->id;
        edit.name = row->name;
        edit.password = identity.password.value_or(QString());
        edit.url = identity.serverUrl.value_or(QString());
        edit.reason = QStringLiteral("sync_manager_m3u_upgrade");
        edit.username = identity.username.value_or(QString());
        edit.bootstrapMode = XtreamBootstrapMode::none;
        edit.replacesServerPlaylist = false;
        co_await m_services.playlists.updateXtreamPlaylist(edit);
        hasChanges = true;
        co_await refreshRows();
        // Looked up by id, because the type and the url the row was first found by have just
        // changed and the earlier copy is out of date.
        co_return firstRow([id = row->id](const PlaylistRecord &candidate) { return candidate.id == id; });
    }

    // Sets this one column and leaves the others alone. The cache entry is dropped after the
    // write; dropping it earlier could let a reader fill it again with the old id. `m_rows` is not
    // updated.
    QCoro::Task<> writeBackendId(qint64 playlistId, QString backendId)
    {
        auto job = [playlistId, backendId](DbSession &s) {
            PlaylistsCompanion values;
            values.backendId = std::optional<QString>(backendId);
            s.update(values, QStringLiteral("id = ?"), {playlistId});
        };
        co_await m_services.db.write(std::move(job));
        m_services.playlists.invalidatePlaylistCacheEntry(playlistId);
    }

    QCoro::Task<> agreeGuideUrl(PlaylistRecord row, QJsonObject entry)
    {
        PlaylistGuideUrlSync *guideUrls = m_services.guideUrls;
        // The guide address sync is optional; without it the guide addresses stay as they are.
        if (!guideUrls)
            co_return;
        try {
            // An absent address is ambiguous: the server may have left the key out or sent null.
            // That is why `onPull` is also told whether the entry contains the key.
            std::optional<QString> remoteGuide = optionalText(entry, QStringLiteral("epgUrl"));
            // Brought into the same form as the stored link, so that a login inside the address
            // does not make two equal addresses look different.
            if (remoteGuide)
                remoteGuide = SourceLoginAddress::withoutLogins(*remoteGuide);
            const PlaylistGuideUrlSync::PullDecision decision =
                guideUrls->onPull(row.epgUrl, row.id, entry.contains(QStringLiteral("epgUrl")), remoteGuide, row.type);
            switch (decision.action) {
            case PlaylistGuideUrlSync::PullAction::none:
                break;
            // Nothing is written to the row here; the value is handed on as the agreed one, with
            // JSON null standing for "no guide address".
            case PlaylistGuideUrlSync::PullAction::agree:
                guideUrls->agree(row.id, decision.value ? QJsonValue(*decision.value) : QJsonValue());
                break;
            case PlaylistGuideUrlSync::PullAction::apply: {
                const std::optional<QString> value = decision.value;
                // A login the guide address carries beside a source that holds none is kept with it, so
                // that the address is stored with its mark.
                const bool holdsLogin = row.username && !row.username->isEmpty() && row.password && !row.password->isEmpty();
                const std::optional<SourceLogin> login = holdsLogin ? std::nullopt : SourceListLogin::ofSource(row.url, value);
                // Runs before the job that writes the password, and only when there is a login to
                // store.
                if (login)
                    co_await CredentialKeyRenewal::beforeSecretWrite();
                auto job = [id = row.id, value, login](DbSession &s) {
                    PlaylistsCompanion values;
                    values.epgUrl = value;
                    // The link as stored now (an edit may have come during the pull) is written again,
                    // so that it takes the login's mark.
                    const std::optional<PlaylistRecord> stored =
                        login ? s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ?"), {id}) : std::nullopt;
                    // If the row was removed in the meantime, no login is filled in, and the
                    // update below matches no row.
                    if (stored) {
                        values.username = std::optional<QString>(login->username);
                        values.password = std::optional<QString>(login->password);
                        values.url = stored->url;
                    }
                    s.update(values, QStringLiteral("id = ?"), {id});
                };
                co_await m_services.db.write(std::move(job));
                m_services.playlists.invalidatePlaylistCacheEntry(row.id);
                // As stored: the login it may have given the source is known by now.
                guideUrls->agree(row.id, value ? QJsonValue(SourceLoginAddress::withoutLogins(*value)) : QJsonValue());
                // The address was removed, so the guide sources managed for it are released. The
                // copy is cleared first, because `row` still carries the address from before the
                // write.
                if (!value && m_services.guide) {
                    PlaylistRecord withoutGuide = row;
                    withoutGuide.epgUrl.reset();
                    co_await m_services.guide->releaseAutoManagedSourcesForPlaylist(withoutGuide, false);
                }
                diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] EPG_URL_APPLIED localId=%1 removed=%2")
                                                  .arg(row.id)
                                                  .arg(value ? QStringLiteral("false") : QStringLiteral("true")));
                hasChanges = true;
                break;
            }
            case PlaylistGuideUrlSync::PullAction::pushLocal:
                co_await guideUrls->pushM3uEpgUrlChange(row);
                break;
            }
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] Failed to sync the EPG URL of playlist %1: %2")
                                                 .arg(row.id)
                                                 .arg(redactedErrorText(std::current_exception())));
        }
    }

    // Repairs a source that exists but has no content, for example one kept after its first load
    // failed. A failure here is logged and, unlike a failed import, does not hold back the cursor.
    QCoro::Task<> checkContent(PlaylistRecord row)
    {
        try {
            QElapsedTimer timer;
            timer.start();
            const bool hasContent = co_await m_services.playlists.hasAnyContentForPlaylist(row.id);
            diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] LOCAL_CONTENT_CHECK playlistId=%1 name=%2 type=%3 hasContent=%4 elapsedMs=%5")
                                              .arg(row.id)
                                              .arg(row.name, row.type, hasContent ? QStringLiteral("true") : QStringLiteral("false"))
                                              .arg(timer.elapsed()));
            if (hasContent) {
                diagnostics().info(kCategory, QStringLiteral("✓ [SyncManager] Playlist %1 is up to date.").arg(row.name));
                co_return;
            }
            diagnostics().info(kCategory, QStringLiteral("[SYNC] [SyncManager] Playlist %1 exists but is empty. Running lightweight re-bootstrap "
                                                         "(no blocking full catalog import)...")
                                              .arg(row.name));
            if (row.type == kXtream)
                co_await m_services.playlists.syncPlaylist(row.id, QStringLiteral("sync_manager_empty_xtream_rebootstrap"), false,
                                                           XtreamBootstrapMode::none);
            else
                co_await m_services.playlists.syncPlaylist(row.id, QStringLiteral("sync_manager_empty_m3u_resync"));
            hasChanges = true;
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] Failed to sync playlist \"%1\": %2")
                                                 .arg(row.name, redactedErrorText(std::current_exception())));
        }
    }

    QCoro::Task<> importEntry(QJsonObject entry, EntryIdentity identity)
    {
        diagnostics().info(kCategory, QStringLiteral("[IMPORT] [SyncManager] Found new playlist on server: ") + identity.name);
        // The failure is carried out of the handler because C++ does not allow `co_await` inside a
        // catch block, and the handling below has to ask the database.
        std::exception_ptr failure;
        try {
            // An XTREAM entry may come without its password, which is then asked for separately by
            // the entry's id. Without an id there is nothing to ask with, and the check below
            // rejects the entry. A user name given by the entry is kept over the fetched one.
            if (identity.isXtream() && identity.password.value_or(QString()).isEmpty() && !TextSpaces::trimmed(identity.id).isEmpty()) {
                const QString token = m_services.account.accessToken().value_or(QString());
                const QString remoteId = TextSpaces::trimmed(identity.id);
                const RemotePlaylistCredentials credentials = co_await m_sync.m_credentials.fetch(token, remoteId);
                if (!identity.username || identity.username->isEmpty())
                    identity.username = credentials.username;
                identity.password = credentials.password;
            }
            if (identity.treatAsXtream) {
                // Server, user name and password are all required. The exception is caught below,
                // so it counts as a failed import of this entry and not of the pull.
                if (!identity.serverUrl || identity.serverUrl->isEmpty() || !identity.username || identity.username->isEmpty() || !identity.password ||
                    identity.password->isEmpty())
                    throw AppException(QStringLiteral("PLAYLIST_CREDENTIALS_MISSING"));
                PlaylistRepository::XtreamAdd add;
                add.bootstrapMode = XtreamBootstrapMode::none;
                add.reason = QStringLiteral("sync_manager_remote_import");
                add.name = identity.name;
                add.password = *identity.password;
                add.profileId = m_profileId;
                add.url = *identity.serverUrl;
                add.username = *identity.username;
                add.backendId = identity.id;
                // Lets the row stay when its content cannot be loaded. An add may thus throw
                // although the row exists, which is why the failure path looks for it in the
                // database.
                add.keepOnLoadFailure = true;
                const Playlist added = co_await m_services.playlists.addXtreamPlaylist(add);
                logImported(identity, added.id);
            } else {
                PlaylistRepository::M3uAdd add;
                add.name = identity.name;
                add.url = identity.url;
                add.profileId = m_profileId;
                add.epgUrl = optionalText(entry, QStringLiteral("epgUrl"));
                add.userAgent = optionalText(entry, QStringLiteral("userAgent"));
                add.backendId = identity.id;
                add.keepOnLoadFailure = true;
                const Playlist added = co_await m_services.playlists.addM3UPlaylist(add);
                logImported(identity, added.id);
            }
            hasChanges = true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const QString error = redactedErrorText(failure);
            diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] Failed to import playlist \"%1\": %2").arg(identity.name, error));
            if (m_sync.m_report.importFailed)
                m_sync.m_report.importFailed(PlaylistImportError{identity.name.isEmpty() ? QStringLiteral("unknown") : identity.name, error,
                                                                 SensitiveDataRedactor::redactUrl(identity.serverUrl.value_or(identity.url))});
            // The row is there, so only its loading failed: that is a change, and `checkContent`
            // can fill the row when the entry is listed again. Without a row, or without an id to
            // look for, the import counts as open and the cursor stays, so that the next pull
            // lists the entry again.
            if (!identity.id.isEmpty() && co_await hasLocalPlaylist(identity.id))
                hasChanges = true;
            else
                ++m_importsToRetry;
        }
        // Done after a failure too, since the row may have been kept.
        co_await refreshRows();
    }

    void logImported(const EntryIdentity &identity, qint64 localId) const
    {
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] IMPORTED_REMOTE remoteId=%1 localId=%2 type=%3 profileId=%4")
                                          .arg(identity.id)
                                          .arg(localId)
                                          .arg(identity.treatAsXtream ? kXtream : kM3u)
                                          .arg(m_profileId));
    }

    // Asks the database rather than `m_rows`, which still shows the rows from before the import.
    // The id is compared as it was handed to the add, without trimming.
    QCoro::Task<bool> hasLocalPlaylist(QString backendId)
    {
        auto job = [profileId = m_profileId, backendId](DbSession &s) {
            return s.queryOne(QStringLiteral("SELECT 1 FROM playlists WHERE profile_id = ? AND backend_id = ? LIMIT 1"), {profileId, backendId}).has_value();
        };
        co_return co_await m_services.db.read(std::move(job));
    }

    QCoro::Task<> applyDeletions(QList<QJsonObject> deleted)
    {
        if (deleted.isEmpty())
            co_return;
        QElapsedTimer timer;
        timer.start();
        diagnostics().info(kCategory, QStringLiteral("[PERF][PLAYLIST_SYNC][TOMBSTONES] START count=%1").arg(deleted.size()));
        for (const QJsonObject &tombstone : deleted) {
            // A deletion names its source under `playlistId`, not under `id` as the entries do.
            const QString backendId = TextSpaces::trimmed(textOf(tombstone.value(QStringLiteral("playlistId"))));
            // An empty id has to be skipped: `backendIdOf` gives an empty text for rows without a
            // link, so it would match, and delete, every source that exists on this device alone.
            if (backendId.isEmpty())
                continue;
            int removed = 0;
            // Goes through all rows, since more than one may carry the same backend id. `m_rows`
            // is read again only after this loop, because the loop holds references into it.
            for (const PlaylistRecord &row : m_rows) {
                if (backendIdOf(row) != backendId)
                    continue;
                // The guide sources are released while the playlist row still exists. A failure
                // there is logged inside, so the removal goes ahead.
                co_await releaseGuideSources(row);
                co_await m_services.playlists.removeServerDeletedPlaylist(row.id);
                ++removed;
            }
            diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] TOMBSTONE_APPLIED backendId=%1 deletedCount=%2").arg(backendId).arg(removed));
            if (removed > 0) {
                m_services.playlists.invalidateEntirePlaylistCache();
                hasChanges = true;
                co_await refreshRows();
            }
        }
        diagnostics().info(kCategory, QStringLiteral("[PERF][PLAYLIST_SYNC][TOMBSTONES] END count=%1 elapsedMs=%2").arg(deleted.size()).arg(timer.elapsed()));
    }

    QCoro::Task<> releaseGuideSources(PlaylistRecord row)
    {
        try {
            if (m_services.guide)
                co_await m_services.guide->releaseAutoManagedSourcesForPlaylist(row, false);
            // Reached only when the release did not throw; the stored server guide address of the
            // playlist goes with it.
            m_services.preferences.remove(StorageKeys::playlistBackendEpgUrl(row.id));
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] Failed to release the EPG sources of playlist %1: %2")
                                                 .arg(row.id)
                                                 .arg(redactedErrorText(std::current_exception())));
        }
    }

    // A local source that the server lacks is sent, never deleted. Only a full list tells what the server
    // lacks: after a list by cursor, the full list is asked for when some local source has no backend id
    // (added while signed out, or its first push failed), and a server source that stands for it links it.
    QCoro::Task<> pushUnknownSources(QList<QJsonObject> entries, QSet<qint64> heldByReplacement, bool listedByCursor)
    {
        // Copies, not references, since the loop below suspends between rows. Rows held by a
        // replacement go into neither collection and are left alone.
        std::vector<PlaylistRecord> unlinked;
        QSet<QString> linkedIds;
        for (const PlaylistRecord &row : m_rows) {
            if (!backendIdOf(row).isEmpty())
                linkedIds.insert(backendIdOf(row));
            else if (!heldByReplacement.contains(row.id))
                unlinked.push_back(row);
        }
        // Saves the second request in the usual case, where every source is linked.
        if (unlinked.empty())
            co_return;
        if (listedByCursor) {
            diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] UNLINKED_LOCAL_FULL_LIST count=%1").arg(unlinked.size()));
            // Here the short list gives way to the complete one. Its deletions are not asked for:
            // this run has applied its own already.
            entries = (co_await m_sync.fetch(m_backendProfileId, std::nullopt, false)).entries;
        }
        QList<EntryIdentity> identities;
        for (const QJsonObject &entry : entries)
            identities.append(EntryIdentity::of(entry));
        for (const PlaylistRecord &row : unlinked) {
            const auto standing = std::find_if(identities.cbegin(), identities.cend(), [&row](const EntryIdentity &identity) { return identity.standsFor(row); });
            if (standing != identities.cend()) {
                // Links only after a list by cursor; after a full list the entries have already
                // been through `handleEntry`. The set keeps one server id from going to two rows:
                // if rows 3 and 8 hold the same link and entry "42" stands for both, row 3 takes
                // "42", while row 8 stays unlinked but is not pushed either.
                if (listedByCursor && !standing->id.isEmpty() && !linkedIds.contains(standing->id)) {
                    co_await writeBackendId(row.id, standing->id);
                    linkedIds.insert(standing->id);
                    hasChanges = true;
                }
                continue;
            }
            diagnostics().info(kCategory, QStringLiteral("📤 [SyncManager] Pushing local playlist: ") + row.name);
            try {
                // Each row has its own try block, so one refusal does not stop the rest. A row
                // that still has no backend id afterwards is considered again by the next full
                // run.
                if (co_await m_services.playlists.pushUnknownSourceToServer(row.id, m_backendProfileId)) {
                    diagnostics().info(kCategory, QStringLiteral("📤 [SyncManager] Pushed playlist %1 and got backendId").arg(row.name));
                    hasChanges = true;
                }
            } catch (...) {
                diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] Failed to push playlist %1: %2")
                                                     .arg(row.name, redactedErrorText(std::current_exception())));
            }
        }
    }

    ServerPlaylistSync &m_sync;
    Dependencies &m_services;
    qint64 m_profileId;
    QString m_backendProfileId;
    std::optional<QString> m_onlyRemoteId;
    // The snapshot that the matching, the deletions and the push work on. It changes only through
    // `refreshRows`, not with each write.
    std::vector<PlaylistRecord> m_rows;
    // Above zero, the cursor is not stored, even if every other entry went through.
    int m_importsToRetry = 0;
};

ServerPlaylistSync::ServerPlaylistSync(Dependencies dependencies, Report report)
    : m_services(dependencies)
    , m_report(std::move(report))
    , m_credentials(dependencies.backend)
{
}

// One cursor for each backend profile, so that a change of profile does not skip entries the other
// one has not seen.
QString ServerPlaylistSync::cursorKey(const QString &backendProfileId)
{
    return StorageKeys::playlistsSyncCursor(backendProfileId);
}

QCoro::Task<ServerPlaylistSync::ServerAnswer> ServerPlaylistSync::fetch(QString backendProfileId, std::optional<QString> since, bool withDeletions)
{
    HttpRequest request = HttpRequest::get(QStringLiteral("/playlists/sync"), {{QStringLiteral("profileId"), backendProfileId}});
    // Without `since` the server is asked for the full list; an empty cursor counts as none.
    if (since && !since->isEmpty())
        request.query.append({QStringLiteral("since"), *since});
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_services.account.accessToken().value_or(QString()));
    QElapsedTimer timer;
    timer.start();
    const HttpResponse response = co_await m_services.backend.send(std::move(request));
    diagnostics().debug(kCategory, QStringLiteral("[DBG][PLAYLIST_SYNC] REMOTE_REQUEST_DONE statusCode=%1 elapsedMs=%2").arg(response.status).arg(timer.elapsed()));
    const std::optional<QJsonValue> body = decodeJsonValue(response.body);
    ServerAnswer answer;
    // A bare list is accepted as well. It carries neither deletions nor a cursor, so both stay
    // empty.
    if (body && body->isArray()) {
        answer.entries = safeCastList(*body, QStringLiteral("SyncManager.playlists"));
        co_return answer;
    }
    if (!body || !body->isObject())
        throw ParseException(QStringLiteral("playlists sync: the answer is neither an object nor a list"));
    const QJsonObject object = body->toObject();
    answer.entries = listAt(object, QStringLiteral("playlists"));
    // Left unread when not wanted, so that a malformed `deleted` cannot fail a caller that needs
    // just the entries.
    if (withDeletions)
        answer.deleted = listAt(object, QStringLiteral("deleted"));
    const QJsonValue cursor = object.value(QStringLiteral("serverCursor"));
    // A cursor that is not a string is treated as missing; `execute` then falls back to the one it
    // sent.
    answer.serverCursor = cursor.isString() ? std::optional<QString>(cursor.toString()) : std::nullopt;
    co_return answer;
}

QCoro::Task<bool> ServerPlaylistSync::pull(qint64 localProfileId, QString backendProfileId, std::optional<QString> onlyRemotePlaylistId)
{
    diagnostics().info(kCategory, QStringLiteral("[SYNC] [SyncManager] Syncing playlists..."));
    diagnostics().logSync(QStringLiteral("Syncing playlists from server"), LogLevel::debug);
    // Signed out is not an error: the pull reports no change and sends nothing.
    if (!m_services.account.getCurrentUser())
        co_return false;
    QElapsedTimer timer;
    timer.start();
    Run run(*this, localProfileId, TextSpaces::trimmed(backendProfileId), std::move(onlyRemotePlaylistId));
    try {
        co_await run.execute();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const QString error = redactedErrorText(failure);
        diagnostics().error(kCategory, QStringLiteral("[ERROR] [SyncManager] Error syncing playlists: ") + error);
        diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] FAILED elapsedMs=%1 error=%2").arg(timer.elapsed()).arg(error));
        diagnostics().logSyncError(QStringLiteral("Playlists sync error"), ErrorDescription(failure));
        // Rows written before the failure stay written, so the revision is raised here too, before
        // the exception goes on to the caller.
        if (run.hasChanges)
            PlaylistRowsRevision::bump();
        std::rethrow_exception(failure);
    }
    const QString changed = run.hasChanges ? QStringLiteral("true") : QStringLiteral("false");
    diagnostics().info(kCategory, QStringLiteral("[DIAG][PLAYLIST_SYNC] END activeProfileId=%1 hasChanges=%2 elapsedMs=%3")
                                      .arg(localProfileId)
                                      .arg(changed)
                                      .arg(timer.elapsed()));
    diagnostics().info(kCategory, QStringLiteral("[OK] [SyncManager] Playlists sync completed (changes: %1)").arg(changed));
    diagnostics().logSync(QStringLiteral("Playlists sync completed (changes: %1)").arg(changed), LogLevel::debug);
    if (run.hasChanges)
        PlaylistRowsRevision::bump();
    co_return run.hasChanges;
}

// Tells "could not ask" from "nothing there": a failure gives no value, an empty list gives an
// empty set. A caller must not read a missing value as a server without playlists. Entries without
// an id are left out.
QCoro::Task<std::optional<QSet<QString>>> ServerPlaylistSync::fetchServerPlaylistIds(QString backendProfileId)
{
    try {
        const ServerAnswer answer = co_await fetch(backendProfileId, std::nullopt, false);
        QSet<QString> ids;
        for (const QJsonObject &entry : answer.entries) {
            const QString id = textOf(entry.value(QStringLiteral("id")));
            if (!id.isEmpty())
                ids.insert(id);
        }
        co_return ids;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[SyncManager] fetchServerPlaylistIds failed: ") + redactedErrorText(std::current_exception()));
    }
    co_return std::nullopt;
}
