// The home rails read from the development backend's server catalogue into a real database: the
// catalogue's films and series become local rows first, the M3U rows follow them, and whatever the
// catalogue cannot give leaves the rails to the local tables.
#include "features/home/data/home_catalog_rails.h"

#include "features/home/data/home_artwork_enrichment.h"
#include "features/home/data/home_card_maps.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/providers/home_data.h"

#include "features/home/home_catalog_fixture.h"

#include <QTest>

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class HomeCatalogRailsTest : public HomeCatalogTest {};

} // namespace

// The ids handed back are checked against the tables, so a card can be used like any local row:
// each film has exactly one row under the Xtream source and the profile, and the series has one
// under the same source.
TEST_F(HomeCatalogRailsTest, TheCatalogueFilmsAndSeriesBecomeLocalRowsOfTheirSource)
{
    const HomeCatalogResult<Channel> films =
        movies({.pageSize = 60, .wanted = 30, .sort = CatalogV2Sort::recentlyAdded, .label = QStringLiteral("recentlyAddedMovies")});
    ASSERT_EQ(films.outcome, HomeCatalogOutcome::answered);
    EXPECT_EQ(names(films.items), QStringList({"The Test Pattern (2021)", "Colour Bars Forever (2023)"}));
    for (const Channel &channel : films.items) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE id = ? AND playlist_id = ? AND profile_id = ?"),
                        {channel.id, xtreamSource, profileId}),
                  1);
        // The mirrored film is addressed by its catalogue stream, the form that playback later has
        // to resolve.
        EXPECT_TRUE(channel.streamUrl.startsWith(QStringLiteral("catalog-v2://stream/"))) << channel.streamUrl.toStdString();
        EXPECT_EQ(channel.group, QStringLiteral("Demo Movies"));
        EXPECT_EQ(channel.itemType, QStringLiteral("MOVIE"));
    }

    const HomeCatalogResult<SeriesData> shows = series();
    ASSERT_EQ(shows.outcome, HomeCatalogOutcome::answered);
    ASSERT_EQ(shows.items.size(), 1);
    EXPECT_EQ(shows.items.front().name, QStringLiteral("Signal Tones"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE id = ? AND playlist_id = ?"), {shows.items.front().id, xtreamSource}), 1);
}

// Three outcomes are kept apart: notApplicable when there is no backend profile to ask for,
// filteredOut when the answer held nothing usable, and failed when the request itself went wrong.
// In each of them the item list is checked to be empty or the tables to be without new rows.
TEST_F(HomeCatalogRailsTest, ACatalogueThatCannotServeTheRailSaysWhyAndWritesNoRow)
{
    struct Case {
        const char *name;
        HomeCatalogMovieQuery query;
        HomeCatalogOutcome outcome;
    };
    const Case cases[] = {
        {"no backend profile", {.backendProfileId = QStringLiteral(""), .label = QStringLiteral("popularMovies")}, HomeCatalogOutcome::notApplicable},
        {"every film lacks artwork", {.label = QStringLiteral("popularMovies"), .requireArtwork = true}, HomeCatalogOutcome::filteredOut},
        {"every film is in a hidden category", {.hiddenGroups = {QStringLiteral("Demo Movies")}, .label = QStringLiteral("recent")},
         HomeCatalogOutcome::filteredOut},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HomeCatalogResult<Channel> result = movies(c.query);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(result.items.isEmpty());
    }
    // Series follow the films' rule: with their only category hidden, the answer counts as
    // filtered out and not as failed.
    EXPECT_EQ(series({QStringLiteral("Demo Series")}).outcome, HomeCatalogOutcome::filteredOut);
    // The filters have to run before the mirroring. Were the rows written first, the rejected
    // films would be counted here.
    EXPECT_EQ(mirroredMovies(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series")), 0);

    // Films and series are read from the same items path, so this one failure reaches both
    // requests below.
    proxy.fail("GET", kItemsPath, 500, R"({"message":"internal error"})");
    EXPECT_EQ(movies({.label = QStringLiteral("popularMovies")}).outcome, HomeCatalogOutcome::failed);
    EXPECT_EQ(series().outcome, HomeCatalogOutcome::failed);
    EXPECT_EQ(mirroredMovies(), 0);
}

// The items are tried in the order of the answer. Film 1 has no pictures, film 2 has a backdrop
// but no logo, and film 9 is complete but belongs to a source with no local playlist to hold its
// row. Film 3 is therefore the first that can be shown, and film 4 shows what happens to a
// candidate beyond the one wanted.
TEST_F(HomeCatalogRailsTest, TheSpotlightFilmNeedsItsPicturesAndPlotAndAFailedMirrorGivesWayToTheNext)
{
    const QJsonObject complete{{"backdropUrl", "https://img.test/b.jpg"}, {"logoUrl", "https://img.test/l.png"}, {"overview", "A plot."}};
    QJsonObject unknownSource = film("9", "From a source not on this device", complete);
    // QJsonObject::insert replaces a value already under the key. Source and streams are both set,
    // so that nothing in the item points to a source known here.
    unknownSource.insert("source", QJsonObject{{"id", "elsewhere"}, {"name", "Elsewhere"}});
    unknownSource.insert("streams", QJsonArray{QJsonObject{{"streamId", "elsewhere:9"}, {"sourceId", "elsewhere"}, {"categoryName", "Films"}, {"isPlayable", true}}});
    // A copy, so that the metadata goes to film 3 alone and film 4 keeps just the pictures and the
    // plot.
    QJsonObject matched = complete;
    matched.insert("metadata", QJsonObject{{"matchStatus", "matched"}, {"tmdbId", 603}, {"title", "The Matched Title"}, {"rating", 8.2}, {"runtimeSeconds", 7200}});
    answerItems({film("1", "No pictures"), film("2", "No logo", {{"backdropUrl", "https://img.test/b2.jpg"}}), unknownSource,
                 film("3", "Complete", matched), film("4", "Complete too", complete)});

    // One film is wanted out of a page of 12, which leaves room to pass over the candidates that
    // fail.
    const HomeCatalogResult<Channel> featured =
        movies({.pageSize = 12, .wanted = 1, .sort = CatalogV2Sort::rating, .label = QStringLiteral("featured"), .requireArtwork = true,
                .spotlight = {.backdrop = true, .logo = true, .overview = true}});
    ASSERT_EQ(featured.outcome, HomeCatalogOutcome::answered);
    ASSERT_EQ(names(featured.items), QStringList{"Complete"});
    const Channel &spotlight = featured.items.front();
    // The item carries the TMDB id as the number 603, while the channel holds it as text.
    EXPECT_EQ(spotlight.tmdbId, QStringLiteral("603"));
    EXPECT_EQ(spotlight.duration, 7200);
    EXPECT_EQ(spotlight.rating, 8.2);
    EXPECT_EQ(spotlight.logo, QStringLiteral("https://img.test/b.jpg")) << "the backdrop stands for a missing poster";
    // Asked for by the id of the local row, not by that of the catalogue item, since the row id is
    // what a card knows.
    const std::optional<HomeCardArtwork> artwork = HomeCatalogRails::movieArtwork(spotlight.id);
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->tmdbTitle, QStringLiteral("The Matched Title"));
    EXPECT_EQ(artwork->logoPath, QStringLiteral("https://img.test/l.png"));
    EXPECT_EQ(artwork->overview, QStringLiteral("A plot."));
    // Every candidate was mirrored, the one beyond the film wanted too.
    EXPECT_EQ(mirroredMovies(), 2);
}

// Two homes are loaded in turn over one database. The first has a working catalogue and mirrors
// its films; the second meets a failing one and has to manage with the local tables, which by then
// hold those mirrored rows as well.
TEST_F(HomeCatalogRailsTest, TheRailsTakeTheCatalogueThenTheM3uRowsAndTheLocalRowsWhereTheCatalogueFails)
{
    MoviesCompanion m3uFilm = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Local M3U film"), QStringLiteral("http://m3u.test/film.mp4"));
    // High enough to lead the local popular rail, which is sorted by rating.
    m3uFilm.rating = 9.5;
    insert(m3uFilm);
    addSeries(QStringLiteral("Local M3U series"));
    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    HomeSnapshotRepository snapshots{*db};
    // Builds a fresh HomeData for each call and returns it only once it has settled, so the
    // callers can read its rails at once. The repositories are captured by reference and shared by
    // both homes.
    const auto railsOf = [&](std::optional<QString> catalogueProfile) {
        HomeData::LocalTables tables{*db, history, episodes};
        tables.catalogue = rails;
        auto data = std::make_unique<HomeData>(
            HomeData::localLoads(tables, profileId, {.catalogueProfileId = std::move(catalogueProfile)}), snapshots, clock, profileId);
        data->start();
        // The loads run on the event loop, which qWaitFor keeps turning until the condition holds
        // or ten seconds have passed. The featured film, the card mapping and every rail must be
        // done, or a list could be read half filled.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !data->isFeaturedLoading() && !data->isMappingCards() && std::none_of(kHomeRailKeys.begin(), kHomeRailKeys.end(), [&](HomeRailKey key) { return data->isRailLoading(key); });
            },
            10000));
        return data;
    };

    {
        // The inner scope destroys this home before the catalogue is made to fail, so it cannot
        // take part in the second load.
        const std::unique_ptr<HomeData> home = railsOf(backendProfile);
        EXPECT_EQ(names(home->recentlyAddedMovies().items), QStringList({"The Test Pattern (2021)", "Colour Bars Forever (2023)", "Local M3U film"}));
        QStringList series;
        for (const SeriesData &row : home->recentlyAddedSeries().items)
            series.append(row.name);
        EXPECT_EQ(series, QStringList({"Signal Tones", "Local M3U series"}));
        // No catalogue film has artwork: the popular rail is the local one, best rated first.
        ASSERT_FALSE(home->popularMovies().items.isEmpty());
        EXPECT_EQ(home->popularMovies().items.front().name, QStringLiteral("Local M3U film"));
    }

    // From here on the items request answers 500, and the rails have to fall back on the local
    // rows.
    proxy.fail("GET", kItemsPath, 500, R"({"message":"internal error"})");
    const std::unique_ptr<HomeData> home = railsOf(backendProfile);
    const QStringList recent = names(home->recentlyAddedMovies().items);
    EXPECT_TRUE(recent.contains(QStringLiteral("Local M3U film")));
    // One M3U film plus the two that the first home mirrored. Their order is left open, as only
    // the catalogue's answer puts its own films first.
    EXPECT_EQ(recent.size(), 3) << "the local rows, the films mirrored before included";
    // Falling back on the local tables still counts as a live load.
    EXPECT_EQ(home->recentlyAddedMovies().source, HomeRailSource::live);
}

