// The local rules of the hidden categories, category orders and source orders stores, and what they
// send and take from the backend.
#include "features/categories/data/category_stores_fixture.h"

TEST_F(CategoryStoresTest, HidingPurgesTheCatalogueRowsOfThatKindButKeepsServerCatalogueSeries)
{
    const qint64 playlist = addPlaylist();
    addRow(QStringLiteral("channels"), playlist, QStringLiteral("Sport 1"), QStringLiteral("Sport"));
    addRow(QStringLiteral("channels"), playlist, QStringLiteral("News 1"), QStringLiteral("News"));
    // The film shares the group name "Sport" with a channel but is of another kind, so hiding
    // Sport for live TV must leave it alone.
    addRow(QStringLiteral("movies"), playlist, QStringLiteral("A film"), QStringLiteral("Sport"));
    addRow(QStringLiteral("series"), playlist, QStringLiteral("Own"), QStringLiteral("Kids"));
    // Same group as the row above, but this one has a catalogue id, and that is what saves it from
    // the purge.
    addRow(QStringLiteral("series"), playlist, QStringLiteral("Mirrored"), QStringLiteral("Kids"), QStringLiteral("series:7"));

    ::waitFor(hidden->hideCategory(QStringLiteral("Sport"), HiddenCategoriesRepository::kLiveTv, profileId));
    ::waitFor(hidden->hideCategory(QStringLiteral("Sport"), HiddenCategoriesRepository::kLiveTv, profileId));
    ::waitFor(hidden->hideCategories({QStringLiteral("Kids"), QStringLiteral("   ")}, HiddenCategoriesRepository::kSeries, profileId));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 1);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM series")).front().at(0).toText(), QStringLiteral("Mirrored"));
    // Three rows: Sport once although it was hidden twice, Kids, and the name made of three
    // spaces, which is stored as given and not trimmed or skipped.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hidden_categories")), 3);
    const QHash<QString, QSet<QString>> all = ::waitFor(hidden->getAllHiddenCategories(profileId));
    EXPECT_EQ(all.value(HiddenCategoriesRepository::kLiveTv), QSet<QString>{QStringLiteral("Sport")});
    EXPECT_EQ(all.value(HiddenCategoriesRepository::kSeries), (QSet<QString>{QStringLiteral("Kids"), QStringLiteral("   ")}));
    // QHash::value gives an empty set for a missing key, so this holds whether or not the map has
    // an entry for movies.
    EXPECT_TRUE(all.value(HiddenCategoriesRepository::kMovies).isEmpty());

    ::waitFor(hidden->showAllCategories(HiddenCategoriesRepository::kSeries, profileId));
    // Showing everything also removes the name made of spaces.
    EXPECT_TRUE(::waitFor(hidden->getHiddenCategories(HiddenCategoriesRepository::kSeries, profileId)).isEmpty());
}

