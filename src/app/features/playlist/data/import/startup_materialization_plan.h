#pragma once

// What the start-up bootstrap asks before the home opens, all from local data: does the profile have
// any content, how ready and fresh is each source, and what has to be loaded behind the splash (in
// progress units: 4 per source, 2 for an Xtream source whose movies and series come from the server).
#include "core/startup/startup_readiness_report.h"
#include "features/playlist/data/playlist_metadata_store.h"
#include "features/playlist/data/playlist_row_store.h"

class XtreamCatalog;

struct StartupPlaylistPlan {
    qint64 playlistId = 0;
    QString playlistName;
    QString playlistType;
    int units = 0;
    bool includeMovies = true;
    bool includeSeries = true;

    bool operator==(const StartupPlaylistPlan &) const = default;
};

struct StartupMaterializationPlan {
    QList<StartupPlaylistPlan> playlists;

    int totalUnits() const;
    bool hasWork() const;
};

class StartupMaterializationPlanner {
public:
    StartupMaterializationPlanner(AppDatabase &db, PlaylistRowStore &rows, XtreamCatalog &xtream, Clock &clock);

    QCoro::Task<bool> hasLocalContentForProfile(qint64 profileId);
    QCoro::Task<StartupReadinessReport> assessStartupReadiness(qint64 profileId, bool vodNavigationUsesCatalogV2);
    QCoro::Task<StartupMaterializationPlan> buildStartupMaterializationPlan(qint64 profileId, bool vodNavigationUsesCatalogV2);

private:
    struct Freshness {
        bool hasMetadata = false;
        bool fresh = false;
    };
    QCoro::Task<Freshness> freshness(PlaylistRecord row, bool vodNavigationUsesCatalogV2);
    QCoro::Task<bool> profileHasAnyLocalContent(qint64 profileId);
    QCoro::Task<std::vector<PlaylistRecord>> sourcesWithoutLoadError(qint64 profileId);

    AppDatabase &m_db;
    PlaylistRowStore &m_rows;
    XtreamCatalog &m_xtream;
    Clock &m_clock;
};
