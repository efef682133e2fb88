/*
 * Runs three TMDB scans in a chain, some time after a trigger. trigger() arms a timer whose
 * callback takes the automatic-scan lock and hands runChain() to the background work; runChain()
 * gives the lock back when it ends. stop() has to be awaited before the object goes away, as the
 * timer and the chain both use it.
 */
#include "features/tmdb/data/tmdb_automatic_id_scan.h"

#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"

namespace {

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

} // namespace

TmdbAutomaticIdScan::TmdbAutomaticIdScan(TmdbMetadataScans &scans, PreferencesStore &preferences, Clock &clock)
    : m_scans(scans)
    , m_preferences(preferences)
    , m_clock(clock)
{
}

void TmdbAutomaticIdScan::trigger()
{
    // A preference never set counts as enabled.
    if (!m_preferences.getBool(QStringLiteral("tmdb_enabled")).value_or(true)) {
        developerLog(QStringLiteral("[BackgroundLoader] TMDB disabled, skipping id-only scan"));
        m_scans.cancelRunningScans(QStringLiteral("tmdb disabled"));
        return;
    }
    developerLog(QStringLiteral("[BackgroundLoader] Scheduling TMDB id-only scan in 15s"));
    m_delay = m_clock.startTimer(kDelay, [this] {
        m_delay.reset();
        // Success takes the lock, which the EndScan guard in runChain() has to release; every path
        // from here on must therefore start the chain.
        if (!m_scans.tryBeginAutomaticScan()) {
            developerLog(QStringLiteral("[BackgroundLoader] Skipping TMDB id-only scan (already running or cooldown)"));
            return;
        }
        m_background.run(runChain(), QStringLiteral("TMDB"),
                         [](const QString &error) { return QStringLiteral("[BackgroundLoader] TMDB id-only scan failed: ") + error; });
    });
}

QCoro::Task<> TmdbAutomaticIdScan::runChain()
{
    // Releases the lock from a destructor, so that it is given back after the last scan, on
    // cancellation and when a scan throws.
    struct EndScan {
        TmdbMetadataScans &scans;
        ~EndScan() { scans.endAutomaticScan(); }
    } endScan{m_scans};
    // Cancellation shows as a changed generation. It is compared between the scans, so a cancelled
    // chain does not start the next one.
    const int generation = m_scans.scanGeneration();
    const auto cancelled = [&] {
        if (m_scans.scanGeneration() == generation)
            return false;
        developerLog(QStringLiteral("[BackgroundLoader] TMDB id-only scan cancelled"));
        return true;
    };
    developerLog(QStringLiteral("[BackgroundLoader] Starting TMDB id-only scan"));
    co_await m_scans.scanMissingMovies();
    if (cancelled())
        co_return;
    co_await m_scans.scanMissingMovieReleaseDates();
    if (cancelled())
        co_return;
    co_await m_scans.scanMissingSeries();
    developerLog(QStringLiteral("[BackgroundLoader] TMDB id-only scan completed"));
}

QCoro::Task<> TmdbAutomaticIdScan::stop()
{
    // The order matters: first the timer, so that no new chain starts, then the running scans, and
    // last the wait, which would otherwise last as long as the whole chain.
    m_delay.reset();
    m_scans.cancelRunningScans(QStringLiteral("shutdown"));
    co_await m_background.drain();
}
