// A film's page over a real database: its versions across two sources (a hidden category left out),
// the version that plays and is downloaded (a catalogue one under the profile it was listed for), the
// rows of its "More actions", and a favourite write that fails and is said while the page keeps the
// stored state.
#include "features/movies/presentation/movie_detail_model.h"
#include "features/movies/providers/detailed_movie_provider.h"

#include "core/cache/duration_probe_service.h"
#include "core/l10n/app_texts.h"
#include "core/network/shared_outcome.h"
#include "core/services/perf_trace.h"
#include "core/services/qt_message_recorder.h"
#include "features/catalog_v2/data/catalog_v2_movie_versions_loader.h"
#include "features/downloads/data/download_trigger.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/history/data/history_repository.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/playlist/data/playlist_rows_revision.h"

#include "features/movies/presentation/movie_detail_fixture.h"
#include "features/movies/providers/detailed_movie_provider.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "shared/utils/display_formatters.h"

#include <QJsonDocument>
#include <QSignalSpy>

using namespace std::chrono_literals;

// Measures a stream when the test answers.
class HeldDurationProbe final : public DurationProbeService {
public:
    QCoro::Task<std::optional<std::chrono::milliseconds>> probeDuration(QString url) override
    {
        // The URL is noted before the wait, so a test can see what was asked while the measurement
        // is still open.
        asked << url;
        co_return co_await answer;
    }

    QStringList asked;
    // The probe stays suspended until a test sets this. An outcome that was set stays set, so a
    // test measuring several films puts a fresh one here before each.
    SharedOutcome<std::optional<std::chrono::milliseconds>> answer;
};

// Adds the favourites and history stores to the page fixture, with helpers that build films having
// several versions. The stores are members, so each test starts with its own.
class MovieDetailModelTest : public MovieDetailPageTest {
protected:
    MovieDetailModelTest()
    {
        // The deleters do nothing because the repositories are members of this fixture: the
        // locator only points at them, and a deleting pointer would free them a second time.
        serviceLocator().registerSingleton<FavoritesRepository>(std::shared_ptr<FavoritesRepository>(&favorites, [](FavoritesRepository *) {}));
        serviceLocator().registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
    }
    // Takes the playlist as well as the name, since two sources may list a film under the same
    // name. The count helper returns the number a query selects, which here is the id.
    qint64 idOf(const QString &name, qint64 playlistId)
    {
        return count(QStringLiteral("SELECT id FROM movies WHERE name = ? AND playlist_id = ?"), {name, playlistId});
    }
    // "Heat" of TMDB id 949 in one source and a second version of it in another; the first one's id.
    qint64 filmInTwoSources()
    {
        const qint64 source = addPlaylist();
        const qint64 other = addPlaylist();
        // The two names differ on purpose: it is the shared TMDB id that makes the rows versions
        // of one film.
        addMovies(source, {{QStringLiteral("Heat"), QStringLiteral("Action"), {}, {}, QStringLiteral("949")}});
        addMovies(other, {{QStringLiteral("Heat 4K"), QStringLiteral("Action"), {}, {}, QStringLiteral("949")}});
        enter(profileId);
        return idOf(QStringLiteral("Heat"), source);
    }
    // Keeps the order of the options. An option without a label adds an empty string, so the list
    // still has one entry per option.
    static QStringList labels(const QVariantList &options)
    {
        QStringList list;
        for (const QVariant &option : options)
            list << option.toMap().value(QStringLiteral("sourceLabel")).toString();
        return list;
    }

    // The film `own` becomes the mirror of catalogue item movie:603 listed for backend profile bp-1, which
    // the catalogue answers with `itemJson`.
    void mirrorCatalogueFilm(qint64 own, const char *itemJson)
    {
        // The row's own stream becomes s2, so a test decides through its JSON whether the page's
        // own version is listed first, listed later or not playable.
        execute(QStringLiteral("UPDATE movies SET stream_url = 'catalog-v2://stream/s2', catalog_v2_item_id = 'movie:603', "
                               "catalog_v2_profile_id = 'bp-1' WHERE id = ?"),
                {own});
        // The item is parsed once and captured by value, so the loader's callback can answer with
        // it after this helper has returned, and as often as it is asked.
        const CatalogV2Item item = CatalogV2Item::fromJson(QJsonDocument::fromJson(itemJson).object());
        auto loader = std::make_shared<CatalogV2MovieVersionsLoader>(
            *db, [item](QString, QString, std::optional<std::chrono::seconds>) -> QCoro::Task<CatalogV2Item> { co_return item; },
            [](QString, qint64) -> QCoro::Task<std::optional<CatalogV2Item>> { co_return std::nullopt; });
        serviceLocator().registerSingleton<CatalogV2MovieVersionsLoader>(loader);
    }