// Enrichment fills the gaps of a row, and each row here has a different gap. The first has a
// backdrop and a title but no logo, the second only a logo and a TMDB id, the third everything.
// The result tells whether anything was written.
TEST_F(HomeCatalogRailsTest, TheWarmUpCompletesALocalRowWithTheCatalogueItemOfItsStreamOrTmdbId)
{
    // Only the stream number changes between the rows. Number 4 is also the number of the film
    // answered below, which ties the first row to it.
    const QString address = s_backend->origin() + QStringLiteral("/movie/orvik-demo/secret/%1.mp4");
    const qint64 noLogo = addMovie(QStringLiteral("No logo"), address.arg(4));
    const qint64 otherLogo = addMovie(QStringLiteral("Other logo"), address.arg(5), QStringLiteral("603"));
    const qint64 complete = addMovie(QStringLiteral("Complete"), address.arg(6));
    execute(QStringLiteral("UPDATE movies SET backdrop_path = 'own-b.jpg', tmdb_title = 'Own title' WHERE id = ?"), {noLogo});
    execute(QStringLiteral("UPDATE movies SET logo_path = 'own-l.png' WHERE id = ?"), {otherLogo});
    // With backdrop, logo and TMDB title all set, the row counts as complete, whatever the values
    // are.
    execute(QStringLiteral("UPDATE movies SET backdrop_path = 'b', logo_path = 'l', tmdb_title = 't' WHERE id = ?"), {complete});
    answerItems({film("4", "Catalogue film",
                      {{"backdropUrl", "https://img.test/cat-b.jpg"},
                       {"logoUrl", "https://img.test/cat-l.png"},
                       {"metadata", QJsonObject{{"matchStatus", "matched"}, {"tmdbId", 77}, {"title", "Catalogue TMDB title"}}}})});
    HomeArtworkEnrichment enrichment(*db, *catalog);

    EXPECT_TRUE(::waitFor(enrichment.enrichMovie(backendProfile, noLogo)));
    const SqlRows first = rows(QStringLiteral("SELECT backdrop_path, logo_path, tmdb_title, tmdb_id FROM movies WHERE id = ?"), {noLogo});
    // A backdrop and a title already in the row win over the catalogue's; only the empty logo and
    // TMDB id are taken from the item.
    EXPECT_EQ(first.at(0).at(0).toText(), QStringLiteral("own-b.jpg"));
    EXPECT_EQ(first.at(0).at(1).toText(), QStringLiteral("https://img.test/cat-l.png"));
    EXPECT_EQ(first.at(0).at(2).toText(), QStringLiteral("Own title"));
    EXPECT_EQ(first.at(0).at(3).toText(), QStringLiteral("77"));

    EXPECT_TRUE(::waitFor(enrichment.enrichMovie(backendProfile, otherLogo)));
    const SqlRows second = rows(QStringLiteral("SELECT backdrop_path, logo_path, tmdb_id FROM movies WHERE id = ?"), {otherLogo});
    EXPECT_EQ(second.at(0).at(0).toText(), QStringLiteral("https://img.test/cat-b.jpg"));
    EXPECT_EQ(second.at(0).at(1).toText(), QStringLiteral("https://img.test/cat-l.png")) << "the catalogue's logo replaces the row's";
    // The row keeps its own TMDB id, although the item answered carries 77.
    EXPECT_EQ(second.at(0).at(2).toText(), QStringLiteral("603"));
    // Written once, the row finds nothing more to take.
    EXPECT_FALSE(::waitFor(enrichment.enrichMovie(backendProfile, otherLogo)));

    // Counted here because the calls above have already made requests; the two calls below must
    // leave the number as it is.
    const int asked = proxy.count("GET", kItemsPath);
    EXPECT_FALSE(::waitFor(enrichment.enrichMovie(backendProfile, complete)));
    EXPECT_FALSE(::waitFor(enrichment.enrichMovie(QString(), noLogo)));
    EXPECT_EQ(proxy.count("GET", kItemsPath), asked) << "a complete row, or no catalogue, asks nothing";

    // localSeries keeps the ids that still belong to local rows alone. The mirrored series drops
    // out because it has a catalogue item id, and 999 because no such row exists.
    const qint64 local = addSeries(QStringLiteral("Local series"));
    const qint64 mirrored = addSeries(QStringLiteral("Mirrored series"));
    execute(QStringLiteral("UPDATE series SET catalog_v2_item_id = 'series:s:1' WHERE id = ?"), {mirrored});
    EXPECT_EQ(::waitFor(enrichment.localSeries(profileId, {mirrored, local, 999})), QList<qint64>{local});
}

