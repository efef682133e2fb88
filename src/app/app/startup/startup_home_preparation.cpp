// The bootstrap's steps around the opening of the home: its warm-up just before the gate opens, and
// what keeps the catalogue current afterwards (background refresh, refresh after a sync with changes,
// the background loader). None of them blocks the home or changes the snapshot to an error.
#include "app/startup/startup_bootstrap_controller.h"

#include "app/startup/startup_failure_rules.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"

#include <QtDebug>

namespace {

const QString kTmdbEnabled = QStringLiteral("tmdb_enabled");
// Marks that one restoration has completed, so that restoreLiveChannelNamesOnce returns at once on
// later starts.
const QString kNamesRestored = QStringLiteral("live_channel_names_restored_v2");
const QString kPreparingHome = QStringLiteral("Préparation de l'accueil...");

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<> StartupBootstrapController::primeHomeFilters()
{
    co_await m_services.primeHomeFilters();
}

// A std::exception from the purge ends here as a warning, so whoever awaits this step goes on as
// if nothing had been removed.
QCoro::Task<> StartupBootstrapController::purgeExpiredPlaybackStreamCache()
{
    try {
        const int removed = co_await m_services.purgeExpiredPlaybackStreamCache();
        if (removed > 0)
            logDebug(QStringLiteral("playback_stream_cache_purged"), {{QStringLiteral("removed"), removed}});
    } catch (const std::exception &error) {
        diagnostics().warning(QStringLiteral("DATABASE"), QStringLiteral("Failed to purge the expired playback stream cache"),
                              std::nullopt, error);
    }
}

// Starts the channel name restoration, publishes the finalizing phase, passes the same text to
// gateBlocking and starts the warm-up. Both coroutines go to runInBackground and are not awaited,
// so completion of this task says nothing about whether the names are restored or the home is
// warm.
QCoro::Task<> StartupBootstrapController::prepareHomeReady()
{
    // Each background coroutine gets its own copy of this token and asks gone(alive) after an
    // await, before it uses members again, because the controller may no longer be there when it
    // resumes.
    const Alive alive = m_alive;
    runInBackground(restoreLiveChannelNamesOnce(alive), QStringLiteral("[StartupBootstrap] Live channel names: "));
    // A preference that was never stored counts as enabled.
    const bool tmdbEnabled = m_services.preferences().getBool(kTmdbEnabled).value_or(true);
    StartupProgressSnapshot::Changes preparing;
    preparing.detail = std::optional<QString>(tmdbEnabled ? QStringLiteral("Chargement des jaquettes et recommandations")
                                                          : QStringLiteral("Chargement complet de l'accueil"));
    preparing.errorMessage = std::optional<QString>();
    publish(m_snapshot.copyWith(StartupPhase::finalizingLocal, kPreparingHome, true, preparing));
    gateBlocking(kPreparingHome);
    runInBackground(runHomeReadyWarmup(alive, tmdbEnabled), QStringLiteral("[StartupBootstrap] Non-blocking home readiness failed: "));
    co_return;
}

// Primes the popular caches when they are wanted, then waits for the home's first screen. The
// readiness it obtains goes only into the trace span, and a failure is logged and marked on the
// span without touching the snapshot.
QCoro::Task<> StartupBootstrapController::runHomeReadyWarmup(Alive alive, bool tmdbEnabled)
{
    // The page counts only describe the span; primePopularCaches takes no count.
    const int pages = tmdbEnabled ? 3 : 0;
    PerfSpan span = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("HOME_READY_PREP"),
                                     {{QStringLiteral("tmdbEnabled"), tmdbEnabled},
                                      {QStringLiteral("moviePages"), pages},
                                      {QStringLiteral("seriesPages"), pages}});
    try {
        if (tmdbEnabled) {
            span.mark(QStringLiteral("tmdb_prime_started"));
            co_await m_services.primePopularCaches();
            if (gone(alive))
                co_return;
            span.mark(QStringLiteral("tmdb_prime_complete"));
        } else {
            span.mark(QStringLiteral("tmdb_prime_skipped"));
        }
        const HomeStartupReadiness readiness = co_await m_services.awaitHomeStartupReadiness();
        if (gone(alive))
            co_return;
        span.mark(QStringLiteral("home_readiness_resolved"));
        span.end(readiness.traceMeta());
    } catch (const std::exception &error) {
        // Once the controller is gone, the failure is dropped without a log line.
        if (gone(alive))
            co_return;
        qInfo().noquote() << QStringLiteral("[StartupBootstrap] Non-blocking home readiness failed: ") + errorText(error);
        span.fail(std::current_exception());
    }
}

