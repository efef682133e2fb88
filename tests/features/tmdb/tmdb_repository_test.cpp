#include "features/tmdb/data/tmdb_repository.h"

#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class TmdbRepositoryTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:

    // Runs a query with the id as its one parameter and returns the first column. A missing row
    // and a NULL column both give nullopt, so a test that must tell them apart needs another
    // query.
    std::optional<QString> text(const QString &sql, qint64 id)
    {
        const SqlRows found = rows(sql, {id});
        if (found.empty() || found.front().at(0).isNull())
            return std::nullopt;
        return found.front().at(0).text();
    }
    int requests() { return service.stats().requestCount(); }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
};

TEST_F(TmdbRepositoryTest, AMovieMatchWritesItsIdTitleAndDateAndNothingElse)
{
    const qint64 movie = addMovie(QStringLiteral("[VIP] The Test Pattern (2021) FHD"), QStringLiteral("http://vod.test/1.mkv"));
    // Read before the match, so that the last check can show the provider's poster was left alone;
    // a series match, by contrast, replaces the images.
    const std::optional<QString> providerPoster = text(QStringLiteral("SELECT poster_path FROM movies WHERE id = ?"), movie);

    EXPECT_TRUE(::waitFor(repository.ensureMovieHasValidTmdbId(movie)));
    EXPECT_EQ(text(QStringLiteral("SELECT tmdb_id FROM movies WHERE id = ?"), movie), QStringLiteral("900001"));
    EXPECT_EQ(::waitFor(repository.getMovieTitle(movie)), QStringLiteral("The Test Pattern"));
    EXPECT_TRUE(text(QStringLiteral("SELECT release_date FROM movies WHERE id = ?"), movie)->startsWith(QStringLiteral("2021-")));
    EXPECT_EQ(text(QStringLiteral("SELECT poster_path FROM movies WHERE id = ?"), movie), providerPoster);
}