    // Both stores work on the fixture's database and clock, so progress a test saves through them
    // is what the page later reads.
    FavoritesRepository favorites{*db, clock};
    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
};

TEST_F(MovieDetailModelTest, VersionsAcrossSourcesLeaveHiddenCategoriesOutAndTheChosenOnePlays)
{
    const qint64 first = addPlaylist();
    const qint64 second = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://provider.test/second.m3u"));
    // The first source keeps its default name, "Source". Renaming the second lets the labels tell
    // the two apart.
    execute(QStringLiteral("UPDATE playlists SET name = 'Second' WHERE id = ?"), {second});
    const QString tmdb = QStringLiteral("603");
    addMovies(first, {{QStringLiteral("Matrix"), QStringLiteral("Action"), {}, {}, tmdb}});
    // All three films share the TMDB id, so only its category can keep "Matrix adult" out of the
    // versions.
    addMovies(second, {{QStringLiteral("Matrix FHD"), QStringLiteral("Action"), {}, {}, tmdb},
                       {QStringLiteral("Matrix adult"), QStringLiteral("Hidden"), {}, {}, tmdb}});
    enter(profileId);
    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Hidden")));

    const qint64 own = idOf(QStringLiteral("Matrix FHD"), second);
    // The page opens on the second source's film, so the label order checked below cannot come
    // from putting the opened film first.
    MovieDetailModel &page = open(own);
    ASSERT_EQ(page.status(), MovieDetailModel::Loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.hasVersionChoice(); }, 30000));
    // In row order, named after their sources.
    EXPECT_EQ(labels(page.versionOptions()), (QStringList{QStringLiteral("Source"), QStringLiteral("Second")}));
    // Before anything is chosen, the version that plays is the row the page was opened on.
    EXPECT_EQ(page.playingId(), own);
    EXPECT_EQ(page.currentVersion().value(QStringLiteral("itemId")).toLongLong(), own);
    // "More actions" offers the source between download and the watched mark.
    EXPECT_EQ(page.moreActions(), (QStringList{QStringLiteral("download"), QStringLiteral("source"), QStringLiteral("toggleWatched")}));

    const qint64 other = idOf(QStringLiteral("Matrix"), first);
    // Versions from sources are chosen by their row id. It travels as a double, which holds whole
    // numbers exactly up to 2 to the power of 53.
    page.chooseVersion(double(other));
    EXPECT_EQ(page.playingId(), other);
    // A row that is no version of the film changes nothing.
    page.chooseVersion(double(idOf(QStringLiteral("Matrix adult"), second)));
    // The earlier choice stands; an unknown id does not send the page back to the film it was
    // opened on.
    EXPECT_EQ(page.playingId(), other);
}

TEST_F(MovieDetailModelTest, AFilmWithoutOtherVersionsOffersNoChoice)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Alone"), QStringLiteral("Drama"), {}, {}, QStringLiteral("11")},
                         {QStringLiteral("No identity"), QStringLiteral("Drama")}});
    enter(profileId);
    // "Alone" has a TMDB id that no other row shares and "No identity" has none at all. Both must
    // end up the same: no choice, an empty list, and the film itself playing.
    for (const QString &name : {QStringLiteral("Alone"), QStringLiteral("No identity")}) {
        SCOPED_TRACE(name.toStdString());
        const qint64 id = idOf(name, playlist);
        // Each open replaces the fixture's model and destroys the one before, so a page reference
        // must not be used after the next open.
        MovieDetailModel &page = open(id);
        ASSERT_EQ(page.status(), MovieDetailModel::Loaded);
        EXPECT_FALSE(page.hasVersionChoice());
        EXPECT_TRUE(page.versionOptions().isEmpty());
        EXPECT_EQ(page.playingId(), id);
        // The "source" entry appears only with a choice of versions, so the two others close up
        // here.
        EXPECT_EQ(page.moreActions(), (QStringList{QStringLiteral("download"), QStringLiteral("toggleWatched")}));
    }
    // An id without a row ends in NotFound rather than staying in Loading, which is what lets open
    // return.
    EXPECT_EQ(open(999999).status(), MovieDetailModel::NotFound);
}

