/*
 * Drives HomeSpotlightCatalogEnricher::details with cards of a given kind and id, and checks which
 * source each returned field comes from. The fixtures write film and series rows through the
 * database, hand the enricher a bundle of pointers and callables, then wait on the coroutine it
 * returns. The record and artwork lookups are scripted and note what they were asked, so a test
 * can prove the lookups that were skipped as well as the answer. Derived fixtures add a TMDB
 * service, repository and loader, in one case with a server handler that holds its reply until
 * released. Timed waits run on the fixture's clock and move when a test advances it, while HTTP
 * replies arrive in real time.
 */
#include "features/home/spotlight/home_spotlight_catalog_enricher.h"

#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/movies/data/detailed_movie_load.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "features/playlist/data/queries/catalog_fixture.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/tmdb_stand_in.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Answers for the TMDB record and the server catalogue's artwork, and what was asked of them.
struct ScriptedLookups {
    // Empty stands for a source that knows nothing. Both answers are read when a lookup runs, so a
    // test may change them between two calls on the same enricher.
    std::optional<TmdbMetadata> record;
    std::optional<HomeCardArtwork> catalogue;
    // Keeps the order and the repeats, so comparing with a list of one id also proves that the
    // lookup ran exactly once.
    QList<qint64> recordsAsked;
    QStringList catalogueAsked;

    // The callable points back at this object instead of copying its answers. The object must
    // therefore stay at its address for as long as an enricher holds the callable.
    HomeSpotlightCatalogEnricher::MetadataLookup metadata()
    {
        return [this](qint64 movieId) -> QCoro::Task<std::optional<TmdbMetadata>> {
            recordsAsked.append(movieId);
            co_return record;
        };
    }
    HomeSpotlightCatalogEnricher::ArtworkLookup artwork()
    {
        return [this](Channel movie) -> QCoro::Task<std::optional<HomeCardArtwork>> {
            // Notes the stream URL, not the id, because the URL is what tells films apart here. A
            // film without a row arrives with an empty one, which still adds an entry to the list.
            catalogueAsked.append(movie.streamUrl);
            co_return catalogue;
        };
    }
};

class HomeSpotlightCatalogEnricherTest : public CatalogTest {
protected:
    // Runs after the member initialisers below, so the enricher already exists when the playlist
    // is added. That works because the enricher reads the database at each call and not while it
    // is built.
    HomeSpotlightCatalogEnricherTest() { playlistId = addPlaylist(); }

    // The film's detailed row is read anew at each focus, as the film's page reads it.
    HomeSpotlightCatalogEnricher::Sources sources(TmdbRepository *tmdbIds, TmdbDetailsLoader *tmdb, const QString &language)
    {
        // Holds the two TMDB pointers as they are, so the objects behind them must outlive the
        // enricher. A new Services bundle is filled for each film asked about.
        HomeSpotlightCatalogEnricher::DetailedMovie detailed = [this, tmdbIds, tmdb](qint64 movieId) {
            DetailedMovieLoad::Services services;
            // The load waits on the test's clock, which lets a test end a wait of seconds by
            // advancing it.
            services.clock = &clock;
            services.readRow = [this](qint64 id) { return repository->getFullMovieById(id); };
            services.fetchPortalInfo = [this](qint64 id) { return repository->xtream().details().ensureMovieInfoLoaded(id); };
            // Checked at every load, so switching tmdbOn after the enricher is built still takes
            // effect. Without both pointers the two TMDB steps stay unset and the load has just
            // the row and the portal to work with.
            if (tmdbIds && tmdb && tmdbOn) {
                services.ensureValidTmdbId = [tmdbIds](qint64 id) { return tmdbIds->ensureMovieHasValidTmdbId(id); };
                services.ensureTmdbDetails = [tmdb](qint64 id) { return tmdb->ensureMovieDetailsLoaded(id, QStringLiteral("home_spotlight")); };
            }
            // The film's id is noted when the load reports new portal information. Tests wait on
            // this list to know that the row can be read again.
            DetailedMovieLoad::Reloads reloads{.afterPortalInfo = [this, movieId] { portalUpdated << movieId; }};
            // The flag is made anew for each run, so no two loads share one.
            return DetailedMovieLoad::run(movieId, std::move(services), std::move(reloads), std::make_shared<bool>(false));
        };
        // The callables capture this fixture, the language is copied. An enricher thus keeps its
        // language for life but sees each later change to tmdbOn and the scripted answers.
        return {.playlists = repository.get(),
                .database = db.get(),
                .tmdb = tmdb,
                .metadata = lookups.metadata(),
                .catalogueArtwork = lookups.artwork(),
                .detailedMovie = std::move(detailed),
                .languageCode = [language] { return language; },
                .tmdbEnabled = [this] { return tmdbOn; },
                .clock = &clock};
    }

