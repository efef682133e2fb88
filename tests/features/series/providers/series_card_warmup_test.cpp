// The artwork warm-up of browsed series cards over a real database and the TMDB stand-in: the first
// four cards of a page that lack artwork are filled in place and the next ones on a reload, and a
// search page and a switched-off TMDB leave TMDB unasked.
#include "features/series/providers/series_tab_providers_fixture.h"

#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class SeriesCardWarmupTest : public WithTmdbStandIn<SeriesTabProvidersTest> {
protected:
    SeriesCardWarmupTest()
    {
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<TmdbRepository>(std::shared_ptr<TmdbRepository>(&tmdb, [](TmdbRepository *) {}));
        locator.registerSingleton<TmdbDetailsLoader>(std::shared_ptr<TmdbDetailsLoader>(&loader, [](TmdbDetailsLoader *) {}));
    }

    // Six series without artwork, in page order; TMDB matches them by their titles.
    void addSeriesWithoutArtwork()
    {
        addSeries(addPlaylist(), numbered(QStringLiteral("Drama"), 6));
        enter(profileId);
    }
    QList<bool> warmedCards()
    {
        QList<bool> warmed;
        for (const SeriesListItem &item : series().items())
            warmed << (item.row()->tmdbTitle.has_value() && item.row()->posterPath.has_value());
        return warmed;
    }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository tmdb{*db, service, clock};
    TmdbDetailsLoader loader{tmdb};
};

} // namespace

TEST_F(SeriesCardWarmupTest, TheFirstFourCardsWithoutArtworkAreFilledInPlace)
{
    addSeriesWithoutArtwork();
    const QList<bool> expected{true, true, true, true, false, false};
    ASSERT_TRUE(QTest::qWaitFor([this, &expected] { return warmedCards() == expected; }, 20000)) << warmedCards().count(true);
    EXPECT_EQ(series().items().size(), 6);
    EXPECT_EQ(series().items()[0].row()->name, QStringLiteral("Drama 000"));
    EXPECT_TRUE(series().hasItems());
    EXPECT_FALSE(series().isLoading());

    // Reloaded, the cards now warmed are left alone and the next ones are taken.
    const int asked = service.stats().requestCount();
    series().refresh();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !warmedCards().contains(false); }, 20000));
    EXPECT_GT(service.stats().requestCount(), asked);
}

TEST_F(SeriesCardWarmupTest, SearchPagesAndASwitchedOffTmdbLeaveTmdbUnasked)
{
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    addSeriesWithoutArtwork();
    series();
    set(seriesSearchQueryProvider, QStringLiteral("Drama"));
    QTest::qWait(0);
    settle();
    // A title already being warmed would not be warmed again for the search page.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !series().isWarmingCards(); }, 20000));
    preferences.setBool(QStringLiteral("tmdb_enabled"), true);
    series().refresh();
    settle();
    // A warm-up of these pages would have asked TMDB before it ended.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !series().isWarmingCards(); }, 20000));
    EXPECT_EQ(service.stats().requestCount(), 0);
    EXPECT_FALSE(warmedCards().contains(true));
}