TEST_F(MovieDetailModelTest, AFailingFavouriteWriteIsSaidAndThePageKeepsTheStoredStateAndAWriteThatWentThroughIsSaid)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Heat"), QStringLiteral("Drama")}});
    // No profile entered (the signed-in account has none to fall back on): the favourites store refuses
    // the "default" profile.
    account.signIn(QStringLiteral("u2"));
    MovieDetailModel &page = open(idOf(QStringLiteral("Heat"), playlist));
    ASSERT_EQ(page.status(), MovieDetailModel::Loaded);
    // The spy is attached before the first write, so the notices can be counted over the whole
    // test: one for the failure, one for the favourite, one for the watched mark.
    QSignalSpy notices(&page, &MovieDetailModel::noticeRequested);

    page.toggleFavorite();
    // Waits for the notice and for the page to be idle, so that the favourite state is read after
    // the write has ended and the next toggle does not meet a busy page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty() && !page.busy(); }, 30000));
    // A notice carries its kind first and its text second.
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("error"));
    EXPECT_EQ(notices.at(0).at(1).toString(), AppTexts::instance().table().movieFavoriteFailed());
    EXPECT_FALSE(page.favorite());

    // With a profile the write goes through and the page reads it back.
    enter(profileId);
    // The same page is used again without being reopened, so it has to pick up the profile entered
    // after it was opened.
    page.toggleFavorite();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.favorite() && !page.busy(); }, 30000));
    // The size is asserted before the entry is read, as indexing past the end of the spy would
    // abort the run instead of failing the test.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices.at(1).at(0).toString(), QStringLiteral("info"));
    EXPECT_EQ(notices.at(1).at(1).toString(), AppTexts::instance().table().movieAddedToMyList());

    page.toggleWatched();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.watched() && !page.busy(); }, 30000));
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices.at(2).at(1).toString(), AppTexts::instance().table().movieMarkedWatched());
}

TEST_F(MovieDetailModelTest, ACatalogueFilmOffersTheCatalogueVersionsAndPlaysTheChosenStream)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Matrix"), QStringLiteral("Action")}});
    const qint64 own = idOf(QStringLiteral("Matrix"), playlist);
    // The row's own stream, s2, is listed second, so a page that simply took the first stream
    // would be caught below.
    mirrorCatalogueFilm(own, R"({"id":"movie:603","streams":[
        {"streamId":"s1","sourceName":"First","isPlayable":true},{"streamId":"s2","sourceName":"Second","isPlayable":true}]})");
    enter(profileId);

    MovieDetailModel &page = open(own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.hasVersionChoice(); }, 30000));
    EXPECT_EQ(labels(page.versionOptions()), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    // The version that starts out current is the one whose stream the row holds, not the first of
    // the list.
    EXPECT_EQ(page.currentVersion().value(QStringLiteral("streamUrl")).toString(), QStringLiteral("catalog-v2://stream/s2"));
    // Catalogue versions all carry the id of the one row, so they are chosen by their position in
    // the list: 0 is s1.
    page.chooseVersion(0);
    EXPECT_EQ(page.currentVersion().value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("First"));
    EXPECT_EQ(page.playingId(), own) << "every version is the page's own film";
    // Position 5 lies outside a list of two. The choice is ignored and s1, chosen just before,
    // stays current.
    page.chooseVersion(5);
    EXPECT_EQ(page.currentVersion().value(QStringLiteral("streamUrl")).toString(), QStringLiteral("catalog-v2://stream/s1"));
}

