// What makes a profile's home data load again while it lives, with the real state holders of the
// profile, the hidden categories, the history lists and the news trigger.
#include "features/home/providers/home_data_reloads.h"

#include "features/categories/providers/hidden_categories_notifier.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/providers/home_refresh_triggers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/providers/new_episodes_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"

namespace {

// Each load only counts its calls and answers with an empty list, so a reload shows as a counter
// going up by one. The loads hold references to the counters and to the fixture, which is why
// `data`, declared last, is destroyed first.
class HomeDataReloadsTest : public RegisteredStoresTest {
protected:
    HomeDataReloadsTest()
    {
        // The second profile exists only to be switched to and back; nothing is stored for it.
        other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
        // The deleter does nothing because `history` is a member of the fixture: the locator
        // shares the pointer without owning it.
        serviceLocator().registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
        ::waitFor(history.toggleWatched(QStringLiteral("http://vod.test/heat.mkv"), QStringLiteral("MOVIE"), QStringLiteral("Heat"), QString(),
                                        QString::number(profileId), 6000));
        // The film is marked watched before its profile is entered, so the mark is already stored
        // when the profile's state is first read.
        enter(profileId);
        // The initializers follow the field order of `Loads`. `featured` and `myList` have the
        // same type, so swapping them would compile and count the wrong rail.
        HomeData::Loads loads{counted<Channel>(popularMovies,
                                               [this] {
                                                   // Copied at each load of the popular movies: the
                                                   // tests see the filters as that load found them, not
                                                   // as they are when the test checks.
                                                   hiddenSeen = filters->hiddenMovieGroups;
                                                   catalogueSeen = filters->catalogueProfileId;
                                               }),
                              counted<SeriesData>(popularSeries),
                              counted<Channel>(recentMovies),
                              counted<SeriesData>(recentSeries),
                              counted<HistoryItem>(continueWatching),
                              counted<Channel>(featured),
                              counted<Channel>(myList),
                              counted<SeriesData>(newReleases)};
        data = std::make_unique<HomeData>(std::move(loads), snapshots, clock, profileId);
        data->follow(std::make_unique<HomeDataReloads>(*container, *data, profileId, filters));
        data->start();
        // Brings the counters to their first value of 1. The checks that follow compare exact
        // counts, so a first load still to come would pass for a reload.
        EXPECT_TRUE(QTest::qWaitFor([&] { return popularMovies == 1 && newReleases == 1; }, 5000));
    }
    // The body has no suspension point: the counter and `onLoad` are done within the call, and
    // nothing reads the captures later.
    template <typename Item> typename HomeRailState<Item>::Load counted(int &loads, std::function<void()> onLoad = {})
    {
        return [&loads, onLoad]() -> QCoro::Task<QList<Item>> {
            ++loads;
            if (onLoad)
                onLoad();
            co_return QList<Item>{};
        };
    }
    // One counter for each way of reloading, in the order popular movies, continue watching, My
    // list, new releases. The popular movies stand for the filtered rails.
    QList<int> counts() const { return {popularMovies, continueWatching, myList, newReleases}; }

    HistoryRepository history{{*db, preferences, clock}};
    HomeSnapshotRepository snapshots{*db};
    // The same object goes to `HomeDataReloads` and is read by the counted load, so a change
    // written by the one is seen by the other.
    std::shared_ptr<HomeData::Filters> filters = std::make_shared<HomeData::Filters>();
    QSet<QString> hiddenSeen;
    std::optional<QString> catalogueSeen;
    int popularMovies = 0, popularSeries = 0, recentMovies = 0, recentSeries = 0, continueWatching = 0, featured = 0, myList = 0, newReleases = 0;
    qint64 other = 0;
    std::unique_ptr<HomeData> data;
};

} // namespace

