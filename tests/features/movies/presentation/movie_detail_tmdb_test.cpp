// A film's page over a real database and the TMDB stand-in: what the row lacks (a TMDB title, a plot, a
// backdrop) the page takes from the film's TMDB record, unless TMDB is switched off.
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"

#include "features/movies/presentation/movie_detail_fixture.h"
#include "features/movies/providers/detailed_movie_provider.h"
#include "features/tmdb/providers/tmdb_lookup_providers.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class MovieDetailTmdbTest : public WithTmdbStandIn<MovieDetailPageTest> {
protected:
    MovieDetailTmdbTest()
    {
        ServiceLocator &locator = serviceLocator();
        // As members of the fixture these services are not the locator's to delete, hence the
        // empty deleters.
        locator.registerSingleton<TmdbEnrichedMetadata>(std::shared_ptr<TmdbEnrichedMetadata>(&enriched, [](TmdbEnrichedMetadata *) {}));
        locator.registerSingleton<TmdbRepository>(std::shared_ptr<TmdbRepository>(&repository, [](TmdbRepository *) {}));
        locator.registerSingleton<TmdbDetailsLoader>(std::shared_ptr<TmdbDetailsLoader>(&details, [](TmdbDetailsLoader *) {}));
    }
    // The page's TMDB record is read through the services below.
    ~MovieDetailTmdbTest() override { model.reset(); }

    // The order matters: the repository is built on the service and the two after it on the
    // repository. Members are destroyed in reverse, so none outlives what it refers to.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbEnrichedMetadata enriched{repository};
    TmdbDetailsLoader details{repository};
};

} // namespace

TEST_F(MovieDetailTmdbTest, WhatTheRowLacksComesFromTheFilmsTmdbRecord)
{
    const qint64 playlist = addPlaylist();
    // The first row's name carries a language prefix, a year and a quality, so the title from TMDB
    // cannot be mistaken for the row's own.
    addMovies(playlist, {{QStringLiteral("FR| Test Pattern (2021) FHD"), QStringLiteral("Films"), {}, {}, QStringLiteral("900001")},
                         {QStringLiteral("FR| Lost Reel"), QStringLiteral("Films"), {}, {}, QStringLiteral("123")}});
    enter(profileId);

    MovieDetailModel &known = open(count(QStringLiteral("SELECT id FROM movies WHERE tmdb_id = '900001'")));
    ASSERT_EQ(known.status(), MovieDetailModel::Loaded);
    // The page is Loaded with the row's own title first. The TMDB title replaces it later and has
    // to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return known.title() == QStringLiteral("The Test Pattern"); }, 30000)) << known.title().toStdString();
    EXPECT_TRUE(known.overview().startsWith(QStringLiteral("Résumé de « The Test Pattern »")));
    EXPECT_EQ(known.backdropUrl(), TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w780/movie-900001-backdrop.png"));

    // TMDB has no record: the page keeps the row's own.
    const int asked = service.stats().requestCount();
    MovieDetailModel &unknown = open(count(QStringLiteral("SELECT id FROM movies WHERE tmdb_id = '123'")));
    ASSERT_EQ(unknown.status(), MovieDetailModel::Loaded);
    const QString ownTitle = unknown.title();
    // Until the request has gone out, an unchanged title would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.stats().requestCount() > asked; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(unknown.title(), ownTitle);
    EXPECT_TRUE(unknown.overview().isEmpty());
    EXPECT_TRUE(unknown.backdropUrl().isEmpty());
}

TEST_F(MovieDetailTmdbTest, WithTmdbSwitchedOffThePageFollowsNoTmdbRecord)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("FR| Test Pattern (2021) FHD"), QStringLiteral("Films"), {}, {}, QStringLiteral("900001")}});
    enter(profileId);
    const qint64 film = count(QStringLiteral("SELECT id FROM movies"));

    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    MovieDetailModel &off = open(film);
    ASSERT_EQ(off.status(), MovieDetailModel::Loaded);
    const QString ownTitle = off.title();
    // Moved out of the fixture, because the next open would destroy it. Both pages then live on
    // the same container, and this one is closed at the end of the test body.
    std::unique_ptr<MovieDetailModel> pageWithTmdbOff = std::move(model);

    // The same film's page with TMDB on fills the record the first page would have followed.
    preferences.setBool(QStringLiteral("tmdb_enabled"), true);
    MovieDetailModel &on = open(film);
    ASSERT_TRUE(QTest::qWaitFor([&] { return on.title() == QStringLiteral("The Test Pattern"); }, 30000)) << on.title().toStdString();
    // The shared row has been completed by now, yet the page opened with TMDB off still shows what
    // it began with.
    EXPECT_EQ(pageWithTmdbOff->title(), ownTitle);
    EXPECT_TRUE(pageWithTmdbOff->overview().isEmpty());
}

