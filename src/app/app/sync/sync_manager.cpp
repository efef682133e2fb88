/*
 * Runs the account's sync with the backend one run at a time, and lets callers that arrive during
 * a run wait for it. The sign-in, full and profile-switch runs share a chain: backend profile id,
 * hidden content, playlists, then the remaining cloud data; a single-source import uses the
 * playlists step alone. beginRun and endRun bracket each run and own the one-shots that waiters
 * hold, so a run has to reach endRun on each way out. Sign-in and profile-switch runs also have a
 * startup phase that settles once playlists are done, releasing startup callers early. A
 * successful sign-in run starts the periodic timer, which app lifecycle changes stop and restart.
 */
#include "app/sync/sync_manager.h"

#include "core/l10n/app_localizations_lookup.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sync_telemetry.h"
#include "core/utils/text_spaces.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_repository.h"
#include "features/sources/data/playlist_orders_repository.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace {

const QString kCategory = QStringLiteral("SyncManager");
const QString kArea = QStringLiteral("SYNC");

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString waitStrategyName(bool startup)
{
    return startup ? QStringLiteral("startup") : QStringLiteral("full");
}

} // namespace

SyncManager::SyncManager(Dependencies dependencies, QObject *parent)
    : AccountSync(parent)
    , m_services(dependencies)
    , m_playlistSync(ServerPlaylistSync::Dependencies{.db = dependencies.db,
                                                      .backend = dependencies.backend,
                                                      .account = dependencies.account,
                                                      .playlists = dependencies.playlists,
                                                      .preferences = dependencies.preferences,
                                                      .guide = dependencies.guide,
                                                      .guideUrls = dependencies.guideUrls},
                     ServerPlaylistSync::Report{.started =
                                                    [this] {
                                                        // The previous import error is dropped when a pull
                                                        // reports its start, so the error on show belongs to
                                                        // the latest pull that got that far.
                                                        setState(m_state.copyWith(SyncStatus::syncing, std::nullopt, std::nullopt,
                                                                                  texts().syncProgressPlaylists()));
                                                        clearLastImportError();
                                                    },
                                                .importFailed =
                                                    [this](const PlaylistImportError &error) {
                                                        // One slot holds the error: when two sources fail in
                                                        // the same pull, the second replaces the first, and
                                                        // the signal goes out for both.
                                                        m_lastImportError = error;
                                                        emit lastImportErrorChanged();
                                                    }})
{
}

// dispose() returns at once on a second call, so an owner may call it earlier and still destroy
// the object normally.
SyncManager::~SyncManager()
{
    dispose();
}

// Resolved from the preferences on each call and not cached, so a progress text follows the
// language in force when the step begins.
AppLocalizations SyncManager::texts() const
{
    return resolveCurrentAppLocalizations(&m_services.preferences);
}

// A missing token becomes an empty string here. Steps receive that string, so code that must know
// whether a token exists asks the account itself, as the "not authenticated" log line does.
QString SyncManager::accessToken() const
{
    return m_services.account.accessToken().value_or(QString());
}

// The offline check is an optional callback; without one the manager counts as online.
bool SyncManager::isOffline() const
{
    return m_services.isOffline && m_services.isOffline();
}

bool SyncManager::isSignedIn() const
{
    return m_services.account.isAuthenticated();
}

// The state is stored before the signal, so a slot that reads it back sees the new one. There is
// no comparison with the old state: setting an equal state still notifies.
void SyncManager::setState(SyncState state)
{
    m_state = std::move(state);
    emit stateChanged();
}

// Emits only when an error was present, so repeated pulls without failures cause no needless
// updates.
void SyncManager::clearLastImportError()
{
    if (!m_lastImportError)
        return;
    m_lastImportError.reset();
    emit lastImportErrorChanged();
}

QString SyncManager::missingProfileMappingMessage(qint64 profileId) const
{
    return texts().syncPostponedUnlinkedProfile(profileId);
}

// The filter sits inside this method, so callers build their line even with tracing off. Calls in
// those arguments, such as step.restart(), therefore take effect either way.
void SyncManager::logPerf(const QString &line)
{
    if (PerfTrace::enabled())
        diagnostics().debug(kCategory, line);
}

void SyncManager::logStartupSyncDebug(const QString &event, const PerfMeta &meta)
{
    if (!PerfTrace::enabled())
        return;
    QStringList parts;
    // Each pair becomes key=value, with null for an empty variant. The event "join" with
    // caller=syncAll gives "[DBG][STARTUP_SYNC] join caller=syncAll"; with no pairs, nothing
    // follows the event name.
    for (const auto &[key, value] : meta)
        parts << key + QLatin1Char('=') + (value.isNull() ? QStringLiteral("null") : value.toString());
    diagnostics().debug(kCategory, QStringLiteral("[DBG][STARTUP_SYNC] ") + event + (parts.isEmpty() ? QString() : QLatin1Char(' ') + parts.join(QLatin1Char(' '))));
}

