#include "features/tmdb/data/tmdb_popularity.h"

#include "core/di/service_locator.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"
#include "support/fake_http_server.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Popular lists read from a TMDB whose answers the test scripts; `renewed` counts the short lists that
// came back whole.
struct ScriptedPopularLists {
    // The member order matters: the service takes its addresses from the running server, the
    // repository refers to the service, and the lists refer to the repository. Members are built
    // in the order they are declared and destroyed in reverse, so each one outlives its users.
    ScriptedPopularLists(AppDatabase &db, Clock &clock)
        : repository{db, service, clock}
    {
        // The callback captures this, so the struct has to stay where it was built; a copy or a
        // move would leave the callback counting in the old object.
        lists.onListRenewed = [this] { ++renewed; };
    }

    FakeHttpServer tmdb;
    TmdbService service{std::make_shared<HttpTransport>(), TmdbEndpoints{tmdb.url(QStringLiteral("/3")).toString(),
                                                                         tmdb.url(QStringLiteral("/t/p")).toString(), QStringLiteral("key")}};
    TmdbRepository repository;
    TmdbPopularity lists{repository, 0ms};
    int renewed = 0;
};

// Declares the service, the repository and the popularity in the order in which they refer to each
// other. All share the database and clock of the fixture, so advancing that clock ages the kept
// lists.
class TmdbPopularityTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    // Inserts a film for the fixture's profile and playlist and returns its row id. Without a
    // tmdbId the row can only be found by its title; with one it counts as matched already.
    qint64 addFilm(const QString &name, const QString &group = QStringLiteral("Films"), std::optional<QString> tmdbId = std::nullopt)
    {
        MoviesCompanion row = MoviesCompanion::insert(profileId, playlistId, name, QStringLiteral("http://vod.test/") + name + QStringLiteral(".mkv"));
        row.group = group;
        row.tmdbId = tmdbId;
        return insert(row);
    }
    std::optional<QString> tmdbIdOf(const char *table, qint64 id)
    {
        // A table name cannot be bound as an SQL parameter, so it is put into the text, while the
        // id is bound. The row must exist, because front() is read without a check; a NULL id
        // becomes nullopt.
        const SqlRows found = rows(QStringLiteral("SELECT tmdb_id FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
        return found.front().at(0).isText() ? std::optional<QString>(found.front().at(0).text()) : std::nullopt;
    }
    template <typename Row> static QStringList names(const QList<Row> &list)
    {
        QStringList found;
        for (const Row &row : list)
            found << row.name;
        return found;
    }
    int requests() { return service.stats().requestCount(); }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbPopularity popularity{repository, 0ms};
};

} // namespace

TEST(TmdbPopularFtsExpressionTest, TitlesBecomePrefixTermsWithoutStopWords)
{
    // Words are lower-cased, stripped of accents and kept once, so "New York New York" gives two
    // terms. Quotes and the word OR are dropped and cannot act as FTS syntax. When no word is left
    // the result is nullopt rather than an empty expression.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"Spider-Man", QStringLiteral("spider* man*")},
        {"La Casa de Papel", QStringLiteral("casa* papel*")},
        {"New York New York", QStringLiteral("new* york*")},
        {"Amélie", QStringLiteral("amelie*")},
        {"\"Quoted\" OR title", QStringLiteral("quoted* title*")},
        {"The Of And", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[title, expected] : cases)
        EXPECT_EQ(TmdbPopularity::buildPopularFtsExpression(QString::fromUtf8(title)), expected) << title;
}