    // Changes the columns set in values and leaves the others: a film made with a release date
    // keeps it when just its backdrop is written. The call blocks until the write is done, so a
    // read that follows sees the new row.
    void updateMovie(qint64 id, MoviesCompanion values)
    {
        auto write = [id, values](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
        ::waitFor(db->write(std::move(write)));
    }

    // The card carries no more than a kind, an id as text and the title "Carte". Any other value
    // found in the result must therefore have come from a row or a lookup. An empty result means
    // that no source had anything.
    std::optional<HomeSpotlightDetails> details(const QString &kind, qint64 id)
    {
        HomeSpotlightCard card;
        card.kind = kind;
        card.id = QString::number(id);
        card.title = QStringLiteral("Carte");
        return wait(enricher.details(card));
    }

    qint64 playlistId = 0;
    bool tmdbOn = true;
    // The films whose portal's information changed their row.
    QList<qint64> portalUpdated;
    ScriptedLookups lookups;
    // Comes last among the members, so it is destroyed before the lookups and flags its callables
    // point to. Both TMDB pointers are null, which leaves rows, portal and scripted lookups as its
    // sources.
    HomeSpotlightCatalogEnricher enricher{sources(nullptr, nullptr, QStringLiteral("fr"))};
};

// Puts a TMDB service with counted requests behind the same sources, so a test can tell whether
// TMDB was contacted at all.
class HomeSpotlightTmdbEnricherTest : public WithTmdbStandIn<HomeSpotlightCatalogEnricherTest> {
protected:
    // The order of these four members matters: the repository refers to the service, the loader to
    // the repository, and the enricher to both repository and loader.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository tmdb{*db, service, clock};
    TmdbDetailsLoader loader{tmdb};
    HomeSpotlightCatalogEnricher tmdbEnricher{sources(&tmdb, &loader, QStringLiteral("en"))};
};

// TMDB on 127.0.0.1, whose details of film 603 wait until the test lets them go.
class HomeSpotlightLateTmdbTest : public HomeSpotlightCatalogEnricherTest {
protected:
    HomeSpotlightLateTmdbTest()
    {
        provider.on("GET", "/3/movie/603", [this](const httplib::Request &, httplib::Response &response) {
            // Counted before the wait, so a test can see that the request has arrived while its
            // answer is still held back.
            ++tmdbAsked;
            // Runs on a server thread while the test thread changes the flag, hence the atomics.
            // It looks again every 5 ms, so the reply leaves shortly after the release.
            while (tmdbHeld)
                std::this_thread::sleep_for(5ms);
            response.set_content(R"({"id":603,"title":"The Matrix","overview":"A hacker learns the truth."})", "application/json");
        });
    }
    // Lets a handler that is still looping finish. A test that stops at a failed assertion would
    // otherwise leave it turning while the base fixture takes its server down.
    ~HomeSpotlightLateTmdbTest() override { tmdbHeld = false; }

    std::atomic<bool> tmdbHeld = true;
    std::atomic<int> tmdbAsked = 0;
    // The base address ends in /3, so asking for /movie/603 reaches the handler registered under
    // /3/movie/603.
    TmdbService service{std::make_shared<HttpTransport>(),
                        TmdbEndpoints{provider.url(QStringLiteral("/3")).toString(), provider.url(QStringLiteral("/t/p")).toString(),
                                      QStringLiteral("key")}};
    TmdbRepository tmdb{*db, service, clock};
    TmdbDetailsLoader loader{tmdb};
    HomeSpotlightCatalogEnricher lateEnricher{sources(&tmdb, &loader, QStringLiteral("en"))};
};

} // namespace