// Call this only while m_runningSync is empty: emplace would replace a one-shot that others are
// still waiting on. Callers test the member and call this with no co_await in between, so on one
// thread two callers cannot both start a run.
void SyncManager::beginRun(bool withStartupPhase)
{
    m_runningSync.emplace();
    if (withStartupPhase)
        m_startupPhase.emplace();
}

// Closes a run and wakes its waiters. hasChanges reaches only the startup one-shot, so runs begun
// without a startup phase can pass any value. loginRun tells whether m_runningLoginSync belongs to
// this run and has to be cleared.
void SyncManager::endRun(bool hasChanges, bool loginRun)
{
    // Both one-shots leave the members before either is completed. A waiter may resume inside
    // complete() and test m_runningSync, as syncOnProfileSwitch does; if the member were still
    // set, it would give up. A run begun by such a waiter fills the members anew and stays apart
    // from these locals.
    std::optional<OneShot<bool>> startup = std::exchange(m_startupPhase, std::nullopt);
    std::optional<OneShot<bool>> running = std::exchange(m_runningSync, std::nullopt);
    if (loginRun)
        m_runningLoginSync.reset();
    // Covers runs that end without having settled the phase. Where the run has already completed
    // or failed it, that first result is the one waiters are meant to get.
    if (startup)
        startup->complete(hasChanges);
    // The value true means "finished", also after a failed run. Waiters cannot read from it
    // whether anything changed.
    if (running)
        running->complete(true);
}

// Releases startup callers while the run goes on. Calling it again, or without a startup phase,
// does nothing, so a run can call it both right after the playlists and once more at its common
// end.
void SyncManager::completeStartupPhase(bool hasChanges, const QString &event)
{
    if (!m_startupPhase || m_startupPhase->isComplete())
        return;
    logStartupSyncDebug(event, {{QStringLiteral("hasChanges"), hasChanges}});
    m_startupPhase->complete(hasChanges);
}

// Waits for the whole run, whereas the startup variant below returns as soon as the playlists are
// in place.
QCoro::Task<bool> SyncManager::syncOnLogin()
{
    co_return co_await signInEntry(QStringLiteral("syncOnLogin"), WaitStrategy::full);
}

QCoro::Task<bool> SyncManager::syncOnLoginForStartup()
{
    co_return co_await signInEntry(QStringLiteral("syncOnLoginForStartup"), WaitStrategy::startup);
}

QCoro::Task<bool> SyncManager::signInEntry(QString caller, WaitStrategy strategy)
{
    if (isOffline()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] %1 skipped: offline mode active").arg(caller));
        co_return false;
    }
    co_return co_await runOrJoinLoginSync(caller, strategy);
}

// Starts a sign-in run or joins the run in progress. The caller that starts the run waits for it
// without a limit; callers that join wait at most kWaitLimit and then get false, while the run
// itself continues.
QCoro::Task<bool> SyncManager::runOrJoinLoginSync(QString caller, WaitStrategy strategy)
{
    const bool startup = strategy == WaitStrategy::startup;
    if (!isSignedIn()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] %1 skipped: not authenticated (accessTokenPresent=%2)")
                                          .arg(caller, flag(m_services.account.accessToken().has_value())));
        co_return false;
    }
    // Counted before the decision to start or join, so joined calls are included; calls turned
    // away for lack of sign-in are not.
    SyncTelemetry::instance().recordLoginInvocation();
    if (!m_runningSync) {
        beginRun(true);
        // Taken before the run starts: performLoginSync may get as far as endRun without
        // suspending, and m_startupPhase would then already be empty.
        const SharedTask<bool> startupPhase = m_startupPhase->task();
        logStartupSyncDebug(QStringLiteral("start_new_login_sync"), {{QStringLiteral("caller"), caller}, {QStringLiteral("waitStrategy"), waitStrategyName(startup)}});
        const SharedTask<bool> run = SharedTask<bool>::start(performLoginSync(caller));
        // A run that finished during start() has already passed through endRun, which cleared
        // m_runningLoginSync. Storing it now would leave a finished task behind, and a later
        // caller joining some other run would get its old answer.
        if (!run.isDone())
            m_runningLoginSync = run;
        // The startup answer covers changes up to and including the playlists. If only favorites
        // change, a startup caller gets false and a full caller gets true.
        if (startup)
            co_return co_await startupPhase;
        co_return co_await run;
    }
    PerfTrace::event(kArea, caller, QStringLiteral("DEDUP_WAIT_RUNNING_SYNC"));
    logStartupSyncDebug(QStringLiteral("join_running_sync"), {{QStringLiteral("caller"), caller},
                                                              {QStringLiteral("waitStrategy"), waitStrategyName(startup)},
                                                              {QStringLiteral("startupCompleterPresent"), m_startupPhase.has_value()}});
    if (startup)
        co_return co_await waitForRunningStartupSync(caller);
    // Joining a sign-in run gives that run's own answer.
    if (const std::optional<SharedTask<bool>> login = m_runningLoginSync) {
        // An empty optional means the time ran out, which differs from a run that answered false.
        // Both end as false for the caller, but only the first is logged.
        const std::optional<bool> changed = co_await waitAtMost(*login, m_services.clock, kWaitLimit);
        if (!changed)
            diagnostics().warning(kCategory, QStringLiteral("[SyncManager] %1 timed out waiting for running sync after %2s. Continuing without blocking.")
                                                 .arg(caller)
                                                 .arg(kWaitLimit.count()));
        co_return changed.value_or(false);
    }
    // The run in progress is a full sync, a profile switch or an import. It keeps no change flag
    // for others, so the answer is false whatever it changed.
    co_await waitForRunningSync(caller);
    co_return false;
}

