#pragma once

// Loads, behind the splash, every source of the start-up plan one after the other, reporting a phase,
// headline, detail, units and one status line per source. Each source is downloaded whole and written by
// one swap (writing/catalog_swap.h), so it ends as the catalogue it had or the new one. A source that
// fails (its download, a portal list, a write) keeps what it had, says why on its row (`load_error`,
// which the source manager shows) and on its status line, and the run goes on with the next one.
// Full-text upkeep is off for the whole run; the indexes are rebuilt at once only when the run itself
// fails (after a success the start-up sequence does it later).
#include "core/startup/startup_progress.h"
#include "features/playlist/data/writing/fts_trigger_switch.h"
#include "features/playlist/data/import/m3u_import_run.h"
#include "features/playlist/data/import/startup_materialization_plan.h"

#include <functional>

class XtreamCatalog;

using StartupMaterializationEvent = std::function<void(StartupPhase phase, const QString &headline, const QString &detail,
                                                       int completedUnits, int totalUnits,
                                                       const QList<StartupPlaylistStatus> &statuses)>;

class StartupMaterializationRun {
public:
    struct Services {
        AppDatabase &db;
        PreferencesStore &preferences;
        PlaylistRowStore &rows;
        PlaylistMetadataStore &metadata;
        M3uImportRun &import;
        XtreamCatalog &xtream;
        FtsTriggerSwitch &fts;
        // Runs an import under the source's single flight, so that it never overlaps a re-sync.
        std::function<SharedTask<>(qint64 playlistId, std::function<QCoro::Task<>()> parse)> runParseOnce;
    };

    explicit StartupMaterializationRun(Services services);

    // Throws only what is not one source's failure (the triggers could not be dropped, a failure could
    // not be recorded), after the full-text triggers were restored.
    QCoro::Task<> materializeStartupCatalog(StartupMaterializationEvent onEvent, StartupMaterializationPlan plan);

private:
    struct Run;
    QCoro::Task<> materializeM3u(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row);
    QCoro::Task<> materializeXtream(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row);
    QCoro::Task<> resumeFirstLoad(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row);
    QCoro::Task<> recordFailure(Run &run, const StartupPlaylistPlan &entry, std::exception_ptr failure);
    QCoro::Task<> restoreFtsTriggersAfterFailure(QString error);

    Services m_services;
};