TEST_F(TmdbPopularityTest, ThePopularScanMatchesLocalTitlesAndTheRailsFollowTmdbsOrder)
{
    const qint64 colourBars = addFilm(QStringLiteral("Colour Bars Forever (2023) FHD"));
    const qint64 testPattern = addFilm(QStringLiteral("The Test Pattern"));
    const qint64 hidden = addFilm(QStringLiteral("Popular Film 4"), QStringLiteral("Hidden"));
    const qint64 seventh = addFilm(QStringLiteral("Popular Film 7"));
    // Shares just the word "popular" with the "Popular Film" titles, so it shows that all terms
    // must be found and not merely one.
    const qint64 unrelated = addFilm(QStringLiteral("Popular Science"));
    EXPECT_TRUE(::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId)).isEmpty()) << "no popular list yet";
    EXPECT_EQ(requests(), 0) << "the rails never fetch";

    // The four matches are the two named films and Popular Film 4 and 7. The scan takes no hidden
    // categories, so the film in "Hidden" gets its id as well; hiding is left to the rail.
    EXPECT_EQ(::waitFor(popularity.scanForPopularMovies()), 4);
    EXPECT_EQ(requests(), TmdbPopularity::kPopularPages);
    EXPECT_EQ(tmdbIdOf("movies", colourBars), QStringLiteral("900002"));
    EXPECT_EQ(tmdbIdOf("movies", testPattern), QStringLiteral("900001"));
    EXPECT_TRUE(tmdbIdOf("movies", hidden));
    EXPECT_TRUE(tmdbIdOf("movies", seventh));
    EXPECT_EQ(tmdbIdOf("movies", unrelated), std::nullopt) << "a title with only some of the words is no candidate";
    const SqlRow matched = rows(QStringLiteral("SELECT tmdb_title, poster_path, release_date, rating FROM movies WHERE id = ?"), {colourBars}).front();
    EXPECT_EQ(matched.value(u"tmdb_title").text(), QStringLiteral("Colour Bars Forever"));
    // The row stores a complete address with the w500 size in it, not the bare path that TMDB
    // sends.
    EXPECT_EQ(matched.value(u"poster_path").text(), TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w500/movie-900002-poster.png"));
    EXPECT_TRUE(matched.value(u"release_date").text().startsWith(QStringLiteral("2023-")));
    EXPECT_GT(matched.value(u"rating").real(), 0);

    const QList<Movie> rail = ::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({QStringLiteral("Hidden")}, 20, profileId));
    EXPECT_EQ(names(rail), (QStringList{QStringLiteral("The Test Pattern"), QStringLiteral("Colour Bars Forever (2023) FHD"),
                                        QStringLiteral("Popular Film 7")}))
        << "TMDB's order, the hidden category left out";
    // The limit of 1 applies after ordering: the film with id 900001 comes first in TMDB's list,
    // although Colour Bars Forever was inserted before it.
    EXPECT_EQ(names(::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({}, 1, profileId))), QStringList{QStringLiteral("The Test Pattern")});
    EXPECT_TRUE(::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId + 1)).isEmpty()) << "another profile's rows";

    EXPECT_EQ(::waitFor(popularity.scanForPopularMovies()), 4) << "the rows carry their ids now";
    EXPECT_EQ(requests(), TmdbPopularity::kPopularPages) << "the list is kept";
}

TEST_F(TmdbPopularityTest, TwentyRowsWithPopularIdsSkipTheTitleScan)
{
    // Ten rows for each of two popular ids reach the count of 20 at which the scan is content with
    // stored ids. The untagged film below would match by title, so its missing id shows that the
    // title step did not run.
    for (int i = 0; i < 10; ++i) {
        addFilm(QStringLiteral("Copy %1").arg(i), QStringLiteral("Films"), QStringLiteral("900001"));
        addFilm(QStringLiteral("Other copy %1").arg(i), QStringLiteral("Films"), QStringLiteral("900002"));
    }
    const qint64 untagged = addFilm(QStringLiteral("Popular Film 5"));
    EXPECT_EQ(::waitFor(popularity.scanForPopularMovies()), 20);
    EXPECT_EQ(tmdbIdOf("movies", untagged), std::nullopt);
    // Twenty rows shrink to two because the rail shows a TMDB id once; here it is the first
    // inserted row of each id that stays.
    EXPECT_EQ(names(::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId))),
              (QStringList{QStringLiteral("Copy 0"), QStringLiteral("Other copy 0")}))
        << "one row per TMDB id: the version the grid and the search show too";
}

TEST_F(TmdbPopularityTest, AListStoredADayAgoIsFetchedAgain)
{
    addFilm(QStringLiteral("The Test Pattern"));
    ::waitFor(popularity.primePopularCaches());
    // Priming loads the film list and the series list, kPopularPages requests each. The scan that
    // follows finds the film list in place and adds none.
    EXPECT_EQ(requests(), 2 * TmdbPopularity::kPopularPages);
    EXPECT_EQ(::waitFor(popularity.scanForPopularMovies()), 1);
    // One second short of 24 hours the list still serves the rail. The next second brings its age
    // to exactly 24 hours, which already counts as too old: the rail turns empty though the row
    // keeps its id, until priming fetches both lists again.
    clock.advance(24h - 1s);
    EXPECT_EQ(::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId)).size(), 1);
    clock.advance(1s);
    EXPECT_TRUE(::waitFor(popularity.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId)).isEmpty());
    ::waitFor(popularity.primePopularCaches());
    EXPECT_EQ(requests(), 4 * TmdbPopularity::kPopularPages);
}