QCoro::Task<> SyncManager::waitForRunningSync(QString caller)
{
    if (!m_runningSync)
        co_return;
    // The task is copied out of the member because endRun empties m_runningSync while this
    // coroutine is suspended.
    const SharedTask<bool> running = m_runningSync->task();
    // The test is on the optional and not on the bool inside it: no value means the limit was
    // reached. The method returns in both cases, so callers that need exclusive use must look at
    // m_runningSync again.
    if (!co_await waitAtMost(running, m_services.clock, kWaitLimit))
        diagnostics().warning(kCategory, QStringLiteral("[SyncManager] %1 timed out waiting for running sync after %2s. Continuing without blocking.")
                                             .arg(caller)
                                             .arg(kWaitLimit.count()));
}

QCoro::Task<bool> SyncManager::waitForRunningStartupSync(QString caller)
{
    // Full syncs and imports have no startup phase. Joining one means waiting for its end, and the
    // answer is false because no change flag is available.
    if (!m_startupPhase) {
        co_await waitForRunningSync(caller);
        co_return false;
    }
    const SharedTask<bool> phase = m_startupPhase->task();
    const std::optional<bool> changed = co_await waitAtMost(phase, m_services.clock, kWaitLimit);
    if (!changed) {
        diagnostics().warning(kCategory, QStringLiteral("[SyncManager] %1 timed out waiting for login startup sync after %2s. Continuing without blocking.")
                                             .arg(caller)
                                             .arg(kWaitLimit.count()));
        co_return false;
    }
    co_return *changed;
}

// Failures are logged here and thrown on, so the calling run skips its remaining steps and sets
// the error state itself.
QCoro::Task<bool> SyncManager::syncProfilesFromServer()
{
    diagnostics().info(kCategory, QStringLiteral("[SyncManager] Syncing profiles..."));
    diagnostics().logSync(QStringLiteral("Syncing profiles from server"), LogLevel::debug);
    setState(m_state.copyWith(SyncStatus::syncing, std::nullopt, std::nullopt, texts().syncProgressProfiles()));
    try {
        const bool changed = co_await m_services.profiles.syncProfiles();
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] Profiles sync completed (changes: %1)").arg(flag(changed)));
        diagnostics().logSync(QStringLiteral("Profiles sync completed (changes: %1)").arg(flag(changed)), LogLevel::debug);
        co_return changed;
    } catch (...) {
        diagnostics().error(kCategory, QStringLiteral("[SyncManager] Error syncing profiles: ") + redactedErrorText(std::current_exception()));
        diagnostics().logSyncError(QStringLiteral("Profiles sync error"), ErrorDescription(std::current_exception()));
        throw;
    }
}

// A stored id does not prove that the profile exists, so its row is looked up too. Runs call this
// after the profile sync, so the lookup sees the rows as that sync left them.
QCoro::Task<std::optional<qint64>> SyncManager::storedActiveProfile()
{
    const std::optional<qint64> id = m_services.profiles.getActiveProfileId();
    if (!id)
        co_return std::nullopt;
    if (!co_await m_services.profiles.getProfile(*id))
        co_return std::nullopt;
    co_return id;
}

