// The artwork warm-up of browsed film cards over a real database and the TMDB stand-in: the first four
// cards of a page that lack artwork are filled in place, and a search page and a switched-off TMDB
// leave TMDB unasked.
#include "features/movies/providers/movies_providers_fixture.h"

#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class MoviesCardWarmupTest : public WithTmdbStandIn<MoviesProvidersTest> {
protected:
    MoviesCardWarmupTest()
    {
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<TmdbRepository>(std::shared_ptr<TmdbRepository>(&tmdb, [](TmdbRepository *) {}));
        locator.registerSingleton<TmdbDetailsLoader>(std::shared_ptr<TmdbDetailsLoader>(&loader, [](TmdbDetailsLoader *) {}));
    }

    // Six films without artwork, in page order; TMDB matches them by their titles.
    void addMoviesWithoutArtwork()
    {
        addMovies(addPlaylist(), numbered(QStringLiteral("Drama"), 6));
        enter(profileId);
    }
    QList<bool> warmedCards()
    {
        QList<bool> warmed;
        for (const MovieItem &item : movies().items())
            warmed << (item.tmdbTitle.has_value() && item.preferredPoster().has_value());
        return warmed;
    }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository tmdb{*db, service, clock};
    TmdbDetailsLoader loader{tmdb};
};

} // namespace

TEST_F(MoviesCardWarmupTest, TheFirstFourCardsWithoutArtworkAreFilledInPlace)
{
    addMoviesWithoutArtwork();
    const QList<bool> expected{true, true, true, true, false, false};
    ASSERT_TRUE(QTest::qWaitFor([this, &expected] { return warmedCards() == expected; }, 20000)) << warmedCards().count(true);
    EXPECT_EQ(names().size(), 6);
    EXPECT_EQ(names().first(), QStringLiteral("Drama 000"));
    EXPECT_FALSE(movies().isLoading());

    // Reloaded, the cards now warmed are left alone and the next ones are taken.
    const int asked = service.stats().requestCount();
    movies().refresh();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !warmedCards().contains(false); }, 20000));
    EXPECT_GT(service.stats().requestCount(), asked);
}

TEST_F(MoviesCardWarmupTest, SearchPagesAndASwitchedOffTmdbLeaveTmdbUnasked)
{
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    addMoviesWithoutArtwork();
    movies();
    set(moviesSearchQueryProvider, QStringLiteral("Drama"));
    QTest::qWait(0);
    settle();
    // A title already being warmed would not be warmed again for the search page.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !movies().isWarmingCards(); }, 20000));
    preferences.setBool(QStringLiteral("tmdb_enabled"), true);
    movies().refresh();
    settle();
    // A warm-up of these pages would have asked TMDB before it ended.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !movies().isWarmingCards(); }, 20000));
    EXPECT_EQ(service.stats().requestCount(), 0);
    EXPECT_FALSE(warmedCards().contains(true));
}
