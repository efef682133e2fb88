// Movie and series favourites that no local row matches, found in a loopback server catalogue, mirrored
// into a real database and rewritten to an id the local lookup finds; what the user stored is kept when
// the catalogue has nothing or fails.
#include "features/favorites/data/catalog/favorite_catalog_hydration.h"
#include "features/favorites/data/favorites_repository.h"

#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include "features/history/history_catalog_fixture.h"

#include "fake_http_server.h"
#include "signed_in_session.h"

#include <string>

using namespace std::chrono_literals;

namespace {

// Both kinds of listing request go to this path, by text and by TMDB id. Lookups of a single
// stream or series use other paths and do not show up in queriesSent.
const std::string kItems = "/api/catalog/v2/bp-1/items";

std::string catalogueItem(const std::string &id, const std::string &title, const std::string &streamId,
                          const std::string &extra = {})
{
    return R"({"id":")" + id + R"(","title":")" + title + R"(","posterUrl":"http://img.test/)" + id + R"(.jpg",)" +
           extra + R"("streams":[{"streamId":")" + streamId + R"(","sourceId":"src-1","rawName":"FR| )" + title +
           R"( 4K","isPlayable":true}]})";
}

// A last page, so no further one is asked for. Without items it is a successful answer that found
// nothing, which differs from an error status; several items must already be joined by commas.
std::string page(const std::string &items = {})
{
    return R"({"items":[)" + items + R"(],"page":{"hasMore":false}})";
}

// The sign of a listed id tells the outcome throughout: a positive id is a real local row, a
// negative one is the favourite's own row id negated, standing for a card built from the stored
// name and image.
class FavoriteCatalogHydrationTest : public HistoryCatalogTest {
protected:
    FavoriteCatalogHydrationTest()
    {
        clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC));
        // Gives the playlist the source id that catalogueItem writes into its streams. The mirror
        // refuses an item whose source has no local playlist.
        execute(QStringLiteral("UPDATE playlists SET backend_id = 'src-1' WHERE id = ?"), {playlistId});
    }

    // Writes the row directly, so no repository code touches it before the listing under test. The
    // fixed sync version and image make a later rewrite visible, and the creation time follows the
    // clock, so advancing it between calls keeps the rows apart.
    qint64 addFavorite(const QString &type, const QString &itemId, const QString &name)
    {
        execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name, image_url, "
                               "sync_version, created_at) "
                               "VALUES (?, ?, ?, ?, 'http://img.test/stored.jpg', 3, ?)"),
                {profileId, type, itemId, name, clock.now().addSecs(-3600)});
        // The row just inserted has the highest id.
        return count(QStringLiteral("SELECT MAX(id) FROM favorites"));
    }
    struct Stored {
        QString itemId, itemName, imageUrl;
        qint64 syncVersion = 0;
    };
    // The favourite must exist, as the first row is read without a check.
    Stored stored(qint64 favoriteId)
    {
        const SqlRows found =
            rows(QStringLiteral("SELECT item_id, item_name, image_url, sync_version FROM favorites WHERE id = ?"),
                 {favoriteId});
        return {found.at(0).at(0).text(), found.at(0).at(1).text(), found.at(0).at(2).text(),
                found.at(0).at(3).integer()};
    }
    std::vector<Movie> movies(FavoritesRepository &repository)
    {
        return ::waitFor(repository.getFavoriteMovies(QString::number(profileId)));
    }
    std::vector<SeriesData> series() { return ::waitFor(favorites.getFavoriteSeries(QString::number(profileId))); }
    std::vector<Movie> movies() { return movies(favorites); }
    // Lists the searches in the order they were received, as "q=text" or "tmdbId=number". A
    // request without q must carry tmdbId, because that entry is then read unchecked.
    std::vector<std::string> queriesSent()
    {
        std::vector<std::string> sent;
        for (const RecordedRequest &request : catalogue.requestsTo(kItems))
            sent.push_back(request.params.count("q") ? "q=" + request.params.find("q")->second
                                                     : "tmdbId=" + request.params.find("tmdbId")->second);
        return sent;
    }

    // Declaration order matters from here on: the client is built from the server's address, the
    // catalogue repository from the client.
    FakeHttpServer catalogue;
    HttpClient client{std::make_shared<HttpTransport>(), loopbackBackendOptions(catalogue)};
    CatalogV2Repository repository{client, clock};
    CatalogMirrorService movieMirror{*db, clock};
    CatalogSeriesMirror seriesMirror{*db, clock};
    FavoritesRepository favorites{
        *db, clock, nullptr, std::make_shared<FavoriteCatalogHydration>(*db, clock, [this] {
            // The hydration gets pointers to members of this fixture. The repository that owns it
            // is declared last and therefore destroyed first, while they still exist.
            return FavoriteCatalogHydration::Services{&repository, &movieMirror, &seriesMirror};
        })};
};

} // namespace