// Uses the id on the local profile and asks ensureBackendId only when that is missing or blank. "
// abc " gives "abc" with no further call, while "  " counts as missing. Nothing is returned when
// no usable id can be had; callers then postpone or skip the cloud steps.
QCoro::Task<std::optional<QString>> SyncManager::resolveBackendProfileIdForCloudSync(qint64 profileId)
{
    const std::optional<Profile> profile = co_await m_services.profiles.getProfile(profileId);
    const QString existing = profile ? TextSpaces::trimmed(profile->backendId.value_or(QString())) : QString();
    diagnostics().debug(kCategory, QStringLiteral("[DBG][BACKEND_ID] localProfile=%1 name=%2 existingBackendId=%3")
                                       .arg(profileId)
                                       .arg(profile ? profile->name : QStringLiteral("<null>"), existing.isEmpty() ? QStringLiteral("<null>") : existing));
    if (!existing.isEmpty())
        co_return existing;
    diagnostics().debug(kCategory, QStringLiteral("[DBG][BACKEND_ID] no backendId on local profile %1, calling ensureBackendId...").arg(profileId));
    const std::optional<QString> ensured = co_await m_services.profiles.ensureBackendId(profileId);
    diagnostics().debug(kCategory, QStringLiteral("[DBG][BACKEND_ID] ensureBackendId returned=%1 for local profile %2")
                                       .arg(ensured.value_or(QStringLiteral("<null>")))
                                       .arg(profileId));
    if (!ensured || TextSpaces::trimmed(*ensured).isEmpty())
        co_return std::nullopt;
    co_return TextSpaces::trimmed(*ensured);
}

// The step is taken by value on purpose. A lambda coroutine reads its captures from the function
// object, which therefore has to live until the step has finished; here it lives in this
// coroutine's frame.
QCoro::Task<bool> SyncManager::runTimed(QString operation, std::function<QCoro::Task<bool>()> step)
{
    QElapsedTimer timer;
    timer.start();
    const bool changed = co_await step();
    logPerf(QStringLiteral("[PERF] %1 took %2ms (changed: %3)").arg(operation).arg(timer.elapsed()).arg(flag(changed)));
    co_return changed;
}

// Runs before the playlists pull in each run that calls it. Both parts use the token read at the
// start, and a missing hidden-channels step counts as unchanged.
QCoro::Task<bool> SyncManager::runHiddenContentSteps(QString backendId)
{
    QElapsedTimer timer;
    timer.start();
    const QString token = accessToken();
    const bool categoriesChanged = co_await m_services.hiddenCategories.refreshFromBackend(backendId, token);
    CloudSyncStep *hiddenChannels = m_services.steps.hiddenChannels;
    const bool channelsChanged = hiddenChannels ? co_await hiddenChannels->sync(backendId, token) : false;
    logPerf(QStringLiteral("[PERF] syncHiddenContent(pre-playlists) took %1ms (categoriesChanged: %2, channelsChanged: %3)")
                .arg(timer.elapsed())
                .arg(flag(categoriesChanged), flag(channelsChanged)));
    co_return categoriesChanged || channelsChanged;
}

QCoro::Task<bool> SyncManager::runCloudDataSteps(QString backendId)
{
    bool changed = false;
    // Wraps a cloud step so that a null step reports "no change". The token is read when the step
    // starts and not when it is wrapped, so a token renewed during an earlier step is picked up by
    // the next.
    const auto stepOf = [this, backendId](CloudSyncStep *step) -> std::function<QCoro::Task<bool>()> {
        return [this, backendId, step]() -> QCoro::Task<bool> {
            const QString token = accessToken();
            co_return step ? co_await step->sync(backendId, token) : false;
        };
    };
    const CloudSyncSteps &steps = m_services.steps;
    const std::function<QCoro::Task<bool>()> favorites = stepOf(steps.favorites);
    const std::function<QCoro::Task<bool>()> history = stepOf(steps.history);
    const std::function<QCoro::Task<bool>()> episodes = stepOf(steps.episodeProgress);
    // Not a coroutine itself: it passes on the repository's task, and the token is likewise read
    // at the moment of the call.
    const std::function<QCoro::Task<bool>()> categoryOrders = [this, backendId]() {
        return m_services.categoryOrders.syncCategoryOrders(backendId, accessToken());
    };
    const std::function<QCoro::Task<bool>()> epgSources = stepOf(steps.epgSources);
    const std::function<QCoro::Task<bool>()> epgOffsets = stepOf(steps.epgOffsets);
    const std::function<QCoro::Task<bool>()> epgReminders = stepOf(steps.epgReminders);
    const std::function<QCoro::Task<bool>()> playlistOrders = [this, backendId]() {
        return m_services.playlistOrders.syncPlaylistOrders(backendId, accessToken());
    };
    // The steps run one after another. Since |= does not short-circuit, a step runs even when an
    // earlier one reported a change, but an exception ends the chain and leaves the later steps to
    // another run.
    changed |= co_await runTimed(QStringLiteral("syncFavorites"), favorites);
    changed |= co_await runTimed(QStringLiteral("syncHistory"), history);
    changed |= co_await runTimed(QStringLiteral("syncEpisodeWatchProgress"), episodes);
    changed |= co_await runTimed(QStringLiteral("syncCategoryOrders"), categoryOrders);
    changed |= co_await runTimed(QStringLiteral("syncEpgSources"), epgSources);
    changed |= co_await runTimed(QStringLiteral("syncEpgOffsets"), epgOffsets);
    changed |= co_await runTimed(QStringLiteral("syncEpgReminders"), epgReminders);
    changed |= co_await runTimed(QStringLiteral("syncPlaylistOrders"), playlistOrders);
    co_return changed;
}

