#include "features/playlist/data/import/startup_materialization_run.h"

#include "core/services/diagnostics_service.h"
#include "features/playlist/data/background_task.h"
#include "features/playlist/data/playlist_texts.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

namespace {
const QString kCategory = QStringLiteral("PlaylistRepository");
} // namespace

struct StartupMaterializationRun::Run {
    StartupMaterializationEvent onEvent;
    PlaylistTexts texts;
    int totalUnits = 0;
    int completedUnits = 0;
    QList<StartupPlaylistStatus> statuses;

    StartupPlaylistStatus &statusFor(qint64 playlistId)
    {
        return *std::find_if(statuses.begin(), statuses.end(), [&](const auto &status) { return status.playlistId == playlistId; });
    }
    void update(qint64 playlistId, StartupPlaylistStatus::Changes changes)
    {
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
    // The source's last unit: counted, its status completed, and the finalising event.
    void finish(const StartupPlaylistPlan &entry)
    {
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
            run.update(entry.playlistId, {.completedUnits = 0,
                                          .label = run.texts.pick(QStringLiteral("Préparation..."), QStringLiteral("Preparing...")),
                                          .status = StartupPlaylistRunStatus::running});
            if (row->refreshPending)
                co_await resumeInterruptedRefresh(run, entry, *row);
            else if (row->type == QLatin1String("XTREAM"))
                co_await materializeXtream(run, entry, *row);
            else
                co_await materializeM3u(run, entry, *row);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    co_await restoreFtsTriggersAfterFailure(redactedErrorText(failure));
    std::rethrow_exception(failure);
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
    std::function<QCoro::Task<>()> parse = [this, options] { return m_services.import.run(options); };
    co_await m_services.runParseOnce(row.id, parse);
    co_await m_services.metadata.refreshSnapshot(row.id);
    run.finish(entry);
}

QCoro::Task<> StartupMaterializationRun::materializeXtream(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row)
{
    XtreamCatalog &xtream = m_services.xtream;
    const QSet<QString> hiddenLive = co_await m_services.rows.hiddenCategories(QStringLiteral("live_tv"), row.profileId);
    const QSet<QString> hiddenMovies = co_await m_services.rows.hiddenCategories(QStringLiteral("movies"), row.profileId);
    const QSet<QString> hiddenSeries = co_await m_services.rows.hiddenCategories(QStringLiteral("series"), row.profileId);
    struct Step {
        StartupPhase phase;
        QString headline;
        QString preparing;
    };
    const auto finishStep = [&run, &entry](const Step &step) {
        run.completedUnits += 1;
        run.update(entry.playlistId, {.completedUnits = run.statusFor(entry.playlistId).completedUnits + 1, .label = step.headline});
        run.emitEvent(step.phase, step.headline, step.headline);
    };
    const Step live{StartupPhase::materializingLive,
                    run.texts.pick(QStringLiteral("Chargement du catalogue Live..."), QStringLiteral("Loading live catalog...")),
                    run.texts.pick(QStringLiteral("préparation Live"), QStringLiteral("preparing live"))};
    run.emitEvent(live.phase, live.headline, Run::detail(entry.playlistName, live.preparing));
    co_await xtream.live().syncVisibleCatalog(row, hiddenLive, {}, false);
    finishStep(live);
    if (entry.includeMovies) {
        const Step movies{StartupPhase::materializingMovies,
                          run.texts.pick(QStringLiteral("Chargement du catalogue Films..."), QStringLiteral("Loading movies catalog...")),
                          run.texts.pick(QStringLiteral("préparation Films"), QStringLiteral("preparing movies"))};
        run.emitEvent(movies.phase, movies.headline, Run::detail(entry.playlistName, movies.preparing));
        co_await xtream.movies().syncVisibleCatalog(row, hiddenMovies, XtreamFetchReason::manualFullImport);
        finishStep(movies);
    }
    if (entry.includeSeries) {
        const Step series{StartupPhase::materializingSeries,
                          run.texts.pick(QStringLiteral("Chargement du catalogue Séries..."), QStringLiteral("Loading series catalog...")),
                          run.texts.pick(QStringLiteral("préparation Séries"), QStringLiteral("preparing series"))};
        run.emitEvent(series.phase, series.headline, Run::detail(entry.playlistName, series.preparing));
        co_await xtream.series().syncVisibleCatalog(row, hiddenSeries, XtreamFetchReason::manualFullImport);
        finishStep(series);
    }
    xtream.markCategoriesSynced(row.id, entry.includeMovies, entry.includeSeries);
    co_await m_services.metadata.refreshSnapshot(row.id);
    run.finish(entry);
}

// The last refresh stopped part-way: the whole list is downloaded and written again, and the status
// line says why this source takes longer.
QCoro::Task<> StartupMaterializationRun::resumeInterruptedRefresh(Run &run, const StartupPlaylistPlan &entry, PlaylistRecord row)
{
    const QString label = run.texts.pick(QStringLiteral("Reprise de l'actualisation interrompue..."),
                                         QStringLiteral("Resuming the interrupted refresh..."));
    diagnostics().warning(kCategory, QStringLiteral("Refresh of playlist %1 was interrupted; refreshing it again.").arg(row.id));
    run.update(entry.playlistId, {.completedUnits = 0, .label = label});
    run.emitEvent(StartupPhase::materializingLive, label, Run::detail(entry.playlistName, label));
    if (row.type != QLatin1String("XTREAM")) {
        co_await materializeM3u(run, entry, std::move(row));
        co_return;
    }
    co_await m_services.xtream.resyncFullCatalog(row);
    run.completedUnits += entry.units - 1;
    co_await m_services.metadata.refreshSnapshot(row.id);
    run.finish(entry);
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
