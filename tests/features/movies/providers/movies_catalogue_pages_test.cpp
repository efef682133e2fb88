// The movies tab's pages from a published server catalogue over a real database: pages chained by
// cursors with the M3U films after them and catalogue films tied to their local source, hidden and
// locked categories left out by the catalogue, and what a failing page falls back to.
#include "features/movies/providers/movies_providers_fixture.h"

#include "core/settings/parental_control_settings_service.h"
#include "core/storage/secure_store.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/movies/domain/catalog_v2_movie_pages.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

using namespace std::chrono_literals;

namespace {

// The catalogue holds 36 films here, 35 of source src-1 and one of src-9. The list asks for 30 at
// a time, so a full walk is a page of 30 with the cursor "30" and then a last page of 6 without
// one; the counts in the tests below build on that.
class MoviesCataloguePagesTest : public MoviesProvidersTest {
protected:
    MoviesCataloguePagesTest()
    {
        xtream = addPlaylist(QStringLiteral("XTREAM"), QStringLiteral("http://portal.test"));
        ::waitFor(db->write([this](DbSession &s) {
            // The stored id has blanks around it while the films carry plain "src-1". The films
            // are still expected under this playlist, so the match must ignore the blanks.
            s.execute(QStringLiteral("UPDATE playlists SET backend_id = ' src-1 ' WHERE id = ?"), {xtream});
        }));
        m3u = addPlaylist();
        catalogue.groups = {QStringLiteral("Action"), QStringLiteral("Kids")};
        for (int i = 0; i < 35; ++i)
            catalogue.films.append(ScriptedCatalogueMovies::film(QStringLiteral("Cat %1").arg(i, 2, 10, QLatin1Char('0')),
                                                                 QStringLiteral("Action"), QStringLiteral("src-1")));
        // No playlist has the backend id src-9, so this film can be tied to nothing local; its own
        // source id 77 makes that visible. Being last, it arrives on the second page.
        catalogue.films.append(ScriptedCatalogueMovies::film(QStringLiteral("Elsewhere"), QStringLiteral("Action"), QStringLiteral("src-9"), 77));
    }

