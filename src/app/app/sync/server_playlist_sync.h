#pragma once

// The sources step of every sync run: the profile's server sources since its cursor are linked to the
// local sources, the missing ones imported, the server's deletions applied, the local sources that the
// server does not know yet pushed, and the guide URL of M3U sources agreed. The same pull restricted to
// one server source imports a source sent from a phone.
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/sync/playlist_credentials_client.h"
#include "core/sync/playlist_import_error.h"

#include <QJsonObject>
#include <QSet>

#include <functional>

class PlaylistGuideServices;
class PlaylistGuideUrlSync;
class PlaylistRepository;
class PreferencesStore;
class ProfileAccount;
struct PlaylistRecord;

class ServerPlaylistSync {
public:
    struct Dependencies {
        AppDatabase &db;
        // The shared backend client.
        HttpClient &backend;
        ProfileAccount &account;
        PlaylistRepository &playlists;
        PreferencesStore &preferences;
        // The guide sources that follow the sources; skipped while none.
        PlaylistGuideServices *guide = nullptr;
        // The agreement on each M3U source's guide URL; skipped while none.
        PlaylistGuideUrlSync *guideUrls = nullptr;
    };
    // What the sync manager shows of a pull.
    struct Report {
        std::function<void()> started;
        std::function<void(const PlaylistImportError &)> importFailed;
    };

    ServerPlaylistSync(Dependencies dependencies, Report report);

    static QString cursorKey(const QString &backendProfileId);

    // Works on the rows of `localProfileId` and talks to the backend for `backendProfileId` (the same
    // profile). With `onlyRemotePlaylistId` only that server source is handled: no cursor, no deletions,
    // no pushes. True when anything changed. Fails when the list cannot be read or a write fails; per
    // source failures are logged (and reported for imports) and the pull goes on.
    QCoro::Task<bool> pull(qint64 localProfileId, QString backendProfileId, std::optional<QString> onlyRemotePlaylistId = std::nullopt);
    // Every server source id of the profile; none when they cannot be read (logged).
    QCoro::Task<std::optional<QSet<QString>>> fetchServerPlaylistIds(QString backendProfileId);

private:
    struct ServerAnswer {
        QList<QJsonObject> entries;
        QList<QJsonObject> deleted;
        std::optional<QString> serverCursor;
    };
    struct EntryIdentity;
    class Run;

    QCoro::Task<ServerAnswer> fetch(QString backendProfileId, std::optional<QString> since, bool withDeletions);

    Dependencies m_services;
    Report m_report;
    PlaylistCredentialsClient m_credentials;
};