TEST_F(MovieDetailModelTest, TheOnlyListedCatalogueVersionPlaysAndDownloadsUnderTheProfileAndFilmItWasListedFor)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Matrix"), QStringLiteral("Action")}});
    const qint64 own = idOf(QStringLiteral("Matrix"), playlist);
    // The page's own stream is not playable: the one other version stands in for it.
    mirrorCatalogueFilm(own, R"({"id":"movie:603","streams":[
        {"streamId":"s1","sourceName":"First","quality":"FHD","isPlayable":true},{"streamId":"s2","sourceName":"Second","isPlayable":false}]})");
    enter(profileId);

    MovieDetailModel &page = open(own);
    // Waits for a current version and not for a choice: with s2 not playable only s1 is left, and
    // a single version never makes a choice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.currentVersion().isEmpty(); }, 30000));
    EXPECT_FALSE(page.hasVersionChoice());

    const std::optional<MovieVersion> download = page.downloadVersion(-1);
    ASSERT_TRUE(download);
    EXPECT_EQ(download->streamUrl, QStringLiteral("catalog-v2://stream/s1"));
    // The stream's "quality" in the catalogue JSON arrives as the version's resolution.
    EXPECT_EQ(download->resolution, QStringLiteral("FHD"));
    EXPECT_EQ(download->sourceItemId, QStringLiteral("movie:603"));
    // The version keeps the profile written into the row by the helper. Profile and item id must
    // go along with the stream, since the download is made under them.
    EXPECT_EQ(download->catalogProfileId, QStringLiteral("bp-1"));

    // The navigator is shared by the whole process, so the spy has to be in place before play. The
    // push is expected during the call itself, which is why nothing waits for it.
    QSignalSpy pushes(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested);
    page.play();
    ASSERT_EQ(pushes.size(), 1);
    auto *arguments = pushes.at(0).at(0).value<PlayerRouteArguments *>();
    // Both the pointer and the channel are checked before the lines below read through them.
    ASSERT_TRUE(arguments && arguments->inputs().channel);
    EXPECT_EQ(arguments->inputs().channel->streamUrl, QStringLiteral("catalog-v2://stream/s1"));
    EXPECT_EQ(arguments->inputs().catalogV2ProfileId, QStringLiteral("bp-1")) << "not the active profile's backend id";
    // No route takes the arguments over in this test, so the test hands them back to the navigator
    // itself.
    PlayerNavigator::instance().release(arguments);
}

TEST_F(MovieDetailModelTest, TheFactsRowNeedsAChipAndShowsNoDirectorWithoutOne)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Alone"), QStringLiteral("Drama")}});
    const qint64 film = idOf(QStringLiteral("Alone"), playlist);
    // Empties the other sources of a chip: no duration, no runtime, no rating, and a release date
    // that gives no year. Only the director is left.
    execute(QStringLiteral("UPDATE movies SET director = 'Agnès', duration = 0, runtime = NULL, rating = NULL, release_date = 'soon' WHERE id = ?"), {film});
    enter(profileId);
    EXPECT_FALSE(open(film).hasMetadataChips()) << "a director alone shows nothing";

    // One chip is enough to bring the row up, and a resolution is one.
    execute(QStringLiteral("UPDATE movies SET resolution = '4K' WHERE id = ?"), {film});
    // The film's row is kept for its next page: it is read again on demand only.
    container->invalidate(detailedMovieProvider, film);
    MovieDetailModel &page = open(film);
    EXPECT_TRUE(page.hasMetadataChips());
    EXPECT_EQ(page.resolution(), QStringLiteral("4K"));
    EXPECT_TRUE(page.yearText().isEmpty()) << "a date that does not read gives no year";

    // A refresh that rewrites the sources' rows reaches the open page.
    execute(QStringLiteral("UPDATE movies SET resolution = '1080p' WHERE id = ?"), {film});
    PlaylistRowsRevision::bump();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.resolution() == QStringLiteral("1080p"); }, 10000)) << page.resolution().toStdString();
}

