/*
 * Chains the TMDB scans that follow an import and runs them in the background, where their
 * failures end up as log lines. Both entry points do nothing without a scan service. Each chain
 * reads the scan generation before its first scan and compares it between scans; a changed number
 * ends the chain. The full scan also holds a flag from its launch to its end, which turns a second
 * launch away.
 */
#include "features/playlist/data/import/import_tmdb_scans.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"

namespace {

const QString kCategory = QStringLiteral("TMDB");

PlaylistTmdbScans::ScanProgress progressLine(const QString &label)
{
    return [label](int done, int total) {
        // Of 250 reported items, those at 100, 200 and 250 are logged; the second test covers a
        // total that is not a multiple of 100.
        if (done % 100 == 0 || done == total)
            diagnostics().debug(kCategory, QStringLiteral("[Background] %1: %2/%3").arg(label).arg(done).arg(total));
    };
}

} // namespace

ImportTmdbScans::ImportTmdbScans(PlaylistTmdbScans *scans, PreferencesStore &preferences, BackgroundWork &background)
    : m_scans(scans)
    , m_preferences(preferences)
    , m_background(background)
{
}

void ImportTmdbScans::runPopularScans()
{
    if (!m_scans)
        return;
    m_background.run(popularScans(), kCategory,
                    [](const QString &error) { return QStringLiteral("[WARN] [BACKGROUND] TMDB Popular Scan Error: ") + error; });
}

QCoro::Task<> ImportTmdbScans::popularScans()
{
    // Read before the first wait, so that a cancel during any of the scans shows up as a different
    // number afterwards.
    const int generation = m_scans->scanGeneration();
    diagnostics().info(kCategory, QStringLiteral("[BACKGROUND] [BACKGROUND] Scanning for popular TMDB movies..."));
    const int movies = co_await m_scans->scanForPopularMovies();
    diagnostics().info(kCategory, QStringLiteral("[BACKGROUND] Popular Movies Scan completed: %1 matches.").arg(movies));
    if (cancelledSince(generation))
        co_return;
    diagnostics().info(kCategory, QStringLiteral("[BACKGROUND] [BACKGROUND] Scanning for popular TMDB series..."));
    const int series = co_await m_scans->scanForPopularSeries();
    diagnostics().info(kCategory, QStringLiteral("[BACKGROUND] Popular Series Scan completed: %1 matches.").arg(series));
    // A cancel during the last scan also keeps the completion callback from being called.
    if (cancelledSince(generation))
        co_return;
    if (onPopularScansComplete)
        onPopularScansComplete();
}

bool ImportTmdbScans::cancelledSince(int generation) const
{
    // Any difference counts as a cancel, whatever the numbers are.
    if (m_scans->scanGeneration() == generation)
        return false;
    diagnostics().info(kCategory, QStringLiteral("[Background] TMDB scans cancelled: the next ones are not started."));
    return true;
}

void ImportTmdbScans::launchBackgroundScan()
{
    if (!m_scans)
        return;
    if (m_backgroundScanRunning) {
        diagnostics().info(kCategory, QStringLiteral("[TMDB] Background scan already running, skipping."));
        return;
    }
    // A setting that was never stored is not equal to false, so the scan runs unless it was
    // switched off.
    if (m_preferences.getBool(QStringLiteral("tmdb_enabled")) == false) {
        diagnostics().info(kCategory, QStringLiteral("[TMDB] Background scan disabled by settings."));
        return;
    }
    // Set before the coroutine is created, because that already starts it: set afterwards, a scan
    // that ended without waiting would leave the flag true for good.
    m_backgroundScanRunning = true;
    m_background.run(backgroundScan(), kCategory,
                    [](const QString &error) { return QStringLiteral("[BACKGROUND] [Background] TMDB scan error: ") + error; });
}

QCoro::Task<> ImportTmdbScans::backgroundScan()
{
    // Clears the flag on each way out: the early returns, the normal end and an exception. Without
    // it one failed scan would keep all later ones from starting. It holds a reference, so this
    // object must outlive the scan.
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{m_backgroundScanRunning};
    const int generation = m_scans->scanGeneration();
    diagnostics().info(kCategory, QStringLiteral("[STATS] [Background] Starting full TMDB Movies scan..."));
    const int movies = co_await m_scans->scanMissingMovies(progressLine(QStringLiteral("TMDB Movies")));
    diagnostics().info(kCategory, QStringLiteral("[OK] [Background] TMDB Movies completed: %1 new matches.").arg(movies));
    if (cancelledSince(generation))
        co_return;
    const int dates = co_await m_scans->scanMissingMovieReleaseDates(std::nullopt, progressLine(QStringLiteral("TMDB ReleaseDates")));
    diagnostics().info(kCategory, QStringLiteral("[Background] TMDB ReleaseDates completed: %1 updated.").arg(dates));
    if (cancelledSince(generation))
        co_return;
    diagnostics().info(kCategory, QStringLiteral("[STATS] [Background] Starting full TMDB Series scan..."));
    const int series = co_await m_scans->scanMissingSeries(progressLine(QStringLiteral("TMDB Series")));
    // The number of series found is logged at the very end, after the ratings, so a cancel here
    // leaves it out of the log.
    if (cancelledSince(generation))
        co_return;
    const int ratings = co_await m_scans->scanMissingSeriesRatings(std::nullopt, progressLine(QStringLiteral("TMDB SeriesCore")));
    diagnostics().info(kCategory, QStringLiteral("[Background] TMDB SeriesCore completed: %1 updated.").arg(ratings));
    diagnostics().info(kCategory, QStringLiteral("[OK] [Background] TMDB Series completed: %1 new matches.").arg(series));
    diagnostics().info(kCategory, QStringLiteral("[Background] Full TMDB scan finished!"));
}