// Failures of the steps are caught and turned into the error state, so a full caller receives a
// plain bool, while startup waiters get the failure through the startup one-shot. Of the runs
// here, this one alone records a login result and starts the periodic sync.
QCoro::Task<bool> SyncManager::performLoginSync(QString caller)
{
    bool hasChanges = false;
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("syncOnLogin"));
    QElapsedTimer timer;
    timer.start();
    diagnostics().info(kCategory, QStringLiteral("[AUTH] [SyncManager] Starting post-login sync..."));
    logStartupSyncDebug(QStringLiteral("login_sync_start"), {{QStringLiteral("authenticated"), isSignedIn()}, {QStringLiteral("offline"), isOffline()}});
    logPerf(QStringLiteral("[PERF] syncOnLogin START at ") + m_services.clock.now().toString(Qt::ISODateWithMs));
    diagnostics().logSync(QStringLiteral("Starting post-login sync"));
    setState(m_state.copyWith(SyncStatus::syncing, std::nullopt, std::nullopt, texts().syncProgressSyncing()));
    try {
        QElapsedTimer step;
        step.start();
        const bool profilesChanged = co_await syncProfilesFromServer();
        hasChanges |= profilesChanged;
        span.mark(QStringLiteral("profiles_synced"), {{QStringLiteral("changed"), profilesChanged}});
        // restart() returns the time so far and begins the next measurement, so the following
        // figure covers both the active-profile lookup and the backend id. Dropping this call
        // would add the profile sync to it.
        logPerf(QStringLiteral("[PERF] _syncProfilesFromServer took %1ms (changed: %2)").arg(step.restart()).arg(flag(profilesChanged)));

        const std::optional<qint64> activeProfileId = co_await storedActiveProfile();
        if (!activeProfileId) {
            diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] syncOnLogin: stored activeProfileId=%1 no longer exists in DB - "
                                                            "skipping cloud sync for this run.")
                                                 .arg(m_services.profiles.getActiveProfileId().value_or(0)));
            // Startup waiters learn of profile changes here, although the run's own return value
            // on this path is false.
            completeStartupPhase(hasChanges, QStringLiteral("startup_phase_complete"));
            span.end({{QStringLiteral("path"), QStringLiteral("active_profile_missing")}});
            // Nothing failed: the run ends like the full sync does in the same case.
            setState(m_state.copyWith(SyncStatus::success, std::nullopt, m_services.clock.now()));
            // This early return bypasses the endRun at the bottom. Without this call m_runningSync
            // would stay set, and later syncs would wait for a run that is already over.
            endRun(hasChanges, true);
            co_return false;
        }
        const std::optional<QString> backendId = co_await resolveBackendProfileIdForCloudSync(*activeProfileId);
        span.mark(QStringLiteral("active_profile_resolved"),
                  {{QStringLiteral("activeProfileId"), *activeProfileId}, {QStringLiteral("backendIdPresent"), backendId.has_value()}});
        logPerf(QStringLiteral("[PERF] getActiveProfile + backendId took %1ms - activeProfile.id=%2, backendId=%3")
                    .arg(step.restart())
                    .arg(*activeProfileId)
                    .arg(backendId.value_or(QStringLiteral("NULL"))));
        // Stays empty for a normal run. An unlinked profile still ends in the success state, with
        // this text explaining why its cloud data was postponed.
        std::optional<QString> finalMessage;
        if (!backendId) {
            finalMessage = missingProfileMappingMessage(*activeProfileId);
            diagnostics().info(kCategory, QStringLiteral("[SyncManager] backendId missing for profile %1; cloud sync postponed for this profile.").arg(*activeProfileId));
        } else {
            hasChanges |= co_await runHiddenContentSteps(*backendId);
            span.mark(QStringLiteral("hidden_categories_synced"));
            step.restart();
            const bool playlistsChanged = co_await m_playlistSync.pull(*activeProfileId, *backendId);
            hasChanges |= playlistsChanged;
            const qint64 sourcesMs = step.restart();
            span.mark(QStringLiteral("playlists_synced"), {{QStringLiteral("changed"), playlistsChanged}, {QStringLiteral("durationMs"), sourcesMs}});
            logPerf(QStringLiteral("[PERF] _syncPlaylistsFromServer took %1ms (changed: %2)").arg(sourcesMs).arg(flag(playlistsChanged)));
            // The limit only leads to a warning; the import is neither cut short nor repeated.
            if (sourcesMs > kSlowSourcesStepMs)
                diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] _syncPlaylistsFromServer took %1ms (long playlist import may "
                                                                "still impact startup timing)")
                                                     .arg(sourcesMs));
            // Startup callers go on from here, before the eight cloud data steps. Moving this
            // below them would make app start wait for favorites, history and guide data too.
            completeStartupPhase(hasChanges, QStringLiteral("startup_phase_complete"));
            hasChanges |= co_await runCloudDataSteps(*backendId);
            span.mark(QStringLiteral("cloud_data_synced"));
        }
        // Takes effect for a profile without a backend id, which skipped the call above; otherwise
        // the phase is already complete and nothing happens.
        completeStartupPhase(hasChanges, QStringLiteral("startup_phase_complete"));
        setState(m_state.copyWith(SyncStatus::success, finalMessage, m_services.clock.now()));
        const qint64 totalMs = timer.elapsed();
        diagnostics().info(kCategory, QStringLiteral("[OK] [SyncManager] Post-login sync completed (total changes: %1)").arg(flag(hasChanges)));
        logStartupSyncDebug(QStringLiteral("login_sync_done"), {{QStringLiteral("hasChanges"), hasChanges}, {QStringLiteral("totalMs"), totalMs}});
        logPerf(QStringLiteral("[PERF] syncOnLogin TOTAL: %1ms (%2s)").arg(totalMs).arg(totalMs / 1000));
        span.end({{QStringLiteral("hasChanges"), hasChanges}, {QStringLiteral("totalMs"), totalMs}});
        diagnostics().logSync(QStringLiteral("Post-login sync completed (changes: %1)").arg(flag(hasChanges)));
        SyncTelemetry::instance().recordLoginResult(totalMs, hasChanges, true, true, caller);
        // Sits inside the try after all steps, so a failed sign-in run does not start the timer. A
        // timer already running is replaced, and its interval begins again.
        startPeriodicSync();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const QString error = redactedErrorText(failure);
        const qint64 elapsedMs = timer.elapsed();
        diagnostics().error(kCategory, QStringLiteral("[ERROR] [SyncManager] Post-login sync error: ") + error);
        logStartupSyncDebug(QStringLiteral("login_sync_failed"), {{QStringLiteral("elapsedMs"), elapsedMs}, {QStringLiteral("error"), error}});
        logPerf(QStringLiteral("[PERF] syncOnLogin FAILED after %1ms").arg(elapsedMs));
        span.fail(failure, {{QStringLiteral("elapsedMs"), elapsedMs}});
        diagnostics().logSyncError(QStringLiteral("Post-login sync error"), ErrorDescription(failure));
        SyncTelemetry::instance().recordLoginResult(elapsedMs, hasChanges, true, false, caller);
        setState(m_state.copyWith(SyncStatus::error, error));
        // Has to come before endRun, which would otherwise complete the phase with hasChanges and
        // hide the failure from startup waiters.
        if (m_startupPhase)
            m_startupPhase->fail(failure);
    }
    endRun(hasChanges, true);
    co_return hasChanges;
}