TEST_F(HomeSpotlightCatalogEnricherTest, ReadsTheFilmsAndSeriesRowsInTheUsersLanguage)
{
    const qint64 dune = movie(playlistId, {.name = QStringLiteral("Dune (2021) VF"),
                                           .releaseDate = QStringLiteral("2021-09-15"),
                                           .rating = 8.0,
                                           .tmdbTitle = QStringLiteral("Dune")});
    auto enrich = [dune](DbSession &s) {
        MoviesCompanion values;
        // Both languages are filled so that the choice shows: the enricher was built with "fr" and
        // has to return the French text.
        values.overviewFr = std::optional<QString>(QStringLiteral("Sur Arrakis."));
        values.overviewEn = std::optional<QString>(QStringLiteral("On Arrakis."));
        values.backdropPath = std::optional<QString>(QStringLiteral("http://img.test/dune.jpg"));
        values.genres = std::optional<QString>(QStringLiteral("[\"Science-fiction\"]"));
        // The column counts minutes: 155 comes back below as a duration of 155 minutes, or
        // 9,300,000 ms.
        values.runtime = std::optional<qint64>(155);
        s.update(values, QStringLiteral("id = ?"), {dune});
    };
    ::waitFor(db->write(std::move(enrich)));

    const auto film = details(QStringLiteral("movie"), dune);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->title, QStringLiteral("Dune"));
    EXPECT_EQ(film->overview, QStringLiteral("Sur Arrakis."));
    EXPECT_EQ(film->backdropUrl, QStringLiteral("http://img.test/dune.jpg"));
    EXPECT_EQ(film->releaseDate, QStringLiteral("2021-09-15"));
    EXPECT_EQ(film->rating, 8.0);
    EXPECT_EQ(film->runningTime, std::optional<std::chrono::milliseconds>(std::chrono::minutes(155)));

    // A stored rating of 0.0 means that there is none, and it must come back empty rather than as
    // a score of zero.
    const qint64 lost = series(playlistId, {.name = QStringLiteral("Lost"), .rating = 0.0});
    const auto show = details(QStringLiteral("series"), lost);
    ASSERT_TRUE(show);
    EXPECT_FALSE(show->title) << "without a TMDB title the card's own title stays";
    EXPECT_FALSE(show->rating);
    // The counterpart with a TMDB title: that title is returned and the "(US)" of the provider's
    // name is gone.
    const qint64 office = series(playlistId, {.name = QStringLiteral("The Office (US)"), .tmdbTitle = QStringLiteral("The Office")});
    EXPECT_EQ(details(QStringLiteral("series"), office)->title, QStringLiteral("The Office"));

    // No row has this id and the scripted catalogue is empty, so nothing is left to answer with.
    EXPECT_FALSE(details(QStringLiteral("movie"), dune + 100));
    // The id belongs to a real film, so it is the kind alone that makes the answer empty.
    EXPECT_FALSE(details(QStringLiteral("channel"), dune));
}

// Gives the row and the record different values for the same fields, so each check names its
// winner. Title, overview, backdrop and poster come from the record, rating and release date from
// the row, and the logo from the row since the record has none.
TEST_F(HomeSpotlightCatalogEnricherTest, AFilmTakesItsTmdbRecordBeforeItsDetailedRow)
{
    const qint64 dune = movie(playlistId, {.name = QStringLiteral("Dune (2021) VF"), .rating = 8.0, .tmdbTitle = QStringLiteral("Dune")});
    MoviesCompanion values;
    values.backdropPath = std::optional<QString>(QStringLiteral("http://img.test/row.jpg"));
    values.logoPath = std::optional<QString>(QStringLiteral("http://img.test/logo.png"));
    values.overviewFr = std::optional<QString>(QStringLiteral("Le résumé de la ligne."));
    values.releaseDate = std::optional<QString>(QStringLiteral("2021-09-15"));
    updateMovie(dune, values);
    TmdbMetadata record;
    record.title = QStringLiteral("Dune : Première partie");
    record.overview = QStringLiteral("Le résumé de TMDB.");
    record.backdropPath = QStringLiteral("http://img.test/tmdb.jpg");
    record.posterPath = QStringLiteral("http://img.test/poster.jpg");
    // Close to the row's 8.0 but not equal, so the rating check can tell the two sources apart.
    record.voteAverage = 7.9;
    record.releaseDate = QStringLiteral("2021-10-22");
    lookups.record = record;

    const auto film = details(QStringLiteral("movie"), dune);
    ASSERT_TRUE(film);
    EXPECT_EQ(lookups.recordsAsked, QList<qint64>{dune});
    EXPECT_EQ(film->title, record.title);
    EXPECT_EQ(film->tmdbTitle, record.title);
    EXPECT_EQ(film->overview, record.overview);
    EXPECT_EQ(film->backdropUrl, record.backdropPath);
    EXPECT_EQ(film->posterUrl, record.posterPath);
    EXPECT_EQ(film->logoUrl, QStringLiteral("http://img.test/logo.png")) << "TMDB's record has no logo";
    EXPECT_EQ(film->rating, 8.0) << "the row's rating comes first";
    EXPECT_EQ(film->releaseDate, QStringLiteral("2021-09-15")) << "so do its facts";
    EXPECT_TRUE(lookups.catalogueAsked.isEmpty()) << "a film with its row is not looked up in the server catalogue";

    // Neither the record nor the row knows a TMDB title: the card keeps its own.
    lookups.record.reset();
    // Made without a TMDB title. Its name "Un film" must not be passed off as one, so both title
    // fields stay empty.
    const qint64 plain = movie(playlistId, {.name = QStringLiteral("Un film")});
    const auto untitled = details(QStringLiteral("movie"), plain);
    ASSERT_TRUE(untitled);
    EXPECT_FALSE(untitled->title);
    EXPECT_FALSE(untitled->tmdbTitle);
}