    qint64 xtream = 0;
    qint64 m3u = 0;
};

TEST_F(MoviesCataloguePagesTest, PagesFollowTheCatalogueCursorsWithTheM3uFilmsAfterAndTieFilmsToTheirLocalSource)
{
    addMovies(m3u, {{QStringLiteral("Home video"), QStringLiteral("Action")}});
    // This film sits in the local store under the Xtream playlist, which the catalogue now covers.
    // It must not be listed: the first page is 30 catalogue films and "Home video", 31 cards and
    // not 32.
    addMovies(xtream, {{QStringLiteral("Stored film"), QStringLiteral("Action")}});
    enter(profileId);
    // The repository and the readiness must be in place before movies() first opens the list, so
    // that its very first load already goes to the catalogue.
    useCatalogue();
    MoviesNotifier &list = movies();
    ASSERT_EQ(list.itemCount(), 31);
    EXPECT_EQ(list.items().value(30).name, QStringLiteral("Home video"));
    EXPECT_EQ(list.items().value(0).playlistId, xtream);
    EXPECT_EQ(list.items().value(0).profileId, profileId);
    EXPECT_TRUE(list.hasMore());
    EXPECT_EQ(list.totalCount(), -1) << "no total while M3U films share the page";
    EXPECT_FALSE(catalogue.pagesAsked.value(0).cursor.has_value());

    list.loadMore();
    settle();
    EXPECT_EQ(catalogue.pagesAsked.last().cursor, std::optional<QString>(QStringLiteral("30")));
    // The second page adds the 6 films left in the catalogue to the 31 cards: 31 + 6 = 37. The M3U
    // film is not listed a second time.
    ASSERT_EQ(list.itemCount(), 37);
    EXPECT_FALSE(list.hasMore());
    EXPECT_EQ(list.totalCount(), 37) << "the complete list counts the M3U film of its first page too";
    const MovieItem &elsewhere = list.items().last();
    EXPECT_EQ(elsewhere.name, QStringLiteral("Elsewhere"));
    EXPECT_EQ(elsewhere.playlistId, 77) << "a source id of no local source keeps the film's own";
    // The active profile is set even on a film whose source is not local; only the playlist id
    // depends on a match.
    EXPECT_EQ(elsewhere.profileId, profileId);
}

// A film that both the catalogue and an M3U source list under one TMDB id is one card, the catalogue's,
// whichever page lists either; so is a film of two M3U sources.
TEST_F(MoviesCataloguePagesTest, AFilmOfTheCatalogueAndOfAnM3uSourceIsOneCard)
{
    // Index 1 is "Cat 01" on the first page and index 33 is "Cat 33" on the second, so one shared
    // id meets its M3U twin on the same page and the other only after loadMore().
    catalogue.films[1].tmdbId = QStringLiteral("603");
    catalogue.films[33].tmdbId = QStringLiteral("604");
    const qint64 second = addPlaylist();
    addMovies(m3u, {{QStringLiteral("Matrix (M3U)"), QStringLiteral("Action"), 6.1, std::nullopt, QStringLiteral("603")},
                    {QStringLiteral("Reloaded (M3U)"), QStringLiteral("Action"), 6.1, std::nullopt, QStringLiteral("604")},
                    {QStringLiteral("Home video"), QStringLiteral("Action")},
                    {QStringLiteral("Heat"), QStringLiteral("Action"), 7.0, std::nullopt, QStringLiteral("949")}});
    addMovies(second, {{QStringLiteral("Heat (HD)"), QStringLiteral("Action"), 7.0, std::nullopt, QStringLiteral("949")}});
    enter(profileId);
    useCatalogue();
    MoviesNotifier &list = movies();
    list.loadMore();
    settle();
    QStringList listed = names();
    EXPECT_EQ(listed.count(QStringLiteral("Cat 01")), 1);
    EXPECT_FALSE(listed.contains(QStringLiteral("Matrix (M3U)"))) << "the catalogue lists it on the same page";
    // Either title alone passes here, both together do not. The size check below makes sure that
    // one of them is there.
    EXPECT_FALSE(listed.contains(QStringLiteral("Reloaded (M3U)")) && listed.contains(QStringLiteral("Cat 33")))
        << "the catalogue lists it on a later page";
    // Both M3U sources give the film the id 949. The sum accepts the copy of either source, but
    // exactly one.
    EXPECT_EQ(listed.count(QStringLiteral("Heat")) + listed.count(QStringLiteral("Heat (HD)")), 1);
    EXPECT_TRUE(listed.contains(QStringLiteral("Home video")));
    // The catalogue's 36 films count once each, twins included; "Home video" and the single "Heat"
    // card make it 38.
    EXPECT_EQ(listed.size(), 36 + 2);
    EXPECT_EQ(list.totalCount(), 36 + 2) << "one count per card";
}

// The catalogue runs out on the second page while the M3U films go on to a third: that page lists the
// last M3U film alone, never the catalogue's first page again.
TEST_F(MoviesCataloguePagesTest, OnceTheCatalogueHasNoNextPageLaterPagesListOnlyTheM3uFilms)
{
    // With 61 M3U films, numbered 00 to 60, the pages come to 30 + 30, then 6 + 30, then 0 + 1:
    // 60, 96 and 97 cards in all.
    QList<Film> home;
    for (int i = 0; i < 61; ++i)
        home.append({QStringLiteral("Home %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Action")});
    addMovies(m3u, home);
    enter(profileId);
    useCatalogue();
    MoviesNotifier &list = movies();
    ASSERT_EQ(list.itemCount(), 60);
    list.loadMore();
    settle();
    ASSERT_EQ(list.itemCount(), 96);
    ASSERT_TRUE(list.hasMore());
    // The catalogue's second page came without a next cursor, yet hasMore() holds because one M3U
    // film is left. A request without a cursor means the first page, so asking again would bring
    // "Cat 00" onwards back.
    const qsizetype asked = catalogue.pagesAsked.size();

    list.loadMore();
    settle();
    EXPECT_EQ(catalogue.pagesAsked.size(), asked) << "the catalogue is not asked again";
    ASSERT_EQ(list.itemCount(), 97);
    EXPECT_EQ(list.items().last().name, QStringLiteral("Home 60"));
    EXPECT_FALSE(list.hasMore());
    QStringList listed = names();
    listed.removeDuplicates();
    EXPECT_EQ(listed.size(), 97) << "no title twice";
}

TEST_F(MoviesCataloguePagesTest, AHiddenCategoryIsLeftOutOfTheCataloguesPagesAndASelectedOneIsPagedAlone)
{
    catalogue.films.append(ScriptedCatalogueMovies::film(QStringLiteral("Cartoon"), QStringLiteral("Kids"), QStringLiteral("src-1")));
    enter(profileId);
    useCatalogue();
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Kids")));
    // The result is dropped; the call is here to wait until the category list has stopped being
    // recomputed after the toggle, before the next line opens the list.
    groups();
    movies().loadMore();
    settle();
    EXPECT_FALSE(names().contains(QStringLiteral("Cartoon")));
    EXPECT_EQ(movies().itemCount(), 36);
    ASSERT_FALSE(catalogue.pagesAsked.isEmpty());
    // The last request is the one for the second page, so the exclusion has to go with every page
    // of the chain and not just its start.
    EXPECT_EQ(catalogue.pagesAsked.last().excludeGroups, std::optional<QSet<QString>>(QSet<QString>{QStringLiteral("Kids")}));

    set(selectedMoviesGroupProvider, QStringLiteral("Action"));
    settle();
    // "Action" has 36 films, the 35 numbered ones and "Elsewhere", so 30 cards are one fresh page
    // and not the 36 listed before.
    EXPECT_EQ(movies().itemCount(), 30);
    EXPECT_EQ(catalogue.pagesAsked.last().group, std::optional<QString>(QStringLiteral("Action")));
    EXPECT_EQ(catalogue.pagesAsked.last().cursor, std::nullopt) << "another category starts its own chain";
}

// A profile whose films come only from the catalogue: the catalogue is asked without the adult categories
// while they are locked, not left for a local store that holds nothing.
TEST_F(MoviesCataloguePagesTest, LockedAdultCategoriesAreLeftOutOfTheCataloguesPagesNotTheCatalogueItself)
{
    // The deleter does nothing because the store belongs to the fixture; the locator must not free
    // it.
    serviceLocator().registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("4321"), profileId));
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, true);
    // No category is hidden by hand in this test, so the adult one can reach excludeGroups only
    // through the lock.
    catalogue.groups = {QStringLiteral("Action"), QStringLiteral("Adultes +18")};
    catalogue.films = {ScriptedCatalogueMovies::film(QStringLiteral("Heat"), QStringLiteral("Action"), QStringLiteral("src-1")),
                       ScriptedCatalogueMovies::film(QStringLiteral("Night"), QStringLiteral("Adultes +18"), QStringLiteral("src-1"))};
    enter(profileId);
    container->read(isProfileSessionActiveProvider)->setValue(true);
    useCatalogue();
    // The lock must be in force before names() opens the list, or the first page could be asked
    // for without the exclusion.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sensitiveContentLocked(*container); }));
    groups();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Heat")});
    ASSERT_FALSE(catalogue.pagesAsked.isEmpty());
    EXPECT_EQ(catalogue.pagesAsked.last().excludeGroups, std::optional<QSet<QString>>(QSet<QString>{QStringLiteral("Adultes +18")}));
}