// The periodic timer's entry as well. When a run is in progress this waits for it and returns
// without a run of its own, as that run counts as the sync asked for.
QCoro::Task<> SyncManager::syncAll()
{
    if (isOffline()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] syncAll skipped: offline mode active"));
        co_return;
    }
    if (!isSignedIn()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] syncAll skipped: not authenticated"));
        co_return;
    }
    if (m_runningSync) {
        co_await waitForRunningSync(QStringLiteral("syncAll"));
        co_return;
    }
    beginRun(false);
    co_await performFullSync();
    // performFullSync catches what its steps throw, so control comes back here after a failure
    // too. The first argument has no effect, because this run has no startup phase.
    endRun(false, false);
}

// The same order of steps as the sign-in run, but the change flags are dropped: the outcome is
// visible through the state alone.
QCoro::Task<> SyncManager::performFullSync()
{
    diagnostics().logSync(QStringLiteral("Full sync started"));
    setState(m_state.copyWith(SyncStatus::syncing, std::nullopt, std::nullopt, texts().syncProgressSyncing()));
    try {
        co_await syncProfilesFromServer();
        const std::optional<qint64> activeProfileId = co_await storedActiveProfile();
        if (!activeProfileId) {
            diagnostics().warning(kCategory, QStringLiteral("[WARN] [SyncManager] syncAll: stored activeProfileId=%1 no longer exists - skipping.")
                                                 .arg(m_services.profiles.getActiveProfileId().value_or(0)));
            setState(m_state.copyWith(SyncStatus::success, std::nullopt, m_services.clock.now()));
            co_return;
        }
        const std::optional<QString> backendId = co_await resolveBackendProfileIdForCloudSync(*activeProfileId);
        std::optional<QString> finalMessage;
        if (!backendId) {
            finalMessage = missingProfileMappingMessage(*activeProfileId);
        } else {
            co_await runHiddenContentSteps(*backendId);
            co_await m_playlistSync.pull(*activeProfileId, *backendId);
            co_await runCloudDataSteps(*backendId);
        }
        setState(m_state.copyWith(SyncStatus::success, finalMessage, m_services.clock.now()));
        diagnostics().logSync(QStringLiteral("Full sync completed"));
    } catch (...) {
        const QString error = redactedErrorText(std::current_exception());
        diagnostics().error(kCategory, QStringLiteral("[ERROR] [SyncManager] Sync error: ") + error);
        diagnostics().logSyncError(QStringLiteral("Full sync error"), ErrorDescription(std::current_exception()));
        setState(m_state.copyWith(SyncStatus::error, error));
    }
}

