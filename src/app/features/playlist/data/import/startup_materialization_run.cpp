/*
 * Each plan entry is dispatched by its stored row: one with refreshPending set goes through
 * resumeFirstLoad, which hands it to the same Xtream or M3U path that other rows take directly.
 * Both paths turn the importer's progress reports into units on one shared Run, refresh the
 * metadata snapshot and end in Run::finish. An exception from either path goes to recordFailure,
 * which stores an error code on the row before Run::fail fills in the missing units. An exception
 * from outside a source's own load, such as a failed write of that code, ends the loop and leads
 * to the index rebuild.
 */
#include "features/playlist/data/import/startup_materialization_run.h"

#include "core/concurrency/background_task.h"
#include "core/database/tables/playlists_table.h"
#include "core/services/diagnostics_service.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/playlist/data/playlist_texts.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

namespace {
const QString kCategory = QStringLiteral("PlaylistRepository");
} // namespace

// Progress of one materializeStartupCatalog call. It lives in that coroutine's frame and is lent
// by reference to the coroutines awaited there, so no progress callback may run after the call has
// ended. completedUnits counts over the whole plan, while each status holds its own source's
// count.
struct StartupMaterializationRun::Run {
    StartupMaterializationEvent onEvent;
    PlaylistTexts texts;
    int totalUnits = 0;
    int completedUnits = 0;
    QList<StartupPlaylistStatus> statuses;

    // The id must belong to the plan: the search result is dereferenced directly, which holds
    // because every plan entry gets a status before the first lookup.
    StartupPlaylistStatus &statusFor(qint64 playlistId)
    {
        return *std::find_if(statuses.begin(), statuses.end(), [&](const auto &status) { return status.playlistId == playlistId; });
    }
    void update(qint64 playlistId, StartupPlaylistStatus::Changes changes)
    {
        // Replaces whatever error the caller passed with an empty one. fail() therefore calls
        // copyWith itself, or its message would be lost here.
        changes.errorMessage = std::optional<QString>();
        StartupPlaylistStatus &status = statusFor(playlistId);
        status = status.copyWith(changes);
    }
    void emitEvent(StartupPhase phase, const QString &headline, const QString &detail)
    {
        if (onEvent)
            onEvent(phase, headline, detail, completedUnits, totalUnits, statuses);
    }
    static QString detail(const QString &name, const QString &step) { return name + QStringLiteral(" · ") + step; }
    // A source that failed: its remaining units are counted, and its line says why.
    void fail(const StartupPlaylistPlan &entry, const QString &error)
    {
        StartupPlaylistStatus &status = statusFor(entry.playlistId);
        // Adds only what this source has not yet counted, so the overall total still adds up. With
        // entry.units at 4 and 2 already completed, 2 are added; the max keeps the overall count
        // from going backwards.
        completedUnits += std::max(0, entry.units - status.completedUnits);
        const QString label = texts.pick(QStringLiteral("Échec du chargement"), QStringLiteral("Loading failed"));
        // A failed source also ends as completed; the error message is what sets it apart from a
        // successful one.
        status = status.copyWith({.completedUnits = entry.units, .label = label, .status = StartupPlaylistRunStatus::completed,
                                  .errorMessage = std::optional<QString>(error)});
        emitEvent(StartupPhase::finalizingLocal,
                  texts.pick(QStringLiteral("Finalisation du catalogue local..."), QStringLiteral("Finalizing local catalog...")),
                  detail(entry.playlistName, label));
    }
    // The source's last unit: counted, its status completed, and the finalising event.
    void finish(const StartupPlaylistPlan &entry)
    {
        // Adds exactly one unit, so the path before it must have counted the others: an Xtream
        // source with live, movies and series has counted 3, and this makes 4.
        completedUnits += 1;
        update(entry.playlistId, {.completedUnits = entry.units,
                                  .label = texts.pick(QStringLiteral("Finalisation terminée"), QStringLiteral("Finalization complete")),
                                  .status = StartupPlaylistRunStatus::completed});
        emitEvent(StartupPhase::finalizingLocal,
                  texts.pick(QStringLiteral("Finalisation du catalogue local..."), QStringLiteral("Finalizing local catalog...")),
                  detail(entry.playlistName, texts.pick(QStringLiteral("finalisation"), QStringLiteral("finalizing"))));
    }
};

StartupMaterializationRun::StartupMaterializationRun(Services services)
    : m_services(services)
{
}

