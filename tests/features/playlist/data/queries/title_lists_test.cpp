/*
 * Covers the film, series and channel lists of the repository: paging, showing a title once, group
 * order, counts, lookups and variants. The tests store rows through the catalog fixture, then ask
 * the repository and compare names or sizes. The page helpers fill in the current profile, so a
 * request needs only its filters. The series variant tests add a fake Xtream portal whose detail
 * requests are counted, which shows when the repository goes to the network and when it does not.
 */
#include "core/database/tables/profiles_table.h"
#include "features/playlist/data/queries/series_variant_discovery.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

#include "features/playlist/data/queries/catalog_fixture.h"

#include <atomic>

namespace {

class TitleListsTest : public CatalogTest {
protected:
    TitleListsTest() { playlistId = addPlaylist(); }

    // Films of a second profile, in a source of its own.
    void otherProfileMovies(const QList<MovieRow> &rows)
    {
        // The profile member is switched for a while so that the fixture helpers store the source
        // and the films under the new profile. It must be put back, since the requests made later
        // read the same member.
        const qint64 mine = profileId;
        profileId = wait(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
        const qint64 source = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://other.test/list.m3u"));
        for (const MovieRow &row : rows)
            movie(source, row);
        profileId = mine;
    }
    QList<MovieItem> movies(TitleListRequest request)
    {
        // Overwrites any profile the caller has set; a test that needs another profile calls the
        // repository directly.
        request.profileId = profileId;
        return wait(repository->getMovieItemsPaginated(std::move(request)));
    }
    std::vector<SeriesData> seriesPage(TitleListRequest request)
    {
        request.profileId = profileId;
        return wait(repository->getSeriesPaginated(std::move(request)));
    }
    // Many rows in one transaction.
    void manyMovies(int count, const QString &name, const QString &group, const std::optional<QString> &tmdbId)
    {
        auto job = [=, this](DbSession &s) {
            for (int i = 0; i < count; ++i) {
                // The number is padded to four digits so that alphabetical order equals insertion
                // order: "Same 0010" sorts after "Same 0009", where an unpadded 10 would come
                // before 9.
                MoviesCompanion values = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("%1 %2").arg(name).arg(i, 4, 10, QLatin1Char('0')),
                                                                 QStringLiteral("http://p.test/movie/%1/%2.mkv").arg(group).arg(i));
                values.group = group;
                // Without a value the rows have no TMDB id, and each one then counts as a title of
                // its own.
                values.tmdbId = tmdbId;
                s.insert(values);
            }
        };
        ::waitFor(db->write(std::move(job)));
    }