QCoro::Task<> SyncManager::syncOnProfileSwitch(qint64 profileId)
{
    diagnostics().info(kCategory, QStringLiteral("[SyncManager] syncOnProfileSwitch requested profileId=%1").arg(profileId));
    if (isOffline()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] syncOnProfileSwitch skipped: offline mode active"));
        co_return;
    }
    if (!isSignedIn()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] syncOnProfileSwitch skipped: not authenticated (profileId=%1)").arg(profileId));
        co_return;
    }
    if (m_runningSync) {
        co_await waitForRunningSync(QStringLiteral("syncOnProfileSwitch"));
        // Still set when the wait timed out or when another waiter resumed first and began its own
        // run. Either way the switch sync is given up, since a second run must not start beside
        // the first.
        if (m_runningSync)
            co_return;
    }
    // With a startup phase, a startup caller that joins during the switch is released once this
    // profile's playlists are done.
    beginRun(true);
    co_await performProfileSwitch(profileId);
}

// Unlike the other two profile-wide runs, it takes the profile from its argument and does not sync
// the profile list first. The flag handed to startup waiters reflects the playlists pull only.
QCoro::Task<> SyncManager::performProfileSwitch(qint64 profileId)
{
    bool hasChanges = false;
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("syncOnProfileSwitch"), {{QStringLiteral("localProfileId"), profileId}});
    diagnostics().info(kCategory, QStringLiteral("[PROFILE] [SyncManager] Syncing for profile switch..."));
    diagnostics().logSync(QStringLiteral("Syncing for profile switch (profileId=%1)").arg(profileId));
    setState(m_state.copyWith(SyncStatus::syncing, std::nullopt, std::nullopt, texts().syncProgressLoadingProfile()));
    try {
        const std::optional<QString> backendId = co_await resolveBackendProfileIdForCloudSync(profileId);
        span.mark(QStringLiteral("backend_id_resolved"), {{QStringLiteral("backendIdPresent"), backendId.has_value()}});
        std::optional<QString> finalMessage;
        if (!backendId) {
            finalMessage = missingProfileMappingMessage(profileId);
        } else {
            co_await runHiddenContentSteps(*backendId);
            // The given profile's own sources: the stored active profile may still be the previous one.
            hasChanges = co_await m_playlistSync.pull(profileId, *backendId);
            span.mark(QStringLiteral("playlists_synced"), {{QStringLiteral("changed"), hasChanges}});
            completeStartupPhase(hasChanges, QStringLiteral("profile_switch_startup_phase_complete"));
            co_await runCloudDataSteps(*backendId);
        }
        completeStartupPhase(hasChanges, QStringLiteral("profile_switch_startup_phase_complete"));
        setState(m_state.copyWith(SyncStatus::success, finalMessage, m_services.clock.now()));
        diagnostics().info(kCategory, QStringLiteral("[OK] [SyncManager] Profile sync completed"));
        span.end();
        diagnostics().logSync(QStringLiteral("Profile sync completed"));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const QString error = redactedErrorText(failure);
        diagnostics().error(kCategory, QStringLiteral("[ERROR] [SyncManager] Profile sync error: ") + error);
        span.fail(failure);
        diagnostics().logSyncError(QStringLiteral("Profile sync error"), ErrorDescription(failure));
        if (m_startupPhase)
            m_startupPhase->fail(failure);
        setState(m_state.copyWith(SyncStatus::error, error));
    }
    endRun(hasChanges, false);
}

// Imports a single server source under the same one-run rule. After a run in progress it still
// does its own work, unless the wait timed out or another run got in first; then it answers false
// without importing.
QCoro::Task<bool> SyncManager::importServerPlaylist(qint64 profileId, QString remotePlaylistId)
{
    if (isOffline() || !isSignedIn())
        co_return false;
    if (m_runningSync) {
        co_await waitForRunningSync(QStringLiteral("importServerPlaylist"));
        if (m_runningSync)
            co_return false;
    }
    beginRun(false);
    const bool imported = co_await performImport(profileId, remotePlaylistId);
    endRun(false, false);
    co_return imported;
}

