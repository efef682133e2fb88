#pragma once

// Keeps the backend's copy of each source in step: the first push of a new source, the pushes after a
// re-sync or a rename, the deletion, and the replacement passes that push an edited source as a new
// server playlist and retire the copies it replaced. Every request carries the access token; nothing is
// sent while the user is signed out.
#include "core/concurrency/background_task.h"
#include "core/concurrency/shared_task.h"
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "features/playlist/data/playlist_collaborators.h"
#include "features/playlist/data/playlist_epg_url_sync.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/playlist/data/playlist_server_replacements.h"

#include <QJsonObject>

class PreferencesStore;

class PlaylistBackendSync {
public:
    struct Services {
        AppDatabase &db;
        HttpClient &backend;
        SessionTokens *session;
        PreferencesStore &preferences;
        PlaylistRowStore &rows;
        PlaylistGuideServices *guide;
        BackgroundWork &background;
    };

    explicit PlaylistBackendSync(Services services);

    bool isSignedIn() const;
    // The signed-in user's id from the stored session; none without an id or an e-mail.
    std::optional<QString> currentUserId() const;

    // The first push of a new source: not awaited; the answer's id becomes the row's backend id.
    QCoro::Task<> pushNewSource(qint64 playlistId, qint64 profileId, QJsonObject body, QString kind);
    // The backend creates its copy first (idempotent by the mutation id) and answers with its id.
    QCoro::Task<QString> createXtreamAwaitingQueue(QString clientMutationId, qint64 profileId, QJsonObject body);

    // The awaited push of a source without backend id; the answer's id becomes the row's backend id (unless
    // another writer set one meanwhile) and is given back. Failures are thrown.
    QCoro::Task<std::optional<QString>> pushUnknownSource(qint64 playlistId, QString backendProfileId);
    // Starts the push and returns; never fails.
    QCoro::Task<> pushPlaylist(qint64 playlistId, std::optional<QDateTime> lastSync = std::nullopt);
    // The same push, awaited: false when the backend was asked and refused or could not be reached.
    QCoro::Task<bool> pushPlaylistAndWait(qint64 playlistId, std::optional<QDateTime> lastSync);
    SharedTask<> flushPendingReplacements(QString backendProfileId);
    QCoro::Task<> flushReplacementsOf(qint64 playlistId, qint64 profileId);
    // Records that the row's server copy is replaced when `edit` changes its identity; gives whether it did
    // (the caller then clears the row's backend id in the same write).
    QCoro::Task<bool> recordReplacementIfNeeded(const PlaylistRecord &row, const PlaylistsCompanion &edit,
                                                bool replacesServerPlaylist);
    // Sends a changed guide URL of an M3U source; true when the backend holds the device's value
    // afterwards (sent now, or nothing to send).
    QCoro::Task<bool> pushM3uEpgUrlChange(PlaylistRecord row);
    // DELETE of the server copy; failures are logged.
    QCoro::Task<> deleteServerCopy(QString backendId);

    PlaylistServerReplacements replacements(const QString &backendProfileId) const;
    static QString isoUtc(const QDateTime &time);

private:
    struct ReplacementPush {
        std::optional<QString> backendId;
        bool retry = false;
    };
    HttpRequest authorized(HttpRequest request) const;
    std::optional<QJsonValue> guideEntryOf(const PlaylistRecord &row) const;
    QJsonObject pushBody(const PlaylistRecord &row, const QString &backendProfileId, std::optional<QJsonValue> guideEntry,
                         std::optional<QDateTime> lastSync, bool lastSyncLast) const;
    struct PreparedPush {
        QJsonObject body;
        bool agreeGuide = false;
        std::optional<QJsonValue> guideEntry;
    };
    // None when there is nothing to push (signed out, no row, a profile without backend id, or the
    // source's server copy is being replaced, which the replacement pass sends).
    QCoro::Task<std::optional<PreparedPush>> preparePush(qint64 playlistId, std::optional<QDateTime> lastSync);
    QCoro::Task<> sendPush(qint64 playlistId, QJsonObject body, bool agreeGuide, std::optional<QJsonValue> guideEntry);
    QCoro::Task<> runReplacementPass(std::optional<SharedTask<>> previous, QString backendProfileId);
    QCoro::Task<bool> replaceServerPlaylist(QString backendProfileId, qint64 playlistId, QList<QString> retiredIds);
    QCoro::Task<ReplacementPush> pushReplacement(PlaylistRecord row, QString backendProfileId);
    QCoro::Task<bool> deleteReplaced(QString backendId);
    QCoro::Task<bool> isHeldByLocalPlaylist(QString backendId);
    std::optional<QJsonValue> replacementGuideEntry(const PlaylistRecord &row) const;

    PlaylistEpgUrlSync guideUrls() const { return PlaylistEpgUrlSync(m_services.preferences); }

    Services m_services;
    std::optional<SharedTask<>> m_replacementPassTail;
};
