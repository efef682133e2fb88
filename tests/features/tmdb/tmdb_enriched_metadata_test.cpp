/*
 * Checks how enriched metadata is put together from a catalogue row and from TMDB details, and
 * what is written back to the row. Films and series follow different rules: a film lacking a plot
 * in the text language is fetched, while a series with a plot in another language answers from its
 * row. When TMDB gives no details, a film has no answer but a series still does. The request
 * counter of the shared service tells whether an answer came from the row or from the network.
 */
#include "features/tmdb/data/tmdb_enriched_metadata.h"

#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class TmdbEnrichedMetadataTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    // Returns an empty string for NULL and for non-text values, so an empty result does not tell
    // the two apart. The row must exist.
    QString column(const char *table, const char *name, qint64 id)
    {
        const SqlRows found = rows(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(QLatin1String(name), QLatin1String(table)), {id});
        return found.front().at(0).isText() ? found.front().at(0).text() : QString();
    }
    int requests() { return service.stats().requestCount(); }
    static QString image(const char *sizeAndPath) { return TmdbEndpoints::fromBuild().imageBaseUrl + QString::fromUtf8(sizeAndPath); }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbEnrichedMetadata enriched{repository};
};

} // namespace

TEST_F(TmdbEnrichedMetadataTest, AFilmWithoutAPlotInTheTextLanguageIsFetchedOnceAndItsGapsFilled)
{
    const qint64 film = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mkv"), QStringLiteral("900001"));
    // The English plot alone does not spare the fetch, since the text language here is French. The
    // preset backdrop shows later that a filled column is left alone.
    execute(QStringLiteral("UPDATE movies SET overview_en = 'An English plot', backdrop_path = 'http://img.test/b.jpg' WHERE id = ?"), {film});

    const std::optional<TmdbMetadata> fetched = ::waitFor(enriched.getEnrichedMetadataForMovie(film));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->mediaType, QStringLiteral("movie"));
    EXPECT_EQ(fetched->title, QStringLiteral("The Test Pattern"));
    EXPECT_TRUE(fetched->overview.startsWith(QStringLiteral("Résumé de « The Test Pattern »")));
    EXPECT_EQ(fetched->posterPath, image("/w500/movie-900001-poster.png"));
    // The answer and the row differ on purpose: the first answer shows the fetched backdrop, while
    // the row keeps the one it had.
    EXPECT_EQ(fetched->backdropPath, image("/w780/movie-900001-backdrop.png")) << "the answer carries TMDB's backdrop";
    EXPECT_EQ(column("movies", "poster_path", film), image("/w500/movie-900001-poster.png")) << "TMDB's poster replaces the provider's";
    EXPECT_EQ(column("movies", "backdrop_path", film), QStringLiteral("http://img.test/b.jpg")) << "a stored backdrop stays";
    EXPECT_EQ(column("movies", "overview_fr", film), fetched->overview);
    EXPECT_EQ(column("movies", "overview_en", film), QStringLiteral("An English plot"));
    EXPECT_EQ(column("movies", "tmdb_title", film), QStringLiteral("The Test Pattern"));
    EXPECT_TRUE(column("movies", "logo_path", film).isEmpty()) << "details without extras carry no logo";

    // Counted after the first fetch, so equality below means that the second answer was built from
    // the row alone.
    const int before = requests();
    const std::optional<TmdbMetadata> stored = ::waitFor(enriched.getEnrichedMetadataForMovie(film));
    EXPECT_EQ(requests(), before) << "the row holds everything now";
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->overview, fetched->overview);
    // Read from the row this time, the backdrop is the stored one and no longer the one TMDB gave
    // in the first answer.
    EXPECT_EQ(stored->backdropPath, QStringLiteral("http://img.test/b.jpg"));
}