QCoro::Task<> StartupBootstrapController::restoreLiveChannelNamesOnce(Alive alive)
{
    PreferencesStore &preferences = m_services.preferences();
    if (preferences.getBool(kNamesRestored).value_or(false))
        co_return;
    try {
        const int renamed = co_await m_services.restoreLiveChannelNames();
        if (gone(alive))
            co_return;
        // Set only after the restoration returned without throwing, even if it renamed nothing. A
        // failure leaves the flag unset, so a later call tries again.
        preferences.setBool(kNamesRestored, true);
        logDebug(QStringLiteral("live_channel_names_restored"), {{QStringLiteral("renamed"), renamed}});
        // With 0 names changed the content already loaded is still right and is not invalidated.
        if (renamed > 0)
            m_services.invalidateStartupContent();
    } catch (const std::exception &error) {
        if (gone(alive))
            co_return;
        diagnostics().warning(QStringLiteral("DATABASE"), QStringLiteral("Failed to restore the live channel names"),
                              std::nullopt, error);
    }
}

// Arms the timer for one background refresh. If live TV is on screen when it fires, it arms itself
// again with kLiveTvPostpone, and repeats this until a firing finds live TV gone.
void StartupBootstrapController::launchBackgroundRefresh(std::chrono::milliseconds delay)
{
    m_refreshTimer = m_services.clock().startTimer(delay, [this] {
        if (m_services.liveTvOnScreen()) {
            PerfTrace::event(QStringLiteral("STARTUP"), QStringLiteral("BACKGROUND_REFRESH"), QStringLiteral("DEFERRED_ACTIVE_LIVE_TV"),
                             {{QStringLiteral("delayMs"), qint64(30000)}});
            launchBackgroundRefresh(kLiveTvPostpone);
            // m_refreshTimer now holds the new timer. Going on would reset it and start the
            // refresh while live TV is playing.
            return;
        }
        m_refreshTimer.reset();
        runInBackground(runBackgroundRefresh(m_alive), QStringLiteral("[StartupBootstrap] Background refresh failed: "));
    });
}

// Runs the sign-in sync and passes its has-changes flag to handleSyncDrivenRefresh, unless a
// recent sync makes that needless.
QCoro::Task<> StartupBootstrapController::runBackgroundRefresh(Alive alive)
{
    PerfSpan span = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("BACKGROUND_REFRESH"));
    try {
        // After a successful sync 90 s ago only the periodic sync is started; after one 120 s ago,
        // or a failed one, the whole sync runs.
        if (startupBackgroundRefreshCoveredByRecentSync(m_services.clock().now(), m_services.syncState())) {
            m_services.startPeriodicSync();
            span.end({{QStringLiteral("skipped"), QStringLiteral("recent_sync")}});
            co_return;
        }
        const bool hasChanges = co_await m_services.syncOnLogin();
        if (gone(alive))
            co_return;
        co_await handleSyncDrivenRefresh(alive, hasChanges);
        span.end({{QStringLiteral("hasChanges"), hasChanges}});
    } catch (const std::exception &error) {
        qInfo().noquote() << QStringLiteral("[StartupBootstrap] Background refresh failed: ") + errorText(error);
        span.fail(std::current_exception());
    }
}