QCoro::Task<> StartupMaterializationRun::materializeStartupCatalog(StartupMaterializationEvent onEvent, StartupMaterializationPlan plan)
{
    Run run{std::move(onEvent), PlaylistTexts(&m_services.preferences), plan.totalUnits(), 0, {}};
    // The whole plan is listed before any loading, so the first event already shows the later
    // sources as pending.
    for (const StartupPlaylistPlan &entry : plan.playlists) {
        StartupPlaylistStatus status;
        status.playlistId = int(entry.playlistId);
        status.playlistName = entry.playlistName;
        status.playlistType = entry.playlistType;
        status.label = run.texts.pick(QStringLiteral("En attente"), QStringLiteral("Pending"));
        status.totalUnits = entry.units;
        run.statuses.append(status);
    }
    co_await m_services.fts.disableTriggers();
    std::exception_ptr failure;
    try {
        for (const StartupPlaylistPlan &entry : plan.playlists) {
            const std::optional<PlaylistRecord> row = co_await m_services.rows.playlistRow(entry.playlistId);
            if (!row)
                continue;
            // No event is sent here. An Xtream source shows this label with its first event, while
            // the M3U and resume paths replace it before they send theirs.
            run.update(entry.playlistId, {.completedUnits = 0,
                                          .label = run.texts.pick(QStringLiteral("Préparation..."), QStringLiteral("Preparing...")),
                                          .status = StartupPlaylistRunStatus::running});
            // One source's failure is that source's: it is recorded and the next one is loaded.
            std::exception_ptr sourceFailure;
            try {
                if (row->refreshPending)
                    co_await resumeFirstLoad(run, entry, *row);
                else if (row->type == QLatin1String("XTREAM"))
                    co_await materializeXtream(run, entry, *row);
                else
                    co_await materializeM3u(run, entry, *row);
            } catch (...) {
                // C++ does not allow co_await inside a catch handler, so the exception is kept and
                // recordFailure is awaited after the block. If recordFailure itself throws, the
                // outer catch takes over and the remaining sources are not loaded.
                sourceFailure = std::current_exception();
            }
            if (sourceFailure)
                co_await recordFailure(run, entry, sourceFailure);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The rebuild logs its own failure instead of throwing, so the caller receives the exception
    // that ended the run.
    co_await restoreFtsTriggersAfterFailure(redactedErrorText(failure));
    std::rethrow_exception(failure);
}

QCoro::Task<> StartupMaterializationRun::recordFailure(Run &run, const StartupPlaylistPlan &entry, std::exception_ptr failure)
{
    const QString code = PlaylistLoadErrors::code(PlaylistLoadErrors::of(failure));
    const QString error = redactedErrorText(failure);
    diagnostics().warning(kCategory, QStringLiteral("[STARTUP] Loading playlist %1 failed (%2), its stored catalogue is kept: %3")
                                         .arg(entry.playlistId)
                                         .arg(code, error));
    const qint64 playlistId = entry.playlistId;
    auto job = [playlistId, code](DbSession &s) {
        PlaylistsCompanion values;
        values.loadError = std::optional<QString>(code);
        // The condition leaves a row that already holds this code untouched, so a source failing
        // the same way at each start changes 0 rows and does not bump the revision. The IS NULL
        // part is needed because in SQL a comparison with NULL is not true.
        return s.update(values, QStringLiteral("id = ? AND (load_error IS NULL OR load_error <> ?)"), {playlistId, code});
    };
    const qint64 changed = co_await m_services.db.write(std::move(job));
    m_services.rows.invalidate(playlistId);
    if (changed > 0)
        PlaylistRowsRevision::bump();
    // Comes after the write: if storing the code throws, the status line is not marked and the
    // exception goes up to the run.
    run.fail(entry, error);
}

QCoro::Task<> StartupMaterializationRun::materializeM3u(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row)
{
    const QString headline = run.texts.pick(QStringLiteral("Chargement des sources M3U..."), QStringLiteral("Loading M3U sources..."));
    run.update(entry.playlistId, {.completedUnits = 0,
                                  .label = run.texts.pick(QStringLiteral("Téléchargement de la playlist"), QStringLiteral("Downloading playlist"))});
    run.emitEvent(StartupPhase::materializingLive, headline,
                  Run::detail(entry.playlistName, run.texts.pick(QStringLiteral("téléchargement"), QStringLiteral("downloading"))));
    int stepMark = 0;
    M3uImportOptions options;
    options.playlistId = row.id;
    options.profileId = row.profileId;
    options.type = row.type;
    options.guideUrl = row.epgUrl;
    options.link = row.url;
    options.userAgent = row.userAgent;
    options.forceSync = true;
    options.loadEpg = false;
    options.triggerTmdbScans = false;
    options.onProgress = [&run, &stepMark, &entry, headline](int step, const QString &text, int, int) {
        // Maps the importer's steps to three levels, any step other than 1 or 2 being level 3.
        // Units grow only when the level passes stepMark: steps 1, 1, 3 add 1, 0 and 2 units. A
        // late report of a lower step still shows its own phase and text, but the count does not
        // drop.
        const int level = step == 1 ? 1 : step == 2 ? 2 : 3;
        if (level > stepMark) {
            run.completedUnits += level - stepMark;
            stepMark = level;
        }
        run.update(entry.playlistId, {.completedUnits = stepMark, .label = text});
        const StartupPhase phase = level == 1 ? StartupPhase::materializingLive
                                 : level == 2 ? StartupPhase::materializingMovies
                                              : StartupPhase::finalizingLocal;
        run.emitEvent(phase, headline, text);
    };
    // The copied options carry onProgress, which refers to stepMark in this frame; awaiting the
    // import keeps that frame alive while it reports.
    std::function<QCoro::Task<>()> parse = [this, options] { return m_services.import.run(options); };
    co_await m_services.runParseOnce(row.id, parse);
    // Runs before finish(), so a failure here is still recorded as this source's, with its last
    // unit counted by fail().
    co_await m_services.metadata.refreshSnapshot(row.id);
    run.finish(entry);
}

QCoro::Task<> StartupMaterializationRun::materializeXtream(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row)
{
    XtreamCatalog &xtream = m_services.xtream;
    struct Step {
        StartupPhase phase;
        QString headline;
        QString preparing;
    };
    std::vector<Step> steps;
    steps.push_back({StartupPhase::materializingLive,
                     run.texts.pick(QStringLiteral("Chargement du catalogue Live..."), QStringLiteral("Loading live catalog...")),
                     run.texts.pick(QStringLiteral("préparation Live"), QStringLiteral("preparing live"))});
    if (entry.includeMovies)
        steps.push_back({StartupPhase::materializingMovies,
                         run.texts.pick(QStringLiteral("Chargement du catalogue Films..."), QStringLiteral("Loading movies catalog...")),
                         run.texts.pick(QStringLiteral("préparation Films"), QStringLiteral("preparing movies"))});
    if (entry.includeSeries)
        steps.push_back({StartupPhase::materializingSeries,
                         run.texts.pick(QStringLiteral("Chargement du catalogue Séries..."), QStringLiteral("Loading series catalog...")),
                         run.texts.pick(QStringLiteral("préparation Séries"), QStringLiteral("preparing series"))});
    const auto begin = [&run, &entry](const Step &step) { run.emitEvent(step.phase, step.headline, Run::detail(entry.playlistName, step.preparing)); };
    const auto finishStep = [&run, &entry](const Step &step) {
        run.completedUnits += 1;
        run.update(entry.playlistId, {.completedUnits = run.statusFor(entry.playlistId).completedUnits + 1, .label = step.headline});
        run.emitEvent(step.phase, step.headline, step.headline);
    };
    // The lists come as the category lists, then the stream lists in the order of the steps: a step is
    // done when its stream list is in hand, and every list is written by one swap at the end.
    const int categoryLists = int(steps.size());
    RefreshControl control;
    control.onProgress = [&steps, categoryLists, begin, finishStep](int, const QString &, int done, int) {
        // Category lists come first and count no units. With three steps, done 1 to 3 are ignored,
        // done 4 finishes live and begins movies, and done 6 finishes series with nothing left to
        // begin. Every report in range adds a unit, so each done value must come once.
        const int stream = done - categoryLists;
        if (stream < 1 || stream > int(steps.size()))
            return;
        finishStep(steps[size_t(stream - 1)]);
        if (stream < int(steps.size()))
            begin(steps[size_t(stream)]);
    };
    begin(steps.front());
    const XtreamResyncScope scope{.movies = entry.includeMovies, .series = entry.includeSeries, .guide = false};
    co_await xtream.resyncFullCatalog(row, control, scope);
    // Reached only when the resync did not throw, so a failed source does not get its categories
    // marked as synced. The flags are the same ones that built the scope.
    xtream.markCategoriesSynced(row.id, entry.includeMovies, entry.includeSeries);
    co_await m_services.metadata.refreshSnapshot(row.id);
    run.finish(entry);
}

// The source's first load did not complete (or a refresh of an older version was cut short): the whole
// list is downloaded and written, and the status line says why this source takes longer.
QCoro::Task<> StartupMaterializationRun::resumeFirstLoad(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row)
{
    const QString label = run.texts.pick(QStringLiteral("Reprise du chargement interrompu..."),
                                         QStringLiteral("Resuming the interrupted load..."));
    diagnostics().warning(kCategory, QStringLiteral("Loading playlist %1 was interrupted; loading it again.").arg(row.id));
    run.update(entry.playlistId, {.completedUnits = 0, .label = label});
    run.emitEvent(StartupPhase::materializingLive, label, Run::detail(entry.playlistName, label));
    // The M3U path replaces the resume label at once, while the Xtream path keeps it on the status
    // line until its first stream list is finished.
    if (row.type == QLatin1String("XTREAM"))
        co_await materializeXtream(run, entry, std::move(row));
    else
        co_await materializeM3u(run, entry, std::move(row));
}

QCoro::Task<> StartupMaterializationRun::restoreFtsTriggersAfterFailure(QString error)
{
    diagnostics().warning(kCategory, QStringLiteral("[FTS] Materialization failed, restoring FTS triggers: ") + error);
    try {
        co_await m_services.fts.rebuildIndexes();
    } catch (...) {
        diagnostics().error(kCategory, QStringLiteral("[FTS] Failed to restore FTS triggers after error: ") +
                                           redactedErrorText(std::current_exception()));
    }
}
