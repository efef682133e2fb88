#include "features/home/data/home_local_rails.h"

#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"
#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/data/tmdb_popularity.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

// Registers the fixture's preferences in the service locator, since the rails are handed only the
// database and still obey the TMDB setting. The deleter does nothing because the fixture owns the
// preferences, and TearDown empties the locator before they go.
class HomeLocalRailsTest : public HistoryCatalogTest {
protected:
    HomeLocalRailsTest()
    {
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
    }
    void TearDown() override { ::waitFor(serviceLocator().reset()); }

    HomeLocalRails rails{*db};
};

// The members build on one another from the service down to the rails, so their order of
// declaration matters.
class HomePopularRailsTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbPopularity popularity{repository, std::chrono::milliseconds(0)};
    HomeLocalRails rails{*db, &popularity};
};

} // namespace

TEST_F(HomeLocalRailsTest, RecentMoviesHoldTheNewest20)
{
    // Two films more than the rail holds. The last one stored, Film 21, has to come first.
    for (int i = 0; i < 22; ++i)
        addMovie(QStringLiteral("Film %1").arg(i), QStringLiteral("http://vod.test/%1.mkv").arg(i));
    const QList<Channel> movies = ::waitFor(rails.recentMovies(profileId, {}));
    ASSERT_EQ(movies.size(), HomeLocalRails::kRecentListLimit);
    EXPECT_EQ(movies.front().name, QStringLiteral("Film 21"));
}

TEST_F(HomeLocalRailsTest, WithoutTmdbsListThePopularFilmsAreTheBestRatedAndTheSeriesTheFirstByNameUnlessTmdbIsOff)
{
    // Only Heat gets a rating among the films, so it leads although Alien comes before it by name.
    // Among the series the rated Zorro has to stay behind Alf.
    const qint64 heat = addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    addMovie(QStringLiteral("Alien"), QStringLiteral("http://vod.test/alien.mkv"));
    const qint64 zorro = addSeries(QStringLiteral("Zorro"));
    addSeries(QStringLiteral("Alf"));
    execute(QStringLiteral("UPDATE movies SET rating = 9.1 WHERE id = ?"), {heat});
    execute(QStringLiteral("UPDATE series SET rating = 9.5 WHERE id = ?"), {zorro});

    EXPECT_EQ(::waitFor(rails.popularMovies(profileId, {})).front().name, QStringLiteral("Heat"));
    const QList<SeriesData> series = ::waitFor(rails.popularSeries(profileId, {}));
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series.front().name, QStringLiteral("Alf")) << "by name, not by rating";

    // The same rails object is asked again, so the setting must be read at each call and not once
    // at construction.
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    EXPECT_EQ(::waitFor(rails.popularMovies(profileId, {})).front().name, QStringLiteral("Heat")) << "the films still fall back on the rating";
    EXPECT_TRUE(::waitFor(rails.popularSeries(profileId, {})).isEmpty());
}

// The ratings are set against TMDB's order: Colour Bars Forever has 9.9 but stands second in the
// list. A change of order after priming can therefore come only from the list.
TEST_F(HomePopularRailsTest, PopularRailsFollowTmdbsPopularOrder)
{
    const qint64 colourBars = addMovie(QStringLiteral("Colour Bars Forever"), QStringLiteral("http://vod.test/1.mkv"), QStringLiteral("900002"));
    addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/2.mkv"), QStringLiteral("900001"));
    addMovie(QStringLiteral("Not popular"), QStringLiteral("http://vod.test/3.mkv"), QStringLiteral("12"));
    execute(QStringLiteral("UPDATE movies SET rating = 9.9 WHERE id = ?"), {colourBars});
    addSeries(QStringLiteral("Signal Tones"), QStringLiteral("900101"));
    EXPECT_EQ(::waitFor(rails.popularMovies(profileId, {})).front().name, QStringLiteral("Colour Bars Forever"))
        << "the best-rated first while TMDB's list is not at hand";
    ::waitFor(popularity.primePopularCaches());

    QStringList movies;
    for (const Channel &channel : ::waitFor(rails.popularMovies(profileId, {})))
        movies << channel.name;
    // The film with TMDB id 12 is missing from the rail, since the list replaces the fallback and
    // does not merely reorder it.
    EXPECT_EQ(movies, (QStringList{QStringLiteral("The Test Pattern"), QStringLiteral("Colour Bars Forever")})) << "TMDB's order, not the rating";
    const QList<SeriesData> series = ::waitFor(rails.popularSeries(profileId, {}));
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(series.front().name, QStringLiteral("Signal Tones"));
}

// A title in two sources (one TMDB id) is one card on every rail of the home and its hero, described by
// the version the movies and series grids show: the one stored first.
TEST_F(HomeLocalRailsTest, ATitleInTwoSourcesIsOneCardShowingTheVersionTheGridShows)
{
    // The two versions share TMDB id 27205. The HD one is both newer and better rated, so a rail
    // that chose its version by date or by rating would show the wrong card.
    const qint64 inception = addMovie(QStringLiteral("Inception"), QStringLiteral("http://vod.test/inception.mkv"), QStringLiteral("27205"));
    const qint64 heat = addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    const qint64 inceptionHd = addMovie(QStringLiteral("Inception (HD)"), QStringLiteral("http://portal.test/27.mkv"), QStringLiteral("27205"));
    execute(QStringLiteral("UPDATE movies SET rating = 6.1 WHERE id = ?"), {inception});
    execute(QStringLiteral("UPDATE movies SET rating = 7.1 WHERE id = ?"), {inceptionHd});
    const qint64 dark = addSeries(QStringLiteral("Dark"), QStringLiteral("70523"));
    const qint64 alf = addSeries(QStringLiteral("Alf"));
    // Stored after Alf but sharing its TMDB id with Dark, so it must neither add a card nor make
    // Dark the newest series.
    addSeries(QStringLiteral("Dark (VOSTFR)"), QStringLiteral("70523"));
    const auto films = [](const QList<Channel> &cards) {
        QList<qint64> ids;
        for (const Channel &card : cards)
            ids << card.id;
        return ids;
    };
    const auto shows = [](const QList<SeriesData> &cards) {
        QList<qint64> ids;
        for (const SeriesData &card : cards)
            ids << card.id;
        return ids;
    };
    // Three rails with different sort orders must agree on the version, so the merging cannot
    // depend on the order of a rail.
    for (const QList<qint64> &rail : {films(::waitFor(rails.recentlyAddedMovies(profileId, {}))), films(::waitFor(rails.recentMovies(profileId, {}))),
                                      films(::waitFor(rails.popularMovies(profileId, {})))}) {
        EXPECT_EQ(rail.count(inception), 1) << "the grid's version";
        EXPECT_FALSE(rail.contains(inceptionHd)) << "no second card";
    }
    // A newer version of an older title is no newer title, as in the grid sorted by the date added.
    EXPECT_EQ(::waitFor(rails.newestMovie(profileId, {}))->id, heat);
    for (const QList<qint64> &rail : {shows(::waitFor(rails.recentlyAddedSeries(profileId, {}))), shows(::waitFor(rails.popularSeries(profileId, {})))})
        EXPECT_EQ(rail.count(dark), 1);
    // Three rows make two cards, Dark and Alf.
    EXPECT_EQ(shows(::waitFor(rails.recentlyAddedSeries(profileId, {}))).size(), 2);
    // Dark counts from its first version, stored before Alf, so Alf is the newest.
    EXPECT_EQ(::waitFor(rails.newestSeries(profileId, {}))->id, alf);
}
