/*
 * Takes one profile from a queued start to an open start-up gate and publishes a progress snapshot
 * at each stage. bootstrap() wraps runSteps(), which opens over the local catalogue, stops at an
 * unavailable source, or blocks while it syncs and materializes. Exceptions go to handleFailure(),
 * which retries, opens without blocking, or shows the error. The controller can be destroyed
 * during a co_await, so the coroutines carry a copy of m_alive and ask gone() before they go on.
 * Snapshot and gate are separate outputs, and a path that changes one has to see to the other.
 */
#include "app/startup/startup_bootstrap_controller.h"

#include "app/startup/startup_failure_rules.h"
#include "core/config/storage_keys.h"
#include "core/errors/error_description.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/services/diagnostics_service.h"
#include "core/services/startup_telemetry.h"
#include "core/storage/preferences_store.h"
#include "core/sync/one_shot.h"
#include "core/utils/clock.h"

#include <QtDebug>

namespace {

const QString kStartup = QStringLiteral("STARTUP");

void console(const QString &line)
{
    // noquote() keeps qInfo() from putting the text in quotation marks. Unlike logDebug(), this
    // prints whether or not tracing is on.
    qInfo().noquote() << line;
}

// The changes of a step that settles its work: the detail (none clears it), all units done, no error.
StartupProgressSnapshot::Changes settled(std::optional<QString> detail, int units)
{
    StartupProgressSnapshot::Changes changes;
    changes.detail = std::move(detail);
    changes.completedUnits = units;
    changes.totalUnits = units;
    // The typed empty optional is itself a value, meaning "clear the message"; a field left
    // untouched keeps what the snapshot had.
    changes.errorMessage = std::optional<QString>();
    return changes;
}

} // namespace