TEST_F(MovieDetailModelTest, AFilmWhoseRowARefreshRemovedKeepsItsPageAsItWas)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Heat"), QStringLiteral("Action")}});
    const qint64 film = idOf(QStringLiteral("Heat"), playlist);
    enter(profileId);
    MovieDetailModel &page = open(film);
    ASSERT_EQ(page.status(), MovieDetailModel::Loaded);

    // The row is deleted behind the page's back, and the bump then announces it the way a refresh
    // of the sources would.
    execute(QStringLiteral("DELETE FROM movies WHERE id = ?"), {film});
    PlaylistRowsRevision::bump();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto *row = container->read(detailedMovieProvider, film);
        // Two levels are checked: the outer value says that a read has finished, the empty inner
        // one that it found no row. While loading there is no outer value, and that must not pass
        // for a missing film.
        return row->value() && !*row->value();
    }, 10000)) << "the page's row is read again and found gone";
    // Looked at only after the read has come back empty. Any earlier the page would still be
    // Loaded simply because it had not heard of the deletion.
    EXPECT_EQ(page.status(), MovieDetailModel::Loaded) << "not \"Movie not found\" under the user";
    EXPECT_EQ(page.title(), QStringLiteral("Heat"));

    // Drops the kept result so that the next page starts with a read of its own. The film shown so
    // far is not passed on to it.
    container->invalidate(detailedMovieProvider, film);
    EXPECT_EQ(open(film).status(), MovieDetailModel::NotFound) << "a page opened on a row that is gone";
}

TEST_F(MovieDetailModelTest, AFilmWithoutALengthSaysItIsCalculatingWhileItsStreamIsMeasuredAndStoresALengthOfASecondOrMore)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Long"), QStringLiteral("Drama")}, {QStringLiteral("Blip"), QStringLiteral("Drama")},
                         {QStringLiteral("Closed"), QStringLiteral("Drama")}, {QStringLiteral("Known"), QStringLiteral("Drama")},
                         {QStringLiteral("Live"), QStringLiteral("Drama")}});
    // Every film starts without a length. "Known" then gets 600 seconds and "Live" the -1 that
    // marks a film as live, the two cases that must not be measured.
    execute(QStringLiteral("UPDATE movies SET duration = 0, runtime = NULL, rating = NULL, release_date = NULL"));
    execute(QStringLiteral("UPDATE movies SET duration = 600 WHERE name = 'Known'"));
    execute(QStringLiteral("UPDATE movies SET duration = -1 WHERE name = 'Live'"));
    enter(profileId);
    HeldDurationProbe probe;
    serviceLocator().registerSingleton<DurationProbeService>(std::shared_ptr<DurationProbeService>(&probe, [](DurationProbeService *) {}));
    struct Case {
        const char *name;
        std::optional<std::chrono::milliseconds> measured;
        qint64 stored;
    };
    // 5,400,400 ms are 5400.4 seconds and are stored as 5400. 400 ms hold no whole second, so the
    // row keeps its 0, as it does when the probe comes back without a length.
    for (const Case &c : {Case{"Long", 5'400'400ms, 5400}, Case{"Blip", 400ms, 0}, Case{"Closed", std::nullopt, 0}}) {
        SCOPED_TRACE(c.name);
        probe.asked.clear();
        // A new outcome for each film: with the last one still set, the probe would answer at once
        // and the state of being measured could not be seen.
        probe.answer = {};
        const qint64 film = idOf(QString::fromLatin1(c.name), playlist);
        MovieDetailModel &page = open(film);
        // open waits for the film and its versions but not for the probe, so the page is back here
        // with the measurement still held.
        ASSERT_TRUE(page.probingDuration());
        EXPECT_TRUE(page.hasMetadataChips()) << "the row stands for the running time being calculated";
        EXPECT_EQ(probe.asked, QStringList{QStringLiteral("http://provider.test/movie/%1/%2.mp4").arg(playlist).arg(c.name)});

        probe.answer.set(c.measured);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.probingDuration(); }, 5000));
        // The page's flag and the stored row are separate results, so the row is waited for on its
        // own after the probing has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("SELECT duration FROM movies WHERE id = ?"), {film}) == c.stored; }, 5000));
        // The running time stays empty when no length was stored: a failed or too short
        // measurement shows nothing rather than zero.
        EXPECT_EQ(page.runningTimeText().isEmpty(), c.stored == 0);
        // Closes the page before the next round clears the list and replaces the outcome it was
        // measured with.
        model.reset();
    }

    // Emptied so that the check below speaks only of the two films opened next.
    probe.asked.clear();
    EXPECT_FALSE(open(idOf(QStringLiteral("Known"), playlist)).probingDuration());
    EXPECT_FALSE(open(idOf(QStringLiteral("Live"), playlist)).probingDuration());
    EXPECT_TRUE(probe.asked.isEmpty()) << "neither a film with a length nor a live one is measured";
    // The -1 is still there, since a length written over it would turn the live film into one on
    // demand.
    EXPECT_EQ(count(QStringLiteral("SELECT duration FROM movies WHERE name = 'Live'")), -1);
}