TEST_F(HomeSpotlightCatalogEnricherTest, AFilmGoneFromTheTableTakesTheServerCataloguesArtwork)
{
    HomeCardArtwork served;
    served.backdropPath = QStringLiteral("http://img.test/served.jpg");
    served.tmdbTitle = QStringLiteral("Le Film");
    served.rating = 6.5;
    lookups.catalogue = served;

    // No row has the id 999, so the film counts as gone from the table.
    const auto film = details(QStringLiteral("movie"), 999);
    ASSERT_TRUE(film);
    // A list holding one empty string, not an empty list: the catalogue was asked once, for a film
    // whose stream URL is unknown because its row is gone.
    EXPECT_EQ(lookups.catalogueAsked, QStringList{QString()});
    EXPECT_TRUE(lookups.recordsAsked.isEmpty());
    EXPECT_EQ(film->backdropUrl, served.backdropPath);
    EXPECT_EQ(film->tmdbTitle, served.tmdbTitle);
    EXPECT_EQ(film->rating, 6.5);

    // With the last source emptied too, the same card now gives no details at all.
    lookups.catalogue.reset();
    EXPECT_FALSE(details(QStringLiteral("movie"), 999)) << "nothing known at all";
}

// Both films carry the same TMDB id and differ in their stream URL. That URL decides whether the
// server catalogue or TMDB is asked.
TEST_F(HomeSpotlightTmdbEnricherTest, AServerCatalogueFilmTakesTheCataloguesArtworkWithoutAskingTmdb)
{
    const qint64 served = movie(playlistId, {.name = QStringLiteral("Served"), .tmdbId = QStringLiteral("603")});
    const qint64 provided = movie(playlistId, {.name = QStringLiteral("Provided"), .tmdbId = QStringLiteral("603")});
    MoviesCompanion fromServer;
    // A URL built by catalogV2StreamUrl marks the film as served by the catalogue. The film called
    // Provided keeps the URL movie() gave it.
    fromServer.streamUrl = CatalogV2Ids::catalogV2StreamUrl(QStringLiteral("s-1"));
    fromServer.backdropPath = std::optional<QString>(QStringLiteral("http://img.test/mirror.jpg"));
    updateMovie(served, fromServer);
    HomeCardArtwork catalogue;
    catalogue.backdropPath = QStringLiteral("http://img.test/catalogue.jpg");
    lookups.catalogue = catalogue;
    HomeSpotlightCard card;
    card.kind = QStringLiteral("movie");
    card.title = QStringLiteral("Carte");

    card.id = QString::number(served);
    const auto fromCatalogue = wait(tmdbEnricher.details(card));
    ASSERT_TRUE(fromCatalogue);
    EXPECT_EQ(fromCatalogue->backdropUrl, catalogue.backdropPath);
    EXPECT_EQ(lookups.catalogueAsked, QStringList{CatalogV2Ids::catalogV2StreamUrl(QStringLiteral("s-1"))});
    // Asks again with the catalogue empty. The film must then fall back on its own row and still
    // not turn to TMDB.
    lookups.catalogue.reset();
    const auto fromMirror = wait(tmdbEnricher.details(card));
    ASSERT_TRUE(fromMirror) << "the mirrored row serves when the catalogue gives nothing";
    EXPECT_EQ(fromMirror->backdropUrl, QStringLiteral("http://img.test/mirror.jpg"));
    // Covers both calls above, although the row holds a TMDB id that could have been looked up.
    EXPECT_EQ(service.stats().requestCount(), 0);
    EXPECT_TRUE(lookups.recordsAsked.isEmpty());

    // The counter-check: the same id on a playlist film does cause requests. Without it, the zero
    // above could merely mean that the service was never connected.
    card.id = QString::number(provided);
    ASSERT_TRUE(wait(tmdbEnricher.details(card)));
    EXPECT_GT(service.stats().requestCount(), 0);
    EXPECT_EQ(lookups.recordsAsked, QList<qint64>{provided});
}