StartupBootstrapController::StartupBootstrapController(StartupBootstrapServices &services, qint64 profileId,
                                                       std::function<void(const StartupGateState &)> applyGate,
                                                       QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_profileId(profileId)
    , m_applyGate(std::move(applyGate))
    , m_texts(resolveCurrentAppLocalizations(&services.preferences()))
{
    // Kept when this controller goes: the next profile's one is made first and has taken it by then.
    m_services.setPopularScansCallback([this, alive = m_alive] {
        // The flag is shared and captured by copy, so it can still be read after the controller is
        // destroyed. It has to be tested before any member is touched; a late call then does
        // nothing.
        if (*alive)
            onPopularScansComplete();
    });
    // The run starts once the constructor has returned, so that whoever made the controller sees
    // its first snapshot change.
    QMetaObject::invokeMethod(
        this, [this] { runInBackground(bootstrap(1, false), QStringLiteral("[StartupBootstrap] Run failed: ")); },
        Qt::QueuedConnection);
}

StartupBootstrapController::~StartupBootstrapController()
{
    *m_alive = false;
    // Goes straight to the runtime and not through applyStartupGate(), so the owner's callback is
    // not invoked while this object is being destroyed.
    StartupGateRuntime::applyState(StartupGateState::released());
}

QCoro::Task<> StartupBootstrapController::retry()
{
    // Forcing the blocking path skips the shortcut over the local catalogue, so the source is
    // checked and synced again. Attempt 1 restores the full number of automatic retries.
    return bootstrap(1, true);
}

QCoro::Task<> StartupBootstrapController::retryOnResumeIfNeeded()
{
    if (m_snapshot.phase != StartupPhase::error)
        co_return;
    const QDateTime now = m_services.clock().now();
    // The first resume has no earlier time and passes. After that, a resume that follows the last
    // accepted one by less than kResumeRetrySpacing is dropped. Dropped ones do not move the
    // stored time, so frequent resumes cannot postpone the retry for ever.
    if (m_lastResumeRetry && m_lastResumeRetry->msecsTo(now) < std::chrono::milliseconds(kResumeRetrySpacing).count())
        co_return;
    m_lastResumeRetry = now;
    console(QStringLiteral("[StartupBootstrap] App resumed while in error state. Triggering automatic retry."));
    co_await bootstrap(1, true);
}

// Sets up what belongs to a single run, namely the texts, the start time and the span, and then
// turns whatever runSteps() throws into a call of handleFailure(). A retry passes through here
// again and so gets fresh ones.
QCoro::Task<> StartupBootstrapController::bootstrap(int attempt, bool forceBlocking)
{
    // The copy lives in the coroutine's frame. m_alive itself could not be read any more once the
    // controller is destroyed.
    const Alive alive = m_alive;
    m_texts = resolveCurrentAppLocalizations(&m_services.preferences());
    m_runStartedAt = m_services.clock().now();
    m_span = PerfTrace::start(kStartup, QStringLiteral("BOOTSTRAP"),
                              {{QStringLiteral("profileId"), m_profileId},
                               {QStringLiteral("forceBlocking"), forceBlocking},
                               {QStringLiteral("attempt"), attempt}});
    logDebug(QStringLiteral("bootstrap_start"), {{QStringLiteral("profileId"), m_profileId},
                                                {QStringLiteral("forceBlocking"), forceBlocking},
                                                {QStringLiteral("attempt"), attempt},
                                                {QStringLiteral("authenticated"), m_services.hasAccessToken()}});
    // C++ does not allow co_await inside a catch block, so the exception is carried out of it and
    // handled below. If the controller is gone by then, the failure is dropped.
    std::exception_ptr failure;
    try {
        co_await runSteps(alive, attempt, forceBlocking);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !gone(alive))
        co_await handleFailure(alive, failure, attempt);
}

QCoro::Task<> StartupBootstrapController::runSteps(Alive alive, int attempt, bool forceBlocking)
{
    Q_UNUSED(attempt)
    if (m_profileId <= 0 || !m_services.hasAccessToken()) {
        // Without a positive profile id or an access token there is nothing to audit or sync, so
        // the run ends as ready before the gate is closed.
        openWithoutProfile();
        co_return;
    }
    gateBlocking(m_texts.startupAnalyzingLocalCache());
    StartupProgressSnapshot::Changes audit;
    audit.detail = std::optional<QString>(m_texts.startupCheckingLocalCatalog());
    audit.completedUnits = 0;
    audit.totalUnits = 0;
    // Built from the initial snapshot and not from m_snapshot, so that a retry does not carry over
    // the error or the playlist rows of the run before.
    publish(StartupProgressSnapshot::initial().copyWith(StartupPhase::auditingLocal, m_texts.startupAnalyzingLocalCache(),
                                                        true, audit));

    const bool hasLocal = co_await m_services.hasLocalContentForProfile(m_profileId);
    if (gone(alive))
        co_return;
    bool serverCatalogue = false;
    // With local content and no forced run the question is skipped and false is used, so that
    // opening from the local catalogue does not wait for this answer.
    if (!hasLocal || forceBlocking) {
        serverCatalogue = co_await m_services.serverCatalogueChoice();
        if (gone(alive))
            co_return;
    }
    const StartupReadinessReport report = co_await m_services.assessStartupReadiness(m_profileId, serverCatalogue);
    if (gone(alive))
        co_return;
    logDebug(QStringLiteral("initial_readiness"), readinessMeta(report));

    // Freshness is not asked for: a stale catalogue opens as well and is refreshed afterwards. A
    // forced run skips this branch even when local content exists.
    if (!forceBlocking && report.hasPlaylists && hasLocal) {
        co_await openFromLocalCatalogue(alive, report);
        co_return;
    }
    if (report.hasPlaylists) {
        // True means that the error has been published and the span ended, so nothing is left to
        // do here. False can also mean that the controller is gone, hence the second test.
        const bool stopped = co_await stopOnBlockingSourceFailure(alive);
        if (stopped || gone(alive))
            co_return;
    }
    co_await blockWhileSyncing(alive, report, serverCatalogue);
}

// Opens over what is already stored, without waiting for any source. The gate stays closed until
// prepareHomeReady() has finished, and the refresh is launched only after the gate has been
// released.
QCoro::Task<> StartupBootstrapController::openFromLocalCatalogue(Alive alive, const StartupReadinessReport &report)
{
    logDebug(QStringLiteral("local_catalog_before_source_check"),
             {{QStringLiteral("fresh"), report.isFresh}, {QStringLiteral("elapsedMs"), elapsedMs()}});
    co_await primeHomeFilters();
    if (gone(alive))
        co_return;

    StartupProgressSnapshot::Changes opening = settled(m_texts.startupOpeningFromLocalCache(), 1);
    opening.isFirstRun = false;
    opening.isUsingFreshLocalCache = report.isFresh;
    opening.hasUsableLocalCatalog = true;
    opening.playlistStatuses = statusesOf(report, StartupPlaylistRunStatus::completed, m_texts.startupLocalCatalogAvailable());
    // This phase is used for a stale catalogue too; isUsingFreshLocalCache carries the real state.
    publish(m_snapshot.copyWith(StartupPhase::usingFreshLocalCache, m_texts.startupPreparingHome(), true, opening));
    gateBlocking(m_texts.startupPreparingHome());

    co_await prepareHomeReady();
    if (gone(alive))
        co_return;

    StartupProgressSnapshot::Changes ready;
    // A fresh catalogue clears the detail line, a stale one says that the local catalogue is still
    // available.
    ready.detail = report.isFresh ? std::optional<QString>() : std::optional<QString>(m_texts.startupLocalCatalogStillAvailable());
    publish(m_snapshot.copyWith(StartupPhase::ready, m_texts.startupLocalCatalogReady(), false, ready));
    gateReleased();
    launchBackgroundRefresh(kLocalRefreshDelay);
    // The last argument is false because no source has been checked on this path.
    reportStartupReady(report.isFresh ? QStringLiteral("fresh_local_cache") : QStringLiteral("stale_local_cache"), false);
    m_span->end({{QStringLiteral("path"), QStringLiteral("local_catalog_before_source_check")},
                 {QStringLiteral("fresh"), report.isFresh}});
}

// Returns true when the run must stop, with the error already shown and the gate blocking. A
// healthy source, no playlist, a switch of source during the check and a destroyed controller all
// give false.
QCoro::Task<bool> StartupBootstrapController::stopOnBlockingSourceFailure(Alive alive)
{
    // Picks the stored active playlist, else the first one without a load error, else the first of
    // all. Take ids 4 (with a load error), 7 and 9: a stored 9 gives 9, nothing stored gives 7,
    // and a stored 12 that is not in the list gives 7 too. A stored active playlist is returned
    // even when it has a load error.
    const auto resolveActive = [this]() -> QCoro::Task<std::optional<Playlist>> {
        const QList<Playlist> all = co_await m_services.playlists(m_profileId);
        if (all.isEmpty())
            co_return std::nullopt;
        const std::optional<qint64> activeId =
            m_services.preferences().getInt(StorageKeys::activePlaylistId(m_profileId));
        for (const Playlist &playlist : all)
            if (activeId && playlist.id == *activeId)
                co_return playlist;
        for (const Playlist &playlist : all)
            if (playlist.loadError.isEmpty())
                co_return playlist;
        co_return all.constFirst();
    };

    const std::optional<Playlist> active = co_await resolveActive();
    if (gone(alive))
        co_return false;
    if (!active) {
        logDebug(QStringLiteral("source_health_skipped_no_active_playlist"));
        co_return false;
    }
    logDebug(QStringLiteral("source_health_start"), {{QStringLiteral("playlistId"), active->id}, {QStringLiteral("type"), active->type}});
    const QDateTime started = m_services.clock().now();
    const PlaylistSourceHealthResult health = co_await m_services.checkSourceHealth(*active);
    if (gone(alive))
        co_return false;
    logDebug(QStringLiteral("source_health_done"),
             {{QStringLiteral("playlistId"), active->id},
              {QStringLiteral("healthy"), health.healthy},
              {QStringLiteral("statusCode"), health.statusCode ? QVariant(*health.statusCode) : QVariant()},
              {QStringLiteral("durationMs"), started.msecsTo(m_services.clock().now())},
              {QStringLiteral("suggestsDnsReview"), health.suggestsDnsReview}});
    if (health.healthy)
        co_return false;

    // The active source may have changed while the check ran: only a failure of the current one stops.
    const std::optional<Playlist> current = co_await resolveActive();
    if (gone(alive) || !current || current->id != health.playlistId)
        co_return false;

    StartupProgressSnapshot::Changes failed;
    failed.detail = std::optional<QString>(m_texts.startupSourceServerUnavailable());
    failed.errorMessage = std::optional<QString>(current->name + QStringLiteral(": ") + m_services.sourceFailureText(health));
    // The error phase is also what retryOnResumeIfNeeded() looks for. No retry timer is set on
    // this path, so the next run comes from retry() or from a resume.
    publish(m_snapshot.copyWith(StartupPhase::error, m_texts.startupIptvSourceUnavailable(), true, failed));
    gateBlocking(m_texts.startupIptvSourceUnavailable());
    m_span->end({{QStringLiteral("path"), QStringLiteral("active_source_unavailable")},
                 {QStringLiteral("playlistId"), health.playlistId},
                 {QStringLiteral("statusCode"), health.statusCode ? QVariant(*health.statusCode) : QVariant()},
                 {QStringLiteral("message"), health.message}});
    co_return true;
}

// The long path: wait for the login sync, assess again, plan, materialize, finalize and open. It
// leaves early when the sync exceeds its budget or when there is still no playlist afterwards. The
// same serverCatalogue value goes into the second assessment and into the plan, so that both judge
// by the same catalogue.
QCoro::Task<> StartupBootstrapController::blockWhileSyncing(Alive alive, const StartupReadinessReport &report,
                                                           bool serverCatalogue)
{
    const QString firstLoadOrUpdate = [&](bool firstRun) {
        return firstRun ? m_texts.startupFirstLoadNotice() : m_texts.startupUpdatingLocalCatalog();
    }(report.isFirstRun);
    StartupProgressSnapshot::Changes syncing;
    syncing.detail = std::optional<QString>(firstLoadOrUpdate);
    // Shown as 0 of 0, because the amount of work is not known before the plan exists.
    syncing.completedUnits = 0;
    syncing.totalUnits = 0;
    syncing.isFirstRun = report.isFirstRun;
    syncing.isUsingFreshLocalCache = false;
    syncing.errorMessage = std::optional<QString>();
    syncing.playlistStatuses = statusesOf(report, StartupPlaylistRunStatus::pending, m_texts.startupPending());
    publish(m_snapshot.copyWith(StartupPhase::syncingCloudState, m_texts.startupSyncingSources(), true, syncing));
    gateBlocking(m_texts.startupSyncingSources());
    logDebug(QStringLiteral("sync_screen_enter"), {{QStringLiteral("profileId"), m_profileId},
                                                  {QStringLiteral("isFirstRun"), report.isFirstRun},
                                                  {QStringLiteral("playlistCount"), int(report.playlists.size())},
                                                  {QStringLiteral("timeoutSec"), qint64(kSyncBudget.count())},
                                                  {QStringLiteral("elapsedMs"), elapsedMs()}});

    const SharedTask<bool> startupSync = m_services.syncOnLoginForStartup();
    // Asked after syncOnLoginForStartup(), so that a sync begun by that call can be seen. The
    // handle is kept for attachSyncDrivenRefresh() on the paths below.
    const std::optional<SharedTask<bool>> runningSync = m_services.runningLoginSync();
    Clock &clock = m_services.clock();
    const QDateTime waitStarted = clock.now();
    std::function<void()> logWaiting;
    // Re-arms itself after every log line. It refers to locals of this coroutine, itself included,
    // so the timer must not outlast the frame; that is why m_syncLogTimer is reset as soon as the
    // wait is over, before any rethrow.
    logWaiting = [this, &clock, waitStarted, &logWaiting] {
        logDebug(QStringLiteral("sync_waiting"), {{QStringLiteral("elapsedMs"), waitStarted.msecsTo(clock.now())},
                                                 {QStringLiteral("timeoutSec"), qint64(kSyncBudget.count())}});
        m_syncLogTimer = clock.startTimer(kSyncLogInterval, logWaiting);
    };
    m_syncLogTimer = clock.startTimer(kSyncLogInterval, logWaiting);
    std::optional<bool> synced;
    std::exception_ptr waitFailure;
    try {
        // An empty result means that the budget ran out. Any value, true or false, means that the
        // sync ended in time; the value itself is not looked at.
        synced = co_await waitAtMost(startupSync, clock, kSyncBudget);
    } catch (...) {
        // Kept until the log timer has been reset, then thrown again so that it reaches
        // handleFailure() through bootstrap().
        waitFailure = std::current_exception();
    }
    if (gone(alive))
        co_return;
    m_syncLogTimer.reset();
    if (waitFailure)
        std::rethrow_exception(waitFailure);
    const bool withinBudget = synced.has_value();
    logDebug(QStringLiteral("sync_wait_finished"), {{QStringLiteral("completedWithinBudget"), withinBudget},
                                                   {QStringLiteral("waitMs"), waitStarted.msecsTo(clock.now())},
                                                   {QStringLiteral("elapsedMs"), elapsedMs()}});
    if (!withinBudget) {
        console(QStringLiteral("[StartupBootstrap] syncOnLoginForStartup timeout after 180s. Continuing startup while sync "
                               "finishes in background."));
        attachSyncDrivenRefresh(runningSync);
        co_await continueAfterSyncBudget(alive, report);
        co_return;
    }

    // The sync may have changed the playlists, so the list held from before must not be used for
    // the new assessment.
    m_services.invalidatePlaylists();
    const StartupReadinessReport refreshed = co_await m_services.assessStartupReadiness(m_profileId, serverCatalogue);
    if (gone(alive))
        co_return;
    logDebug(QStringLiteral("refreshed_readiness"), readinessMeta(refreshed));
    // Having no source after a completed sync is a normal end and not an error: the phase becomes
    // ready, the rows are emptied and the gate opens.
    if (!refreshed.hasPlaylists) {
        attachSyncDrivenRefresh(runningSync);
        StartupProgressSnapshot::Changes none = settled(std::nullopt, 3);
        none.isFirstRun = refreshed.isFirstRun;
        none.isUsingFreshLocalCache = false;
        none.playlistStatuses = QList<StartupPlaylistStatus>();
        publish(m_snapshot.copyWith(StartupPhase::ready, m_texts.startupNoSourceAvailable(), false, none));
        gateReleased();
        reportStartupReady(QStringLiteral("no_sources"), false);
        m_span->end({{QStringLiteral("path"), QStringLiteral("no_sources")}});
        co_return;
    }

    logDebug(QStringLiteral("materialization_plan_start"), {{QStringLiteral("profileId"), m_profileId}});
    const QDateTime planStarted = clock.now();
    const StartupMaterializationPlan plan = co_await m_services.buildMaterializationPlan(m_profileId, serverCatalogue);
    if (gone(alive))
        co_return;
    logDebug(QStringLiteral("materialization_plan_ready"), {{QStringLiteral("hasWork"), plan.hasWork()},
                                                           {QStringLiteral("totalUnits"), plan.totalUnits()},
                                                           {QStringLiteral("playlistCount"), int(plan.playlists.size())},
                                                           {QStringLiteral("vodNavigationUsesCatalogV2"), serverCatalogue},
                                                           {QStringLiteral("durationMs"), planStarted.msecsTo(clock.now())},
                                                           {QStringLiteral("elapsedMs"), elapsedMs()}});
    // These rows replace the ones made from the readiness report, since the plan knows how many
    // units each playlist has.
    QList<StartupPlaylistStatus> pending;
    for (const StartupPlaylistPlan &entry : plan.playlists)
        pending.append({static_cast<int>(entry.playlistId), entry.playlistName, entry.playlistType,
                        StartupPlaylistRunStatus::pending, m_texts.startupPending(), 0, entry.units, std::nullopt});
    StartupProgressSnapshot::Changes planning;
    planning.detail = std::optional<QString>(refreshed.isFirstRun ? m_texts.startupFirstLoadNotice()
                                                                  : m_texts.startupUpdatingLocalCatalog());
    planning.completedUnits = 0;
    // At least 1, so a plan without work shows 0 of 1 and the finalizing step can turn that into 1
    // of 1. A plan with 12 units shows 0 of 12.
    planning.totalUnits = std::max(1, plan.totalUnits());
    planning.isFirstRun = refreshed.isFirstRun;
    planning.isUsingFreshLocalCache = false;
    planning.errorMessage = std::optional<QString>();
    planning.playlistStatuses = pending;
    publish(m_snapshot.copyWith(StartupPhase::planningMaterialization, m_texts.startupPreparingLocalLoading(), true, planning));

    if (plan.hasWork()) {
        logDebug(QStringLiteral("materialization_start"),
                 {{QStringLiteral("totalUnits"), plan.totalUnits()}, {QStringLiteral("playlistCount"), int(plan.playlists.size())}});
        const QDateTime materializationStarted = clock.now();
        // Time and phase of the last log line, shared because the callback has to change them
        // although it is const. Starting at -5000 lets an event at 0 ms pass the time test, as 0 +
        // 5000 is more than 4999.
        auto lastLogged = std::make_shared<std::pair<qint64, QString>>(-5000, QString());
        const StartupMaterializationEvent onProgress =
            [this, alive, lastLogged, materializationStarted](StartupPhase phase, const QString &headline, const QString &detail,
                                                            int completed, int total, const QList<StartupPlaylistStatus> &statuses) {
                // Progress can still be reported after the controller is destroyed; nothing beyond
                // this test may be touched then.
                if (gone(alive))
                    return;
                const qint64 sinceStart = materializationStarted.msecsTo(m_services.clock().now());
                const QString phaseName = startupPhaseName(phase);
                // Limits the log, not the snapshots: a line is written on a new phase, after 5000
                // ms, or when all units are done. After a line at 2000 ms, an event of the same
                // phase at 6999 ms is left out (4999) and one at 7000 ms is logged (5000).
                if (phaseName != lastLogged->second || sinceStart - lastLogged->first > 4999 || completed >= total) {
                    *lastLogged = {sinceStart, phaseName};
                    logDebug(QStringLiteral("materialization_progress"),
                             {{QStringLiteral("phase"), phaseName}, {QStringLiteral("completedUnits"), completed},
                              {QStringLiteral("totalUnits"), total}, {QStringLiteral("durationMs"), sinceStart},
                              {QStringLiteral("headline"), headline}});
                }
                StartupProgressSnapshot::Changes progress;
                progress.detail = std::optional<QString>(detail);
                progress.completedUnits = completed;
                // A total below 1 does not overwrite the known one: 0 reported after a plan of 12
                // leaves 12.
                progress.totalUnits = total >= 1 ? total : m_snapshot.totalUnits;
                progress.errorMessage = std::optional<QString>();
                progress.playlistStatuses = statuses;
                publish(m_snapshot.copyWith(phase, headline, true, progress));
                gateBlocking(headline);
            };
        co_await m_services.materialize(onProgress, plan);
        if (gone(alive))
            co_return;
        logDebug(QStringLiteral("materialization_done"),
                 {{QStringLiteral("durationMs"), materializationStarted.msecsTo(clock.now())},
                  {QStringLiteral("elapsedMs"), elapsedMs()}});
    }

    StartupProgressSnapshot::Changes finalizing;
    finalizing.detail = std::optional<QString>(m_texts.startupPreparingHomeFromLocalCache());
    // The planned units count as done from here on, whether or not there was work to do.
    finalizing.completedUnits = m_snapshot.totalUnits;
    finalizing.errorMessage = std::optional<QString>();
    publish(m_snapshot.copyWith(StartupPhase::finalizingLocal, m_texts.startupFinalizingLocalCatalog(), true, finalizing));
    gateBlocking(m_texts.startupFinalizingLocalCatalog());
    logDebug(QStringLiteral("finalizing_local_start"), {{QStringLiteral("elapsedMs"), elapsedMs()}});

    co_await primeHomeFilters();
    if (gone(alive))
        co_return;
    co_await purgeExpiredPlaybackStreamCache();
    if (gone(alive))
        co_return;
    // Materialization has run since the first invalidation, so the list is dropped once more
    // before the home screen is prepared from it.
    m_services.invalidatePlaylists();
    co_await prepareHomeReady();
    if (gone(alive))
        co_return;

    // Starts from the rows of the last progress event and fills each one up, so a row that stood
    // at 3 of 8 ends as completed with 8 of 8.
    QList<StartupPlaylistStatus> done = m_snapshot.playlistStatuses;
    for (StartupPlaylistStatus &status : done)
        status = status.copyWith({status.totalUnits, m_texts.startupLocalCatalogReady(), StartupPlaylistRunStatus::completed, {}});
    StartupProgressSnapshot::Changes ready = settled(std::nullopt, m_snapshot.totalUnits);
    ready.playlistStatuses = done;
    publish(m_snapshot.copyWith(StartupPhase::ready, m_texts.startupLocalCatalogReady(), false, ready));
    gateReleased();
    logDebug(QStringLiteral("bootstrap_ready"),
             {{QStringLiteral("path"), QStringLiteral("blocking_materialized")}, {QStringLiteral("elapsedMs"), elapsedMs()}});
    // Begins only after the gate is released, so that the loader does not delay the opening.
    startBackgroundContentLoader(QStringLiteral("blocking_materialized"));
    attachSyncDrivenRefresh(runningSync);
    reportStartupReady(QStringLiteral("blocking_materialized"), true);
    m_span->end({{QStringLiteral("path"), QStringLiteral("blocking_materialized")}});
}

// Used when the sync has outlasted its budget: start-up goes on without it. Local content is
// looked up again, because the sync may have stored some during the wait.
QCoro::Task<> StartupBootstrapController::continueAfterSyncBudget(Alive alive, const StartupReadinessReport &report)
{
    const bool hasLocal = co_await m_services.hasLocalContentForProfile(m_profileId);
    if (gone(alive))
        co_return;
    StartupProgressSnapshot::Changes slow = settled(m_texts.startupSourceRespondingSlowly(), 1);
    slow.isFirstRun = report.isFirstRun;
    slow.isUsingFreshLocalCache = false;
    // The phase is already ready, but with local content the snapshot keeps blocking until the
    // home screen is prepared; openOverLocalCatalogue() then publishes the same headline without
    // blocking. With nothing stored there is nothing to prepare, and the start is open at once.
    publish(m_snapshot.copyWith(StartupPhase::ready, m_texts.startupBackgroundSync(), hasLocal, slow));
    if (hasLocal) {
        // openOverLocalCatalogue() takes references and reads them after its own awaits, so the
        // arguments have to live until it ends; locals of this frame do.
        const QString headline = m_texts.startupBackgroundSync();
        const QString loaderSource = QStringLiteral("sync_timeout_background");
        const bool opened = co_await openOverLocalCatalogue(alive, headline, slow, loaderSource);
        // False is returned only when the controller is gone, so no member may be used after it.
        if (!opened)
            co_return;
    }
    gateReleased();
    reportStartupReady(QStringLiteral("sync_timeout_background"), hasLocal);
    m_span->end({{QStringLiteral("path"), QStringLiteral("sync_timeout_background")},
                 {QStringLiteral("hasLocalContent"), hasLocal}});
}

// The part that the sync timeout and the network fallback have in common. It prepares the home
// screen, publishes the non-blocking snapshot and starts the loader; releasing the gate, reporting
// and ending the span are left to the caller.
QCoro::Task<bool> StartupBootstrapController::openOverLocalCatalogue(Alive alive, const QString &headline,
                                                                     const StartupProgressSnapshot::Changes &changes,
                                                                     const QString &loaderSource)
{
    co_await primeHomeFilters();
    if (gone(alive))
        co_return false;
    co_await prepareHomeReady();
    if (gone(alive))
        co_return false;
    publish(m_snapshot.copyWith(StartupPhase::ready, headline, false, changes));
    startBackgroundContentLoader(loaderSource);
    co_return true;
}

void StartupBootstrapController::openWithoutProfile()
{
    StartupProgressSnapshot::Changes ready = settled(std::nullopt, 1);
    ready.isFirstRun = false;
    ready.isUsingFreshLocalCache = false;
    ready.playlistStatuses = QList<StartupPlaylistStatus>();
    publish(m_snapshot.copyWith(StartupPhase::ready, m_texts.startupReady(), false, ready));
    // This run has not closed the gate, but it may still be closed from before, so it is released
    // here as well.
    gateReleased();
    reportStartupReady(QStringLiteral("no_profile"), false);
    m_span->end({{QStringLiteral("reason"), QStringLiteral("no_profile")}});
}

// Chooses between three outcomes. A transient failure that is not a timeout is tried again while
// attempts remain, any other transient failure opens without blocking, and everything else is
// shown as an error. The test is "less than", so attempt number kMaxAttempts is not followed by
// another.
QCoro::Task<> StartupBootstrapController::handleFailure(Alive alive, std::exception_ptr error, int attempt)
{
    const QString text = ErrorDescription(error).text;
    const bool transient = isTransientStartupFailure(error);
    const bool timeout = isStartupTimeoutFailure(error);

    if (transient && !timeout && attempt < kMaxAttempts) {
        const std::chrono::milliseconds delay = startupRetryDelayForAttempt(attempt);
        // Whole seconds for the texts, rounded down: 2500 ms reads as 2. The timer uses the exact
        // delay.
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(delay).count();
        console(QStringLiteral("[StartupBootstrap] Transient network failure (attempt %1/%2): %3. Retrying in %4s...")
                    .arg(attempt)
                    .arg(kMaxAttempts)
                    .arg(text)
                    .arg(seconds));
        StartupProgressSnapshot::Changes retrying;
        retrying.detail = std::optional<QString>(m_texts.startupAutomaticRetryIn(seconds));
        retrying.errorMessage = std::optional<QString>();
        publish(m_snapshot.copyWith(StartupPhase::syncingCloudState, m_texts.startupUnstableConnection(), true, retrying));
        gateBlocking(m_texts.startupUnstableConnection());
        // Closes the span of this attempt; the next one opens its own in bootstrap().
        m_span->fail(text, {{QStringLiteral("willRetry"), true}, {QStringLiteral("attempt"), attempt}});
        // The next attempt is forced to block, so it does not take the shortcut over the local
        // catalogue. Holding the timer in a member ties the pending retry to this controller.
        m_retryTimer = m_services.clock().startTimer(delay, [this, attempt] {
            runInBackground(bootstrap(attempt + 1, true), QStringLiteral("[StartupBootstrap] Retry failed: "));
        });
        co_return;
    }

    if (transient) {
        std::exception_ptr fallbackFailure;
        try {
            co_await fallBackWithoutBlocking(alive, text, attempt);
        } catch (...) {
            fallbackFailure = std::current_exception();
        }
        // The fallback's own failure must not leave the splash up without Retry.
        if (fallbackFailure && !gone(alive))
            showFailure(fallbackFailure);
        co_return;
    }
    showFailure(error);
}

// Opens the app although the source could not be reached. The text is taken by value, so it stays
// in this coroutine's frame across the awaits.
QCoro::Task<> StartupBootstrapController::fallBackWithoutBlocking(Alive alive, QString text, int attempt)
{
    const bool hasLocal = co_await m_services.hasLocalContentForProfile(m_profileId);
    if (gone(alive))
        co_return;
    console(QStringLiteral("[StartupBootstrap] Falling back to non-blocking startup after transient network failure "
                           "(attempt=%1, hasLocalContent=%2): %3")
                .arg(attempt)
                .arg(hasLocal ? QStringLiteral("true") : QStringLiteral("false"), text));
    m_services.invalidatePlaylists();
    StartupProgressSnapshot::Changes fallback = settled(
        hasLocal ? m_texts.startupLocalCatalogStillAvailable() : m_texts.startupSourceServerUnavailable(), 1);
    const QString headline = hasLocal ? m_texts.startupUnstableSourceConnection() : m_texts.startupSourceTemporarilyUnavailable();
    // As after a sync timeout, the snapshot keeps blocking only while there is local content to
    // prepare.
    publish(m_snapshot.copyWith(StartupPhase::ready, headline, hasLocal, fallback));
    if (hasLocal) {
        const QString loaderSource = QStringLiteral("transient_network_fallback");
        const bool opened = co_await openOverLocalCatalogue(alive, headline, fallback, loaderSource);
        if (!opened)
            co_return;
    }
    gateReleased();
    // The attempt has failed, so there is no sync to hand over as on the timeout path; a new
    // refresh is launched after a delay instead.
    launchBackgroundRefresh(kFallbackRefreshDelay);
    reportStartupReady(QStringLiteral("transient_network_fallback"), hasLocal);
    m_span->end({{QStringLiteral("path"), QStringLiteral("transient_network_fallback")},
                 {QStringLiteral("attempt"), attempt},
                 {QStringLiteral("hasLocalContent"), hasLocal}});
}

// Ends a run in the error phase with the gate blocking. It schedules nothing; a new run from
// retry() or from a resume starts over from the initial snapshot.
void StartupBootstrapController::showFailure(const std::exception_ptr &error)
{
    const QString text = ErrorDescription(error).text;
    // The log category is read off the message: any text with "sqlite" in it, in upper or lower
    // case, is filed under DATABASE.
    const QString category = text.toLower().contains(QStringLiteral("sqlite")) ? QStringLiteral("DATABASE") : QStringLiteral("GENERAL");
    diagnostics().error(category, QStringLiteral("Startup bootstrap failed"), std::nullopt, ErrorDescription(error));
    console(QStringLiteral("[StartupBootstrap] Failed: ") + text);
    StartupProgressSnapshot::Changes failed;
    failed.detail = std::optional<QString>(m_texts.startupLocalCatalogPreparationFailed());
    failed.errorMessage = std::optional<QString>(text);
    publish(m_snapshot.copyWith(StartupPhase::error, m_texts.startupLoadingError(), true, failed));
    gateBlocking(m_texts.startupLoadingError());
    m_span->fail(error);
}

void StartupBootstrapController::publish(StartupProgressSnapshot snapshot)
{
    // Stored before the signal goes out, so that a slot reading the controller's snapshot gets the
    // new one.
    m_snapshot = std::move(snapshot);
    emit snapshotChanged();
}

// The runtime learns the state before the owner's callback does, so the callback already finds it
// in force. The callback may be empty.
void StartupBootstrapController::applyStartupGate(const StartupGateState &state)
{
    StartupGateRuntime::applyState(state);
    if (m_applyGate)
        m_applyGate(state);
}

void StartupBootstrapController::gateBlocking(const QString &headline)
{
    applyStartupGate({true, headline});
}

void StartupBootstrapController::gateReleased()
{
    applyStartupGate(StartupGateState::released());
}

void StartupBootstrapController::reportStartupReady(const QString &path, bool sourceAvailable)
{
    // The second argument repeats the test that runSteps() makes at its start, so a start without
    // a profile or a token is reported with false.
    StartupTelemetry::instance().markReady(path, m_profileId >= 1 && m_services.hasAccessToken(), sourceAvailable);
}

void StartupBootstrapController::runInBackground(QCoro::Task<> task, const QString &failurePrefix)
{
    // The prefix is captured by copy, because the lambda can be called long after this function
    // has returned.
    m_background.run(std::move(task), QStringLiteral("GENERAL"), [failurePrefix](const QString &error) { return failurePrefix + error; });
}

// Each playlist counts as a single unit here, 1 of 1 when it is ready and 0 of 1 when it is not,
// independent of the status passed in. The real unit counts come with the plan.
QList<StartupPlaylistStatus> StartupBootstrapController::statusesOf(const StartupReadinessReport &report,
                                                                    StartupPlaylistRunStatus status, const QString &label) const
{
    QList<StartupPlaylistStatus> statuses;
    for (const StartupPlaylistReadiness &entry : report.playlists)
        statuses.append({entry.playlistId, entry.playlistName, entry.playlistType, status, label, entry.isReady ? 1 : 0, 1,
                         std::nullopt});
    return statuses;
}

qint64 StartupBootstrapController::elapsedMs() const
{
    // Counts from the start of the current run, so it begins at zero again with every retry.
    return m_runStartedAt.msecsTo(m_services.clock().now());
}

void StartupBootstrapController::logDebug(const QString &event, const PerfMeta &meta)
{
    if (!PerfTrace::enabled())
        return;
    QString line = QStringLiteral("[DBG][STARTUP_BOOTSTRAP] ") + event;
    // A null value is printed as the word null, which sets a missing status code
    // ("statusCode=null") apart from an empty text.
    for (const auto &[key, value] : meta)
        line += QLatin1Char(' ') + key + QLatin1Char('=') + (value.isNull() ? QStringLiteral("null") : value.toString());
    qDebug().noquote() << line;
}

// Counts playlists that are not ready and playlists that are not fresh separately, so one can be
// in both counts. Of three playlists, one ready and fresh, one ready but stale and one neither,
// notReadyCount is 1 and staleCount is 2.
PerfMeta StartupBootstrapController::readinessMeta(const StartupReadinessReport &report) const
{
    int notReady = 0;
    int stale = 0;
    for (const StartupPlaylistReadiness &entry : report.playlists) {
        notReady += entry.isReady ? 0 : 1;
        stale += entry.isFresh ? 0 : 1;
    }
    return {{QStringLiteral("profileId"), m_profileId},
            {QStringLiteral("hasPlaylists"), report.hasPlaylists},
            {QStringLiteral("isReady"), report.isReady},
            {QStringLiteral("isFresh"), report.isFresh},
            {QStringLiteral("requiresBlockingMaterialization"), report.requiresBlockingMaterialization},
            {QStringLiteral("isFirstRun"), report.isFirstRun},
            {QStringLiteral("playlistCount"), int(report.playlists.size())},
            {QStringLiteral("notReadyCount"), notReady},
            {QStringLiteral("staleCount"), stale},
            {QStringLiteral("elapsedMs"), elapsedMs()}};
}
