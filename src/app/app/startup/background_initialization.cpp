/*
 * Holds the work back on timers, first for a short delay and then until the start-up gate opens,
 * and afterwards runs one coroutine that refreshes the guide and starts the reminder scheduler.
 * start() arms the first timer, waitForStartupGate() re-arms itself, and run() is handed to
 * m_background. Within it refreshGuide() decides from the settings and the guide's age whether
 * loadEpgData() is called. start() creates m_span before anything else, because the later steps
 * dereference it without a check.
 */
#include "app/startup/background_initialization.h"

#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"

namespace {

const QString kEpg = QStringLiteral("EPG");

bool setting(const PreferencesStore &preferences, const QString &key, bool fallback)
{
    // The fallback applies only when the store gives no value; a stored false stays false.
    return preferences.getBool(key).value_or(fallback);
}

} // namespace

BackgroundInitialization::BackgroundInitialization(Dependencies d, QObject *parent)
    : QObject(parent)
    , m_preferences(d.preferences)
    , m_preload(d.preload)
    , m_activeProfileId(std::move(d.activeProfileId))
    , m_playlistCount(std::move(d.playlistCount))
    , m_startReminderScheduler(std::move(d.startReminderScheduler))
    , m_startupGateBlocks(std::move(d.startupGateBlocks))
    , m_clock(d.clock)
{
}

BackgroundInitialization::~BackgroundInitialization() = default;

void BackgroundInitialization::start()
{
    if (m_started)
        return;
    m_started = true;
    m_span = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("BACKGROUND_INIT"));
    m_timer = m_clock.startTimer(kStartDelay, [this] {
        m_span->mark(QStringLiteral("delay_elapsed"));
        // The limit counts from the end of the start delay, not from start(): with 1 s of delay
        // and 600 s of limit the work begins about 601 s after start() at the latest.
        m_gateDeadline = m_clock.now().addSecs(kGateWaitLimit.count());
        waitForStartupGate();
    });
}

void BackgroundInitialization::waitForStartupGate()
{
    // A missing callback counts as an open gate, so the work then goes ahead at the first check.
    const bool blocking = m_startupGateBlocks && m_startupGateBlocks();
    if (blocking && m_clock.now() < m_gateDeadline) {
        m_timer = m_clock.startTimer(kGatePoll, [this] { waitForStartupGate(); });
        return;
    }
    m_timer.reset();
    // stillBlocking is true only when the deadline ended the wait; it is false when the gate
    // opened by itself.
    m_span->mark(QStringLiteral("startup_gate_wait_done"), {{QStringLiteral("stillBlocking"), blocking}});
    // run() deals with std::exception itself, so this text is for whatever still escapes it.
    m_background.run(run(), QStringLiteral("GENERAL"), [](const QString &error) { return QStringLiteral("Failed to run background tasks: ") + error; });
}

QCoro::Task<> BackgroundInitialization::run()
{
    try {
        diagnostics().info(QStringLiteral("GENERAL"), QStringLiteral("Starting background initialization sequence"));
        co_await refreshGuide();
        if (setting(m_preferences, QStringLiteral("tmdb_enabled"), true))
            diagnostics().info(QStringLiteral("TMDB"), QStringLiteral("Startup TMDB scans disabled (strict-lazy mode)."));
        else
            diagnostics().info(QStringLiteral("TMDB"), QStringLiteral("Scans disabled by settings."));
        // The inner handler keeps a scheduler failure apart from the rest: it is logged and
        // marked, and the span still ends normally instead of failing.
        try {
            if (m_startReminderScheduler)
                co_await m_startReminderScheduler();
            m_span->mark(QStringLiteral("reminder_scheduler_ready"));
        } catch (const std::exception &error) {
            diagnostics().error(kEpg, QStringLiteral("Failed to start EPG reminder scheduler"), std::nullopt, error);
            m_span->mark(QStringLiteral("reminder_scheduler_failed"), {{QStringLiteral("error"), QString::fromUtf8(error.what())}});
        }
        m_span->end();
    } catch (const std::exception &error) {
        m_span->fail(std::current_exception());
        diagnostics().error(QStringLiteral("GENERAL"), QStringLiteral("Failed to run background tasks"), std::nullopt, error);
    }
    // Reached after success and after a caught failure alike, so it tells listeners that the
    // sequence is over, not that it worked.
    emit finished();
}

