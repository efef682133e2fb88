// A series page over a real database: a second play request while the first one looks for the
// series' sources opens no second player, a catalogue season whose series cannot be mirrored says the
// download could not start, a catalogue episode offered in two versions asks which one plays it, and a
// catalogue series without episodes here lists the catalogue's.
#include "features/series/presentation/series_detail_screen_model.h"

#include "core/database/app_database.h"
#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/downloads/presentation/download_requester.h"
#include "features/player/presentation/route/player_route.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "log_capture.h"

#include <QSignalSpy>

#include <future>

namespace {

// The catalogue's listing of the series, as given; nothing else is asked of it here.
class ListedCatalogue final : public CatalogV2PlaybackServices {
public:
    // Answers that no page is at hand, so a caller has to go on to the awaited calls below.
    std::optional<CatalogV2SeriesEpisodesPage> listedSeriesEpisodes(const QString &, const HiddenCategories &, const QString &) override
    {
        return std::nullopt;
    }
    // The page itself is empty; the listing a test wants comes from seasonViews.
    QCoro::Task<CatalogV2SeriesEpisodesPage> listSeriesEpisodes(QString, HiddenCategories, QString) override { co_return {}; }
    // The arguments are ignored, and the list is copied out, so asking again gives the same
    // seasons.
    QCoro::Task<QList<CatalogV2SeasonView>> seasonViews(CatalogV2SeriesEpisodesPage, CatalogV2SeriesView, HiddenCategories, QString) override
    {
        co_return seasons;
    }
    // This and the three overrides after it contain no co_return and so are ordinary functions:
    // the exception leaves the call itself and is not stored in a task. It is thrown so that a
    // page which asks for a channel here does not go unnoticed.
    QCoro::Task<Channel> resolveEpisode(CatalogV2EpisodeView, HiddenCategories, CatalogV2SeriesView) override { unexpected(); }
    QCoro::Task<Channel> resolveSyncedEpisode(QString, HiddenCategories, CatalogV2SeriesView) override { unexpected(); }
    QCoro::Task<Channel> resolveResume(EpisodesData, HiddenCategories, CatalogV2SeriesView) override { unexpected(); }
    QCoro::Task<Channel> resolveMovieVersion(Channel, QString) override { unexpected(); }
    // This one may be asked and answers that there is no address.
    std::optional<CatalogV2PlayAddress> playAddress(const QString &) override { return std::nullopt; }

