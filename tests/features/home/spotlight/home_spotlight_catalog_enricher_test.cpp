#include "features/home/spotlight/home_spotlight_catalog_enricher.h"

#include "features/playlist/data/queries/catalog_fixture.h"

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
