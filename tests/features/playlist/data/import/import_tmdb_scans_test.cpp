/*
 * Runs the two scan chains of ImportTmdbScans on recording scans and checks which steps each one
 * reaches when a cancel lands midway. A cancel is a rise in the number scanGeneration() returns,
 * made from inside a running step. Both chains share one set of objects per case, the full one
 * drained before the popular one starts.
 */
#include "features/playlist/data/import/import_tmdb_scans.h"

#include "core/storage/in_memory_preferences_store.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// Scans that only say they ran; the one named in `cancelDuring` is cancelled while it runs.
class RecordingScans final : public PlaylistTmdbScans {
public:
    QStringList ran;
    QString cancelDuring;

    QCoro::Task<int> scanForPopularMovies() override { co_return step(QStringLiteral("popularMovies")); }
    QCoro::Task<int> scanForPopularSeries() override { co_return step(QStringLiteral("popularSeries")); }
    QCoro::Task<int> scanMissingMovies(ScanProgress) override { co_return step(QStringLiteral("movies")); }
    QCoro::Task<int> scanMissingMovieReleaseDates(std::optional<int>, ScanProgress) override { co_return step(QStringLiteral("releaseDates")); }
    QCoro::Task<int> scanMissingSeries(ScanProgress) override { co_return step(QStringLiteral("series")); }
    QCoro::Task<int> scanMissingSeriesRatings(std::optional<int>, ScanProgress) override { co_return step(QStringLiteral("seriesRatings")); }
    QCoro::Task<int> scanMissingMovieRatings(int) override { co_return step(QStringLiteral("movieRatings")); }
    int scanGeneration() const override { return m_generation; }

private:
    int step(const QString &name)
    {
        ran << name;
        // Moves after the name is recorded and before the scan returns, so the cancelled scan
        // still counts as run and only its successors go missing.
        if (name == cancelDuring)
            ++m_generation;
        return 0;
    }
    int m_generation = 0;
};

// Expected names in running order: fullScan after launchBackgroundScan(), popularScans after
// runPopularScans().
struct Case {
    const char *cancelDuring;
    QStringList fullScan;
    QStringList popularScans;
};

} // namespace

TEST(ImportTmdbScans, ACancelEndsEachChainAfterTheScanThatRuns)
{
    for (const Case &c : {Case{"", {"movies", "releaseDates", "series", "seriesRatings"}, {"popularMovies", "popularSeries"}},
                          Case{"movies", {"movies"}, {"popularMovies", "popularSeries"}},
                          Case{"series", {"movies", "releaseDates", "series"}, {"popularMovies", "popularSeries"}},
                          Case{"popularMovies", {"movies", "releaseDates", "series", "seriesRatings"}, {"popularMovies"}}}) {
        SCOPED_TRACE(c.cancelDuring);
        InMemoryPreferencesStore preferences;
        BackgroundWork background;
        RecordingScans scans;
        scans.cancelDuring = QString::fromLatin1(c.cancelDuring);
        ImportTmdbScans tmdb(&scans, preferences, background);
        bool popularDone = false;
        tmdb.onPopularScansComplete = [&] { popularDone = true; };

        tmdb.launchBackgroundScan();
        ::waitFor(background.drain());
        EXPECT_EQ(scans.ran, c.fullScan);
        // Must be false after a chain cut short too, not only after a whole one.
        EXPECT_FALSE(tmdb.backgroundScanRunning());

        // Only the names are cleared. After "movies" the generation stays 1, yet both popular
        // scans are expected: an earlier cancel must not stop a later chain.
        scans.ran.clear();
        tmdb.runPopularScans();
        ::waitFor(background.drain());
        EXPECT_EQ(scans.ran, c.popularScans);
        // Two names mean an uncut chain; "popularMovies" leaves one, so the callback must not have
        // fired.
        EXPECT_EQ(popularDone, c.popularScans.size() == 2) << "a cancelled chain refreshes no home";
    }
}
