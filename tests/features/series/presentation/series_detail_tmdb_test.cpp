// A series page over a real database and the TMDB stand-in: what the row shown lacks (a TMDB title, a
// plot, a backdrop) the page takes from the series' TMDB record, and with TMDB off it asks nothing. A
// catalogue series takes the trailer and cast that neither the catalogue nor its row gives from TMDB's
// TV details. The phone page veils itself while TMDB completes the row.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/database/app_database.h"
#include "features/tmdb/data/tmdb_endpoints.h"
#include "features/series/domain/catalog_v2_series_tmdb_extras.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"

#include <QSignalSpy>

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

// Each test gets a fresh row and page. The constructor registers the database and TMDB objects,
// stores one series and enters the profile. A test then adjusts the row or the preferences and
// calls open(), which must come last because the page loads from what is stored by then.
class SeriesDetailTmdbTest : public WithTmdbStandIn<RegisteredStoresTest> {
protected:
    SeriesDetailTmdbTest()
    {
        ServiceLocator &locator = serviceLocator();
        // The deleters do nothing because the fixture owns all four objects; a default deleter
        // would free them a second time. The members are already built here, since their
        // initialisers run before the constructor body.
        locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        locator.registerSingleton<TmdbEnrichedMetadata>(std::shared_ptr<TmdbEnrichedMetadata>(&enriched, [](TmdbEnrichedMetadata *) {}));
        locator.registerSingleton<TmdbRepository>(std::shared_ptr<TmdbRepository>(&repository, [](TmdbRepository *) {}));
        locator.registerSingleton<TmdbDetailsLoader>(std::shared_ptr<TmdbDetailsLoader>(&loader, [](TmdbDetailsLoader *) {}));
        const qint64 playlist = addPlaylist();
        // The name keeps its source prefix, year and quality tag, and no plot, backdrop, trailer
        // or cast is set, so a tidy title or a filled field can only have come from TMDB.
        execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title, tmdb_id) VALUES (?, ?, ?, ?, ?)"),
                {profileId, playlist, QStringLiteral("FR| Signal Tones (2024) FHD"), QStringLiteral("Séries"), QStringLiteral("900101")});
        seriesId = count(QStringLiteral("SELECT MAX(id) FROM series"));
        enter(profileId);
    }
    ~SeriesDetailTmdbTest() override { model.reset(); }

    // The series stands for one mirrored from the server catalogue.
    void mirrorFromCatalogue()
    {
        execute(QStringLiteral("UPDATE series SET catalog_v2_item_id = 'series:signal-tones', catalog_v2_profile_id = 'bp-1', "
                               "catalog_v2_content_type = 'series' WHERE id = ?"),
                {seriesId});
    }

    SeriesDetailScreenModel &open()
    {
        model = std::make_unique<SeriesDetailScreenModel>();
        // The spy is attached before the page gets its container and series, so the first veil
        // change is counted too.
        warmingUp = std::make_unique<QSignalSpy>(model.get(), &SeriesDetailScreenModel::warmingUpChanged);
        model->setContainer(container.get());
        model->setSeriesId(double(seriesId));
        // No QML engine creates this object, so the call that an engine makes once the properties
        // are set is made by hand, after both of them.
        model->componentComplete();
        // Waiting runs the event loop, which lets asynchronous loading proceed. A timeout is only
        // an EXPECT because ASSERT cannot be used in a function that returns a value; the
        // reference returned lasts until the next open() or the teardown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->status() != SeriesDetailScreenModel::Loading; }, 30000));
        return *model;
    }

    // Declaration order matters: the repository refers to the service, and the next two refer to
    // the repository, so each is built after what it uses and destroyed before it.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbEnrichedMetadata enriched{repository};
    TmdbDetailsLoader loader{repository};
    std::unique_ptr<SeriesDetailScreenModel> model;
    std::unique_ptr<QSignalSpy> warmingUp;
    qint64 seriesId = 0;
};

} // namespace

TEST_F(SeriesDetailTmdbTest, WhatTheRowLacksComesFromTheSeriesTmdbRecord)
{
    SeriesDetailScreenModel &page = open();
    // The page can leave Loading with the row's own name still shown, so the title needs its own
    // wait; the plot and backdrop are then read without another.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.title() == QStringLiteral("Signal Tones"); }, 30000)) << page.title().toStdString();
    EXPECT_TRUE(page.plot().startsWith(QStringLiteral("Résumé de « Signal Tones »"))) << page.plot().toStdString();
    EXPECT_EQ(page.backdropUrl(), TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w780/tv-900101-backdrop.png"));
    // The details veil showed while TMDB completed the row, and is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmingUp->size() == 2; }, 30000));
    // Two changes are one rise and one fall of the veil, so it must be down again.
    EXPECT_FALSE(page.warmingUp());
}

TEST_F(SeriesDetailTmdbTest, WithTmdbOffThePageShowsTheRowAndAsksNothing)
{
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    SeriesDetailScreenModel &page = open();
    // One more turn of the event loop lets work already queued run, so that a request about to be
    // sent would show in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.title(), QStringLiteral("FR| Signal Tones (2024) FHD"));
    EXPECT_TRUE(page.plot().isEmpty());
    EXPECT_TRUE(page.backdropUrl().isEmpty());
    EXPECT_EQ(service.stats().requestCount(), 0);
    EXPECT_TRUE(warmingUp->isEmpty());
}

TEST_F(SeriesDetailTmdbTest, ACatalogueSeriesWithoutTrailerOrCastTakesBothFromTmdb)
{
    mirrorFromCatalogue();
    SeriesDetailScreenModel &page = open();
    ASSERT_TRUE(page.catalogueSeries());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.cast().isEmpty(); }, 30000));
    // The trailer is read with no wait of its own: it must be there by the time the cast is.
    EXPECT_TRUE(page.trailerKey().startsWith(QStringLiteral("demo900101"))) << page.trailerKey().toStdString();
    // Ten of TMDB's twelve, by billing order.
    ASSERT_EQ(page.cast().size(), CatalogV2SeriesTmdbExtras::kMaxCast);
    const QVariantMap first = page.cast().first().toMap();
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), QStringLiteral("Actor 1 of 900101"));
    EXPECT_TRUE(first.value(QStringLiteral("photoUrl")).toString().endsWith(QStringLiteral("/w185/person-900101-1.png")));
}

TEST_F(SeriesDetailTmdbTest, ACatalogueSeriesKeepsItsOwnTrailerAndTakesOnlyTheMissingCastFromTmdb)
{
    mirrorFromCatalogue();
    execute(QStringLiteral("UPDATE series SET trailer_key = ' own-trailer ' WHERE id = ?"), {seriesId});
    SeriesDetailScreenModel &page = open();
    // The cast's arrival shows that TMDB's answer was applied, so the trailer check that follows
    // would catch an overwrite. The stored value has a space at each end, and the page gives it
    // trimmed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.cast().isEmpty(); }, 30000));
    EXPECT_EQ(page.trailerKey(), QStringLiteral("own-trailer"));
}