TEST_F(MovieDetailModelTest, AnXtreamFilmShowsWhatItsPortalTellsOfItOnceFetchedInTheBackground)
{
    FakePortal portal(provider);
    // The portal sends the rating as a string and the length in seconds. The page has to show the
    // rating as the number 7.5 in the locale's form.
    portal.answers["get_vod_info"] = R"({"info":{"plot":"A heist.","duration_secs":7200,"rating":"7.5"}})";
    const qint64 source = addXtreamPlaylist(provider.url(QStringLiteral("/")).toString(), QStringLiteral("user"), QStringLiteral("secret"));
    // The row is written directly to give it the portal's item id 501 while it has neither plot
    // nor rating, so that both can only come from the portal.
    execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, source_item_id) "
                           "VALUES (?, ?, 'Heat', 'Action', ?, '501')"),
            {profileId, source, provider.url(QStringLiteral("/movie/user/secret/501.mkv")).toString()});
    enter(profileId);

    MovieDetailModel &page = open(idOf(QStringLiteral("Heat"), source));
    // The page is Loaded as soon as the row is read. The portal's details follow and must not hold
    // it back.
    ASSERT_EQ(page.status(), MovieDetailModel::Loaded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.overview() == QStringLiteral("A heist."); }, 30000)) << page.overview().toStdString();
    EXPECT_EQ(page.ratingText(), formatRating(QLocale(), 7.5));
    // The row read again after the portal wrote asks the portal once more, which writes nothing new:
    // one extra run, no third.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.calls["get_vod_info"] == 2; }, 30000)) << portal.calls["get_vod_info"];
    // Gives a third call the time to show itself. Checked straight after the second, the count
    // would be 2 even if reading and asking went on in a circle.
    settleDatabase();
    EXPECT_EQ(portal.calls["get_vod_info"], 2);
    EXPECT_EQ(page.overview(), QStringLiteral("A heist."));
}

TEST_F(MovieDetailModelTest, AFilmReadAgainWithItsPortalDetailsIsStillMeasuredByOneProbe)
{
    FakePortal portal(provider);
    // Unlike the answer of the test before, this one names no length, so the film still has to be
    // measured after the portal has been heard.
    portal.answers["get_vod_info"] = R"({"info":{"plot":"A heist."}})";
    const qint64 source = addXtreamPlaylist(provider.url(QStringLiteral("/")).toString(), QStringLiteral("user"), QStringLiteral("secret"));
    const QString stream = provider.url(QStringLiteral("/movie/user/secret/501.mkv")).toString();
    execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, source_item_id, duration) "
                           "VALUES (?, ?, 'Heat', 'Action', ?, '501', 0)"),
            {profileId, source, stream});
    enter(profileId);
    HeldDurationProbe probe;
    serviceLocator().registerSingleton<DurationProbeService>(std::shared_ptr<DurationProbeService>(&probe, [](DurationProbeService *) {}));

    MovieDetailModel &page = open(idOf(QStringLiteral("Heat"), source));
    // The plot on the page proves that the row was read again while the probe was still waiting
    // for its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.overview() == QStringLiteral("A heist."); }, 30000)) << page.overview().toStdString();
    // The second read finds a film still without a length, which alone would call for a probe. The
    // list shows that the one under way was kept.
    EXPECT_EQ(probe.asked, QStringList{stream});
    EXPECT_TRUE(page.probingDuration());
    // 5,400,000 ms are 5400 seconds, long enough to be shown.
    probe.answer.set(5'400'000ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.probingDuration(); }, 5000));
    EXPECT_FALSE(page.runningTimeText().isEmpty()) << "the one probe's answer shows on the page read again";
    // Counted again after the answer, so that taking in the length is shown to start no further
    // probe either.
    EXPECT_EQ(probe.asked.size(), 1);
}

