// The paged movie and series favourites and the yes-or-no holder of one item, as the views read them
// from the container over a real database.
#include "features/favorites/providers/favorite_paged_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"

namespace {

// Puts one repository over the fixture's database into the service locator, so that the tests
// write through the same object the providers look up.
class FavoritePagedProvidersTest : public RegisteredStoresTest {
protected:
    FavoritePagedProvidersTest()
    {
        // The deleter does nothing because the repository is a member of this fixture and is
        // destroyed with it; the default deleter would call delete on a member.
        serviceLocator().registerSingleton<FavoritesRepository>(std::shared_ptr<FavoritesRepository>(&favorites, [](FavoritesRepository *) {}));
        playlist = addPlaylist();
    }

    // Each film is inserted and then favourited under the highest id in the table, which is the
    // row just added as long as ids grow. The repository takes that id as text.
    void addFavoriteMovies(qint64 profile, int howMany)
    {
        for (int i = 1; i <= howMany; ++i) {
            const QString name = QStringLiteral("Film %1").arg(i);
            execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url) VALUES (?, ?, ?, ?)"),
                    {profile, playlist, name, QStringLiteral("http://vod.test/%1.mkv").arg(i)});
            ::waitFor(favorites.addFavorite(QString::number(count(QStringLiteral("SELECT MAX(id) FROM movies"))), name,
                                            QStringLiteral("MOVIE"), QString::number(profile)));
        }
    }
    // A load still running after 10 seconds is recorded as a failure, but the caller goes on. The
    // result is a reference obtained from the notifier, so the subscription has to stay alive
    // while it is read.
    template <typename Item> const PaginatedState<Item> &settled(PaginatedNotifier<Item> &pages)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.isLoading(); }, 10000));
        return pages.state();
    }
    // A matching value does not count while the holder is still loading, since it may be the
    // answer from before the reload.
    bool answers(const ProviderSubscription<AsyncValue<bool>> &holder, bool expected)
    {
        return QTest::qWaitFor([&] { return !holder->isLoading() && holder->value() == expected; }, 10000);
    }

    FavoritesRepository favorites{*db, clock};
    qint64 playlist = 0;
};

} // namespace

TEST_F(FavoritePagedProvidersTest, PagesHoldThirtyFavouritesAndSayWhetherMoreFollow)
{
    // 30 is the edge: a full page with nothing behind it must not promise more, while 31 leaves
    // one favourite for a second page.
    const struct {
        int stored;
        int firstPage;
        bool hasMore;
    } cases[] = {{0, 0, false}, {30, 30, false}, {31, 30, true}};
    for (const auto &c : cases) {
        // The films of earlier rounds stay in their table. That does no harm, as addFavoriteMovies
        // picks the newest id and the pages count favourites.
        execute(QStringLiteral("DELETE FROM favorites"));
        addFavoriteMovies(profileId, c.stored);
        enter(profileId);
        // Without this a round could be given the pages that the round before it loaded.
        container->invalidate(favoriteMovieItemsPaginatedProvider);
        const ProviderSubscription<FavoriteMovieItemsNotifier> pages = container->listen(favoriteMovieItemsPaginatedProvider);
        const PaginatedState<MovieItem> &first = settled(*pages.holder());
        EXPECT_EQ(first.items.size(), c.firstPage) << c.stored;
        EXPECT_EQ(first.hasMore, c.hasMore) << c.stored;
        EXPECT_EQ(first.totalCount, c.stored) << c.stored;
        if (c.hasMore) {
            pages->loadMore();
            // The second page is added to the first, not put in its place: 30 + 1 gives the 31
            // stored.
            const PaginatedState<MovieItem> &both = settled(*pages.holder());
            EXPECT_EQ(both.items.size(), c.stored);
            EXPECT_FALSE(both.hasMore);
        }
    }
    const ProviderSubscription<FavoriteSeriesDataNotifier> series = container->listen(favoriteSeriesDataPaginatedProvider);
    EXPECT_TRUE(settled(*series.holder()).items.isEmpty());
}

TEST_F(FavoritePagedProvidersTest, AnItemsAnswerFollowsItsOwnInvalidationAndTheActiveProfile)
{
    addFavoriteMovies(profileId, 1);
    const QString movieId = QString::number(count(QStringLiteral("SELECT MAX(id) FROM movies")));
    enter(profileId);
    const ProviderSubscription<AsyncValue<bool>> answer = container->listen(isFavoriteProvider, FavoriteItemKey{movieId, QStringLiteral("MOVIE")});
    ASSERT_TRUE(answers(answer, true));

    ::waitFor(favorites.removeFavorite(movieId, QStringLiteral("MOVIE"), QString::number(profileId)));
    invalidateAllFavoritesProviders(*container);
    EXPECT_TRUE(answer->value() == true) << "the lists' invalidation leaves the item's answer as it was";
    // The key has to equal the one listened to, both id and type, for this holder to read the
    // store again.
    container->invalidate(isFavoriteProvider, FavoriteItemKey{movieId, QStringLiteral("MOVIE")});
    EXPECT_TRUE(answers(answer, false));

    ::waitFor(favorites.addFavorite(movieId, QStringLiteral("Film 1"), QStringLiteral("MOVIE"), QString::number(profileId)));
    const qint64 other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
    enter(other);
    EXPECT_TRUE(answers(answer, false)) << "another profile has not favourited it";
    // No invalidation was called after the favourite was added again, so the answer turns true
    // through the change of profile.
    enter(profileId);
    EXPECT_TRUE(answers(answer, true));
}