// Each of the three cards takes a different way: the first is found by its item, the second has a
// gone item but a usable TMDB id, and the third has neither.
TEST_F(HomeCatalogRailsTest, ACatalogueFilmsCardArtworkComesFromItsItemElseFromTheItemOfItsTmdbId)
{
    // The first request publishes the portal's catalogue, so that its items can be read one by one.
    ::waitFor(catalog->listItems({.limit = 1, .profileId = backendProfile}));
    // The channels are made by hand and the test stores no rows for their ids, so the artwork has
    // to come from the catalogue.
    const auto catalogueFilm = [](qint64 id, const QString &streamId, const QString &tmdbId) {
        Channel channel;
        channel.id = id;
        channel.streamUrl = QStringLiteral("catalog-v2://stream/") + streamId;
        channel.tmdbId = tmdbId;
        channel.itemType = QStringLiteral("MOVIE");
        return channel;
    };
    // This answer serves the lookup by TMDB id. The first card must not end up with it, which its
    // rating of 7.1 shows below.
    answerItems({film("8", "Found by TMDB id", {{"posterUrl", "https://img.test/by-tmdb.jpg"}, {"overview", "Its plot."}})});
    HomeCardMaps maps(*db, rails);
    const HomeSections sections{.popularMovies = {catalogueFilm(9001, backendSource + ":4", {}),
                                                  catalogueFilm(9002, QStringLiteral("gone:1"), QStringLiteral("603")),
                                                  catalogueFilm(9003, QStringLiteral("gone:2"), QStringLiteral("n/a"))}};
    const HomeArtworkMap artwork = ::waitFor(maps.movieArtwork(profileId, backendProfile, sections));

    EXPECT_EQ(artwork.value(9001).rating, 7.1) << "the portal's film, read from its item";
    EXPECT_EQ(artwork.value(9002).posterPath, QStringLiteral("https://img.test/by-tmdb.jpg"));
    EXPECT_EQ(artwork.value(9002).overview, QStringLiteral("Its plot."));
    EXPECT_FALSE(artwork.contains(9003)) << "a gone item without a TMDB id number has no artwork";
    EXPECT_TRUE(::waitFor(maps.movieTitles(profileId, sections)).isEmpty());
}