TEST_F(HomeDataReloadsTest, EachChangeReloadsTheRailsItConcerns)
{
    // A hidden movie category: the filtered rails load again, with it, and continue watching, whose film
    // cards show the version outside it.
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Horror")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popularMovies == 2 && continueWatching == 2; }, 5000));
    EXPECT_EQ(hiddenSeen, QSet<QString>{QStringLiteral("Horror")});
    // From {1, 1, 1, 1}: the filtered rails and continue watching went up by one, while My list
    // and the new releases did not load.
    EXPECT_EQ(counts(), (QList<int>{2, 2, 1, 1}));
    // A hidden series category leaves continue watching as it is.
    ::waitFor(container->read(hiddenSeriesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Anime")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popularMovies == 3 && newReleases == 2; }, 5000));
    EXPECT_EQ(counts(), (QList<int>{3, 2, 1, 2}));

    // From here each trigger is fired alone and its one counter awaited, so the comparison of all
    // four shows that no other rail moved with it.
    invalidateContinueWatching(*container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return continueWatching == 3; }, 5000));
    bumpNewContentRefreshTrigger(*container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newReleases == 3; }, 5000));
    EXPECT_EQ(counts(), (QList<int>{3, 3, 1, 3}));
    // The list of news asked again, as the rail's Retry does: the rail follows once it is there.
    container->invalidate(seriesWithNewContentProvider, profileId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newReleases == 4; }, 5000));
    EXPECT_EQ(counts(), (QList<int>{3, 3, 1, 4}));

    // Another profile and back: every rail of this one loads again.
    enter(other);
    enter(profileId);
    // The last counts were {3, 3, 1, 4}, and each bound is one above them. They are lower bounds
    // because leaving and coming back may load a rail more than once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popularMovies >= 4 && continueWatching >= 4 && myList >= 2 && newReleases >= 5; }, 5000));
    // Polled rather than checked once, as a load made early in the return may run before the
    // profile's hidden categories are read again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hiddenSeen == QSet<QString>{QStringLiteral("Horror")}; }, 5000))
        << "the last load has the profile's own hidden categories again";
}

TEST_F(HomeDataReloadsTest, TheFilteredRailsReadTheCatalogueOnceItsPublicationMayBeUsed)
{
    container->read(activeProfileBackendIdProvider)->setValue(QStringLiteral("bp-1"));
    ASSERT_EQ(catalogueSeen, std::nullopt);
    EXPECT_EQ(popularMovies, 1) << "a backend profile alone does not open the catalogue";

    ProviderSourceReadiness source;
    source.type = QStringLiteral("XTREAM");
    source.hasPublishedCatalog = true;
    // The readiness names the same backend id as the active profile and holds one source with a
    // published catalogue.
    ActiveProviderReadiness published{QStringLiteral("bp-1"), {}};
    published.snapshot.sources = {source};
    container->read(providerIngestReadinessProvider)->set(std::make_shared<const ActiveProviderReadiness>(published));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popularMovies == 2; }, 5000));
    EXPECT_EQ(catalogueSeen, QStringLiteral("bp-1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return continueWatching == 2; }, 5000)) << "continue watching may now find series in the catalogue";
    EXPECT_EQ(counts(), (QList<int>{2, 2, 1, 1}));

    // An empty value takes the backend id away: the filtered rails load again, this time without a
    // catalogue profile.
    container->read(activeProfileBackendIdProvider)->setValue(QVariant());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popularMovies == 3; }, 5000));
    EXPECT_EQ(catalogueSeen, std::nullopt);
}

TEST_F(HomeDataReloadsTest, TheCardsCarryTheWatchedMarksOfTheActiveProfile)
{
    // The mark comes from the toggle in the constructor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->cards().watchedMovieIds.contains(QStringLiteral("http://vod.test/heat.mkv")); }, 5000));
    Channel heat;
    heat.streamUrl = QStringLiteral("http://vod.test/heat.mkv");
    heat.itemType = QStringLiteral("MOVIE");
    EXPECT_TRUE(channelItem(heat, data->cards()).presentation.isWatched) << "the capture stores the mark";

    ::waitFor(history.toggleWatched(QStringLiteral("http://vod.test/heat.mkv"), QStringLiteral("MOVIE"), QStringLiteral("Heat"), QString(),
                                    QString::number(profileId)));
    // The second toggle takes the mark off in the store; the provider is invalidated so that the
    // cards' set is read again.
    container->invalidate(watchedMovieIdsProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->cards().watchedMovieIds.isEmpty(); }, 5000));
}

TEST_F(HomeDataReloadsTest, TheRefreshCountersLoadTheCatalogueRailsAndTheFeaturedItemAgain)
{
    // The constructor waits for two rails only. These two must have made their first load as well,
    // or the exact counts of 2 below could be reached late or overshot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return featured == 1 && recentSeries == 1; }, 5000));
    bumpHomeRefreshTriggers(*container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popularMovies == 2 && popularSeries == 2 && recentMovies == 2 && recentSeries == 2 && featured == 2; },
                                5000));
    EXPECT_EQ(counts(), (QList<int>{2, 1, 1, 1})) << "continue watching, My list and the news stay";
}