QCoro::Task<bool> SyncManager::performImport(qint64 profileId, QString remotePlaylistId)
{
    try {
        const std::optional<QString> backendId = co_await resolveBackendProfileIdForCloudSync(profileId);
        if (!backendId)
            co_return false;
        // Restricts the pull to this source, which leaves out the cursor, the server's deletions
        // and the pushes of a full pull.
        const std::optional<QString> onlyRemote = remotePlaylistId;
        co_await m_playlistSync.pull(profileId, *backendId, onlyRemote);
        setState(m_state.copyWith(SyncStatus::success, std::nullopt, m_services.clock.now()));
        // The pull reports per-source failures without throwing, so success is read from the
        // stored row. A row for this profile and source with load_error NULL or '' gives true; a
        // row with an error text, or no row, gives false.
        auto job = [profileId, remotePlaylistId](DbSession &s) {
            return s.queryOne(QStringLiteral("SELECT 1 FROM playlists WHERE profile_id = ? AND backend_id = ? AND (load_error IS NULL OR load_error = '') LIMIT 1"),
                              {profileId, remotePlaylistId})
                .has_value();
        };
        co_return co_await m_services.db.read(std::move(job));
    } catch (...) {
        const QString error = redactedErrorText(std::current_exception());
        diagnostics().warning(kCategory, QStringLiteral("[SyncManager] importServerPlaylist failed: ") + error);
        setState(m_state.copyWith(SyncStatus::error, error));
    }
    co_return false;
}

// A plain lookup outside the one-run rule, so it can go ahead during a sync. It reads only the
// backend id already stored and does not call ensureBackendId. No value means "unknown" and must
// not be taken for an empty set, which would mean the server has no sources.
QCoro::Task<std::optional<QSet<QString>>> SyncManager::fetchServerPlaylistIds(qint64 profileId)
{
    if (isOffline() || !isSignedIn())
        co_return std::nullopt;
    const std::optional<Profile> profile = co_await m_services.profiles.getProfile(profileId);
    const QString backendId = profile ? TextSpaces::trimmed(profile->backendId.value_or(QString())) : QString();
    if (backendId.isEmpty())
        co_return std::nullopt;
    co_return co_await m_playlistSync.fetchServerPlaylistIds(backendId);
}

// The first periodic sync comes one interval after this call, not at once.
void SyncManager::startPeriodicSync()
{
    if (m_disposed)
        return;
    if (isOffline()) {
        diagnostics().info(kCategory, QStringLiteral("[SyncManager] startPeriodicSync skipped: offline mode active"));
        return;
    }
    scheduleTick();
    diagnostics().info(kCategory, QStringLiteral("[SYNC] [SyncManager] Periodic sync started (every 30 min)"));
    diagnostics().logSync(QStringLiteral("Periodic sync started (every 30 min)"));
}

// Each firing arms the next timer before starting syncAll, so the interval counts from firing to
// firing, however long the sync takes. A tick that lands in a running sync just waits for it
// inside syncAll.
void SyncManager::scheduleTick()
{
    m_timer = m_services.clock.startTimer(kPeriodicInterval, [this] {
        scheduleTick();
        if (m_disposed)
            return;
        m_background.run(syncAll(), kCategory, [](const QString &error) { return QStringLiteral("[SyncManager] Periodic sync failed: ") + error; });
    });
}

// Ends future ticks; a sync already under way continues. The empty m_timer also serves as the "not
// started" mark that the resume handling tests.
void SyncManager::stopPeriodicSync()
{
    if (!m_timer)
        return;
    m_timer.reset();
    diagnostics().info(kCategory, QStringLiteral("[STOP] [SyncManager] Periodic sync stopped"));
    diagnostics().logSync(QStringLiteral("Periodic sync stopped"), LogLevel::debug);
}

void SyncManager::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (m_disposed)
        return;
    switch (state) {
    case AppLifecycleState::resumed:
        // The timer test keeps a resume from restarting an interval that is still counting, for
        // instance after the app was merely inactive, which leaves the timer alone.
        if (!m_timer && isSignedIn() && !isOffline())
            startPeriodicSync();
        break;
    case AppLifecycleState::inactive:
        break;
    case AppLifecycleState::hidden:
    case AppLifecycleState::paused:
    case AppLifecycleState::detached:
        stopPeriodicSync();
        break;
    }
}

void SyncManager::attachLifecycleObserver()
{
    if (m_disposed || m_observerAttached)
        return;
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application there are no state changes to follow. m_observerAttached stays
    // false here, so a later call can still attach.
    if (!application)
        return;
    m_observerAttached = true;
    m_lifecycleConnection = connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Qt states with no lifecycle counterpart are ignored, and the timer stays as it is.
        if (const std::optional<AppLifecycleState> lifecycle = appLifecycleStateOf(state))
            didChangeAppLifecycleState(*lifecycle);
    });
}

void SyncManager::dispose()
{
    if (m_disposed)
        return;
    // Set before the teardown, so startPeriodicSync, lifecycle changes and attachLifecycleObserver
    // do nothing from here on. A run in progress is not cancelled by this method.
    m_disposed = true;
    if (m_observerAttached) {
        disconnect(m_lifecycleConnection);
        m_observerAttached = false;
    }
    stopPeriodicSync();
}