TEST_F(TmdbPopularityTest, ASeriesMatchStoresItsFirstAirDate)
{
    // The language prefix "FR - " is not part of the TMDB name and must not prevent the match.
    const qint64 series = addSeries(QStringLiteral("FR - Signal Tones"));
    EXPECT_EQ(::waitFor(popularity.scanForPopularSeries()), 1);
    EXPECT_EQ(tmdbIdOf("series", series), QStringLiteral("900101"));
    const QList<SeriesData> rail = ::waitFor(popularity.getLocalSeriesSortedByTmdbPopularity({}, profileId));
    ASSERT_EQ(rail.size(), 1);
    ASSERT_TRUE(rail.front().releaseDate);
    EXPECT_EQ(rail.front().releaseDate->date().year(), 2024);
}

TEST_F(TmdbPopularityTest, RecommendationsPickTheProfilesRowsInTmdbsOrder)
{
    EXPECT_TRUE(::waitFor(popularity.getLocalMovieRecommendations(QStringLiteral("abc"), profileId)).isEmpty());
    EXPECT_EQ(requests(), 0) << "no request for an id that is not a number";

    const QList<qint64> recommended = ::waitFor(popularity.getMovieRecommendationIds(900001));
    ASSERT_GE(recommended.size(), 3);
    EXPECT_EQ(recommended.front(), 900002);
    // The rows are added in the reverse of TMDB's order, the third recommendation before the
    // first, so a result in insertion order would fail the check below.
    addFilm(QStringLiteral("Third"), QStringLiteral("Films"), QString::number(recommended.at(2)));
    addFilm(QStringLiteral("First"), QStringLiteral("Films"), QString::number(recommended.at(0)));
    addFilm(QStringLiteral("Not recommended"), QStringLiteral("Films"), QStringLiteral("900001"));

    EXPECT_EQ(names(::waitFor(popularity.getLocalMovieRecommendations(QStringLiteral("900001"), profileId))),
              (QStringList{QStringLiteral("First"), QStringLiteral("Third")}));
    // The one request was made by getMovieRecommendationIds; the local lookup for the same film
    // reuses its answer, even though the id reaches it as text.
    EXPECT_EQ(requests(), 1) << "the recommended ids are kept";
}

TEST_F(TmdbPopularityTest, FailedRequestsAreAskedAgainInsteadOfKeptEmpty)
{
    // Points at a loopback port where no server is expected to listen, so a request fails at the
    // connection and never gets an HTTP status.
    TmdbService unreachable{std::make_shared<HttpTransport>(),
                            TmdbEndpoints{QStringLiteral("http://127.0.0.1:1/3"), QStringLiteral("http://127.0.0.1:1/t/p"), QStringLiteral("key")}};
    TmdbRepository offline{*db, unreachable, clock};
    TmdbPopularity lists{offline, 0ms};

    EXPECT_EQ(::waitFor(lists.scanForPopularMovies()), 0);
    const int afterFirstScan = unreachable.stats().requestCount();
    // A failed page does not end the loading: the remaining pages are still asked for, which makes
    // the count a full kPopularPages.
    EXPECT_EQ(afterFirstScan, TmdbPopularity::kPopularPages);
    EXPECT_EQ(::waitFor(lists.scanForPopularMovies()), 0);
    EXPECT_EQ(unreachable.stats().requestCount(), 2 * afterFirstScan) << "the next scan asks TMDB again";

    EXPECT_TRUE(::waitFor(lists.getMovieRecommendationIds(900001)).isEmpty());
    EXPECT_TRUE(::waitFor(lists.getMovieRecommendationIds(900001)).isEmpty());
    EXPECT_EQ(unreachable.stats().requestCount(), 2 * afterFirstScan + 2) << "a failed recommendation request is not kept";
}

