#pragma once

// What the add-source screen needs of the rest of the application: probing a link or an account,
// reading the source it edits, the profile it writes to, and adding or updating the source through the
// playlist repository. Tests hand in their own.
#include "core/models/playlist.h"
#include "core/network/cancel_token.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_source_health_result.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include <QCoro/QCoroTask>

#include <optional>

class Clock;
class PreferencesStore;

class SourceFormServices {
public:
    virtual ~SourceFormServices() = default;

    virtual QCoro::Task<PlaylistSourceHealthResult> checkM3uLink(Playlist probe, CancelToken token) = 0;
    virtual QCoro::Task<std::optional<XtreamAccountInfo>> fetchAccountInfo(XtreamSource source) = 0;
    virtual QCoro::Task<std::optional<Playlist>> playlist(qint64 playlistId) = 0;
    // The local profile a new source is written to; 0 while no profile exists.
    virtual qint64 activeProfileId() const = 0;
    virtual QCoro::Task<qint64> writableProfileId() = 0;
    // The profile's backend id, linking it to the account first when needed; none when that fails.
    virtual QCoro::Task<std::optional<QString>> ensureBackendId(qint64 profileId) = 0;
    // Each add is true when it stored a new source, false when the profile already had that source.
    virtual QCoro::Task<bool> addM3u(PlaylistRepository::M3uAdd add) = 0;
    virtual QCoro::Task<bool> updateM3u(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl) = 0;
    virtual QCoro::Task<bool> addXtream(PlaylistRepository::XtreamAdd add) = 0;
    virtual QCoro::Task<bool> updateXtream(PlaylistRepository::XtreamEdit edit) = 0;
    // After a save: every content view reloads when the content changed, else only the source lists.
    virtual void refreshAfterSave(bool contentChanged) = 0;
    // The account's source ids for the profile; none when they cannot be had.
    virtual QCoro::Task<std::optional<QSet<QString>>> fetchServerPlaylistIds(qint64 profileId) = 0;
    virtual PreferencesStore &preferences() = 0;
    virtual Clock &clock() = 0;
    // The application is in the foreground.
    virtual bool inForeground() const = 0;
    // A save may start: the parental PIN was given when the sources or the edit actions are locked.
    virtual QCoro::Task<bool> maySave() = 0;
};

// The application's services, from the service locator and the provider container.
class ApplicationSourceFormServices final : public SourceFormServices {
public:
    ApplicationSourceFormServices();

    QCoro::Task<PlaylistSourceHealthResult> checkM3uLink(Playlist probe, CancelToken token) override;
    QCoro::Task<std::optional<XtreamAccountInfo>> fetchAccountInfo(XtreamSource source) override;
    QCoro::Task<std::optional<Playlist>> playlist(qint64 playlistId) override;
    qint64 activeProfileId() const override;
    QCoro::Task<qint64> writableProfileId() override;
    QCoro::Task<std::optional<QString>> ensureBackendId(qint64 profileId) override;
    QCoro::Task<bool> addM3u(PlaylistRepository::M3uAdd add) override;
    QCoro::Task<bool> updateM3u(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl) override;
    QCoro::Task<bool> addXtream(PlaylistRepository::XtreamAdd add) override;
    QCoro::Task<bool> updateXtream(PlaylistRepository::XtreamEdit edit) override;
    void refreshAfterSave(bool contentChanged) override;
    QCoro::Task<std::optional<QSet<QString>>> fetchServerPlaylistIds(qint64 profileId) override;
    PreferencesStore &preferences() override;
    Clock &clock() override;
    bool inForeground() const override;
    QCoro::Task<bool> maySave() override;

private:
    PlaylistRepository &m_playlists;
};