TEST_F(HomeSpotlightTmdbEnricherTest, WithTmdbOffNothingIsAskedOfTmdb)
{
    // Set after tmdbEnricher was built, which works because the switch is read at each call. Both
    // rows have TMDB ids, so nothing but the switch holds the requests back.
    tmdbOn = false;
    const qint64 film = movie(playlistId, {.name = QStringLiteral("Matrix"), .tmdbId = QStringLiteral("603")});
    const qint64 show = series(playlistId, {.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("4607")});
    HomeSpotlightCard card;
    card.title = QStringLiteral("Carte");
    card.kind = QStringLiteral("movie");
    card.id = QString::number(film);
    // Details are still given, drawn from the row.
    EXPECT_TRUE(wait(tmdbEnricher.details(card)));
    card.kind = QStringLiteral("series");
    card.id = QString::number(show);
    EXPECT_TRUE(wait(tmdbEnricher.details(card)));
    EXPECT_EQ(service.stats().requestCount(), 0);
    EXPECT_TRUE(lookups.recordsAsked.isEmpty());
}

// Guards against taking a series for complete once it has a poster and a title. The plot, backdrop
// and logo are still missing from its row and have to be fetched.
TEST_F(HomeSpotlightTmdbEnricherTest, ASeriesWithItsPosterAndTitleStillLearnsWhatTmdbAdds)
{
    const qint64 show = series(playlistId, {.name = QStringLiteral("Signal Tones"), .tmdbId = QStringLiteral("900101"),
                                            .tmdbTitle = QStringLiteral("Signal Tones")});
    auto poster = [show](DbSession &s) {
        SeriesCompanion values;
        values.posterPath = std::optional<QString>(QStringLiteral("http://img.test/poster.jpg"));
        s.update(values, QStringLiteral("id = ?"), {show});
    };
    ::waitFor(db->write(std::move(poster)));
    HomeSpotlightCard card;
    card.kind = QStringLiteral("series");
    card.id = QString::number(show);
    card.title = QStringLiteral("Carte");

    const auto learned = wait(tmdbEnricher.details(card));
    ASSERT_TRUE(learned);
    // These three fields were not written by the test, so finding them filled shows that TMDB was
    // asked and its answer used.
    EXPECT_TRUE(firstNonEmpty({learned->overview})) << "the plot TMDB has";
    EXPECT_TRUE(firstNonEmpty({learned->backdropUrl}));
    EXPECT_TRUE(firstNonEmpty({learned->logoUrl}));
    EXPECT_EQ(learned->tmdbTitle, QStringLiteral("Signal Tones"));
}