TEST_F(MoviesCataloguePagesTest, AFailingFirstPageFallsBackToTheLocalStoreAndAFailingLaterPageIsTheListsError)
{
    addMovies(xtream, {{QStringLiteral("Stored film"), QStringLiteral("Action")}});
    enter(profileId);
    useCatalogue();
    // Set before the list is first opened, so the very first page fails. The fallback then shows
    // the stored film and reports no error.
    catalogue.pageFails = true;
    EXPECT_EQ(names(), QStringList{QStringLiteral("Stored film")});
    EXPECT_TRUE(movies().error().isEmpty());

    catalogue.pageFails = false;
    // pageFails is a plain flag that notifies nobody, so the list returns to the catalogue only
    // when told to reload. The 30 cards that follow are the catalogue's alone.
    movies().refresh();
    settle();
    ASSERT_EQ(movies().itemCount(), 30);
    catalogue.pageFails = true;
    movies().loadMore();
    settle();
    // The cards already shown stay when a later page fails; only the error tells of it.
    EXPECT_EQ(movies().itemCount(), 30);
    EXPECT_FALSE(movies().error().isEmpty());
}

TEST_F(MoviesCataloguePagesTest, AnEarlierSearchAnsweredLastLeavesTheLaterSearchItsCataloguePages)
{
    enter(profileId);
    useCatalogue();
    movies();

    catalogue.held = QStringLiteral("alpha");
    set(moviesSearchQueryProvider, QStringLiteral("alpha"));
    clock.advance(300ms);
    // The request is recorded before it starts to wait on the gate, so seeing "alpha" here proves
    // that search is under way when "beta" replaces it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.pagesAsked.last().query == QStringLiteral("alpha"); }));
    set(moviesSearchQueryProvider, QStringLiteral("beta"));
    clock.advance(300ms);
    settle();
    ASSERT_EQ(catalogue.pagesAsked.last().query, QStringLiteral("beta"));
    // The scripted catalogue does not filter by the search text, so both searches would give 30
    // films. The recorded query, not the count, tells them apart.
    ASSERT_EQ(movies().itemCount(), 30);

    catalogue.gate.setValue(1);
    // While "alpha" is held, answered is one behind the number of requests. Equality means its
    // late answer has been released, and the processEvents() after it lets that answer reach the
    // list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.answered == catalogue.pagesAsked.size(); }));
    QCoreApplication::processEvents();
    movies().loadMore();
    settle();
    EXPECT_EQ(catalogue.pagesAsked.last().query, QStringLiteral("beta"));
    // The cursor of the "beta" chain must survive the late "alpha" answer: the next page starts at
    // 30 and brings the last 6 films.
    EXPECT_EQ(catalogue.pagesAsked.last().cursor, std::optional<QString>(QStringLiteral("30")));
    EXPECT_EQ(movies().itemCount(), 36) << "the later pages come from the catalogue, not from the empty local store";
}

} // namespace