TEST_F(TmdbPopularityTest, AListThatFailedAtStartIsAskedAgainLaterAndTheRailsFollowIt)
{
    ScriptedPopularLists scripted{*db, clock};
    scripted.tmdb.respond("GET", "/3/movie/popular", 404, "{}");
    scripted.tmdb.respond("GET", "/3/tv/popular", 404, "{}");
    addFilm(QStringLiteral("The Test Pattern"));

    // The fixture may have timers of its own on this clock, so the checks compare with this
    // starting number instead of zero.
    const std::size_t timers = clock.timerCount();
    ::waitFor(scripted.lists.primePopularCaches());
    EXPECT_TRUE(::waitFor(scripted.lists.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId)).isEmpty());
    EXPECT_EQ(clock.timerCount(), timers + 2) << "both short lists wait to be asked again";

    // The script gives this same answer for each page asked, so the whole list holds a single
    // film; the series address goes on answering 404.
    scripted.tmdb.respond("GET", "/3/movie/popular", 200, R"({"page":1,"results":[{"id":900001,"title":"The Test Pattern"}]})");
    clock.advance(TmdbPopularity::kFirstRetryDelay - 1s);
    // The fake clock only makes a timer due. Real time has to pass in the event loop before a
    // request could reach the server, otherwise the check for no renewal would prove nothing.
    QTest::qWait(50);
    EXPECT_EQ(scripted.renewed, 0);
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&scripted] { return scripted.renewed == 1; }, 20000)) << "asked again without a refresh or a restart";
    EXPECT_EQ(names(::waitFor(scripted.lists.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId))), QStringList{QStringLiteral("The Test Pattern")})
        << "the popular scan gave the row its id before the rails were told";

    // The series list, still short, waits twice as long before it is asked again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.timerCount() == timers + 1; }, 20000)) << "its second wait is planned";
    const size_t seriesAsked = scripted.tmdb.requestsTo("/3/tv/popular").size();
    // One round of pages came from priming and one from the first retry, which failed again.
    EXPECT_EQ(seriesAsked, size_t(2 * TmdbPopularity::kPopularPages));
    scripted.tmdb.respond("GET", "/3/tv/popular", 200, R"({"page":1,"results":[{"id":900101,"name":"Signal Tones"}]})");
    // Stops one second before the doubled wait is over, so that a retry after only the first
    // delay, or any other shorter wait, would show up as extra requests.
    clock.advance(2 * TmdbPopularity::kFirstRetryDelay - 1s);
    QTest::qWait(50);
    EXPECT_EQ(scripted.tmdb.requestsTo("/3/tv/popular").size(), seriesAsked);
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&scripted] { return scripted.renewed == 2; }, 20000));

    EXPECT_EQ(clock.timerCount(), timers) << "no list waits any more";
    const size_t asked = scripted.tmdb.requestsTo("/3/movie/popular").size() + scripted.tmdb.requestsTo("/3/tv/popular").size();
    // A day is also the age at which a kept list expires, so this shows that expiry alone starts
    // no request; a scan or priming has to ask.
    clock.advance(24h);
    QTest::qWait(50);
    EXPECT_EQ(scripted.tmdb.requestsTo("/3/movie/popular").size() + scripted.tmdb.requestsTo("/3/tv/popular").size(), asked)
        << "a whole list is not asked again by itself";
}

namespace {

// The user's TMDB switch, as the popularity reads it from the locator.
class TmdbPopularitySwitchTest : public TmdbPopularityTest {
protected:
    TmdbPopularitySwitchTest()
    {
        // The locator wants a shared pointer, but the store is a member of the fixture. The empty
        // deleter keeps the locator from freeing it.
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
    }
    // GoogleTest calls TearDown before it destroys the fixture, so the locator lets go of its
    // pointer while the preferences still exist.
    void TearDown() override { ::waitFor(serviceLocator().reset()); }

    InMemoryPreferencesStore preferences;
};

} // namespace

TEST_F(TmdbPopularitySwitchTest, AShortListFoundWhileTmdbIsOffIsAskedAgainOnceItIsBackOn)
{
    ScriptedPopularLists scripted{*db, clock};
    scripted.tmdb.respond("GET", "/3/movie/popular", 404, "{}");
    scripted.tmdb.respond("GET", "/3/tv/popular", 200, R"({"page":1,"results":[{"id":900101,"name":"Signal Tones"}]})");
    addFilm(QStringLiteral("The Test Pattern"));
    ::waitFor(scripted.lists.primePopularCaches());

    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    const size_t asked = scripted.tmdb.requestsTo("/3/movie/popular").size();
    // Lets the first retry come due while the switch is off. That wait is used up without a
    // request, so the list must plan another one to recover later.
    clock.advance(TmdbPopularity::kFirstRetryDelay);
    QTest::qWait(50);
    EXPECT_EQ(scripted.tmdb.requestsTo("/3/movie/popular").size(), asked) << "nothing is asked while TMDB is off";

    preferences.setBool(QStringLiteral("tmdb_enabled"), true);
    scripted.tmdb.respond("GET", "/3/movie/popular", 200, R"({"page":1,"results":[{"id":900001,"title":"The Test Pattern"}]})");
    // The wait planned meanwhile is not known here, so the clock moves by the longest delay, which
    // covers it. The series list was whole from the start, hence one renewal and not two.
    clock.advance(TmdbPopularity::kLongestRetryDelay);
    ASSERT_TRUE(QTest::qWaitFor([&scripted] { return scripted.renewed == 1; }, 20000)) << "the list is asked again once TMDB is back on";
    EXPECT_EQ(names(::waitFor(scripted.lists.getLocalMoviesSortedByTmdbPopularity({}, 20, profileId))), QStringList{QStringLiteral("The Test Pattern")});
}
