#pragma once

// Whether the active profile's playlists can open from local data, and whether that data is fresh.
// The playlist repository builds these; the start-up bootstrap reads them.
#include <QList>
#include <QString>

struct StartupPlaylistReadiness {
    int playlistId = 0;
    QString playlistName;
    QString playlistType;
    bool isReady = false;
    bool isFresh = false;

    bool operator==(const StartupPlaylistReadiness &) const = default;
};

struct StartupReadinessReport {
    bool hasPlaylists = false;
    bool isReady = true;
    bool isFresh = true;
    bool requiresBlockingMaterialization = false;
    // The profile has no local channel, movie or series row.
    bool isFirstRun = false;
    QList<StartupPlaylistReadiness> playlists;

    // The report of a profile without playlists, or without a valid profile id.
    static StartupReadinessReport withoutPlaylists() { return {}; }

    bool operator==(const StartupReadinessReport &) const = default;
};