TEST_F(FavoriteCatalogHydrationTest, AMovieFoundByItsCatalogueStreamIsMirroredAndFoundLocallyAfterwards)
{
    // The id names a catalogue stream and matches no local row, so the listing has to ask the
    // server.
    const qint64 favorite =
        addFavorite(QStringLiteral("MOVIE"), QStringLiteral("stream:s-77"), QStringLiteral("Inception"));
    catalogue.respond("GET", "/api/catalog/v2/bp-1/streams/s-77", 200, catalogueItem("movie:77", "Inception", "s-77"));

    const std::vector<Movie> first = movies();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first.front().id, 0);
    EXPECT_EQ(first.front().name, QStringLiteral("Inception"));
    EXPECT_EQ(first.front().streamUrl, QStringLiteral("catalog-v2://stream/s-77"));
    EXPECT_EQ(first.front().posterPath, QStringLiteral("http://img.test/movie:77.jpg"));
    const Stored rewritten = stored(favorite);
    // The new id is "url:" followed by the stream address of the mirrored row, the form by which
    // the next listing finds it locally.
    EXPECT_EQ(rewritten.itemId, QStringLiteral("url:catalog-v2://stream/s-77"));
    EXPECT_EQ(rewritten.imageUrl, QStringLiteral("http://img.test/movie:77.jpg"));
    EXPECT_EQ(rewritten.syncVersion, 3) << "a local rewrite is not a change for the account";

    // Forgets the first lookup, so that any request recorded afterwards comes from the second
    // listing.
    catalogue.clearRequests();
    const std::vector<Movie> again = movies();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front().id, first.front().id);
    EXPECT_TRUE(catalogue.requests().empty()) << "the rewritten favourite resolves locally";
}

TEST_F(FavoriteCatalogHydrationTest, AStreamTheCatalogueNoLongerKnowsIsSearchedByItsCleanedName)
{
    const qint64 favorite = addFavorite(QStringLiteral("MOVIE"), QStringLiteral("url:catalog-v2://stream/gone"),
                                        QStringLiteral("FRENCH - Inception - 2010"));
    // The stream lookup comes first; its 404 is what sends the hydration on to a search by name.
    catalogue.respond("GET", "/api/catalog/v2/bp-1/streams/gone", 404, R"({"code":"CATALOG_ITEM_NOT_FOUND"})");
    catalogue.on("GET", kItems, [](const httplib::Request &request, httplib::Response &response) {
        const std::string query = request.get_param_value("q");
        // Only the bare title finds a page, and that page leads with a film of another name.
        const std::string found = query == "Inception" ? catalogueItem("movie:9", "Interstellar", "s-9") + "," +
                                                             catalogueItem("movie:10", "Inception", "s-10")
                                                       : std::string();
        response.set_content(page(found), "application/json");
    });

    const std::vector<Movie> found = movies();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().name, QStringLiteral("Inception"));
    // The address of the lost stream is replaced by that of the film found, which also shows that
    // the pick went by name and not by position on the page.
    EXPECT_EQ(stored(favorite).itemId, QStringLiteral("url:catalog-v2://stream/s-10"));
    ASSERT_FALSE(queriesSent().empty());
    // The longer texts tried earlier got empty pages, and the search ended with the one that gave
    // a match.
    EXPECT_EQ(queriesSent().back(), "q=Inception");
}