TEST_F(MovieDetailModelTest, PlayWaitsUntilTheStoredProgressAndTheVersionsAreKnown)
{
    const qint64 film = filmInTwoSources();
    // The progress is kept under the film's TMDB id and not under a row or stream, so it belongs
    // to both versions. 600 of 7200 seconds is well past the start.
    HistoryProgressWrite played{.itemId = QStringLiteral("tmdb:949"),
                                .itemName = QStringLiteral("Heat"),
                                .itemType = QStringLiteral("MOVIE"),
                                .positionSeconds = 600,
                                .profileId = QString::number(profileId),
                                .durationSeconds = 7200,
                                .syncToBackend = false};
    ::waitFor(history.saveProgress(std::move(played)));

    // Set up by hand instead of with open, because the checks must be connected before
    // componentComplete sets the loading going.
    model = std::make_unique<MovieDetailModel>();
    model->setContainer(container.get());
    model->setMovieId(double(film));
    // At no moment does the shown page offer to start the film over or to play it without a choice.
    int playedWrong = 0;
    // Before the page is Loaded nothing is shown, so nothing is counted. After that each answer
    // must either still be loading or already be right: a finished progress with no resume, or
    // finished versions with no choice, is a wrong moment.
    const auto check = [&] {
        if (model->status() != MovieDetailModel::Loaded)
            return;
        if (!model->progressLoading() && !model->canResume())
            ++playedWrong;
        if (!model->versionsLoading() && !model->hasVersionChoice())
            ++playedWrong;
    };
    // The check runs inside each of the three change signals, the moments at which a view would
    // read the page again. Looking only at the end would miss a wrong state that lasted for one
    // signal.
    for (auto signal : {&MovieDetailModel::statusChanged, &MovieDetailModel::marksChanged, &MovieDetailModel::changed})
        QObject::connect(model.get(), signal, model.get(), check);
    model->componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->status() == MovieDetailModel::Loaded && !model->progressLoading() && !model->versionsLoading(); },
                                30000));
    // The counter covers the way here, the two expectations after it the final state.
    EXPECT_EQ(playedWrong, 0);
    EXPECT_TRUE(model->canResume());
    EXPECT_TRUE(model->hasVersionChoice());
}

// Resume rests on the stored position alone: a progress row without a length still resumes, and so
// does one kept from playing the film as a channel.
TEST_F(MovieDetailModelTest, TheFilmResumesWhenPlayedPastItsStartAndNotWatched)
{
    struct Case {
        const char *name;
        std::optional<qint64> position;
        std::optional<qint64> duration;
        bool watched;
        bool resumes;
        bool playedAsChannel = false;
    };
    const Case cases[] = {
        {"never played", std::nullopt, std::nullopt, false, false},
        {"twelve minutes in", 720, 7200, false, true},
        {"twelve minutes in, length unknown", 720, std::nullopt, false, true},
        {"at its start", 0, 7200, false, false},
        {"watched", 720, 7200, true, false},
        {"played as a channel", 720, 7200, false, true, true},
    };
    const qint64 playlist = addPlaylist();
    // Each case gets a film named after it, so the progress saved for one cannot reach another.
    for (const Case &c : cases)
        addMovies(playlist, {{QString::fromLatin1(c.name), QStringLiteral("Drama")}});
    enter(profileId);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = idOf(QString::fromLatin1(c.name), playlist);
        if (c.position) {
            // This first page only serves to obtain the film as the app sees it, from which the
            // history id is worked out. A film never played skips it and has no history row at
            // all.
            MovieDetailModel &probe = open(id);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.progressLoading(); }, 30000));
            const Channel film = probe.item().toLegacyChannel();
            // Progress from playing as a channel is filed under the stream URL and the type
            // CHANNEL, the other under the id the player would use. The page has to find both.
            HistoryProgressWrite played{.itemId = c.playedAsChannel ? film.streamUrl : resolvePlaybackProgressItemId(film),
                                        .itemName = QString::fromLatin1(c.name),
                                        .itemType = c.playedAsChannel ? QStringLiteral("CHANNEL") : QStringLiteral("MOVIE"),
                                        .positionSeconds = *c.position,
                                        .profileId = QString::number(profileId),
                                        .durationSeconds = c.duration,
                                        .isWatched = c.watched,
                                        .syncToBackend = false};
            ::waitFor(history.saveProgress(std::move(played)));
        }
        // Opened anew after the write, so that the page reads the progress from the store. The
        // page used above is destroyed by this.
        MovieDetailModel &page = open(id);
        // open does not wait for the progress, and until it is known canResume says nothing about
        // the case.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.progressLoading(); }, 30000));
        EXPECT_EQ(page.canResume(), c.resumes);
    }
}