    // What seasonViews hands out. It has to be filled before a page is opened, as useCatalogue
    // does.
    QList<CatalogV2SeasonView> seasons;

private:
    // The noreturn attribute lets the overrides above end without returning a task.
    [[noreturn]] static void unexpected() { throw std::logic_error("not asked here"); }
};

// Makes a playable stream. The parent id doubles as the source name, so p1 and p2 can be told
// apart in a list of versions.
CatalogV2EpisodeStreamSummary version(const QString &providerEpisodeId, const QString &parent)
{
    CatalogV2EpisodeStreamSummary stream;
    stream.providerEpisodeId = providerEpisodeId;
    stream.parentStreamId = parent;
    stream.sourceName = parent;
    stream.isPlayable = true;
    return stream;
}

// Lists one episode of season 1 that currently plays its first stream. The list must not be empty,
// since first() is called on it.
CatalogV2EpisodeView listedEpisode(int number, QList<CatalogV2EpisodeStreamSummary> streams)
{
    CatalogV2EpisodeView episode;
    episode.seasonNumber = 1;
    episode.episodeNumber = number;
    episode.catalogEpisodeId = QStringLiteral("episode:%1").arg(number);
    episode.catalogProfileId = QStringLiteral("bp-1");
    episode.seriesItemId = QStringLiteral("series:dark");
    // Has to come before the move below, which takes the streams out of the argument.
    episode.providerEpisodeId = streams.first().providerEpisodeId;
    episode.streams = std::move(streams);
    return episode;
}

// Holds one series with a season of two episodes in a real database, and opens the page on it.
// Tests change the rows and register services first and open the page afterwards, so that it reads
// the prepared state. The services are members of the fixture, registered without handing over
// ownership.
class SeriesDetailActionsTest : public RegisteredStoresTest {
protected:
    SeriesDetailActionsTest()
    {
        // The deleter does nothing because the fixture's own db still owns the database; a normal
        // shared_ptr would delete it a second time.
        serviceLocator().registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        const qint64 playlist = addPlaylist();
        execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, tmdb_id) VALUES (?, ?, 'Dark', '70523')"), {profileId, playlist});
        // The row just inserted has the highest id, so MAX(id) finds it; the same is done for the
        // season below.
        seriesId = count(QStringLiteral("SELECT MAX(id) FROM series"));
        execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) VALUES (?, ?, 'Saison 1', 1)"), {profileId, seriesId});
        const qint64 season = count(QStringLiteral("SELECT MAX(id) FROM seasons"));
        // Episodes 1 and 2 become rows 0 and 1 on the page, which is what requestPlay(0) and
        // requestPlay(1) refer to. Their ids episode:1 and episode:2 are the ones listedEpisode
        // produces.
        for (int number : {1, 2})
            execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url, catalog_v2_episode_id) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {profileId, seriesId, season, number, QStringLiteral("Episode %1").arg(number),
                     QStringLiteral("http://provider.test/dark/%1.mkv").arg(number), QStringLiteral("episode:%1").arg(number)});
        enter(profileId);
    }
    // Destroys the page before the services, the database and the container it was given go away.
    ~SeriesDetailActionsTest() override { model.reset(); }

    // Opens the page as a QML engine would: properties first, then componentComplete. The
    // reference stays valid until the model is replaced or the fixture ends.
    SeriesDetailScreenModel &open()
    {
        model = std::make_unique<SeriesDetailScreenModel>();
        model->setContainer(container.get());
        model->setSeriesId(double(seriesId));
        model->componentComplete();
        // EXPECT is used because ASSERT needs a function that returns void. A page that never gets
        // ready is recorded as a failure, and the test still goes on with it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->status() == SeriesDetailScreenModel::Ready; }, 30000));
        return *model;
    }

    // The series stands for a catalogue series whose first episode the catalogue lists in two versions.
    void useCatalogue()
    {
        // The profile, the series, its episodes and the listed episodes all carry bp-1. The
        // backend id ties the local profile to the catalogue rows, and the test with a foreign
        // profile shows that mirroring fails without that tie.
        execute(QStringLiteral("UPDATE profiles SET backend_id = 'bp-1' WHERE id = ?"), {profileId});
        execute(QStringLiteral("UPDATE series SET catalog_v2_item_id = 'series:dark', catalog_v2_profile_id = 'bp-1', catalog_v2_stream_id = 'p1', "
                               "catalog_v2_content_type = 'series' WHERE id = ?"),
                {seriesId});
        execute(QStringLiteral("UPDATE episodes SET catalog_v2_profile_id = 'bp-1'"), {});
        // Episode 1 is listed under p1 and p2, episode 2 under p1 alone. The series row names p1,
        // so p1 is the version in use at first and p2 the alternate.
        catalogue.seasons = {CatalogV2SeasonView{1, {listedEpisode(1, {version(QStringLiteral("e1-sd"), QStringLiteral("p1")),
                                                                        version(QStringLiteral("e1-hd"), QStringLiteral("p2"))}),
                                                     listedEpisode(2, {version(QStringLiteral("e2-sd"), QStringLiteral("p1"))})}}};
        // Registered with a deleter that does nothing, like the database, since the catalogue is a
        // member of the fixture.
        serviceLocator().registerSingleton<CatalogV2PlaybackServices>(
            std::shared_ptr<CatalogV2PlaybackServices>(&catalogue, [](CatalogV2PlaybackServices *) {}));
        serviceLocator().registerSingleton<CatalogSeriesMirror>(std::shared_ptr<CatalogSeriesMirror>(&mirror, [](CatalogSeriesMirror *) {}));
    }

    ListedCatalogue catalogue;
    // Uses the database of the base class, which is constructed before this member.
    CatalogSeriesMirror mirror{*db};
    std::unique_ptr<SeriesDetailScreenModel> model;
    qint64 seriesId = 0;
};

} // namespace