// Follows one request through three stages: still waiting at 2,999 ms, answered from the bare row
// at 3,000 ms, and completed in the database once TMDB replies.
TEST_F(HomeSpotlightLateTmdbTest, AFilmWhoseTmdbAnswersLateIsGivenAfterThreeSecondsAndItsRowCompletesLater)
{
    const qint64 film = movie(playlistId, {.name = QStringLiteral("Matrix"), .tmdbId = QStringLiteral("603")});
    MoviesCompanion backdrop;
    // Gives the row something to show, so the early answer can be told from an empty one.
    backdrop.backdropPath = std::optional<QString>(QStringLiteral("http://img.test/row.jpg"));
    updateMovie(film, backdrop);
    HomeSpotlightCard card;
    card.kind = QStringLiteral("movie");
    card.id = QString::number(film);
    card.title = QStringLiteral("Carte");

    // The outer optional says whether the coroutine has finished, the inner one is its result.
    // With a single level, "not yet" and "nothing found" would look the same.
    std::optional<std::optional<HomeSpotlightDetails>> answer;
    // The lambda needs a name: its coroutine reaches card and answer through the closure, which
    // must still exist when it resumes after the wait.
    const auto ask = [&]() -> QCoro::Task<> { answer = co_await lateEnricher.details(card); };
    QCoro::Task<> asking = ask();
    // Both conditions are needed. The request must have reached the server, and the wait must have
    // set its timer, or the time advanced next would not count towards it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tmdbAsked == 1 && clock.timerCount() >= 1; }, 30000));
    clock.advance(DetailedMovieLoad::kTmdbWait - 1ms);
    // Gives a coroutine that was resumed too early the chance to run, so the check below would
    // catch it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer) << "TMDB is waited for up to 3 s";
    clock.advance(1ms);
    // The 30 seconds are real time, an upper limit for the event loop to deliver the result. The
    // clock under test stands still meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->backdropUrl, QStringLiteral("http://img.test/row.jpg"));
    EXPECT_FALSE((*answer)->tmdbTitle) << "the row as it was when the wait ended";
    EXPECT_FALSE(firstNonEmpty({(*answer)->overview}));

    // The late answer still completes the row, which the next focus shows.
    tmdbHeld = false;
    // Polls the table because the load goes on after its caller was answered and leaves the test
    // nothing to wait on. The id matches one row at most, so the count goes from 0 to 1.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE id = ? AND tmdb_title = 'The Matrix'"), {film}) == 1; }, 30000));
    const auto completed = wait(lateEnricher.details(card));
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->tmdbTitle, QStringLiteral("The Matrix"));
    EXPECT_EQ(completed->overview, QStringLiteral("A hacker learns the truth."));
}

TEST_F(HomeSpotlightCatalogEnricherTest, AnXtreamFilmGainsItsPortalsInformationWithoutTheEnrichmentWaitingForIt)
{
    FakePortal portal(provider);
    // With its TMDB id, length and picture size, a film is complete for the portal.
    portal.answers["get_vod_info"] =
        R"({"info":{"plot":"A heist.","rating":"7.5","tmdb_id":"949","duration_secs":10200,"video":{"width":1920,"height":1080}}})";
    portal.calls["get_vod_info"] = 0;
    // Holds back just the answers for this key, so the first call below has to manage without the
    // portal.
    portal.held = true;
    portal.heldKey = "get_vod_info";
    const qint64 source = addXtreamPlaylist(provider.url(QStringLiteral("/")).toString(), QStringLiteral("user"), QStringLiteral("secret"));
    const qint64 heat = movie(source, {.name = QStringLiteral("Heat")});
    MoviesCompanion portalIds;
    // The address and the source id both say 501, which ties this row to the film known to the
    // portal.
    portalIds.streamUrl = provider.url(QStringLiteral("/movie/user/secret/501.mkv")).toString();
    portalIds.sourceItemId = std::optional<QString>(QStringLiteral("501"));
    updateMovie(heat, portalIds);
    // Built without TMDB, so any text gained later can have come from nowhere but the portal.
    HomeSpotlightCatalogEnricher enricherWithPortal{sources(nullptr, nullptr, QStringLiteral("en"))};
    HomeSpotlightCard card;
    card.kind = QStringLiteral("movie");
    card.id = QString::number(heat);
    card.title = QStringLiteral("Heat");

    const auto first = wait(enricherWithPortal.details(card));
    ASSERT_TRUE(first) << "given while the portal holds its answer";
    EXPECT_FALSE(firstNonEmpty({first->overview}));
    // The film was answered already, yet the request went out: the portal is asked in the
    // background and its answer kept for the next focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.calls["get_vod_info"] == 1; }, 30000));

    portal.held = false;
    // Waiting for the id to appear here ensures that the row has changed before it is read again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portalUpdated == QList<qint64>{heat}; }, 30000));
    const auto next = wait(enricherWithPortal.details(card));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->overview, QStringLiteral("A heist."));
    EXPECT_EQ(next->rating, 7.5);
    // Checked after the second call, so the count covers both focuses.
    EXPECT_EQ(portal.calls["get_vod_info"], 1) << "a portal that told everything is not asked again";
    EXPECT_EQ(portalUpdated, QList<qint64>{heat});
}
