// The favourite mark of catalogue series over a real database: the first toggle mirrors the series, the
// mark is read back by TMDB id or by title, a series whose source is not here is marked under its own
// id, and a profile this device lacks writes nothing.
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"

#include "fake_clock.h"
#include "features/catalog_v2/data/catalog_mirror_fixture.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/favorites/data/favorites_repository.h"

namespace {

class CatalogV2FavoriteControllerTest : public CatalogMirrorFixture {
protected:
    // The profile and source ids are ones the fixture's database knows, so the series can be
    // mirrored. Tests that need it refused or left unmirrored overwrite one of the two on the
    // returned view.
    static CatalogV2SeriesView series(std::optional<QString> tmdbId, const QString &title)
    {
        CatalogV2SeriesView view;
        view.catalogProfileId = kProfile;
        view.catalogItemId = QStringLiteral("series:7");
        view.title = title;
        view.catalogStreamId = QStringLiteral("stream-7");
        view.catalogSourceId = QStringLiteral("source-b");
        view.tmdbId = std::move(tmdbId);
        return view;
    }
    // The table name is joined into the SQL text, since a name cannot be bound as a parameter;
    // callers pass literals.
    qint64 rows(const QString &table)
    {
        return ::waitFor(db().read([table](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(); }));
    }

    // The clock comes first because the mirror and the repository take it when they are built, and
    // the controller in turn takes those two.
    FakeClock clock;
    CatalogSeriesMirror mirror{db(), clock};
    FavoritesRepository favorites{db(), clock};
    CatalogV2FavoriteController controller{mirror, favorites};
};

} // namespace

TEST_F(CatalogV2FavoriteControllerTest, TheFirstToggleMirrorsTheSeriesAndTheMarkIsReadBack)
{
    struct Case {
        const char *name;
        std::optional<QString> tmdbId;
        QString title;
        QString favoriteId;
    };
    // The id is trimmed, so " 70523 " becomes tmdb:70523, while a blank one counts as missing and
    // the title is used.
    const Case cases[] = {
        {"by TMDB id", QStringLiteral(" 70523 "), QStringLiteral("Dark"), QStringLiteral("tmdb:70523")},
        {"by title", std::nullopt, QStringLiteral("Dark"), QStringLiteral("name:Dark")},
        {"by title, blank TMDB id", QStringLiteral(" "), QStringLiteral("Dark"), QStringLiteral("name:Dark")},
    };
    // The cases share one database. The series row mirrored in the first case stays, so a count of
    // one in the later cases shows that toggling found it again instead of adding a second.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogV2SeriesView view = series(c.tmdbId, c.title);
        EXPECT_EQ(CatalogV2FavoriteController::favoriteId(view), c.favoriteId);
        EXPECT_FALSE(::waitFor(controller.isSeriesFavorite(view)));

        // toggleSeries returns the new state: true once the mark is set, false once it is taken
        // off.
        EXPECT_TRUE(::waitFor(controller.toggleSeries(view)));
        EXPECT_EQ(rows(QStringLiteral("series")), 1) << "mirrored once, and found again afterwards";
        EXPECT_TRUE(::waitFor(controller.isSeriesFavorite(view)));

        EXPECT_FALSE(::waitFor(controller.toggleSeries(view)));
        EXPECT_FALSE(::waitFor(controller.isSeriesFavorite(view)));
        // Leaves no mark behind, which the next case relies on when it expects the series to start
        // unmarked.
        EXPECT_EQ(rows(QStringLiteral("favorites")), 0);
    }
    EXPECT_EQ(CatalogV2FavoriteController::favoriteId(series(std::nullopt, QStringLiteral("  Dark "))), QStringLiteral("name:Dark"));
}

TEST_F(CatalogV2FavoriteControllerTest, AProfileThisDeviceLacksWritesNoFavourite)
{
    CatalogV2SeriesView view = series(QStringLiteral("70523"), QStringLiteral("Dark"));
    view.catalogProfileId = QStringLiteral("another-account-profile");
    // Reading the mark fails as well as setting it, so the caller gets an error and not a plain
    // "not a favourite".
    EXPECT_ANY_THROW(::waitFor(controller.isSeriesFavorite(view)));
    EXPECT_ANY_THROW(::waitFor(controller.toggleSeries(view)));
    // The counts show that the toggle failed before it wrote either row.
    EXPECT_EQ(rows(QStringLiteral("series")), 0);
    EXPECT_EQ(rows(QStringLiteral("favorites")), 0);
}

TEST_F(CatalogV2FavoriteControllerTest, ASeriesOfASourceNotImportedHereIsMarkedUnderTheCataloguesOwnId)
{
    CatalogV2SeriesView view = series(QStringLiteral("70523"), QStringLiteral("Dark"));
    view.catalogSourceId = QStringLiteral("source-of-another-device");

    EXPECT_TRUE(::waitFor(controller.toggleSeries(view)));
    EXPECT_EQ(rows(QStringLiteral("series")), 0) << "the mirror files no row under an unrelated source";
    EXPECT_TRUE(::waitFor(controller.isSeriesFavorite(view)));
    // The stored id is the one favoriteId derives from the view. It needs no local series row,
    // which is how the mark can be read back and removed below.
    EXPECT_EQ(::waitFor(db().read([](DbSession &s) { return s.scalar(QStringLiteral("SELECT item_id FROM favorites")).toText(); })),
              QStringLiteral("tmdb:70523"));

    EXPECT_FALSE(::waitFor(controller.toggleSeries(view)));
    EXPECT_FALSE(::waitFor(controller.isSeriesFavorite(view)));
    EXPECT_EQ(rows(QStringLiteral("favorites")), 0);
}