// Opens the page on season 2, goes back to season 1, reads again and then changes the language.
// The season asked for at the start must be applied once, and season names must follow the
// language without another read from the database.
TEST_F(SeriesDetailActionsTest, TheSeasonOfANewSeasonNoticeShowsOnceAndTheSeasonsFollowTheLanguage)
{
    // Season 2 gets a single episode while season 1 has two, so the row count later tells which
    // season is listed.
    execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) VALUES (?, ?, 'Saison 2', 2)"), {profileId, seriesId});
    execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url) VALUES (?, ?, ?, 1, 'Episode 1', "
                           "'http://provider.test/dark/s2e1.mkv')"),
            {profileId, seriesId, count(QStringLiteral("SELECT MAX(id) FROM seasons"))});
    InMemoryPreferencesStore preferences;
    AppLanguageNotifier language(preferences);
    AppTexts::instance().followLanguage(language);
    // French is set before the page opens, so that the change to English further down is a real
    // change.
    language.setLanguage(AppLanguage::fr);

    model = std::make_unique<SeriesDetailScreenModel>();
    model->setContainer(container.get());
    model->setSeriesId(double(seriesId));
    // This is the number of the season, not its position: number 2 is the entry at index 1, which
    // the wait below looks for.
    model->setInitialSeasonNumber(2);
    model->componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->status() == SeriesDetailScreenModel::Ready && model->seasonIndex() == 1; }, 30000));
    model->selectSeason(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->seasonIndex() == 0; }, 30000));
    // Read again, as back from the player: the notice's season is not forced on the page a second time.
    // The state read again lays its episodes out anew.
    QSignalSpy readAgain(model->episodes(), &QAbstractItemModel::modelReset);
    model->reload();
    // The status and index already have the expected values before the reload, so checking them at
    // once would pass on the old state. The reset of the episode model shows that the new state
    // has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readAgain.isEmpty(); }, 30000));
    EXPECT_EQ(model->seasonIndex(), 0);
    // Two rows confirm that the episodes are those of season 1, not just that the index says so.
    EXPECT_EQ(model->episodes()->rowCount(), 2);

    EXPECT_EQ(model->seasons().value(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Saison 2"));
    // The spy is made after the reload, so what it records comes from the change of language.
    QSignalSpy changed(model.get(), &SeriesDetailScreenModel::changed);
    language.setLanguage(AppLanguage::en);
    EXPECT_FALSE(changed.isEmpty()) << "the page tells its views to read their texts again";
    // The stored name is still "Saison 2"; the text is translated when it is asked for.
    EXPECT_EQ(model->seasons().value(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Season 2"));
}

TEST_F(SeriesDetailActionsTest, ASecondPlayWhileTheFirstLooksForSourcesOpensNoSecondPlayer)
{
    SeriesDetailScreenModel &page = open();
    QSignalSpy pushed(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested);
    // The database is held, so the first request is surely still looking when the second comes.
    std::promise<void> release;
    QCoro::Task<int> held = db->read([opened = release.get_future().share()](DbSession &) {
        opened.wait();
        return 0;
    });
    // Two different episodes are asked for, so the second request is not merely a repeat of the
    // first.
    page.requestPlay(0);
    page.requestPlay(1);
    // Must come before the wait, because the held read does not end until the value is set.
    release.set_value();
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
    // The mirror itself is registered, so the failure comes from the unknown profile and not from
    // a missing service. The catalogue service is not registered, as useCatalogue is not called
    // here.
    serviceLocator().registerSingleton<CatalogSeriesMirror>(std::shared_ptr<CatalogSeriesMirror>(&mirror, [](CatalogSeriesMirror *) {}));
    SeriesDetailScreenModel &page = open();
    // Makes sure that the page takes the catalogue path; a plain local series would not need the
    // mirror at all.
    ASSERT_TRUE(page.catalogueSeries());
    QSignalSpy notices(&page, &SeriesDetailScreenModel::noticeRequested);
    // Capturing starts before the download is asked for, so the warning cannot be missed.
    const LogCapture log;
    DownloadRequester downloads;
    page.downloadSeason(&downloads);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 30000));
    EXPECT_EQ(notices.first().at(0).toString(), QStringLiteral("error"));
    // The text is compared with the current table and not with a fixed string, so the language the
    // texts are in does not matter.
    EXPECT_EQ(notices.first().at(1).toString(), AppTexts::instance().table().downloadUnableToStart());
    const QStringList warnings = log.linesContaining(QStringLiteral("Catalog V2 season download mirror failed seriesItemId=series:dark season=1"));
    // One failed attempt must leave one line, naming the series and the season and marked with the
    // downloads tag.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("DOWNLOADS"))) << warnings.first().toStdString();
}

TEST_F(SeriesDetailActionsTest, ACatalogueEpisodeInTwoVersionsAsksWhichPlaysAndTheChoiceBecomesTheSeriesVersion)
{
    useCatalogue();
    SeriesDetailScreenModel &page = open();
    // The versions arrive after the page is ready, so they need a wait of their own. There are two
    // because e1-sd and e2-sd both belong to p1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.versionOptions().size() == 2; }, 30000));
    EXPECT_FALSE(page.alternateVersionActive());

    QSignalSpy asked(&page, &SeriesDetailScreenModel::episodeVersionChoiceRequested);
    QSignalSpy pushed(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested);
    page.requestPlay(0);
    // Checked without waiting: the question is asked within requestPlay itself, and no player may
    // have been requested by then.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().at(1).toList().size(), 2);
    EXPECT_TRUE(pushed.isEmpty());

    // The arguments are the episode's row and the index of the option: option 1 of episode 1 is
    // e1-hd of p2. As p2 is not the stream the series row names, the page now counts as playing an
    // alternate version.
    page.playEpisodeVersion(0, 1);
    EXPECT_TRUE(page.alternateVersionActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushed.size() == 1; }, 30000));
    // The episode's row now names the stream chosen, which the player asks the address of.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes WHERE catalog_v2_provider_episode_id = 'e1-hd'")), 1);

    // An episode of one version plays at once.
    page.requestPlay(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushed.size() == 2; }, 30000));
    // Episode 2 has no stream of p2, the version chosen before, and still plays without a second
    // question.
    EXPECT_EQ(asked.size(), 1);
    for (const QList<QVariant> &push : pushed)
        PlayerNavigator::instance().release(push.first().value<PlayerRouteArguments *>());
}

TEST_F(SeriesDetailActionsTest, ACatalogueSeriesWithoutEpisodesHereListsTheCataloguesOnes)
{
    useCatalogue();
    // Episodes go first because they refer to their season by season_id.
    execute(QStringLiteral("DELETE FROM episodes"), {});
    execute(QStringLiteral("DELETE FROM seasons"), {});
    SeriesDetailScreenModel &page = open();
    // Both tables were emptied, so the season and the two rows can come only from the listing in
    // catalogue.seasons.
    EXPECT_EQ(page.seasons().size(), 1);
    EXPECT_EQ(page.episodes()->rowCount(), 2);
    // The listed episodes have also been written to the database with their catalogue ids, so the
    // page shows stored rows and not just a listing in memory.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes WHERE catalog_v2_episode_id IS NOT NULL")), 2);
}