// Two conditions stand before the load: both settings must be on, where preload counts as off
// until it is stored, and the service must ask for a refresh. An exception from shouldRefresh() is
// not caught here; it ends the sequence in the outer handler of run(), ahead of the scheduler.
QCoro::Task<> BackgroundInitialization::refreshGuide()
{
    const bool epgEnabled = setting(m_preferences, QStringLiteral("epg_enabled"), true);
    const bool preload = setting(m_preferences, QStringLiteral("epg_preload_enabled"), false);
    m_span->mark(QStringLiteral("settings_loaded"), {{QStringLiteral("epgEnabled"), epgEnabled},
                                                     {QStringLiteral("epgPreload"), preload},
                                                     {QStringLiteral("tmdbEnabled"), setting(m_preferences, QStringLiteral("tmdb_enabled"), true)}});
    if (!epgEnabled || !preload) {
        diagnostics().info(kEpg, QStringLiteral("Preload disabled by settings."));
        co_return;
    }
    const bool shouldRefresh = co_await m_preload.shouldRefresh();
    m_span->mark(QStringLiteral("epg_refresh_decision"), {{QStringLiteral("shouldRefresh"), shouldRefresh}});
    if (!shouldRefresh) {
        diagnostics().info(kEpg, QStringLiteral("Skipping preload (fresh enough)."));
        co_return;
    }
    const bool loadedAny = co_await loadEpgData();
    // A run that loaded nothing, for want of a profile or playlists or because of an error, leaves
    // the previous sync time as it was.
    if (loadedAny)
        m_preferences.setInt(StartupEpgPreloadService::kLastSyncKey, m_clock.now().toMSecsSinceEpoch());
    m_span->mark(QStringLiteral("epg_preload_done"), {{QStringLiteral("loadedAny"), loadedAny}});
}

// Uses a span of its own, which every path closes: end() with a reason, end() with the result, or
// fail(). A std::exception turns into false, so a guide that cannot be loaded does not keep run()
// from going on to the reminder scheduler.
QCoro::Task<bool> BackgroundInitialization::loadEpgData()
{
    PerfSpan span = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("EPG_PRELOAD"));
    try {
        const std::optional<qint64> profileId = m_activeProfileId ? m_activeProfileId() : std::nullopt;
        if (!profileId) {
            diagnostics().info(kEpg, QStringLiteral("No active profile found, skipping EPG init."));
            span.end({{QStringLiteral("reason"), QStringLiteral("no_active_profile")}});
            co_return false;
        }
        int playlists = 0;
        // Without this callback the count stays 0 and the profile is handled as one with no
        // playlists.
        if (m_playlistCount)
            playlists = co_await m_playlistCount(*profileId);
        span.mark(QStringLiteral("playlists_loaded"), {{QStringLiteral("profileId"), *profileId}, {QStringLiteral("count"), playlists}});
        diagnostics().info(kEpg, QStringLiteral("Found %1 playlists to check for EPG.").arg(playlists));
        if (playlists == 0) {
            span.end({{QStringLiteral("reason"), QStringLiteral("no_playlists")}});
            co_return false;
        }
        const bool loadedAny = co_await m_preload.preloadForProfile(*profileId);
        diagnostics().info(kEpg, QStringLiteral("EPG initialization complete."));
        span.end({{QStringLiteral("loadedAny"), loadedAny}});
        co_return loadedAny;
    } catch (const std::exception &error) {
        span.fail(std::current_exception());
        diagnostics().error(kEpg, QStringLiteral("EPG loading error"), std::nullopt, error);
    }
    co_return false;
}
