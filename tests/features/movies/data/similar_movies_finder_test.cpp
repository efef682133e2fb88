// The similar films of a film page over a real database: the library's films among TMDB's
// recommendations, with no category fallback, and for a catalogue film the catalogue's similar items,
// mirrored into rows.
#include "features/movies/data/similar_movies_finder.h"

#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include "features/history/history_catalog_fixture.h"

#include "fake_http_server.h"
#include "signed_in_session.h"

#include <stdexcept>

namespace {

// Runs the finder over the history fixture's database. The services start out empty and each test
// fills in only the ones its path needs.
class SimilarMoviesFinderTest : public HistoryCatalogTest {
protected:
    Movie row(qint64 id)
    {
        auto job = [id](DbSession &s) { return s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ?"), {id}); };
        // Dereferencing without a check holds only for ids that have a row; the tests pass ids
        // that addMovie returned.
        return *::waitFor(db->read(std::move(job)));
    }
    // Builds a new finder on each call, so changes a test made to the services in between take
    // effect. The hidden set holds group names, not film names or ids.
    QStringList similar(qint64 movieId, const QSet<QString> &hidden = {})
    {
        SimilarMoviesFinder finder(services);
        QStringList names;
        for (const Movie &movie : ::waitFor(finder.find(row(movieId), hidden)))
            names << movie.name;
        return names;
    }

    SimilarMoviesFinder::Services services;
};

} // namespace

TEST_F(SimilarMoviesFinderTest, TmdbsFilmsShowWithoutTheFilmItselfOrHiddenOnesAndNoTmdbIdGivesNone)
{
    const qint64 own = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mp4"), QStringLiteral("900001"));
    const qint64 other = addMovie(QStringLiteral("Colour Bars Forever"), QStringLiteral("http://vod.test/2.mp4"));
    const qint64 hidden = addMovie(QStringLiteral("After Dark"), QStringLiteral("http://vod.test/3.mp4"));
    // The column name is quoted because GROUP is an SQL keyword.
    execute(QStringLiteral("UPDATE movies SET \"group\" = 'Secret' WHERE id = ?"), {hidden});
    QStringList asked;
    services.recommendations = [&](QString tmdbId, qint64) -> QCoro::Task<QList<Movie>> {
        asked << tmdbId;
        // The answer contains the film itself and a film of the hidden group on purpose; dropping
        // both leaves one name from three.
        co_return QList<Movie>{row(own), row(hidden), row(other)};
    };
    EXPECT_EQ(similar(own, {QStringLiteral("Secret")}), QStringList{QStringLiteral("Colour Bars Forever")});
    EXPECT_EQ(similar(other), QStringList());
    EXPECT_EQ(asked, QStringList{QStringLiteral("900001")}) << "a film without TMDB id asks nothing";

    // The exception surfaces when the finder awaits the task, and find() must turn it into an
    // empty list instead of passing it on.
    services.recommendations = [](QString, qint64) -> QCoro::Task<QList<Movie>> { throw std::runtime_error("TMDB answered 503"); };
    SimilarMoviesFinder failing(services);
    EXPECT_TRUE(::waitFor(failing.find(row(own), {})).isEmpty()) << "a failed recommendation read lists nothing";
}

TEST_F(SimilarMoviesFinderTest, ACatalogueFilmGetsTheCataloguesSimilarItemsMirrored)
{
    // The same source id appears in the stream of the scripted answer, which ties the similar item
    // to this playlist.
    execute(QStringLiteral("UPDATE playlists SET backend_id = 'src-1' WHERE id = ?"), {playlistId});
    const qint64 own = addMovie(QStringLiteral("Inception"), QStringLiteral("catalog-v2://stream/s-77"));
    // The requested path is made of two parts of this row: bp-1 is its profile id, and s-77 ends
    // its stream address.
    execute(QStringLiteral("UPDATE movies SET catalog_v2_item_id = 'movie:77', catalog_v2_profile_id = 'bp-1' WHERE id = ?"), {own});
    FakeHttpServer catalogue;
    HttpClient client{std::make_shared<HttpTransport>(), loopbackBackendOptions(catalogue)};
    CatalogV2Repository repository{client, clock};
    CatalogMirrorService mirror{*db, clock};
    // The services keep plain pointers to objects local to this test, so they may be used only
    // until its body ends.
    services.catalog = &repository;
    services.mirror = &mirror;
    catalogue.respond("GET", "/api/catalog/v2/bp-1/streams/s-77/similar", 200,
                      R"([{"id":"movie:78","type":"movie","title":"Interstellar",)"
                      R"("streams":[{"streamId":"s-78","sourceId":"src-1","rawName":"Interstellar","isPlayable":true}]}])");

    EXPECT_EQ(similar(own), QStringList{QStringLiteral("Interstellar")});
    // The listed film did not exist before; the search itself added its row, and exactly one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE catalog_v2_item_id = 'movie:78'")), 1);

    // The film mirrored a moment ago is still in the database, but a failed request lists nothing
    // rather than falling back to stored rows.
    catalogue.respond("GET", "/api/catalog/v2/bp-1/streams/s-77/similar", 500, R"({"error":"down"})");
    EXPECT_EQ(similar(own), QStringList());
}