TEST_F(TmdbEnrichedMetadataTest, DetailsWithExtrasGiveTheRowTheLogoOfTheTextLanguage)
{
    const qint64 film = addMovie(QStringLiteral("Colour Bars Forever"), QStringLiteral("http://vod.test/2.mkv"), QStringLiteral("900002"));
    // This call must come first. It asks for the details with extras, which leaves them in the
    // repository for the enrichment to use; the previous test shows that a fetch without extras
    // stores no logo.
    ASSERT_TRUE(::waitFor(repository.getMovieDetailsCached(900002, true, QStringLiteral("movie_details_page"))));
    ASSERT_TRUE(::waitFor(enriched.getEnrichedMetadataForMovie(film)));
    EXPECT_EQ(column("movies", "logo_path", film), image("/w500/movie-900002-logo-fr.png"));
}

TEST_F(TmdbEnrichedMetadataTest, ASeriesWithAPlotInAnyLanguageAnswersFromItsRow)
{
    const qint64 series = addSeries(QStringLiteral("Signal Tones"), QStringLiteral("900101"));
    // The spaces around the plot check that it is trimmed. The date is stored as seconds since the
    // epoch, built from 20:30 local time: five hours behind UTC that is already 01:30 on 10 March
    // in UTC, so the expected 2024-03-09 holds there only if the date is read in local time.
    execute(QStringLiteral("UPDATE series SET plot_en = ' An English plot ', poster_path = ?, backdrop_path = 'http://img.test/b.jpg',"
                           " release_date = ?, rating = 7.5 WHERE id = ?"),
            {image("/w500/tv-900101-poster.png"), QDateTime(QDate(2024, 3, 9), QTime(20, 30)).toSecsSinceEpoch(), series});

    const std::optional<TmdbMetadata> answer = ::waitFor(enriched.getEnrichedMetadataForSeries(series));
    // No request at all, although the row has no French plot: for a series, a plot in any language
    // is enough.
    EXPECT_EQ(requests(), 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->mediaType, QStringLiteral("tv"));
    EXPECT_EQ(answer->overview, QStringLiteral("An English plot"));
    EXPECT_EQ(answer->releaseDate, QStringLiteral("2024-03-09"));
    EXPECT_EQ(answer->voteAverage, 7.5);
    EXPECT_EQ(answer->originalTitle, QStringLiteral("Signal Tones"));
}

TEST_F(TmdbEnrichedMetadataTest, WithoutDetailsAFilmHasNoAnswerAndASeriesAnswersFromItsRow)
{
    // Three ways to have no details: an id that TMDB does not know, a title that matches nothing,
    // and a film id without a row. Each gives an empty optional, not an exception.
    const qint64 unknownFilm = addMovie(QStringLiteral("Lost Reel"), QStringLiteral("http://vod.test/3.mkv"), QStringLiteral("123"));
    const qint64 unmatchedFilm = addMovie(QStringLiteral("Unmatched Reel"), QStringLiteral("http://vod.test/4.mkv"));
    EXPECT_EQ(::waitFor(enriched.getEnrichedMetadataForMovie(unknownFilm)), std::nullopt) << "TMDB answers 404";
    EXPECT_EQ(::waitFor(enriched.getEnrichedMetadataForMovie(unmatchedFilm)), std::nullopt) << "no TMDB id can be found";
    EXPECT_EQ(::waitFor(enriched.getEnrichedMetadataForMovie(999999)), std::nullopt) << "no row";

    const qint64 series = addSeries(QStringLiteral("Lost Tones"), QStringLiteral("123"));
    // The logo is the picture this row has to offer, and it serves as both poster and backdrop in
    // the answer.
    execute(QStringLiteral("UPDATE series SET logo = 'http://img.test/logo.jpg' WHERE id = ?"), {series});
    const std::optional<TmdbMetadata> answer = ::waitFor(enriched.getEnrichedMetadataForSeries(series));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->posterPath, QStringLiteral("http://img.test/logo.jpg"));
    EXPECT_EQ(answer->backdropPath, QStringLiteral("http://img.test/logo.jpg"));
    EXPECT_EQ(answer->title, QStringLiteral("Lost Tones"));
}
