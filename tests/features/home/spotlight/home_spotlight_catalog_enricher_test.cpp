#include "features/home/spotlight/home_spotlight_catalog_enricher.h"

#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/playlist/data/queries/catalog_fixture.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class HomeSpotlightCatalogEnricherTest : public CatalogTest {
protected:
    HomeSpotlightCatalogEnricherTest() { playlistId = addPlaylist(); }

    std::optional<HomeSpotlightDetails> details(const QString &kind, qint64 id)
    {
        HomeSpotlightCard card;
        card.kind = kind;
        card.id = QString::number(id);
        card.title = QStringLiteral("Carte");
        return wait(enricher.details(card));
    }

    qint64 playlistId = 0;
    HomeSpotlightCatalogEnricher enricher{repository.get(), db.get(), nullptr, [] { return QStringLiteral("fr"); }};
};

class HomeSpotlightTmdbEnricherTest : public WithTmdbStandIn<HomeSpotlightCatalogEnricherTest> {
protected:
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository tmdb{*db, service, clock};
    TmdbDetailsLoader loader{tmdb};
    HomeSpotlightCatalogEnricher tmdbEnricher{repository.get(), db.get(), &loader, [] { return QStringLiteral("en"); }};
};

} // namespace

TEST_F(HomeSpotlightCatalogEnricherTest, ReadsTheFilmsAndSeriesRowsInTheUsersLanguage)
{
    const qint64 dune = movie(playlistId, {.name = QStringLiteral("Dune (2021) VF"),
                                           .releaseDate = QStringLiteral("2021-09-15"),
                                           .rating = 8.0,
                                           .tmdbTitle = QStringLiteral("Dune")});
    auto enrich = [dune](DbSession &s) {
        MoviesCompanion values;
        values.overviewFr = std::optional<QString>(QStringLiteral("Sur Arrakis."));
        values.overviewEn = std::optional<QString>(QStringLiteral("On Arrakis."));
        values.backdropPath = std::optional<QString>(QStringLiteral("http://img.test/dune.jpg"));
        values.genres = std::optional<QString>(QStringLiteral("[\"Science-fiction\"]"));
        values.runtime = std::optional<qint64>(155);
        s.update(values, QStringLiteral("id = ?"), {dune});
    };
    ::waitFor(db->write(std::move(enrich)));

    const auto film = details(QStringLiteral("movie"), dune);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->title, QStringLiteral("Dune"));
    EXPECT_EQ(film->overview, QStringLiteral("Sur Arrakis."));
    EXPECT_EQ(film->backdropUrl, QStringLiteral("http://img.test/dune.jpg"));
    EXPECT_EQ(film->releaseDate, QStringLiteral("2021-09-15"));
    EXPECT_EQ(film->rating, 8.0);
    EXPECT_EQ(film->runtimeMinutes, 155);

    const qint64 lost = series(playlistId, {.name = QStringLiteral("Lost"), .rating = 0.0});
    const auto show = details(QStringLiteral("series"), lost);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->title, QStringLiteral("Lost"));
    EXPECT_FALSE(show->rating);

    EXPECT_FALSE(details(QStringLiteral("movie"), dune + 100));
    EXPECT_FALSE(details(QStringLiteral("channel"), dune));
}

TEST_F(HomeSpotlightTmdbEnricherTest, AServerCatalogueFilmIsReadWithoutAskingTmdb)
{
    const qint64 served = movie(playlistId, {.name = QStringLiteral("Served"), .tmdbId = QStringLiteral("603")});
    const qint64 provided = movie(playlistId, {.name = QStringLiteral("Provided"), .tmdbId = QStringLiteral("603")});
    auto fromServer = [served](DbSession &s) {
        MoviesCompanion values;
        values.streamUrl = CatalogV2Ids::catalogV2StreamUrl(QStringLiteral("s-1"));
        s.update(values, QStringLiteral("id = ?"), {served});
    };
    ::waitFor(db->write(std::move(fromServer)));
    HomeSpotlightCard card;
    card.kind = QStringLiteral("movie");
    card.title = QStringLiteral("Carte");

    card.id = QString::number(served);
    ASSERT_TRUE(wait(tmdbEnricher.details(card)));
    EXPECT_EQ(service.stats().requestCount(), 0);

    card.id = QString::number(provided);
    ASSERT_TRUE(wait(tmdbEnricher.details(card)));
    EXPECT_GT(service.stats().requestCount(), 0);
}