// A film marked live plays live: what it was played is no resume point, it has no trailer, and on the
// desktop its watched mark stands in the row rather than in a "More actions" sheet.
TEST_F(MovieDetailModelTest, AFilmMarkedLiveNeitherResumesNorOffersATrailer)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, {{QStringLiteral("Live"), QStringLiteral("Drama")}, {QStringLiteral("On demand"), QStringLiteral("Drama")}});
    // The duration of -1 is the only difference between the two films, so whatever differs below
    // follows from it.
    execute(QStringLiteral("UPDATE movies SET duration = -1 WHERE name = 'Live'"));
    enter(profileId);
    struct Case {
        const char *name;
        bool live;
        QStringList desktop;
        QStringList phone;
    };
    // Neither film has other versions, so no "versions" entry appears on the phone.
    const Case cases[] = {
        {"Live", true, {"myList", "watched", "download"}, {"myList", "download"}},
        {"On demand", false, {"trailer", "myList", "download", "more"}, {"myList", "watched", "trailer", "download"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = idOf(QString::fromLatin1(c.name), playlist);
        {
            // The scope keeps the first page's reference from being used once the second open has
            // destroyed that page.
            MovieDetailModel &first = open(id);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !first.progressLoading(); }, 30000));
            HistoryProgressWrite played{.itemId = resolvePlaybackProgressItemId(first.item().toLegacyChannel()),
                                        .itemName = QString::fromLatin1(c.name),
                                        .itemType = QStringLiteral("MOVIE"),
                                        .positionSeconds = 720,
                                        .profileId = QString::number(profileId),
                                        .durationSeconds = 7200,
                                        .syncToBackend = false};
            ::waitFor(history.saveProgress(std::move(played)));
        }
        MovieDetailModel &page = open(id);
        // Waiting for a progress above 0 makes the live case count: the 720 seconds were found, so
        // a missing resume is due to the film being live and not to lost progress.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.progressLoading() && page.progress() > 0; }, 30000));
        EXPECT_EQ(page.live(), c.live);
        EXPECT_EQ(page.canResume(), !c.live);
        EXPECT_EQ(page.desktopActions(), c.desktop);
        EXPECT_EQ(page.phoneActions(), c.phone);
    }
}

// A sampled run traces the page's opening up to the shown film, and the search for its versions.
TEST_F(MovieDetailModelTest, ASampledRunTracesTheOpeningAndTheVersionsOfTheFilm)
{
    const qint64 film = filmInTwoSources();
    // The switch holds for the whole process. It is turned off again right after the two pages,
    // before any check, so the trace does not run on into other tests.
    PerfTrace::setEnabled(true);
    QtMessageRecorder console;
    open(film);
    // A film that does not exist is traced too, to show how an opening that finds nothing ends.
    open(999999);
    PerfTrace::setEnabled(false);

    const auto steps = [&](const QString &name) {
        const QString tag = QStringLiteral("[PERF][DETAIL.MOVIE][%1] ").arg(name);
        QStringList found;
        // Keeps what follows the tag and cuts the session number and elapsed time, which differ
        // from run to run. "START movieId=7 session=3" becomes "START movieId=7".
        for (const QString &line : console.lines().filter(tag))
            found << line.section(tag, 1).remove(QRegularExpression(QStringLiteral(" (session|elapsedMs)=\\d+")));
        return found;
    };
    // Each START has its END, and the missing film ends with found=false in place of the TMDB id
    // and length.
    EXPECT_EQ(steps(QStringLiteral("open")), (QStringList{QStringLiteral("START movieId=%1").arg(film),
                                                          QStringLiteral("END movieId=%1 tmdbId=949 hasDuration=false").arg(film),
                                                          QStringLiteral("START movieId=999999"),
                                                          QStringLiteral("END movieId=999999 found=false")}))
        << console.lines().join('\n').toStdString();
    // There is one pair for two openings: no versions are searched for a film that was not found.
    EXPECT_EQ(steps(QStringLiteral("loadMovieVariants")),
              (QStringList{QStringLiteral("START movieId=%1").arg(film), QStringLiteral("END variants=2")}));
}