TEST(CatalogV2MoviePagesTest, OnlyCatalogueFilmsOfALocalProfileAreTiedToTheLocalSourceOfTheirSourceId)
{
    const QHash<QString, qint64> bySource{{QStringLiteral("src-1"), 5}};
    MovieItem local;
    local.name = QStringLiteral("Local");
    local.playlistId = 3;
    // A blank source id counts as none: the film gets the profile but keeps its own playlist id 8.
    MovieItem noSource = ScriptedCatalogueMovies::film(QStringLiteral("No source"), QString(), QStringLiteral("  "), 8);
    MovieItem known = ScriptedCatalogueMovies::film(QStringLiteral("Known"), QString(), QStringLiteral(" src-1 "), 8);

    const QList<MovieItem> attached = attachCatalogV2MovieLocalIds({local, noSource, known}, 4, bySource);
    // A film without catalogue ids passes through untouched, its profile still 0, and all three
    // films keep their order.
    EXPECT_EQ(attached.value(0).profileId, 0);
    EXPECT_EQ(attached.value(0).playlistId, 3);
    EXPECT_EQ(attached.value(1).profileId, 4);
    EXPECT_EQ(attached.value(1).playlistId, 8);
    EXPECT_EQ(attached.value(2).playlistId, 5);
    // With profile id 0 there is no local profile, so even a source id that has a match leaves the
    // playlist id at 8 instead of 5.
    EXPECT_EQ(attachCatalogV2MovieLocalIds({known}, 0, bySource).value(0).playlistId, 8);
}
