// The series page's "My list" mark over a real database: a series mirrored from the server catalogue is
// marked as the catalogue marks it, so both read the same truth; a series of the user's own sources is
// marked by its row; a catalogue series whose profile is no longer linked here writes nothing.
#include "features/series/data/series_detail_favorites.h"

#include "fake_clock.h"
#include "features/catalog_v2/data/catalog_mirror_fixture.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"
#include "features/favorites/data/favorites_repository.h"

namespace {

// Joins the page's marks and the catalogue's own over one database, so a mark written through one
// side can be read through the other.
class SeriesDetailFavoritesTest : public CatalogMirrorFixture {
protected:
    // Each call builds the same view with the same ids, so the mirror row and the catalogue's own
    // calls all speak of one item.
    static CatalogV2SeriesView catalogueSeries()
    {
        CatalogV2SeriesView view;
        view.catalogProfileId = kProfile;
        view.catalogItemId = QStringLiteral("series:7");
        view.title = QStringLiteral("Dark");
        view.catalogStreamId = QStringLiteral("stream-7");
        view.catalogSourceId = QStringLiteral("source-b");
        view.tmdbId = QStringLiteral("70523");
        return view;
    }
    // A plain row without catalogue ids, though its title equals the catalogue series' one. It is
    // read back after the insert because the page takes the complete row.
    SeriesData ownSeries()
    {
        const qint64 id = ::waitFor(db().write([this](DbSession &s) {
            return s.insert(SeriesCompanion::insert(localProfile, firstSource, QStringLiteral("Dark")));
        }));
        return *::waitFor(db().read([id](DbSession &s) { return s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {id}); }));
    }
    // A table name cannot be bound as a parameter, so it is joined into the statement; pass fixed
    // names only.
    qint64 rows(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(); }
    QString activeProfile() const { return QString::number(localProfile); }

    FakeClock clock;
    CatalogSeriesMirror mirror{db(), clock};
    FavoritesRepository favorites{db(), clock};
    CatalogV2FavoriteController catalogue{mirror, favorites};
    // Declared last because it is built from the favorites and the controller above, and the
    // controller in turn from the mirror.
    SeriesDetailFavorites page{favorites, &catalogue};
};

} // namespace

TEST_F(SeriesDetailFavoritesTest, ACatalogueSeriesIsMarkedAsTheCatalogueMarksIt)
{
    const SeriesData mirrored = ::waitFor(mirror.ensureSeriesMirror(catalogueSeries()));
    EXPECT_FALSE(::waitFor(page.isFavorite(mirrored, activeProfile())));

    // A toggle answers with the new state: true once the mark is set, false once it is taken off.
    EXPECT_TRUE(::waitFor(page.toggle(mirrored, activeProfile())));
    EXPECT_TRUE(::waitFor(catalogue.isSeriesFavorite(catalogueSeries()))) << "the catalogue's own read sees the page's mark";
    EXPECT_TRUE(::waitFor(page.isFavorite(mirrored, activeProfile())));
    // Marking reuses the mirror row made above instead of adding a second one for the same item.
    EXPECT_EQ(rows(QStringLiteral("series")), 1);

    EXPECT_FALSE(::waitFor(catalogue.toggleSeries(catalogueSeries())));
    EXPECT_FALSE(::waitFor(page.isFavorite(mirrored, activeProfile()))) << "a mark taken off in the catalogue is gone from the page";
    EXPECT_EQ(rows(QStringLiteral("favorites")), 0);
}

TEST_F(SeriesDetailFavoritesTest, ASeriesOfTheUsersOwnSourcesIsMarkedByItsRow)
{
    const SeriesData own = ownSeries();
    // Runs once with the catalogue controller and once without it, since a series of the user's
    // own sources must not depend on it. Each round ends with no favorites left, so the second
    // starts unmarked like the first.
    for (SeriesDetailFavorites marks : {page, SeriesDetailFavorites(favorites, nullptr)}) {
        EXPECT_TRUE(::waitFor(marks.toggle(own, activeProfile())));
        // Read straight from the repository to pin down the key: the row id as text, the type
        // "SERIES" and the local profile.
        EXPECT_TRUE(::waitFor(favorites.isFavorite(QString::number(own.id), QStringLiteral("SERIES"), activeProfile())));
        EXPECT_TRUE(::waitFor(marks.isFavorite(own, activeProfile())));
        EXPECT_FALSE(::waitFor(marks.toggle(own, activeProfile())));
        EXPECT_EQ(rows(QStringLiteral("favorites")), 0);
    }
    EXPECT_EQ(rows(QStringLiteral("series")), 1) << "no mirror row made for a series of the user's own sources";
}

TEST_F(SeriesDetailFavoritesTest, ACatalogueSeriesWhoseProfileIsNoLongerLinkedFailsAndWritesNothing)
{
    // The mirror row has to be made while the profile is still linked; only then does the local
    // profile switch to another backend profile, leaving the row pointing at one that no local
    // profile holds.
    const SeriesData mirrored = ::waitFor(mirror.ensureSeriesMirror(catalogueSeries()));
    ::waitFor(db().write([this](DbSession &s) {
        ProfilesCompanion values;
        values.backendId = std::optional<QString>(QStringLiteral("another-backend-profile"));
        s.update(values, QStringLiteral("id = ?"), {localProfile});
    }));
    // Reading fails just as toggling does, instead of answering "not marked", which would pass off
    // an unknown state as a real one.
    EXPECT_ANY_THROW(::waitFor(page.toggle(mirrored, activeProfile())));
    EXPECT_ANY_THROW(::waitFor(page.isFavorite(mirrored, activeProfile())));
    EXPECT_EQ(rows(QStringLiteral("favorites")), 0);
}
