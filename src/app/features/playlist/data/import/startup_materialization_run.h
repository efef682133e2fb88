#pragma once

// Loads, behind the splash, every source of the start-up plan one after the other, reporting a phase,
// headline, detail, units and one status line per source. Full-text upkeep is off for the whole run;
// the indexes are rebuilt at once only when the run fails (after a success the start-up sequence does
// it later).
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

    // Throws the first error of any step, after the full-text triggers were restored.
    QCoro::Task<> materializeStartupCatalog(StartupMaterializationEvent onEvent, StartupMaterializationPlan plan);

private:
    struct Run;
    QCoro::Task<> materializeM3u(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row);
    QCoro::Task<> materializeXtream(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row);
    QCoro::Task<> resumeInterruptedRefresh(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row);
    QCoro::Task<> restoreFtsTriggersAfterFailure(QString error);

    Services m_services;
};