TEST_F(CategoryStoresTest, ShowingAgainRefreshesTheListSourcesSoThePurgedRowsComeBack)
{
    serveM3u("/list.m3u", "#EXTM3U\n"
                          "#EXTINF:-1 group-title=\"Sport\",Sport 1\nhttp://p.test/1.ts\n"
                          "#EXTINF:-1 group-title=\"News\",News 1\nhttp://p.test/2.ts\n");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Home");
    add.url = providerUrl(QStringLiteral("/list.m3u"));
    add.profileId = profileId;
    const qint64 playlist = ::waitFor(repository->addM3UPlaylist(add)).id;
    const QString sportRows = QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND \"group\" = 'Sport'");
    // The row must exist first, or the zero expected after hiding would prove nothing.
    ASSERT_EQ(count(sportRows, {playlist}), 1);
    // Counts how often the list was downloaded; comparing two counts tells whether a refresh took
    // place.
    const auto fetches = [this] { return provider.requestsTo("/list.m3u").size(); };

    ::waitFor(hidden->hideCategory(QStringLiteral("Sport"), HiddenCategoriesRepository::kLiveTv, profileId));
    ASSERT_EQ(count(sportRows, {playlist}), 0);
    ::waitFor(repository->drainBackgroundWork());
    // Read only after the background work has drained, so a fetch left over from adding or hiding
    // is not blamed on the call that follows.
    const size_t fetchedBeforeShowing = fetches();

    // Showing a category that is not hidden brings nothing back and fetches nothing.
    ::waitFor(hidden->showCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, profileId));
    ::waitFor(repository->drainBackgroundWork());
    EXPECT_EQ(fetches(), fetchedBeforeShowing);

    // The first round starts from the category hidden above and shows it by name. That brings the
    // row back, so the second round has to hide it again before it shows all.
    for (const bool all : {false, true}) {
        if (all)
            ::waitFor(hidden->hideCategory(QStringLiteral("Sport"), HiddenCategoriesRepository::kLiveTv, profileId));
        ASSERT_EQ(count(sportRows, {playlist}), 0);
        if (all)
            ::waitFor(hidden->showAllCategories(HiddenCategoriesRepository::kLiveTv, profileId));
        else
            ::waitFor(hidden->showCategory(QStringLiteral("Sport"), HiddenCategoriesRepository::kLiveTv, profileId));
        ::waitFor(repository->drainBackgroundWork());
        // The refetch is background work, so the count is read after the drain. Exactly one row is
        // expected: brought back, and not doubled.
        EXPECT_EQ(count(sportRows, {playlist}), 1) << (all ? "show all" : "show one");
    }
}

TEST_F(CategoryStoresTest, BackendValuesOfContentTypesMapBothWays)
{
    EXPECT_EQ(HiddenCategoriesRepository::toBackendContentType(QStringLiteral("live_tv")), QStringLiteral("LIVE_TV"));
    EXPECT_EQ(HiddenCategoriesRepository::toBackendContentType(QStringLiteral("radio")), QStringLiteral("RADIO"));
    // Case does not matter on the way in: "Live_Tv" becomes "live_tv".
    EXPECT_EQ(HiddenCategoriesRepository::toLocalContentType(QStringLiteral("Live_Tv")), QStringLiteral("live_tv"));
    EXPECT_EQ(HiddenCategoriesRepository::toLocalContentType(QStringLiteral("RADIO")), QStringLiteral("radio"));
}