// Follows a sync that is already running instead of starting another, and applies its result when
// it ends. Without a running sync there is nothing to follow.
void StartupBootstrapController::attachSyncDrivenRefresh(const std::optional<SharedTask<bool>> &runningSync)
{
    if (!runningSync)
        return;
    const SharedTask<bool> sync = *runningSync;
    // The lambda captures nothing on purpose of lifetime: its parameters are copied into the
    // coroutine frame, whereas captures would live in the lambda object, which is destroyed when
    // this method returns while the coroutine may still be suspended.
    const auto follow = [](StartupBootstrapController *self, Alive alive, SharedTask<bool> task) -> QCoro::Task<> {
        try {
            const bool hasChanges = co_await task;
            if (gone(alive))
                co_return;
            co_await self->handleSyncDrivenRefresh(alive, hasChanges);
        } catch (const std::exception &error) {
            qInfo().noquote() << QStringLiteral("[StartupBootstrap] Background sync continuation failed: ") + errorText(error);
        }
    };
    runInBackground(follow(this, m_alive, sync), QStringLiteral("[StartupBootstrap] Background sync continuation failed: "));
}

// Brings the catalogue up to date after a sync that changed something. It assesses the profile
// again, then either only invalidates the start-up content or first materializes what the plan
// lists. It catches nothing itself: runBackgroundRefresh and the continuation in
// attachSyncDrivenRefresh log its failures.
QCoro::Task<> StartupBootstrapController::handleSyncDrivenRefresh(Alive alive, bool hasChanges)
{
    if (gone(alive) || !hasChanges)
        co_return;
    // Comes before the assessment, so the playlist holders learn of the change even when the
    // report finds no playlists and the method stops there.
    m_services.invalidatePlaylists();
    const bool serverCatalogue = co_await m_services.serverCatalogueChoice();
    if (gone(alive))
        co_return;
    const StartupReadinessReport report = co_await m_services.assessStartupReadiness(m_profileId, serverCatalogue);
    if (gone(alive) || !report.hasPlaylists)
        co_return;
    // The local content is sufficient as it stands, so no plan is built and the state holders only
    // have to read it again.
    if (!report.requiresBlockingMaterialization) {
        m_services.invalidateStartupContent();
        co_return;
    }
    const StartupMaterializationPlan plan = co_await m_services.buildMaterializationPlan(m_profileId, serverCatalogue);
    if (gone(alive))
        co_return;
    if (plan.hasWork()) {
        // Progress events are discarded, so this materialization leaves the published snapshot
        // alone.
        const StartupMaterializationEvent ignore = [](StartupPhase, const QString &, const QString &, int, int,
                                                      const QList<StartupPlaylistStatus> &) {};
        co_await m_services.materialize(ignore, plan);
        if (gone(alive))
            co_return;
        startBackgroundContentLoader(QStringLiteral("sync_driven_materialization"));
    }
    // Reached with an empty plan as well. The first invalidation came before the materialization,
    // so anything read in between may be out of date again.
    m_services.invalidatePlaylists();
    m_services.invalidateStartupContent();
}

void StartupBootstrapController::startBackgroundContentLoader(const QString &source)
{
    // As in attachSyncDrivenRefresh, everything the coroutine needs is a parameter, because this
    // lambda object is gone once the method returns.
    const auto start = [](StartupBootstrapController *self, Alive alive, QString origin) -> QCoro::Task<> {
        PerfTrace::event(QStringLiteral("BACKGROUND_LOADER"), QStringLiteral("trigger"), QStringLiteral("REQUESTED"),
                         {{QStringLiteral("source"), origin}, {QStringLiteral("profileId"), self->m_profileId}});
        try {
            const bool serverCatalogue = co_await self->m_services.serverCatalogueChoice();
            if (gone(alive))
                co_return;
            // An id below 1 means no profile: 0 is passed on as an empty optional, 7 as 7.
            const std::optional<qint64> profile = self->m_profileId >= 1 ? std::optional<qint64>(self->m_profileId) : std::nullopt;
            co_await self->m_services.startBackgroundContentLoader(profile, serverCatalogue);
        } catch (const std::exception &error) {
            qInfo().noquote() << QStringLiteral("[StartupBootstrap] Background content loader failed: ") + errorText(error);
        }
    };
    runInBackground(start(this, m_alive, source), QStringLiteral("[StartupBootstrap] Background content loader failed: "));
}

// Asks only for new rails; the snapshot and the gate stay as they are.
void StartupBootstrapController::onPopularScansComplete()
{
    m_services.refreshHomeRails();
}