    qint64 playlistId = 0;
};

// An Xtream portal that answers series details with a TMDB id and counts how often it is asked.
class SeriesVariantsTest : public TitleListsTest {
protected:
    SeriesVariantsTest()
    {
        // Every series gets the same id in its details, whichever one is asked for, so each probed
        // series turns out to be a variant of the same show. Other actions get an empty list.
        provider.on("GET", "/player_api.php", [this](const httplib::Request &request, httplib::Response &response) {
            if (request.get_param_value("action") == "get_series_info") {
                ++infoCalls;
                response.set_content(R"({"info":{"name":"The Office","tmdb":"2316"},"episodes":{}})", "application/json");
                return;
            }
            response.set_content("[]", "application/json");
        });
        auto job = [this](DbSession &s) {
            PlaylistsCompanion portal = PlaylistsCompanion::insert(profileId, QStringLiteral("Portal"), provider.url(QStringLiteral("/")).toString(),
                                                                   QStringLiteral("XTREAM"));
            portal.username = std::optional<QString>(QStringLiteral("u"));
            portal.password = std::optional<QString>(QStringLiteral("p"));
            return s.insert(portal);
        };
        portalId = ::waitFor(db->write(std::move(job)));
    }
    // Stores a series without a TMDB id, so its link to a show can only come from the portal's
    // details.
    qint64 portalSeries(const QString &name, qint64 xtreamId)
    {
        auto job = [=, this](DbSession &s) {
            SeriesCompanion values = SeriesCompanion::insert(profileId, portalId, name);
            values.xtreamId = std::optional<QString>(QString::number(xtreamId));
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }

    qint64 portalId = 0;
    // Atomic because the server's handler raises it on another thread while the test reads and
    // resets it.
    std::atomic<int> infoCalls = 0;
};

} // namespace

TEST_F(TitleListsTest, MoviePagesShowEachTitleOnceInTheChosenOrder)
{
    const qint64 heat = movie(playlistId, {.name = "Heat", .tmdbId = "949", .rating = 8.3});
    movie(playlistId, {.name = "Heat HD", .tmdbId = "949", .rating = 8.0});
    movie(playlistId, {.name = "Alien", .tmdbId = "348", .rating = 8.5});
    movie(playlistId, {.name = "Zardoz"});
    // Brazil and Clerks share an empty id, which must not merge them into one title.
    movie(playlistId, {.name = "Brazil", .tmdbId = ""});
    movie(playlistId, {.name = "Clerks", .tmdbId = ""});
    // This TMDB id equals the row id of Heat. The film must still be listed, so the two kinds of
    // number may not be mixed up when titles are grouped.
    movie(playlistId, {.name = "Upgrade", .tmdbId = QString::number(heat)});
    EXPECT_EQ(namesOf(movies({.limit = 10, .sort = ChannelSortOption::alphabetical})),
              (QStringList{"Alien", "Brazil", "Clerks", "Heat", "Upgrade", "Zardoz"}));
    // By rating the order starts with Alien 8.5 and Heat 8.3, so offset 1 begins at Heat. Of the
    // films without a rating, Upgrade, the one stored last, comes first.
    EXPECT_EQ(namesOf(movies({.limit = 2, .offset = 1, .sort = ChannelSortOption::rating})), (QStringList{"Heat", "Upgrade"}));
    EXPECT_EQ(wait(repository->getMoviesCount({}, {}, profileId, {})), 6);
    // A search made only of blanks counts as no search.
    EXPECT_EQ(wait(repository->getMoviesCount({}, {}, profileId, QStringLiteral("  "))), 6);
    const QList<Channel> legacy = wait(repository->getMoviesPaginated({.profileId = profileId, .sort = ChannelSortOption::original}));
    ASSERT_EQ(legacy.size(), 6);
    EXPECT_EQ(legacy.front().itemType, "MOVIE");
    // The first page of a home rail reads a bounded scan; whitespace-only ids count as none there too.
    EXPECT_EQ(namesOf(movies({.limit = 3, .sort = ChannelSortOption::alphabetical, .boundedDeduplication = true})),
              (QStringList{"Alien", "Brazil", "Clerks"}));
}

TEST_F(TitleListsTest, ATitleShowsByItsFirstRowThatThePageKeeps)
{
    // Stored first, so this row comes before all others with the same id; picking the first row
    // without regard to the profile would choose it.
    otherProfileMovies({{.name = "Dune (other profile)", .tmdbId = "438631"}});
    movie(playlistId, {.name = "Dune", .group = "Hidden", .tmdbId = "438631"});
    movie(playlistId, {.name = "Dune 4K", .tmdbId = "438631"});
    movie(playlistId, {.name = "Dune HDR", .tmdbId = "438631"});

    // Leaving out the group of the first row must not hide the title: the next row that passes the
    // filter, "Dune 4K", stands for it. Filtering on one group works the same way.
    const struct {
        TitleListRequest request;
        QStringList names;
    } cases[] = {
        {{.sort = ChannelSortOption::alphabetical}, {"Dune"}},
        {{.excludedGroups = {"Hidden"}, .sort = ChannelSortOption::alphabetical}, {"Dune 4K"}},
        {{.sort = ChannelSortOption::rating, .group = "Films"}, {"Dune 4K"}},
    };
    for (const auto &[request, names] : cases)
        EXPECT_EQ(namesOf(movies(request)), names) << request.group.toStdString();
}

TEST_F(TitleListsTest, BoundedScanStopsAtItsBudget)
{
    // These rows collapse into one title and sort before "Zulu". The bounded scan uses up its
    // budget on them and returns a short page, while the full query finds both titles.
    manyMovies(2000, QStringLiteral("Same"), QStringLiteral("Films"), QStringLiteral("42"));
    movie(playlistId, {.name = "Zulu", .tmdbId = "43"});
    EXPECT_EQ(namesOf(movies({.limit = 20, .sort = ChannelSortOption::alphabetical, .boundedDeduplication = true})),
              QStringList{"Same 0000"});
    EXPECT_EQ(movies({.limit = 20, .sort = ChannelSortOption::alphabetical}).size(), 2);
}

TEST_F(TitleListsTest, GroupOrderPagesWalkTheGroupsEndToEnd)
{
    manyMovies(20, QStringLiteral("First"), QStringLiteral("G1"), std::nullopt);
    manyMovies(40, QStringLiteral("Second"), QStringLiteral("G2"), std::nullopt);
    manyMovies(30, QStringLiteral("Third"), QStringLiteral("G3"), std::nullopt);
    // The repeated G1 counts once and the group without rows adds nothing. G1 fills positions 0 to
    // 19 and G2 20 to 59, so offset 45 lands on number 25 of G2. Its last 15 rows are followed by
    // 15 from G3, which comes after the listed groups although it is not named.
    const QList<MovieItem> page = movies({.offset = 45, .sort = ChannelSortOption::original, .orderedGroups = {"G1", "G1", "Hidden", "G2"}});
    ASSERT_EQ(page.size(), 30);
    EXPECT_EQ(page.front().name, "Second 0025");
    EXPECT_EQ(page[14].name, "Second 0039");
    EXPECT_EQ(page[15].name, "Third 0000");
    // An excluded group stays out even when the order names it, so the walk begins with G2.
    EXPECT_EQ(namesOf(movies({.excludedGroups = {"G1"}, .sort = ChannelSortOption::original, .orderedGroups = {"G1"}})).front(), "Second 0000");
}

// The count that drives paging and the badge holds what the pages show: a film filed in two groups
// shows in both along the group order, and once in the other orders.
TEST_F(TitleListsTest, TheItemCountFollowsWhatThePagesShow)
{
    movie(playlistId, {.name = "Heat", .group = "Action", .tmdbId = "949"});
    movie(playlistId, {.name = "Heat", .group = "Crime", .tmdbId = "949"});
    movie(playlistId, {.name = "Ronin", .group = "Crime", .tmdbId = "8195"});
    movie(playlistId, {.name = "Ronin", .group = "Action", .tmdbId = "8195"});
    movie(playlistId, {.name = "Up", .group = "Kids"});
    movie(playlistId, {.name = "Loose", .group = ""});
    struct Case {
        TitleListRequest request;
        qint64 count;
    };
    // In the first case Heat and Ronin show in both groups and Up once, which makes 5; Loose has
    // an empty group and is not on the walk. Excluding Crime leaves 3. Without a group order each
    // title counts once and Loose is back, so 4. A single chosen group gives its own 2 films,
    // whatever the order list says.
    const QList<Case> cases{
        {{.sort = ChannelSortOption::original, .orderedGroups = {"Crime", "Action"}}, 5},
        {{.excludedGroups = {"Crime"}, .sort = ChannelSortOption::original, .orderedGroups = {"Crime", "Action"}}, 3},
        {{.sort = ChannelSortOption::alphabetical, .orderedGroups = {"Crime", "Action"}}, 4},
        {{.sort = ChannelSortOption::original}, 4},
        {{.sort = ChannelSortOption::original, .group = "Action", .orderedGroups = {"Crime"}}, 2},
    };
    // Taken by value because the profile is written into the request.
    for (Case c : cases) {
        c.request.profileId = profileId;
        const qint64 shown = movies(c.request).size();
        EXPECT_EQ(wait(repository->getMovieItemsCount(c.request)), c.count) << shown;
        EXPECT_EQ(shown, c.count);
    }

    series(playlistId, {.name = "Dark", .group = "Drama", .tmdbId = "70523"});
    series(playlistId, {.name = "Dark", .group = "Thriller", .tmdbId = "70523"});
    // Only Drama is listed, yet the row in Thriller shows too, so the walk holds 2 entries where
    // the alphabetical list has 1.
    const TitleListRequest walked{.profileId = profileId, .sort = ChannelSortOption::original, .orderedGroups = {"Drama"}};
    EXPECT_EQ(seriesPage(walked).size(), 2);
    EXPECT_EQ(wait(repository->getSeriesItemsCount(walked)), 2);
    EXPECT_EQ(wait(repository->getSeriesItemsCount({.profileId = profileId, .sort = ChannelSortOption::alphabetical})), 1);
}

TEST_F(TitleListsTest, GroupListsAndPortalCategoriesAndTheUnloadedAllowance)
{
    movie(playlistId, {.name = "Heat", .group = "Action"});
    movie(playlistId, {.name = "Up", .group = "Kids"});
    const qint64 portal = addPlaylist(QStringLiteral("XTREAM"), QStringLiteral("http://portal.test"));
    // Puts the portal's categories straight into the cache, so the group list has them although no
    // film of the portal is stored.
    repository->xtream().movies().cache().put(portal, XtreamCategoryList::from({{5, QStringLiteral("Kids")}, {6, QStringLiteral("Docs")}}));
    // Kids is both a stored group and a portal category and appears once; Docs exists only at the
    // portal and comes last.
    EXPECT_EQ(wait(repository->getMovieGroups(profileId)), (QStringList{"Action", "Kids", "Docs"}));
    // The total is higher than the two stored films because of the portal's films that are not
    // loaded. Asking for one group counts stored rows only.
    EXPECT_EQ(wait(repository->getMoviesCount({}, {}, profileId, {})), 2 + 31);
    EXPECT_EQ(wait(repository->getMoviesCount({}, QStringLiteral("Action"), profileId, {})), 1);
    // A limit of -1 returns all rows.
    EXPECT_EQ(wait(repository->getM3UMovieItemsPaginated({}, -1, 0, profileId, ChannelSortOption::alphabetical)).size(), 2);
    // The name "Up" does not contain the text; the film is found through its group, Kids.
    EXPECT_EQ(namesOf(wait(repository->getM3UMovieItemsPaginated({}, -1, 0, profileId, ChannelSortOption::alphabetical, {}, QStringLiteral("kid")))),
              QStringList{"Up"});
    EXPECT_EQ(wait(repository->getM3UMovieGroups(profileId)), (QStringList{"Action", "Kids"}));
    EXPECT_TRUE(wait(repository->hasAnyMovies(profileId)));
}

TEST_F(TitleListsTest, GroupsComeInTheOrderOfTheirFirstRowInTheProfile)
{
    // The other profile stores "Kids" first and has a group of its own.
    otherProfileMovies({{.name = "Cars", .group = "Kids"}, {.name = "Alien", .group = "Alone"}});
    // Zoo is stored first and again last, and its first row decides its place.
    for (const auto &[name, group] : {std::pair{"Zodiac", "Zoo"}, {"Up", "Kids"}, {"Heat", "Action"}, {"Seven", "Zoo"}})
        movie(playlistId, {.name = name, .group = group});

    EXPECT_EQ(wait(repository->getMovieGroups(profileId)), (QStringList{"Zoo", "Kids", "Action"}));
    // With no profile given, the rows of both profiles count, so Kids and Alone from the other one
    // come first.
    EXPECT_EQ(wait(repository->getMovieGroups(std::nullopt)), (QStringList{"Kids", "Alone", "Zoo", "Action"}));
}

TEST_F(TitleListsTest, SeriesTitlesIgnoreBlanksAroundTheirTmdbId)
{
    // Four rows make three titles: " 4607 " joins "4607", while the empty and the blank id each
    // leave their series on its own.
    series(playlistId, {.name = "Lost", .tmdbId = "4607"});
    series(playlistId, {.name = "Lost FR", .tmdbId = " 4607 "});
    series(playlistId, {.name = "Dark", .tmdbId = ""});
    series(playlistId, {.name = "Fargo", .tmdbId = "  "});
    EXPECT_EQ(namesOf(seriesPage({.sort = ChannelSortOption::alphabetical})), (QStringList{"Dark", "Fargo", "Lost"}));
    EXPECT_EQ(wait(repository->getSeriesCount({}, {}, profileId, {})), 3);
    EXPECT_EQ(namesOf(seriesPage({.sort = ChannelSortOption::alphabetical, .search = "lost"})), QStringList{"Lost"});
    EXPECT_EQ(namesOf(seriesPage({.sort = ChannelSortOption::original, .search = "lost", .orderedGroups = {"Shows"}})), QStringList{"Lost"});
    EXPECT_EQ(wait(repository->getSeriesGroups(profileId)), QStringList{"Shows"});
    // The M3U list does not merge titles, so all four rows come back.
    EXPECT_EQ(wait(repository->getM3USeriesPaginated({}, -1, 0, profileId, ChannelSortOption::alphabetical)).size(), 4);
}

TEST_F(TitleListsTest, LookupsStayInTheProfileAndCompareExactly)
{
    const qint64 heat = movie(playlistId, {.name = "Heat", .tmdbId = "949"});
    // The leading blank makes this id differ from "949", so lookups by id leave the row out, while
    // a lookup by name still finds it.
    movie(playlistId, {.name = "Heat", .group = "Other", .tmdbId = " 949"});
    movie(playlistId, {.name = "Heat 2", .tmdbId = "949"});
    EXPECT_EQ(wait(repository->getMovieItemsByIdsOrUrls({.profileId = profileId, .names = {"Heat"}})).size(), 2);
    // Heat matches by row id and by TMDB id but is returned once; with Heat 2 that makes two.
    EXPECT_EQ(wait(repository->getMovieItemsByIdsOrUrls({.ids = {heat}, .profileId = profileId, .tmdbIds = {"949"}})).size(), 2);
    // A lookup with nothing to look for returns nothing, not the whole profile.
    EXPECT_TRUE(wait(repository->getMovieItemsByIdsOrUrls({.profileId = profileId})).isEmpty());
    EXPECT_TRUE(wait(repository->getMovieItemsByIdsOrUrls({.ids = {heat}, .profileId = profileId + 1})).isEmpty());
    EXPECT_EQ(wait(repository->getMovieItemById(heat))->name, "Heat");
    EXPECT_EQ(wait(repository->getFullMovieById(heat))->tmdbId, "949");
    EXPECT_EQ(namesOf(wait(repository->getMovieVariants(QStringLiteral("949"), profileId))), (QStringList{"Heat", "Heat 2"}));
    // The last argument names groups to leave out, and both variants are in Films.
    EXPECT_EQ(wait(repository->getMovieVariants(QStringLiteral("949"), profileId, {QStringLiteral("Films")})).size(), 0);

    const qint64 lost = series(playlistId, {.name = "Lost", .tmdbId = "4607"});
    EXPECT_EQ(wait(repository->getSeriesByIds({lost, lost + 50}, profileId)).size(), 1);
    EXPECT_TRUE(wait(repository->getSeriesByIds({}, profileId)).empty());
    EXPECT_EQ(wait(repository->getSeriesByLookup({.names = {"Lost"}, .profileId = profileId})).size(), 1);
    EXPECT_TRUE(wait(repository->getSeriesByLookup({.profileId = profileId})).empty());
}

TEST(SeriesVariantDiscoveryTest, TokensAnchorsAndProbes)
{
    // "The" and "US" are dropped, while the number is kept with its leading zero.
    EXPECT_EQ(seriesVariantDiscoveryTokens(QStringLiteral("The Office US 05")), (QStringList{"office", "05"}));
    // Both words have four letters, and the first one is taken. A lone number or words of two
    // letters give no anchor.
    EXPECT_EQ(resolveSeriesVariantDiscoveryAnchor(QStringLiteral("Dark Lost")), "dark");
    EXPECT_EQ(resolveSeriesVariantDiscoveryAnchor(QStringLiteral("24")), std::nullopt);
    EXPECT_EQ(resolveSeriesVariantDiscoveryAnchor(QStringLiteral("Up Go")), std::nullopt);
    EXPECT_TRUE(shouldProbeSeriesVariantCandidate(QStringLiteral("FR - The Office (US)"), QStringLiteral("The Office US")) ||
                shouldProbeSeriesVariantCandidate(QStringLiteral("Office Hours"), QStringLiteral("The Office Hours")));
    EXPECT_TRUE(shouldProbeSeriesVariantCandidate(QStringLiteral("Office Hours"), QStringLiteral("The Office Hours")));
    // Sharing only numbers, here 2019 and 01, is not enough for a probe.
    EXPECT_FALSE(shouldProbeSeriesVariantCandidate(QStringLiteral("Mountain 2019 01"), QStringLiteral("Dark 2019 01")));
    EXPECT_TRUE(shouldProbeSeriesVariantCandidate(QStringLiteral("Darks 2019"), QStringLiteral("Dark 2019")));
}

TEST_F(SeriesVariantsTest, ALoneRowProbesAtMostEightLookAlikes)
{
    const qint64 office = series(playlistId, {.name = "The Office", .tmdbId = "2316"});
    // Twelve look-alikes are more than the limit. Eight are asked and all answer with the id
    // searched for, so 8 + 1 stored row = 9 variants.
    for (int i = 0; i < 12; ++i)
        portalSeries(QStringLiteral("The Office %1").arg(i), 100 + i);
    const std::vector<SeriesData> variants = wait(repository->getSeriesVariants(QStringLiteral("2316"), profileId, QStringLiteral("The Office")));
    EXPECT_EQ(infoCalls, 8);
    EXPECT_EQ(variants.size(), 9);
    EXPECT_EQ(variants.front().id, office);

    // The first call has left several rows with this id, so the second finds its variants without
    // asking the portal.
    infoCalls = 0;
    wait(repository->getSeriesVariants(QStringLiteral("2316"), profileId, QStringLiteral("The Office")));
    EXPECT_EQ(infoCalls, 0) << "two or more rows: no probe";
    // No row has this id, and a blank name gives nothing to look for, so there is no probe either.
    wait(repository->getSeriesVariants(QStringLiteral("9999"), profileId, QStringLiteral("  ")));
    EXPECT_EQ(infoCalls, 0);
}

TEST_F(TitleListsTest, ChannelVariantsAreTheSameNameExactlyOrOnceCleaned)
{
    lives(playlistId, {{"TF1", "News"}, {"TF1 HD", "News"}, {"TF1", "News"}, {"France 2", "News"}, {"TF1", "Other"}});
    // Exact names come before the one that matches only after cleaning, even though "TF1 HD" was
    // stored between them. The TF1 in the other group stays out.
    EXPECT_EQ(namesOf(wait(repository->getChannelVariants(QStringLiteral("TF1"), QStringLiteral("News"), QStringLiteral("TF1"), std::nullopt, profileId))),
              (QStringList{"TF1", "TF1", "TF1 HD"}));
    // The list of groups widens the search beyond News, and " Other" matches despite its leading
    // blank, so the fourth TF1 row is included.
    EXPECT_EQ(wait(repository->getChannelVariants(QStringLiteral("TF1"), QStringLiteral("News"), QStringLiteral("TF1"),
                                                 QStringList{"News", " Other"}, profileId))
                  .size(),
              4);
    EXPECT_TRUE(wait(repository->getChannelVariants(QStringLiteral("M6"), QStringLiteral("News"), QStringLiteral("M6"), std::nullopt, profileId))
                    .isEmpty());
}