TEST_F(CategoryStoresTest, PushesOfOneProfileRunOneAfterTheOtherAndAFailedOneIsSentByTheNextRefresh)
{
    // Atomic because httplib runs its handlers on threads other than the test's.
    std::atomic<int> answered = 0;
    backendServer.on("POST", "/api/hidden-categories/sync", [&](const httplib::Request &, httplib::Response &response) {
        // Only the first request fails; from the second on the answer is 200.
        response.status = ++answered == 1 ? 503 : 200;
        response.set_content("[]", "application/json");
    });
    ::waitFor(hidden->hideCategory(QStringLiteral("News"), HiddenCategoriesRepository::kMovies, profileId));
    // Not awaited here, so the second push is requested while this one may still be under way.
    const SharedTask<> first = hidden->syncToBackend(QStringLiteral("bp-1"), QStringLiteral("movies"), profileId);
    ::waitFor(hidden->hideCategory(QStringLiteral("Horror"), HiddenCategoriesRepository::kMovies, profileId));
    const SharedTask<> second = hidden->syncToBackend(QStringLiteral("bp-1"), QStringLiteral("movies"), profileId);
    ::waitFor(second.task());
    // Only the second push was waited for. Finding the first one done as well shows that they ran
    // in order.
    EXPECT_TRUE(first.isDone());
    const auto pushes = backendServer.requestsTo("/api/hidden-categories/sync");
    ASSERT_EQ(pushes.size(), 2u);
    // The second push carries the whole set, News and Horror, and not just the latest change. That
    // is how it makes up for the first one, which failed.
    EXPECT_EQ(bodyList(pushes.at(1), "hiddenCategories").size(), 2);
    EXPECT_EQ(pushes.at(1).header("Authorization"), "Bearer access-1");

    // The second push reached the backend: the next refresh takes the backend's set.
    backendServer.respond("GET", "/api/hidden-categories/bp-1", 200, R"([{"contentType":"MOVIES","categoryName":"Horror","extra":1},{"contentType":"MOVIES","categoryName":""}])");
    EXPECT_TRUE(::waitFor(hidden->refreshFromBackend(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    // The backend's set replaces the local one, so News, which it does not list, is no longer
    // hidden.
    EXPECT_EQ(::waitFor(hidden->getHiddenCategories(HiddenCategoriesRepository::kMovies, profileId)), QSet<QString>{QStringLiteral("Horror")});

    // A push that fails leaves its change to the next refresh, which sends the set instead of taking
    // the backend's older one.
    backendServer.on("POST", "/api/hidden-categories/sync", [](const httplib::Request &, httplib::Response &response) {
        response.status = 503;
    });
    ::waitFor(hidden->showCategory(QStringLiteral("Horror"), HiddenCategoriesRepository::kMovies, profileId));
    ::waitFor(hidden->syncToBackend(QStringLiteral("bp-1"), QStringLiteral("movies"), profileId).task());
    // The backend accepts pushes again before the refresh, so the change left waiting can now be
    // delivered.
    backendServer.respond("POST", "/api/hidden-categories/sync", 200, "[]");
    // False means the backend's set was not taken; the refresh sent the local one instead.
    EXPECT_FALSE(::waitFor(hidden->refreshFromBackend(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    // Horror was the last hidden movie category, so the set sent is empty.
    EXPECT_TRUE(bodyList(backendServer.requestsTo("/api/hidden-categories/sync").back(), "hiddenCategories").isEmpty());
    // The GET answer set earlier still lists Horror. Taking it would have hidden the category
    // again and undone the user's change.
    EXPECT_TRUE(::waitFor(hidden->getHiddenCategories(HiddenCategoriesRepository::kMovies, profileId)).isEmpty());

    // Without a token nothing is sent. The total stays at four: the first two pushes, the failed
    // one, and the one made by the refresh.
    session.token.reset();
    ::waitFor(hidden->syncToBackend(QStringLiteral("bp-1"), QStringLiteral("movies"), profileId).task());
    EXPECT_EQ(backendServer.requestsTo("/api/hidden-categories/sync").size(), 4u);
}

TEST_F(CategoryStoresTest, CustomOrderPlacesKnownNamesFirstAndUnplacedCustomNamesBehind)
{
    // C and A have places. "Named" is in the map without a place, and "X" is not in it at all, so
    // "X" ends up last although it comes before "Named" in the input.
    const CategoryOrderMap map{{QStringLiteral("C"), 0}, {QStringLiteral("A"), 1}, {QStringLiteral("Named"), CategoryOrdersRepository::kUnplacedPosition}};
    EXPECT_EQ(CategoryOrdersRepository::applyCustomOrder({QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("Named"), QStringLiteral("C")}, map),
              (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("Named"), QStringLiteral("X")}));
    // An empty map leaves the names in the order they came in.
    EXPECT_EQ(CategoryOrdersRepository::applyCustomOrder({QStringLiteral("B"), QStringLiteral("A")}, {}), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(CategoryStoresTest, OrdersAndCustomNamesOfOneKindAreKeptApart)
{
    ::waitFor(orders->saveCategoryOrders(QStringLiteral("MOVIE"), {{QStringLiteral("Old"), 7}}, profileId));
    ::waitFor(orders->saveCategoryOrders(QStringLiteral("MOVIE"), {{QStringLiteral("A"), 0}, {QStringLiteral("B"), 1}}, profileId));
    ::waitFor(orders->setCustomName(QStringLiteral("A"), QStringLiteral("MOVIE"), QStringLiteral("  Films A "), profileId));
    ::waitFor(orders->setCustomName(QStringLiteral("Fresh"), QStringLiteral("MOVIE"), std::nullopt, profileId));
    ::waitFor(orders->saveCategoryOrders(QStringLiteral("CHANNEL"), {{QStringLiteral("Sport"), 0}}, profileId));
    CategoryOrderMap movies = ::waitFor(orders->getCategoryOrders(QStringLiteral("MOVIE"), profileId));
    // The second save did not mention "Old", which keeps position 7: a save updates the names it
    // is given and leaves the others.
    EXPECT_EQ(movies.value(QStringLiteral("Old")), 7);
    EXPECT_EQ(movies.value(QStringLiteral("B")), 1);
    // Setting a name on a category that has no row creates one without a place, even when the name
    // given is absent.
    EXPECT_EQ(movies.value(QStringLiteral("Fresh")), CategoryOrdersRepository::kUnplacedPosition);
    // The name is stored trimmed, and "Fresh" is missing because it never received one.
    EXPECT_EQ(::waitFor(orders->getCustomNames(QStringLiteral("MOVIE"), profileId)),
              (QHash<QString, QString>{{QStringLiteral("A"), QStringLiteral("Films A")}}));

    ::waitFor(orders->setCustomName(QStringLiteral("A"), QStringLiteral("MOVIE"), QStringLiteral("   "), profileId));
    // A blank name removes the custom name, but the row and its position 0 remain.
    EXPECT_TRUE(::waitFor(orders->getCustomNames(QStringLiteral("MOVIE"), profileId)).isEmpty());
    EXPECT_EQ(::waitFor(orders->getCategoryOrders(QStringLiteral("MOVIE"), profileId)).value(QStringLiteral("A")), 0);

    ::waitFor(orders->resetCategoryOrders(QStringLiteral("MOVIE"), profileId));
    EXPECT_TRUE(::waitFor(orders->getCategoryOrders(QStringLiteral("MOVIE"), profileId)).isEmpty());
    // A reset is limited to its kind, so the channel order survives the one for movies.
    EXPECT_EQ(::waitFor(orders->getCategoryOrders(QStringLiteral("CHANNEL"), profileId)).size(), 1);
}

TEST_F(CategoryStoresTest, ATwoWaySyncAdoptsTheAnswerAndKeepsEveryCustomName)
{
    ::waitFor(orders->saveCategoryOrders(QStringLiteral("CHANNEL"), {{QStringLiteral("Sport"), 0}, {QStringLiteral("News"), 1}}, profileId));
    ::waitFor(orders->setCustomName(QStringLiteral("News"), QStringLiteral("CHANNEL"), QStringLiteral("Infos"), profileId));
    ::waitFor(orders->setCustomName(QStringLiteral("A|B"), QStringLiteral("CHANNEL"), QStringLiteral("Pipe"), profileId));
    ::waitFor(orders->drainPushes());
    // Positions come in several forms here: the text "0", the fraction 2.9, and none at all for
    // Kids. The last entry has a position but an empty category name.
    backendServer.respond("POST", "/api/category-orders/sync", 200,
                          R"([{"contentType":"CHANNEL","categoryName":"News","position":"0"},)"
                          R"({"contentType":"CHANNEL","categoryName":"Sport","position":2.9,"updatedAt":"2026-01-15T12:00:00"},)"
                          R"({"contentType":"CHANNEL","categoryName":"Kids"},{"contentType":"CHANNEL","categoryName":"","position":3}])");
    EXPECT_TRUE(::waitFor(orders->syncCategoryOrders(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    const CategoryOrderMap channels = ::waitFor(orders->getCategoryOrders(QStringLiteral("CHANNEL"), profileId));
    EXPECT_EQ(channels.value(QStringLiteral("News")), 0);
    // The fraction is cut, not rounded: 2.9 becomes 2.
    EXPECT_EQ(channels.value(QStringLiteral("Sport")), 2);
    // An entry without a position is skipped. The check uses contains because value would return 0
    // for a missing name, which looks like first place.
    EXPECT_FALSE(channels.contains(QStringLiteral("Kids")));
    // The answer does not mention "A|B". Its row holds a custom name, so it is kept, still without
    // a place.
    EXPECT_EQ(channels.value(QStringLiteral("A|B")), CategoryOrdersRepository::kUnplacedPosition);
    EXPECT_EQ(::waitFor(orders->getCustomNames(QStringLiteral("CHANNEL"), profileId)),
              (QHash<QString, QString>{{QStringLiteral("News"), QStringLiteral("Infos")}, {QStringLiteral("A|B"), QStringLiteral("Pipe")}}));
    // Earlier pushes were drained before the sync, so the last recorded request is not one of
    // theirs.
    const QJsonArray pushed = bodyList(backendServer.requestsTo("/api/category-orders/sync").back(), "orders");
    // Sport, News and "A|B": a row without a place is sent too.
    EXPECT_EQ(pushed.size(), 3);
    // The entry goes out without its custom name, so the answer cannot give it back. Adopting that
    // answer must therefore leave the local names in place.
    EXPECT_FALSE(pushed.at(0).toObject().contains(QStringLiteral("customName")));

    // No local profile goes with this backend id, so the sync reports false.
    EXPECT_FALSE(::waitFor(orders->syncCategoryOrders(QStringLiteral("unknown-profile"), QStringLiteral("access-1"))));
}

TEST_F(CategoryStoresTest, SourceOrdersUseLastPlacesAndTravelByBackendId)
{
    const qint64 five = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://provider.test/5.m3u"));
    const qint64 three = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://provider.test/3.m3u"));
    // Only this source gets a backend id; the other one has none to travel by.
    execute(QStringLiteral("UPDATE playlists SET backend_id = ? WHERE id = ?"), {QStringLiteral("srv-five"), five});
    ::waitFor(sourceOrders->saveOrderedPlaylistIds({five, three, five}, profileId));
    const PlaylistOrderMap saved = ::waitFor(sourceOrders->getPlaylistOrders(profileId));
    // The list saved was five, three, five. A repeated id takes its last index, so five is at 2,
    // not 0, and three is at 1.
    EXPECT_EQ(saved.value(three), 1);
    EXPECT_EQ(saved.value(five), 2);
    ::waitFor(sourceOrders->drainPushes());
    const QJsonArray pushed = bodyList(backendServer.requestsTo("/api/playlist-orders/sync").back(), "orders");
    // The source without a backend id is left out of the push, though its local place is kept.
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed.at(0).toObject().value(QStringLiteral("playlistBackendId")).toString(), QStringLiteral("srv-five"));

    // The padded id still finds its source once trimmed, while "elsewhere" belongs to no local
    // source and is skipped.
    backendServer.respond("POST", "/api/playlist-orders/sync", 200,
                          R"([{"playlistBackendId":" srv-five ","position":0},{"playlistBackendId":"elsewhere","position":1}])");
    EXPECT_TRUE(::waitFor(sourceOrders->syncPlaylistOrders(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    // The answer replaces the whole order: three had place 1, is not in the answer, and loses it.
    EXPECT_EQ(::waitFor(sourceOrders->getPlaylistOrders(profileId)), (PlaylistOrderMap{{five, 0}}));

    Playlist a;
    a.id = three;
    Playlist b;
    b.id = five;
    // The source without a place goes behind the placed one, although it comes first in the input.
    const QList<Playlist> ordered = PlaylistOrdersRepository::applyCustomOrder({a, b}, {{five, 0}});
    EXPECT_EQ(ordered.first().id, five);
    EXPECT_EQ(ordered.last().id, three);
}
