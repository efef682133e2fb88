#include "features/tmdb/data/tmdb_details_loader.h"

#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/data/tmdb_metadata_scans.h"
#include "features/tmdb/tmdb_stand_in.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace std::chrono_literals;

namespace {

class TmdbDetailsLoaderTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:

    // The table name goes in through arg() because SQL placeholders can bind values but not
    // identifiers. The id must exist, as the first row is taken without looking at the count.
    SqlRow rowOf(const char *table, qint64 id)
    {
        return rows(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id}).front();
    }
    static QString textOf(const SqlRow &row, const char *column)
    {
        const SqlValue value = row.value(QString::fromLatin1(column));
        // A NULL or a number reads as a null string here, so comparing an id column with text also
        // checks that it is stored as text.
        return value.isText() ? value.text() : QString();
    }

    // The order of these three members matters: the repository takes the service and the loader
    // takes the repository, and members are built in the order of declaration.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbDetailsLoader loader{repository};
};

TEST_F(TmdbDetailsLoaderTest, AScannedFilmGetsItsArtworkPlotCastAndFactsAndKeepsTheSourcePlot)
{
    // The film is added without a TMDB id, so the scan below has to find it from the title before
    // the details can be loaded.
    const qint64 film = addMovie(QStringLiteral("The Test Pattern (2021)"), QStringLiteral("http://vod.test/a.mkv"));
    execute(QStringLiteral("UPDATE movies SET overview = 'Le résumé du fournisseur' WHERE id = ?"), {film});
    TmdbMetadataScans scans(repository, TmdbScanPacing{200, 0ms});
    ASSERT_EQ(::waitFor(scans.scanMissingMovies()), 1);

    EXPECT_TRUE(::waitFor(loader.ensureMovieDetailsLoaded(film, QStringLiteral("movie_details_page"))));
    const SqlRow row = rowOf("movies", film);
    const QString images = TmdbEndpoints::fromBuild().imageBaseUrl;
    EXPECT_EQ(textOf(row, "poster_path"), images + QStringLiteral("/w500/movie-900001-poster.png")) << "TMDB artwork replaces the provider's";
    EXPECT_EQ(textOf(row, "backdrop_path"), images + QStringLiteral("/w780/movie-900001-backdrop.png"));
    // The provider's plot keeps its own column, while the TMDB text goes into overview_fr beside
    // it.
    EXPECT_EQ(textOf(row, "overview"), QStringLiteral("Le résumé du fournisseur"));
    EXPECT_TRUE(textOf(row, "overview_fr").startsWith(QStringLiteral("Résumé de « The Test Pattern »")));
    const QJsonArray cast = QJsonDocument::fromJson(textOf(row, "cast").toUtf8()).array();
    ASSERT_EQ(cast.size(), 10);
    // QJsonObject gives its keys in alphabetical order, so this list does not depend on the order
    // in which they were written.
    EXPECT_EQ(cast.at(0).toObject().keys(), (QStringList{QStringLiteral("character"), QStringLiteral("name"), QStringLiteral("profilePath")}));
    EXPECT_EQ(textOf(row, "director"), QStringLiteral("Director of 900001"));
    EXPECT_EQ(textOf(row, "genres").left(1), QStringLiteral("["));
    EXPECT_EQ(textOf(row, "production_companies"), QStringLiteral("[\"Demo Stream\"]"));
    EXPECT_GT(row.value(u"runtime").integer(), 0);

    // The count is taken after the first load, so the comparison below shows that a complete row
    // is recognised without asking TMDB again.
    const int requests = service.stats().requestCount();
    EXPECT_FALSE(::waitFor(loader.ensureMovieDetailsLoaded(film, QStringLiteral("movie_details_page")))) << "nothing is missing now";
    EXPECT_EQ(service.stats().requestCount(), requests);
}