TEST_F(FavoriteCatalogHydrationTest, AValidTmdbIdIsListedAloneAndKeptWhileAnInvalidOneFallsBackToTheName)
{
    catalogue.on("GET", kItems, [](const httplib::Request &request, httplib::Response &response) {
        // The server knows the film under this one TMDB id and under its bare title. Every case
        // stores the name Inception, so a search by name would succeed in each of them.
        const bool known = request.get_param_value("tmdbId") == "27205" || request.get_param_value("q") == "Inception";
        response.set_content(
            page(known ? catalogueItem("movie:10", "Inception", "s-10", R"("tmdbId":27205,)") : std::string()),
            "application/json");
    });
    // A valid id settles the matter with one request. For tmdb:603 the server has nothing, and the
    // name is not tried although it would match, since it could lead to another film. With tmdb:0
    // or tmdb:abc there is no usable id, so the name is searched and the favourite is rewritten to
    // the stream address.
    const struct {
        const char *itemId;
        bool found;
        const char *storedAfter;
        std::vector<std::string> requests;
    } cases[] = {
        {"tmdb:27205", true, "tmdb:27205", {"tmdbId=27205"}},
        {"tmdb:603", false, "tmdb:603", {"tmdbId=603"}},
        {"tmdb:0", true, "url:catalog-v2://stream/s-10", {"q=Inception"}},
        {"tmdb:abc", true, "url:catalog-v2://stream/s-10", {"q=Inception"}},
        {"", true, "url:catalog-v2://stream/s-10", {"q=Inception"}},
    };
    for (const auto &c : cases) {
        execute(QStringLiteral("DELETE FROM favorites"));
        // A film mirrored by an earlier case would let the next favourite resolve locally, and the
        // expected request would never be sent.
        execute(QStringLiteral("DELETE FROM movies"));
        catalogue.clearRequests();
        const qint64 favorite =
            addFavorite(QStringLiteral("MOVIE"), QString::fromLatin1(c.itemId), QStringLiteral("Inception"));
        const std::vector<Movie> listed = movies();
        ASSERT_EQ(listed.size(), 1u) << c.itemId;
        EXPECT_EQ(listed.front().id > 0, c.found) << c.itemId;
        EXPECT_EQ(stored(favorite).itemId, QString::fromLatin1(c.storedAfter)) << c.itemId;
        EXPECT_EQ(queriesSent(), c.requests) << c.itemId;
    }
}

TEST_F(FavoriteCatalogHydrationTest, ASeriesFoundByNameTakesItsTmdbIdAndOneWithoutKeepsItsOwn)
{
    catalogue.on("GET", kItems, [](const httplib::Request &request, httplib::Response &response) {
        const std::string query = request.get_param_value("q");
        std::string found;
        // Both series are found, but this one alone carries a TMDB id.
        if (query == "Dark")
            found = catalogueItem("series:5", "Dark", "ss-5", R"("tmdbId":70523,)");
        else if (query == "Nameless")
            found = catalogueItem("series:6", "Nameless", "ss-6");
        response.set_content(page(found), "application/json");
    });
    const qint64 dark = addFavorite(QStringLiteral("SERIES"), QStringLiteral("name:Dark"), QStringLiteral("Dark"));
    // Gives the two favourites different creation times.
    clock.advance(1s);
    const qint64 nameless =
        addFavorite(QStringLiteral("SERIES"), QStringLiteral("name:Nameless"), QStringLiteral("Nameless"));

    const std::vector<SeriesData> listed = series();
    ASSERT_EQ(listed.size(), 2u);
    for (const SeriesData &row : listed)
        EXPECT_GT(row.id, 0) << row.name.toStdString();
    // A series id is rewritten when the catalogue supplies a TMDB id: name:Dark becomes tmdb:70523
    // and the poster is taken over with it. Without one the series is still mirrored, but the
    // favourite keeps its id and its image.
    EXPECT_EQ(stored(dark).itemId, QStringLiteral("tmdb:70523"));
    EXPECT_EQ(stored(dark).imageUrl, QStringLiteral("http://img.test/series:5.jpg"));
    EXPECT_EQ(stored(nameless).itemId, QStringLiteral("name:Nameless"));
    EXPECT_EQ(stored(nameless).imageUrl, QStringLiteral("http://img.test/stored.jpg"));
}