TEST_F(MovieDetailTmdbTest, APageClosedWhileTmdbCompletesItsFilmLeavesTheCompletedRowToItsNextPage)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("FR| Test Pattern (2021) FHD"), QStringLiteral("Films"), {}, {}, QStringLiteral("900001")}});
    enter(profileId);
    const qint64 film = count(QStringLiteral("SELECT id FROM movies"));
    const int asked = service.stats().requestCount();
    // open is not used since it would wait for the versions. The page has to be closed as soon as
    // the TMDB request has gone out.
    model = std::make_unique<MovieDetailModel>();
    model->setContainer(container.get());
    model->setMovieId(double(film));
    model->componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.stats().requestCount() > asked; }, 30000));
    model.reset();

    // The completion, and the read of the row after it, run on without the page.
    const ProviderWatch<AsyncValue<std::optional<Movie>>> kept(*container, detailedMovieProvider, film, &AsyncValueBase::changed, [] {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const AsyncValue<std::optional<Movie>> *row = kept.holder();
            // Checked from the outside in: a watched state, a finished read, a row that exists,
            // and only then its title.
            return row && row->value() && *row->value() && (*row->value())->tmdbTitle == QStringLiteral("The Test Pattern");
        },
        30000));
    const int answered = service.stats().requestCount();
    MovieDetailModel &again = open(film);
    // Compared without waiting: the title must be there when open returns, as it comes from the
    // kept row.
    EXPECT_EQ(again.title(), QStringLiteral("The Test Pattern"));
    EXPECT_EQ(service.stats().requestCount(), answered) << "the kept row is not asked for again";
}

TEST_F(MovieDetailTmdbTest, TheFilmsTitleAndTrailerKeyAreReadAgainOnceTmdbCompletedItsRow)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("FR| Test Pattern (2021) FHD"), QStringLiteral("Films"), {}, {}, QStringLiteral("900001")}});
    enter(profileId);
    const qint64 film = count(QStringLiteral("SELECT id FROM movies"));
    // Settled means that the lookup has finished, not that it found something: the value it holds
    // may itself be empty.
    const auto settled = [](const ProviderWatch<TmdbLookupValue> &watch) { return watch.holder() && watch.holder()->value(); };
    const ProviderWatch<TmdbLookupValue> title(*container, movieTitleProvider, film, &AsyncValueBase::changed, [] {});
    int trailerChanges = 0;
    const ProviderWatch<TmdbLookupValue> trailer(*container, movieTrailerKeyProvider, film, &AsyncValueBase::changed, [&] { ++trailerChanges; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(title) && settled(trailer); }, 30000));
    ASSERT_EQ(*title.holder()->value(), std::nullopt) << "the row has no TMDB title yet";
    // The first trailer answer is not checked for its content, so only a further change after this
    // count shows that the key was read again.
    const int trailerRead = trailerChanges;

    // Opening the page is what gets the row completed. The two watches started before it and have
    // to follow by themselves.
    open(film);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(title) && *title.holder()->value() == QStringLiteral("The Test Pattern"); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return trailerChanges > trailerRead && settled(trailer); }, 30000));
    EXPECT_EQ(*trailer.holder()->value(), QStringLiteral("demo900001fr"));
}