TEST_F(TmdbDetailsLoaderTest, ASeriesGetsItsFactsAndItsSeasonsFollowTmdb)
{
    const qint64 series = addSeries(QStringLiteral("Signal Tones"), QStringLiteral("900101"));
    // The season row exists before the load, since the test follows how loading the series also
    // updates its seasons.
    const qint64 season = addSeason(series, 1);
    EXPECT_TRUE(::waitFor(loader.ensureSeriesDetailsLoaded(series, QStringLiteral("series_details_page"))));

    const SqlRow row = rowOf("series", series);
    EXPECT_EQ(textOf(row, "tmdb_title"), QStringLiteral("Signal Tones"));
    EXPECT_EQ(textOf(row, "trailer_key"), QStringLiteral("demo900101fr"));
    EXPECT_EQ(textOf(row, "creator"), QStringLiteral("Creator of 900101"));
    EXPECT_EQ(textOf(row, "networks"), QStringLiteral("[\"Demo Stream\"]"));
    EXPECT_FALSE(textOf(row, "plot_fr").isEmpty());
    EXPECT_EQ(row.value(u"number_of_seasons").integer(), 1);
    EXPECT_FALSE(textOf(row, "backdrop_path").isEmpty());

    const SqlRow seasonRow = rowOf("seasons", season);
    EXPECT_EQ(textOf(seasonRow, "name"), QStringLiteral("Saison 1"));
    EXPECT_EQ(textOf(seasonRow, "tmdb_id"), QStringLiteral("9001011"));
    EXPECT_FALSE(seasonRow.value(u"air_date").isNull());
    EXPECT_EQ(seasonRow.value(u"episode_count").integer(), 3);

    EXPECT_FALSE(::waitFor(loader.ensureSeriesDetailsLoaded(series, QStringLiteral("series_details_page"))));
}

TEST_F(TmdbDetailsLoaderTest, ATitleTmdbDoesNotKnowIsLeftAsItIs)
{
    const qint64 film = addMovie(QStringLiteral("Unmatched Home Video"), QStringLiteral("http://vod.test/b.mkv"));
    EXPECT_FALSE(::waitFor(loader.ensureMovieDetailsLoaded(film, QStringLiteral("movie_details_page"))));
    // An id without a row gives the same false as a film that TMDB cannot match, not an error.
    EXPECT_FALSE(::waitFor(loader.ensureMovieDetailsLoaded(film + 99, QStringLiteral("movie_details_page"))));
    EXPECT_EQ(textOf(rowOf("movies", film), "poster_path"), QStringLiteral("http://img.test/Unmatched Home Video.jpg"));
}

TEST_F(TmdbDetailsLoaderTest, EpisodesTmdbListsGetItsFactsAndTheOthersKeepTheProvidersOnes)
{
    const qint64 series = addSeries(QStringLiteral("Signal Tones"), QStringLiteral("900101"));
    const qint64 season = addSeason(series, 1);
    const qint64 first = addEpisode(series, season, 1, QStringLiteral("http://vod.test/s1e1.mkv"));
    const qint64 extra = addEpisode(series, season, 4, QStringLiteral("http://vod.test/s1e4.mkv"));
    // Without a WHERE clause both episodes start with the same cover, rating and plot, so any
    // difference afterwards comes from the loader.
    execute(QStringLiteral("UPDATE episodes SET cover = 'http://img.test/e.jpg', rating = 6.5, plot = 'Du fournisseur'"));

    EXPECT_TRUE(::waitFor(loader.ensureSeriesEpisodesEnriched(series)));
    const SqlRow listed = rowOf("episodes", first);
    EXPECT_EQ(textOf(listed, "tmdb_title"), QStringLiteral("Épisode 1"));
    // As with films, the provider's plot stays and the TMDB text has a column of its own, but the
    // cover is replaced.
    EXPECT_EQ(textOf(listed, "plot"), QStringLiteral("Du fournisseur"));
    EXPECT_EQ(textOf(listed, "plot_fr"), QStringLiteral("Résumé de l'épisode 1."));
    EXPECT_EQ(textOf(listed, "cover"), TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w500/tv-900101-s1e1.png"));
    EXPECT_EQ(textOf(listed, "tmdb_id"), QStringLiteral("900101101"));

    const SqlRow unlisted = rowOf("episodes", extra);
    EXPECT_EQ(textOf(unlisted, "tmdb_title"), QString());
    EXPECT_EQ(textOf(unlisted, "cover"), QStringLiteral("http://img.test/e.jpg"));
    EXPECT_DOUBLE_EQ(unlisted.value(u"rating").real(), 6.5);

    // False although episode 4 still has no TMDB title: an unlisted episode must not make the
    // series load again on every call.
    EXPECT_FALSE(::waitFor(loader.ensureSeriesEpisodesEnriched(series))) << "the first episode is done";
}

} // namespace