TEST_F(FavoriteCatalogHydrationTest, WhatTheUserStoredStaysWhenTheCatalogueCannotHelp)
{
    catalogue.respond("GET", kItems, 500, R"({"error":"down"})");
    const qint64 movie =
        addFavorite(QStringLiteral("MOVIE"), QStringLiteral("name:Inception"), QStringLiteral("Inception"));
    // This id names a catalogue series, which has a path of its own, so that path must fail too.
    const qint64 show = addFavorite(QStringLiteral("SERIES"), QStringLiteral("series:5"), QStringLiteral("Dark"));
    catalogue.respond("GET", "/api/catalog/v2/bp-1/series/5", 500, R"({"error":"down"})");

    // Here every service pointer is null, as when no catalogue is available. The loop expects the
    // same result from this repository as from the one whose server fails.
    FavoritesRepository withoutCatalogue{
        *db, clock, nullptr,
        std::make_shared<FavoriteCatalogHydration>(*db, clock, [] { return FavoriteCatalogHydration::Services{}; })};
    for (FavoritesRepository *repository : {&favorites, &withoutCatalogue}) {
        const std::vector<Movie> listed = movies(*repository);
        ASSERT_EQ(listed.size(), 1u);
        // The card carries the negated favourite id, so it cannot be mistaken for a film row and
        // still leads back to the favourite.
        EXPECT_EQ(listed.front().id, -movie);
        EXPECT_EQ(listed.front().name, QStringLiteral("Inception"));
        EXPECT_EQ(listed.front().posterPath, QStringLiteral("http://img.test/stored.jpg"));
        const std::vector<SeriesData> shows = ::waitFor(repository->getFavoriteSeries(QString::number(profileId)));
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows.front().id, -show);
    }
    EXPECT_EQ(stored(movie).itemId, QStringLiteral("name:Inception"));
    EXPECT_EQ(stored(show).itemId, QStringLiteral("series:5"));
    // Counts cannot be negative, so a sum of zero means that neither table received a row.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM movies")) + count(QStringLiteral("SELECT COUNT(*) FROM series")), 0);

    // The catalogue path contains the profile's backend id; without one there is nothing to ask
    // for.
    execute(QStringLiteral("UPDATE profiles SET backend_id = NULL"));
    catalogue.clearRequests();
    EXPECT_EQ(movies().front().id, -movie);
    EXPECT_TRUE(catalogue.requests().empty()) << "a profile unknown to the backend asks nothing";
}

// Each favourite meets one catalogue answer; those the mirror refuses stay placeholders beside the rest.
TEST_F(FavoriteCatalogHydrationTest, AnItemTheMirrorRefusesCostsOnlyItsOwnCard)
{
    for (const QString &type : {QStringLiteral("MOVIE"), QStringLiteral("SERIES")}) {
        SCOPED_TRACE(type.toStdString());
        // Item ids start with their kind, so the same cases serve films and series.
        const std::string kind = type == u"MOVIE" ? "movie:" : "series:";
        // Inception is complete and gets mirrored. The others fail in different ways: an item with
        // an empty id, one whose source is not known here, and a search the server answers with
        // 500.
        const struct {
            const char *name;
            std::string item;
            bool found;
        } cases[] = {
            {"Inception", catalogueItem(kind + "10", "Inception", "s-10"), true},
            {"Nameless", catalogueItem("", "Nameless", "s-11"), false},
            {"Elsewhere", R"({"id":")" + kind + R"(12","title":"Elsewhere","streams":[{"streamId":"s-12",)"
                          R"("sourceId":"src-not-here","rawName":"Elsewhere","isPlayable":true}]})",
             false},
            {"Down", std::string(), false},
        };
        // A copy: a request of this round may still be answered once the next round began.
        catalogue.on("GET", kItems, [cases](const httplib::Request &request, httplib::Response &response) {
            // The text must equal a case's name exactly; any other query gets an empty page.
            const std::string query = request.get_param_value("q");
            response.status = query == "Down" ? 500 : 200;
            std::string found;
            for (const auto &c : cases)
                if (query == c.name)
                    found = c.item;
            response.set_content(page(found), "application/json");
        });
        execute(QStringLiteral("DELETE FROM favorites"));
        // Remembers the row id of each favourite by name, because a placeholder is recognised by
        // that id negated.
        QHash<QString, qint64> favoriteIds;
        for (const auto &c : cases) {
            const QString name = QString::fromLatin1(c.name);
            favoriteIds.insert(name, addFavorite(type, QStringLiteral("name:") + name, name));
            clock.advance(1s);
        }
        // Collected by name, so the check does not depend on the order of the listing.
        QHash<QString, qint64> listed;
        if (type == u"MOVIE")
            for (const Movie &row : movies())
                listed.insert(row.name, row.id);
        else
            for (const SeriesData &row : series())
                listed.insert(row.name, row.id);
        // All four favourites must be listed: a failed lookup may cost the local row, not the
        // card.
        ASSERT_EQ(listed.size(), 4);
        for (const auto &c : cases) {
            const QString name = QString::fromLatin1(c.name);
            ASSERT_TRUE(listed.contains(name)) << c.name;
            if (c.found)
                EXPECT_GT(listed.value(name), 0) << c.name;
            else
                EXPECT_EQ(listed.value(name), -favoriteIds.value(name)) << c.name << " stays a placeholder, removable by its id";
        }
    }
}
