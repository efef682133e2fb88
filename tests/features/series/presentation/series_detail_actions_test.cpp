// A series page over a real database: a second play request while the first one looks for the
// series' sources opens no second player, and a catalogue season whose series cannot be mirrored
// says the download could not start.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/database/app_database.h"
#include "core/l10n/app_texts.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/downloads/presentation/download_requester.h"
#include "features/player/presentation/route/player_route.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "log_capture.h"

#include <QSignalSpy>

namespace {

class SeriesDetailActionsTest : public RegisteredStoresTest {
protected:
    SeriesDetailActionsTest()
    {
        serviceLocator().registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        const qint64 playlist = addPlaylist();
        execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, tmdb_id) VALUES (?, ?, 'Dark', '70523')"), {profileId, playlist});
        seriesId = count(QStringLiteral("SELECT MAX(id) FROM series"));
        execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) VALUES (?, ?, 'Saison 1', 1)"), {profileId, seriesId});
        const qint64 season = count(QStringLiteral("SELECT MAX(id) FROM seasons"));
        for (int number : {1, 2})
            execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url, catalog_v2_episode_id) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {profileId, seriesId, season, number, QStringLiteral("Episode %1").arg(number),
                     QStringLiteral("http://provider.test/dark/%1.mkv").arg(number), QStringLiteral("episode:%1").arg(number)});
        enter(profileId);
    }
    ~SeriesDetailActionsTest() override { model.reset(); }

    SeriesDetailScreenModel &open()
    {
        model = std::make_unique<SeriesDetailScreenModel>();
        model->setContainer(container.get());
        model->setSeriesId(double(seriesId));
        model->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->status() == SeriesDetailScreenModel::Ready; }, 30000));
        return *model;
    }

    std::unique_ptr<SeriesDetailScreenModel> model;
    qint64 seriesId = 0;
};

} // namespace

TEST_F(SeriesDetailActionsTest, ASecondPlayWhileTheFirstLooksForSourcesOpensNoSecondPlayer)
{
    SeriesDetailScreenModel &page = open();
    QSignalSpy pushed(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested);
    page.requestPlay(0);
    page.requestPlay(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushed.size() == 1; }, 30000));
    // A later request plays again; a stray second one would have come before it.
    page.requestPlay(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushed.size() >= 2; }, 30000));
    EXPECT_EQ(pushed.size(), 2);
    for (const QList<QVariant> &push : pushed)
        PlayerNavigator::instance().release(push.first().value<PlayerRouteArguments *>());
}

TEST_F(SeriesDetailActionsTest, ACatalogueSeasonWhoseSeriesCannotBeMirroredSaysTheDownloadCouldNotStart)
{
    // A catalogue series of a backend profile this device does not hold.
    execute(QStringLiteral("UPDATE series SET catalog_v2_item_id = 'series:dark', catalog_v2_profile_id = 'elsewhere', "
                           "catalog_v2_content_type = 'series' WHERE id = ?"),
            {seriesId});
    CatalogSeriesMirror mirror(*db);
    serviceLocator().registerSingleton<CatalogSeriesMirror>(std::shared_ptr<CatalogSeriesMirror>(&mirror, [](CatalogSeriesMirror *) {}));
    SeriesDetailScreenModel &page = open();
    ASSERT_TRUE(page.catalogueSeries());
    QSignalSpy notices(&page, &SeriesDetailScreenModel::noticeRequested);
    const LogCapture log;
    DownloadRequester downloads;
    page.downloadSeason(&downloads);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 30000));
    EXPECT_EQ(notices.first().at(0).toString(), QStringLiteral("error"));
    EXPECT_EQ(notices.first().at(1).toString(), AppTexts::instance().table().downloadUnableToStart());
    const QStringList warnings = log.linesContaining(QStringLiteral("Catalog V2 season download mirror failed seriesItemId=series:dark season=1"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("DOWNLOADS"))) << warnings.first().toStdString();
}