TEST_F(TmdbRepositoryTest, ASeriesMatchWritesFullImageAddressesItsDateAndRating)
{
    const qint64 series = addSeries(QStringLiteral("FR - Signal Tones"));
    EXPECT_TRUE(::waitFor(repository.ensureSeriesHasValidTmdbId(series)));
    EXPECT_EQ(text(QStringLiteral("SELECT tmdb_id FROM series WHERE id = ?"), series), QStringLiteral("900101"));
    const QString imageBase = TmdbEndpoints::fromBuild().imageBaseUrl;
    EXPECT_EQ(text(QStringLiteral("SELECT poster_path FROM series WHERE id = ?"), series), imageBase + QStringLiteral("/w500/tv-900101-poster.png"));
    EXPECT_EQ(text(QStringLiteral("SELECT backdrop_path FROM series WHERE id = ?"), series),
              imageBase + QStringLiteral("/w780/tv-900101-backdrop.png"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE id = ? AND rating > 0 AND release_date IS NOT NULL"), {series}), 1);
    EXPECT_EQ(::waitFor(repository.getSeriesTitle(series)), QStringLiteral("Signal Tones"));
}

TEST_F(TmdbRepositoryTest, AStoredIdIsReadWithoutAskingTmdb)
{
    // The blanks around 603 are deliberate: a stored id with spaces around it still counts as
    // valid and needs no search.
    const qint64 movie = addMovie(QStringLiteral("Matrix"), QStringLiteral("http://vod.test/2.mkv"), QStringLiteral(" 603 "));
    EXPECT_TRUE(::waitFor(repository.ensureMovieHasValidTmdbId(movie)));
    // No row has this id, so the answer is false, and it too comes without a request.
    EXPECT_FALSE(::waitFor(repository.ensureMovieHasValidTmdbId(movie + 1000)));
    EXPECT_EQ(requests(), 0);
}

TEST_F(TmdbRepositoryTest, ATitleWithoutMatchIsNotSearchedAgainForTwelveHours)
{
    const qint64 movie = addMovie(QStringLiteral("Unmatched Film"), QStringLiteral("http://vod.test/3.mkv"));
    EXPECT_FALSE(::waitFor(repository.autoMatchMovieIdOnly(movie, QStringLiteral("Unmatched Film"))));
    const int searched = requests();
    EXPECT_GT(searched, 0);
    // Differs from the first title in case and in the [VIP] tag, yet hits the same remembered
    // failure: the memory goes by the cleaned title and not by the raw text.
    EXPECT_FALSE(::waitFor(repository.autoMatchMovieIdOnly(movie, QStringLiteral("UNMATCHED film [VIP]"))));
    EXPECT_EQ(requests(), searched);
    EXPECT_EQ(repository.scanMetrics().skippedNegativeCache, 1);

    // The memory ends at exactly twelve hours, so the same title is searched again without one
    // more second passing.
    clock.advance(std::chrono::hours(12));
    EXPECT_FALSE(::waitFor(repository.autoMatchMovieIdOnly(movie, QStringLiteral("Unmatched Film"))));
    EXPECT_GT(requests(), searched);
}

TEST_F(TmdbRepositoryTest, AnUnreachableTmdbLeavesNoFailureMemory)
{
    // With no server expected at this port the failure says nothing about the title. Remembering
    // it as a miss would block the film for twelve hours after a short outage.
    TmdbService unreachable(std::make_shared<HttpTransport>(),
                            {QStringLiteral("http://127.0.0.1:9/tmdb/3"), QStringLiteral("http://127.0.0.1:9/tmdb/img/t/p"), QStringLiteral("k")});
    TmdbRepository offline(*db, unreachable, clock);
    const qint64 movie = addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/4.mkv"));
    EXPECT_FALSE(::waitFor(offline.autoMatchMovieIdOnly(movie, QStringLiteral("Heat"))));
    EXPECT_FALSE(::waitFor(offline.autoMatchMovieIdOnly(movie, QStringLiteral("Heat"))));
    EXPECT_EQ(offline.scanMetrics().skippedNegativeCache, 0);
    // One request for each attempt: the second call went out again instead of being skipped.
    EXPECT_EQ(unreachable.stats().requestCount(), 2);
}

TEST_F(TmdbRepositoryTest, AMatchForACancelledScanWritesNothing)
{
    const qint64 movie = addMovie(QStringLiteral("Colour Bars Forever"), QStringLiteral("http://vod.test/5.mkv"));
    // Keeps the old generation and then advances the repository's own, as if the scan had been
    // cancelled before its match came back. The match then returns false and is counted as a
    // suppressed write; the same title with the current generation succeeds.
    const int generation = repository.scanGeneration();
    repository.advanceScanGeneration();
    EXPECT_FALSE(::waitFor(repository.autoMatchMovieIdOnly(movie, QStringLiteral("Colour Bars Forever"), generation)));
    EXPECT_EQ(text(QStringLiteral("SELECT tmdb_id FROM movies WHERE id = ?"), movie), std::nullopt);
    EXPECT_EQ(repository.scanMetrics().staleWritesSuppressed, 1);
    EXPECT_TRUE(::waitFor(repository.autoMatchMovieIdOnly(movie, QStringLiteral("Colour Bars Forever"), repository.scanGeneration())));
}

TEST_F(TmdbRepositoryTest, TheTrailerIsFrenchFirstAndTheDetailsComeFromTheCacheTheSecondTime)
{
    // The id is stored already, so the first trailer call needs the details but no search, and the
    // later request counts stay exact.
    const qint64 movie = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/6.mkv"), QStringLiteral("900001"));
    EXPECT_EQ(::waitFor(repository.getMovieTrailerKey(movie)), QStringLiteral("demo900001fr"));
    const int afterFirst = requests();
    EXPECT_EQ(::waitFor(repository.getMovieTrailerKey(movie)), QStringLiteral("demo900001fr"));
    EXPECT_TRUE(::waitFor(repository.getMovieDetailsCached(900001, false, QStringLiteral("test"))).has_value());
    EXPECT_EQ(requests(), afterFirst);

    service.setLanguage(QStringLiteral("en-US"));
    EXPECT_EQ(::waitFor(repository.getMovieTrailerKey(movie)), QStringLiteral("demo900001en"));
    // The change of language makes the kept French details unusable for this call: exactly one new
    // request brings the English ones.
    EXPECT_EQ(requests(), afterFirst + 1);
    // An id that TMDB does not know comes back as nullopt here, while the service underneath
    // throws for it.
    EXPECT_EQ(::waitFor(repository.getTvDetails(424242)), std::nullopt);
}

} // namespace
