/*
 * Runs the home's data over a real local database and a clock that moves only when told to, and
 * checks what the rails, the cards' maps, the stored snapshot and the startup readiness show. A
 * test fills the tables, takes the local loads, replaces some by loads that stay silent, fail or
 * count, and hands them to `started`. It then waits for the readiness or for a rail, and moves the
 * clock for whatever depends on time. Clock and event loop are separate: advancing the clock
 * releases sleeps, while answers and announcements still need events to be handled. Before the
 * data is dropped, the loads still reading the repositories must have ended.
 */
#include "features/home/providers/home_data.h"

#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/network/http_client.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/data/new_episodes/new_episodes_remote_repository.h"

#include "core/services/qt_message_recorder.h"
#include "features/history/history_catalog_fixture.h"
#include "features/home/spotlight/perf_tracing.h"
#include "features/home/home_snapshot_fixture.h"
#include "signed_in_session.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// A wait ends as soon as its state is there: the limit only catches a state that never comes, far above
// what a loaded machine takes.
constexpr int kPatienceMs = 30000;

// Owns the repositories the loads read. They are members of the fixture while the data is local to
// each test, so the data goes first and the repositories outlive it.
class HomeDataTest : public HistoryCatalogTest {
protected:
    // A fixed start makes the dates computed from `clock.now()` the same on every run.
    HomeDataTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }
    // The loads that never answered end, into rails already gone, rather than stay suspended for good.
    ~HomeDataTest() override { clock.advance(kNeverAnswersWithin); }

    // The filters are handed over by value, so a caller cannot change them afterwards. A test that
    // does so keeps a shared object and uses `localLoadsWithSharedFilters`.
    HomeData::Loads localLoads(HomeData::Filters filters = {})
    {
        return HomeData::localLoads({*db, history, episodes, &favorites, &newEpisodes}, profileId, std::move(filters));
    }
    // Nothing is awaited here: the caller gets data whose loads have been started and may still be
    // running.
    std::unique_ptr<HomeData> started(HomeData::Loads loads)
    {
        auto data = std::make_unique<HomeData>(std::move(loads), snapshots, clock, profileId);
        data->start();
        return data;
    }
    // Must stay longer than any advance made while such a load is pending, the longest being the
    // readiness limit of ten seconds. The destructor advances by the same day, which ends the
    // sleeps still open.
    static constexpr std::chrono::hours kNeverAnswersWithin{24};
    // A load that answers only after a day, which no test waits for.
    template <typename Item> typename HomeRailState<Item>::Load neverAnswers()
    {
        // After the sleep the body reads nothing of its closure, which may be gone with the data
        // by then.
        return [this]() -> QCoro::Task<QList<Item>> {
            co_await clock.sleep(kNeverAnswersWithin);
            co_return QList<Item>{};
        };
    }
    template <typename Item> typename HomeRailState<Item>::Load failing()
    {
        // The `co_return` is never reached but makes the lambda a coroutine. Without it the
        // exception would leave the call itself instead of being delivered to whoever awaits the
        // task.
        return []() -> QCoro::Task<QList<Item>> {
            throw std::runtime_error("down");
            co_return QList<Item>{};
        };
    }
    // Awaits the readiness from plain test code while events are handled. If it does not come in
    // time the test is marked as failed and gets a default value, so that its later checks can
    // still run.
    HomeStartupReadiness readinessOf(HomeData &data)
    {
        std::optional<HomeStartupReadiness> result;
        auto wait = [&]() -> QCoro::Task<> { result = co_await data.readiness(); };
        // The returned task is dropped on purpose: a QCoro coroutine runs on without it, and
        // `result` tells when it has ended.
        wait();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kPatienceMs));
        return result.value_or(HomeStartupReadiness{});
    }

    // Every rail but `silent` has answered and the cards' maps are read. A test waits for it before it
    // ends, so that no load outlives the repositories it reads.
    static bool otherRailsAnswered(const HomeData &data, HomeRailKey silent)
    {
        return QTest::qWaitFor(
            [&] {
                // The featured item has a loading flag of its own, outside the rail keys. The rail
                // named `silent` is not looked at, whether it has answered or not.
                return !data.isFeaturedLoading() && !data.isMappingCards() && std::all_of(kHomeRailKeys.begin(), kHomeRailKeys.end(), [&](HomeRailKey key) {
                    return key == silent || !data.isRailLoading(key);
                });
            },
            kPatienceMs);
    }

    // The order of these members matters: `remote` takes `backend` and `session`, and
    // `newEpisodes` takes `remote`, so each is declared after what it refers to.
    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    HomeSnapshotRepository snapshots{*db};
    FavoritesRepository favorites{*db, clock};
    // The profile has no backend id: the news are the local store's alone.
    FixedSession session;
    HttpClient backend{std::make_shared<HttpTransport>(), HttpClientOptions{}};
    NewEpisodesRemoteRepository remote{backend, session, [](qint64) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }};
    NewEpisodesDetector newEpisodes{*db, nullptr, remote, clock};
};

} // namespace

TEST_F(HomeDataTest, ColdStartLoadsEveryRailFromTheLocalTables)
{
    MoviesCompanion rated = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    rated.rating = std::optional<double>(8.3);
    insert(rated);
    const qint64 dune = addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    execute(QStringLiteral("UPDATE movies SET tmdb_title = 'Dune: Part One' WHERE id = ?"), {dune});
    MoviesCompanion hidden = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Adult"), QStringLiteral("http://vod.test/x.mkv"));
    hidden.group = QStringLiteral("XXX");
    // Rated above Heat's 8.3, so this film would come first among the popular movies if its hidden
    // group were let through.
    hidden.rating = std::optional<double>(9.9);
    insert(hidden);
    addSeries(QStringLiteral("Dark"));

    const auto data = started(localLoads({.hiddenMovieGroups = {QStringLiteral("XXX")}, .hiddenSeriesGroups = {}}));
    const HomeStartupReadiness readiness = readinessOf(*data);
    // Three films are stored and one is hidden, which leaves two.
    EXPECT_EQ(readiness.popularMoviesCount, 2);
    EXPECT_EQ(readiness.popularSeriesCount, 1);
    EXPECT_EQ(readiness.recentMoviesCount, 2);
    EXPECT_FALSE(readiness.fromSnapshot);
    EXPECT_TRUE(readiness.pendingRails.isEmpty());
    EXPECT_EQ(data->popularMovies().items.at(0).name, QStringLiteral("Heat")) << "best rated first, hidden groups left out";
    EXPECT_EQ(data->continueWatching().source, HomeRailSource::empty);
    EXPECT_EQ(readiness.featuredId, data->recentlyAddedMovies().items.at(0).id) << "the newest movie is featured";
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->cards().movieTitles.contains(dune); }, kPatienceMs));

    // The capture waits for the home to settle, on the test's clock: without this step nothing
    // would be written.
    clock.advance(HomeSnapshotCapture::kSettle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->capture().result().state == HomeSnapshotCaptureState::written; }, kPatienceMs));
    // Read through a repository of its own, so the result comes from the database and not from
    // anything the data still holds.
    const std::optional<HomeSnapshot> stored = ::waitFor(HomeSnapshotRepository(*db).read(profileId));
    ASSERT_TRUE(stored.has_value()) << "the next start finds the rails";
    EXPECT_EQ(stored->spotlight->title, QStringLiteral("Heat"));
    EXPECT_EQ(stored->railFor(HomeRailKey::popularMovies)->items.size(), 2);
    EXPECT_EQ(stored->railFor(HomeRailKey::popularMovies)->items.at(1).presentation.title, QStringLiteral("Dune: Part One"))
        << "the cards take the TMDB titles of their rows";
    // No favourite was added. A rail that answered with nothing is stored as loaded all the same.
    EXPECT_EQ(stored->railFor(HomeRailKey::myList)->origin, HomeRailOrigin::loaded);
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::myList));
}

TEST_F(HomeDataTest, WhileSensitiveContentIsLockedNoRailShowsATitleOfAnAdultCategory)
{
    addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    MoviesCompanion adult = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Night"), QStringLiteral("http://vod.test/night.mkv"));
    adult.group = QStringLiteral("Adultes +18");
    // The best rating of the two films: without the lock it would lead the popular movies.
    adult.rating = std::optional<double>(9.9);
    insert(adult);
    addSeries(QStringLiteral("Dark"));
    execute(QStringLiteral("UPDATE series SET group_title = 'XXX' WHERE name = 'Dark'"));
    addSeries(QStringLiteral("Lost"));

    // The categories are not listed yet: the titles still leave by their category's name.
    const auto data = started(localLoads({.sensitiveLocked = true}));
    const HomeStartupReadiness readiness = readinessOf(*data);
    EXPECT_TRUE(readiness.pendingRails.isEmpty());
    // Each rail holds exactly one title, so the check fails both when the adult one stays and when
    // the permitted one leaves with it.
    for (const HomeRailView<Channel> &rail : {data->popularMovies(), data->recentlyAddedMovies()}) {
        ASSERT_EQ(rail.items.size(), 1);
        EXPECT_EQ(rail.items.at(0).name, QStringLiteral("Heat"));
    }
    for (const HomeRailView<SeriesData> &rail : {data->popularSeries(), data->recentlyAddedSeries()}) {
        ASSERT_EQ(rail.items.size(), 1);
        EXPECT_EQ(rail.items.at(0).name, QStringLiteral("Lost"));
    }
    // Having no featured item at all would also satisfy this check; only the adult film is ruled
    // out.
    EXPECT_FALSE(data->featured() && data->featured()->name == QStringLiteral("Night")) << "an adult film is not featured";
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::myList));
}

// Neither a history card nor a favourite carries its title's category: an episode's stands for its
// season, a series favourite's for all series. They leave by the category of the rows they stand for.
TEST_F(HomeDataTest, WhileSensitiveContentIsLockedContinueWatchingAndMyListKeepNoAdultTitle)
{
    const qint64 heat = addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    const qint64 night = addMovie(QStringLiteral("Night"), QStringLiteral("http://vod.test/night.mkv"));
    // `group` is an SQL keyword, hence the quotes around the column name.
    execute(QStringLiteral("UPDATE movies SET \"group\" = 'Adultes +18' WHERE id = ?"), {night});
    const qint64 dark = addSeries(QStringLiteral("Dark"));
    execute(QStringLiteral("UPDATE series SET group_title = 'XXX' WHERE id = ?"), {dark});
    // What is watched is an episode, and the adult category is set on its series only. The card
    // can be judged only by going from the episode to the series.
    const qint64 darkEpisode = addEpisode(dark, addSeason(dark, 1), 1, QStringLiteral("http://vod.test/dark/101.mkv"));
    const qint64 lost = addSeries(QStringLiteral("Lost"));
    for (const auto &[url, name] : {std::pair{QStringLiteral("http://vod.test/heat.mkv"), QStringLiteral("Heat")},
                                    std::pair{QStringLiteral("http://vod.test/night.mkv"), QStringLiteral("Night")}}) {
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("MOVIE"), url, name, 1200);
        row.duration = std::optional<qint64>(5400);
        // Counted back from the test's clock: the films were played ten minutes ago, the episode
        // below five.
        row.lastPlayedAt = clock.now().addSecs(-600);
        insert(row);
    }
    EpisodeWatchProgressCompanion episode = EpisodeWatchProgressCompanion::insert(profileId, darkEpisode, 600);
    episode.lastPlayedAt = clock.now().addSecs(-300);
    insert(episode);
    for (const auto &[id, type, name] : {std::tuple{heat, QStringLiteral("MOVIE"), QStringLiteral("Heat")},
                                         std::tuple{night, QStringLiteral("MOVIE"), QStringLiteral("Night")},
                                         std::tuple{dark, QStringLiteral("SERIES"), QStringLiteral("Dark")},
                                         std::tuple{lost, QStringLiteral("SERIES"), QStringLiteral("Lost")}})
        ::waitFor(favorites.addFavorite(QString::number(id), name, type, QString::number(profileId)));

    // Sorted, because these checks are about which titles are present and not about their order.
    // `nameOf` is needed as a history card holds its name one level deeper than a channel does.
    const auto names = [](const auto &items, auto nameOf) {
        QStringList found;
        for (const auto &item : items)
            found.append(nameOf(item));
        found.sort();
        return found;
    };
    const auto cardName = [](const HistoryItem &card) { return card.channel.name; };
    const auto channelName = [](const Channel &channel) { return channel.name; };
    {
        // The same rows are first loaded without the lock. This proves that they reach both rails,
        // so a title missing from the second run is missing because of the lock. The scope ends
        // this data before the other starts.
        const auto open = started(localLoads());
        readinessOf(*open);
        EXPECT_EQ(names(open->continueWatching().items, cardName), (QStringList{"Dark", "Heat", "Night"})) << "the fixture is seen unlocked";
        EXPECT_EQ(names(open->myList().items, channelName), (QStringList{"Dark", "Heat", "Lost", "Night"}));
        EXPECT_TRUE(otherRailsAnswered(*open, HomeRailKey::myList));
    }
    const auto locked = started(localLoads({.sensitiveLocked = true}));
    readinessOf(*locked);
    EXPECT_EQ(names(locked->continueWatching().items, cardName), (QStringList{"Heat"}));
    // Dark and Lost are both series favourites, and only Dark's row has an adult category: the
    // filter takes out the one and keeps the other.
    EXPECT_EQ(names(locked->myList().items, channelName), (QStringList{"Heat", "Lost"}));
    EXPECT_TRUE(otherRailsAnswered(*locked, HomeRailKey::myList));
}

TEST_F(HomeDataTest, MyListAndSeriesUpdatesComeFromTheirStoresAndFollowTheirChanges)
{
    const qint64 heat = addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    const qint64 dark = addSeries(QStringLiteral("Dark"));
    addSeries(QStringLiteral("Lost"));
    ::waitFor(favorites.addFavorite(QString::number(heat), QStringLiteral("Heat"), QStringLiteral("MOVIE"), QString::number(profileId)));
    // Only Dark gets a row of news. Lost has none, which is why one new release is expected
    // although two series are stored.
    NewEpisodesStateCompanion news = NewEpisodesStateCompanion::insert(profileId, dark, 10, 12);
    news.isNotified = true;
    insert(news);

    const auto data = started(localLoads());
    const HomeStartupReadiness readiness = readinessOf(*data);
    EXPECT_EQ(readiness.favoritesCount, 1);
    EXPECT_EQ(readiness.newReleasesCount, 1);
    EXPECT_EQ(data->myList().items.at(0).name, QStringLiteral("Heat"));
    EXPECT_EQ(data->newReleases().items.at(0).name, QStringLiteral("Dark"));

    // The news seen and the favourite removed: each rail empties at its own reload.
    ::waitFor(newEpisodes.markNewContentAsSeen(profileId, dark));
    ::waitFor(favorites.removeFavorite(QString::number(heat), QStringLiteral("MOVIE"), QString::number(profileId)));
    data->reloadRail(HomeRailKey::newReleases);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->newReleases().source == HomeRailSource::empty; }, kPatienceMs));
    EXPECT_EQ(data->myList().source, HomeRailSource::live) << "My list waits for its own reload";
    data->reloadRail(HomeRailKey::myList);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->myList().source == HomeRailSource::empty; }, kPatienceMs));
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::myList));
}

// A film of two sources whose version stored first lies in a hidden category: its continue-watching
// card shows the version the Movies grid shows, the first outside the hidden categories.
TEST_F(HomeDataTest, AContinueWatchingFilmIsDescribedByItsFirstVersionOutsideTheHiddenCategories)
{
    // The common TMDB id is what makes the rows versions of one film; they differ in group, rating
    // and address.
    const auto version = [&](const QString &group, double rating, const QString &address) {
        MoviesCompanion film = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("The Matrix"), address);
        film.tmdbId = std::optional<QString>(QStringLiteral("603"));
        film.group = group;
        film.rating = std::optional<double>(rating);
        return insert(film);
    };
    version(QStringLiteral("VOSTFR"), 7.9, QStringLiteral("http://vod.test/vostfr.mkv"));
    // The hidden version was stored first and has the better rating, 7.9 against 6.1. The card can
    // therefore show this one only because of the hidden group, not by the order of storage or the
    // rating.
    const qint64 shown = version(QStringLiteral("Films"), 6.1, QStringLiteral("http://vod.test/vf.mkv"));
    // Progress is recorded under the address of the visible version, with a `url:` prefix that the
    // card's own stream address does not have.
    PlaybackProgressCompanion row =
        PlaybackProgressCompanion::insert(profileId, QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/vf.mkv"), QStringLiteral("The Matrix"), 1200);
    row.duration = std::optional<qint64>(5400);
    row.lastPlayedAt = clock.now().addSecs(-600);
    insert(row);

    const auto data = started(localLoads({.hiddenMovieGroups = {QStringLiteral("VOSTFR")}, .hiddenSeriesGroups = {}}));
    readinessOf(*data);
    const auto continueWatching = data->continueWatching();
    ASSERT_EQ(continueWatching.items.size(), 1);
    const Channel &card = continueWatching.items.front().channel;
    // Id, rating and address are all compared, so a card mixing the fields of both versions would
    // fail.
    EXPECT_EQ(card.id, shown);
    EXPECT_EQ(card.rating, std::optional<double>(6.1));
    EXPECT_EQ(card.streamUrl, QStringLiteral("http://vod.test/vf.mkv"));
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::continueWatching));
}

TEST_F(HomeDataTest, NewHiddenCategoriesShowAtTheNextReloadOfTheFilteredRails)
{
    MoviesCompanion adult = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Adult"), QStringLiteral("http://vod.test/x.mkv"));
    adult.group = QStringLiteral("XXX");
    insert(adult);
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    // Kept by the test and read by the loads. Writing to it starts nothing by itself: the rails
    // show the new filter after they are loaded again.
    auto filters = std::make_shared<HomeData::Filters>();
    const auto data = started(HomeData::localLoadsWithSharedFilters({*db, history, episodes}, profileId, filters));
    readinessOf(*data);
    EXPECT_EQ(data->recentlyAddedMovies().items.size(), 2);

    filters->hiddenMovieGroups = {QStringLiteral("XXX")};
    data->reloadFilteredRails();
    // Relies on the rail counting as loading from the moment the reload is asked for. Otherwise
    // the wait could end at once, on the two films of the first load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !data->isRailLoading(HomeRailKey::recentlyAddedMovies); }, kPatienceMs));
    ASSERT_EQ(data->recentlyAddedMovies().items.size(), 1);
    EXPECT_EQ(data->recentlyAddedMovies().items.at(0).name, QStringLiteral("Dune"));
    EXPECT_EQ(data->popularMovies().items.size(), 1);
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::recentlyAddedMovies));
}

TEST_F(HomeDataTest, WarmStartPaintsTheSnapshotWhileLiveRailsLoad)
{
    // Stored before the data starts, since the start is what reads it.
    ASSERT_TRUE(::waitFor(snapshots.write(profileId, smallHomeSnapshot(clock.now()))));
    HomeData::Loads loads = localLoads();
    // This rail has no live answer during the test, so what it shows can come only from the
    // snapshot.
    loads.popularMovies = neverAnswers<Channel>();
    const auto data = started(std::move(loads));

    const HomeStartupReadiness readiness = readinessOf(*data);
    EXPECT_TRUE(readiness.fromSnapshot);
    // The rail is still loading, yet it is not pending: its stored cards are enough for the first
    // screen.
    EXPECT_TRUE(readiness.pendingRails.isEmpty());
    EXPECT_TRUE(readiness.readyRails.contains(QStringLiteral("popularMovies"))) << "the snapshot stands for it";
    EXPECT_FALSE(readiness.timedOut);
    EXPECT_EQ(data->popularMovies().source, HomeRailSource::snapshot);
    EXPECT_EQ(data->popularMovies().items.at(0).name, QStringLiteral("Dune"));
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
}

// A snapshot stored while adult content was open, or before a category was hidden, shows only what may
// be shown now, while the live rails load and while they fail.
TEST_F(HomeDataTest, AStoredHomeShowsNothingThatIsLockedOrHiddenNow)
{
    Channel dune = homeMovie(addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv")), QStringLiteral("Dune"));
    dune.group = QStringLiteral("Drama");
    Channel night = homeMovie(addMovie(QStringLiteral("Night"), QStringLiteral("http://vod.test/night.mkv")), QStringLiteral("Night"));
    night.group = QStringLiteral("Adultes +18");
    // The category is set on the film's row as well as on the channel its stored card is made
    // from.
    execute(QStringLiteral("UPDATE movies SET \"group\" = 'Adultes +18' WHERE id = ?"), {night.id});
    Channel match = homeMovie(addMovie(QStringLiteral("Match"), QStringLiteral("http://vod.test/match.mkv")), QStringLiteral("Match"));
    match.group = QStringLiteral("Sport");
    SeriesData dark = homeSeries(addSeries(QStringLiteral("Dark")), QStringLiteral("Dark"));
    dark.groupTitle = QStringLiteral("XXX");
    HomeSnapshot stored = smallHomeSnapshot(clock.now(), night);
    // The adult, the hidden and the permitted titles are spread over four rails, so that each rule
    // is seen alone and together with the other.
    for (HomeRailSnapshot &rail : stored.rails) {
        if (rail.key == HomeRailKey::popularMovies)
            rail.items = {channelCard(night), channelCard(dune), channelCard(match)};
        if (rail.key == HomeRailKey::recentlyAddedMovies)
            rail.items = {channelCard(match), channelCard(dune)};
        if (rail.key == HomeRailKey::popularSeries)
            rail.items = {seriesCard(dark)};
        if (rail.key == HomeRailKey::myList)
            rail.items = {channelCard(night), channelCard(match)};
    }
    ASSERT_TRUE(::waitFor(snapshots.write(profileId, stored)));

    HomeData::Loads loads = localLoads({.hiddenMovieGroups = {QStringLiteral("Sport")}, .sensitiveLocked = true});
    // One rail stays loading and three fail: the two situations in which stored cards go on
    // showing without a live answer.
    loads.popularMovies = neverAnswers<Channel>();
    loads.recentlyAddedMovies = loads.myList = failing<Channel>();
    loads.popularSeries = failing<SeriesData>();
    const auto data = started(std::move(loads));
    readinessOf(*data);
    const auto names = [](const QList<Channel> &items) {
        QStringList found;
        for (const Channel &item : items)
            found.append(item.name);
        return found;
    };
    // Stored were Night, Dune and Match. The lock takes out Night, the hidden group Sport takes
    // out Match, and Dune is left.
    EXPECT_EQ(names(data->popularMovies().items), QStringList{"Dune"}) << "while the live rail loads";
    EXPECT_EQ(names(data->recentlyAddedMovies().items), QStringList{"Dune"}) << "while the live rail fails";
    EXPECT_TRUE(data->popularSeries().items.isEmpty());
    EXPECT_EQ(names(data->myList().items), QStringList{"Match"}) << "My list keeps the hidden categories, not the locked ones";
    ASSERT_TRUE(data->snapshot().has_value());
    EXPECT_FALSE(data->snapshot()->spotlight.has_value()) << "an adult film is not the stored spotlight";
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
}

TEST_F(HomeDataTest, TheStoredHomeIsJudgedAgainWhenTheLockTurnsOnWhileItShows)
{
    Channel dune = homeMovie(addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv")), QStringLiteral("Dune"));
    Channel night = homeMovie(addMovie(QStringLiteral("Night"), QStringLiteral("http://vod.test/night.mkv")), QStringLiteral("Night"));
    // Only the row says that the film is adult: the channel its card is made from was given an id
    // and a name. The judgement has to find the category in the database.
    execute(QStringLiteral("UPDATE movies SET \"group\" = 'XXX' WHERE id = ?"), {night.id});
    HomeSnapshot stored = smallHomeSnapshot(clock.now(), dune);
    for (HomeRailSnapshot &rail : stored.rails)
        if (rail.key == HomeRailKey::popularMovies)
            rail.items = {channelCard(night), channelCard(dune)};
    ASSERT_TRUE(::waitFor(snapshots.write(profileId, stored)));
    auto filters = std::make_shared<HomeData::Filters>();
    HomeData::Loads loads = HomeData::localLoadsWithSharedFilters({*db, history, episodes}, profileId, filters);
    loads.popularMovies = neverAnswers<Channel>();
    const auto data = started(std::move(loads));
    readinessOf(*data);
    // Establishes that both cards show, so the single card below is the effect of the lock and not
    // of how the snapshot was read.
    ASSERT_EQ(data->popularMovies().items.size(), 2) << "unlocked, the stored adult film shows";

    filters->sensitiveLocked = true;
    // The live rail never answers, so going from two cards to one can only come from judging the
    // stored cards again.
    data->filtersChanged(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->popularMovies().items.size() == 1; }, kPatienceMs));
    EXPECT_EQ(data->popularMovies().items.at(0).name, QStringLiteral("Dune"));
    EXPECT_EQ(data->popularMovies().source, HomeRailSource::snapshot);
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
}

// The maps' reading queues behind the live rails: a cold start waits for it, a warm one takes the maps
// its snapshot's cards were drawn with.
TEST_F(HomeDataTest, TheReadinessWaitsForTheCardsMapsUnlessTheSnapshotHoldsThem)
{
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    // Titles a second after they were asked for; no artwork.
    const auto slowTitles = [this](HomeTitleMap titles) {
        // `titles` is read after the sleep, from the closure and not from the coroutine's own
        // frame. The closure has to live until the sleep has ended.
        return [this, titles](HomeSections) -> QCoro::Task<HomeTitleMap> {
            co_await clock.sleep(1s);
            co_return HomeTitleMap(titles);
        };
    };
    // Two film titles and one series title, against the single title of the snapshot below: the
    // counts tell which maps the cards hold.
    const HomeData::Loads::CardMaps slowMaps{.movieTitles = slowTitles({{1, QStringLiteral("Dune: Part One")}, {2, QStringLiteral("Heat")}}),
                                             .seriesTitles = slowTitles({{3, QStringLiteral("Dark")}})};
    // Well within the time limit, so that the readiness waits for the maps and not for the limit.
    // The maps are read once more at each rail's answer: every answer comes before the clock moves.
    const auto railsIn = [](const HomeData &data) {
        // Leaves out `isMappingCards`, which stays true while the maps sleep on a clock that has
        // not moved.
        return QTest::qWaitFor(
            [&] {
                return data.firstScreenReady() && !data.isFeaturedLoading()
                    && std::none_of(kHomeRailKeys.begin(), kHomeRailKeys.end(), [&](HomeRailKey key) { return data.isRailLoading(key); });
            },
            kPatienceMs);
    };
    HomeData::Loads cold = localLoads();
    cold.cardMaps = slowMaps;
    auto coldData = started(std::move(cold));
    std::optional<HomeStartupReadiness> coldReadiness;
    auto waitCold = [&]() -> QCoro::Task<> { coldReadiness = co_await coldData->readiness(); };
    waitCold();
    ASSERT_TRUE(railsIn(*coldData));
    // Gives a readiness that came too early the chance to be delivered; without this the check
    // below could pass merely because its event was still queued.
    QCoreApplication::processEvents();
    EXPECT_FALSE(coldReadiness.has_value()) << "the rails are in, the maps are not";
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coldReadiness.has_value(); }, kPatienceMs));
    EXPECT_EQ(coldReadiness->movieTitleCount, 2);
    EXPECT_EQ(coldReadiness->seriesTitleCount, 1);
    // A map's load still uses its closure when it wakes, and the closure goes with the data's
    // loads. No reading may be pending when the data is dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !coldData->isMappingCards(); }, kPatienceMs));
    coldData.reset();

    // Id 7 is not in the live titles, which hold 1 and 2, so a title found under 7 must have come
    // from the snapshot.
    HomeSnapshot snapshot = smallHomeSnapshot(clock.now(), homeMovie(7, QStringLiteral("Dune")));
    // The rail is picked by position: this depends on `smallHomeSnapshot` putting a rail with at
    // least one item fourth.
    snapshot.rails[3].items[0].presentation.title = QStringLiteral("Dune: Part One");
    ASSERT_TRUE(::waitFor(snapshots.write(profileId, std::move(snapshot))));
    HomeData::Loads warm = localLoads();
    warm.cardMaps = slowMaps;
    const auto warmData = started(std::move(warm));
    // The clock stands still during this wait. If the warm start waited for the live maps, the
    // readiness could not come at all.
    const HomeStartupReadiness warmReadiness = readinessOf(*warmData);
    EXPECT_EQ(warmReadiness.movieTitleCount, 1);
    EXPECT_EQ(warmData->cards().movieTitles.value(7), QStringLiteral("Dune: Part One"));
    ASSERT_TRUE(railsIn(*warmData));
    // The rails may all have answered before any event was handled: their announcement, which asks
    // for the live maps, is still queued.
    QCoreApplication::sendPostedEvents();
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !warmData->isMappingCards(); }, kPatienceMs));
    // Replaced and not merged: adding ids 1 and 2 to the snapshot's 7 would give three titles.
    EXPECT_EQ(warmData->cards().movieTitles.size(), 2) << "the live maps replace the snapshot's";
}

// A warm start's cards draw the snapshot's pictures and logos, which say nothing of a title's text: the
// cards tell so until the live map is read, and only then carry its overview.
TEST_F(HomeDataTest, AWarmStartsFilmArtworkIsTheSnapshotsStandInUntilTheLiveMapIsRead)
{
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    // The card's id is 1, the key under which the live artwork is returned below, so both describe
    // the same film.
    HomeSnapshot snapshot = smallHomeSnapshot(clock.now(), homeMovie(1, QStringLiteral("Dune")));
    snapshot.rails[3].items[0].presentation.titleLogoUrl = QStringLiteral("http://img.test/dune-logo.png");
    ASSERT_TRUE(::waitFor(snapshots.write(profileId, std::move(snapshot))));
    HomeData::Loads loads = localLoads();
    loads.cardMaps.movieArtwork = [this](HomeSections) -> QCoro::Task<HomeArtworkMap> {
        co_await clock.sleep(1s);
        co_return HomeArtworkMap{{1, HomeCardArtwork{.logoPath = QStringLiteral("http://img.test/dune-logo.png"),
                                                     .overview = QStringLiteral("A duke's son on a desert planet.")}}};
    };
    const auto data = started(std::move(loads));
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->cards().movieArtworkFromSnapshot; }, kPatienceMs));
    EXPECT_EQ(data->cards().movieArtwork.value(1).logoPath, QStringLiteral("http://img.test/dune-logo.png"));
    // A missing overview here means that it has not been read yet, not that the film has none.
    EXPECT_EQ(data->cards().movieArtwork.value(1).overview, std::nullopt);

    // Each rail's answer asks for the map again; the last reading started is the one kept.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(kHomeRailKeys.begin(), kHomeRailKeys.end(), [&](HomeRailKey key) { return data->isRailLoading(key); });
    }, kPatienceMs));
    QCoreApplication::sendPostedEvents();
    // Every reading must have begun before this step. One begun afterwards would sleep for another
    // second that the test never grants, and the mapping would not end.
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !data->isMappingCards(); }, kPatienceMs));
    EXPECT_FALSE(data->cards().movieArtworkFromSnapshot);
    EXPECT_EQ(data->cards().movieArtwork.value(1).overview, QStringLiteral("A duke's son on a desert planet."));
}

TEST_F(HomeDataTest, EachCardMapIsReadAgainOnlyWhenASectionItCoversChanges)
{
    const qint64 dune = addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    const qint64 dark = addSeries(QStringLiteral("Dark"));
    HomeData::Loads loads = localLoads();
    std::map<QString, int> readings;
    // Wraps a map's load so that each call is counted before being passed on with the same
    // sections.
    const auto counted = [&readings](QString name, auto load) {
        return [&readings, name, load](HomeSections sections) {
            ++readings[name];
            return load(std::move(sections));
        };
    };
    // Refers into `loads`, so the four replacements have to be made before `loads` is moved into
    // the data.
    HomeData::Loads::CardMaps &maps = loads.cardMaps;
    maps.movieArtwork = counted(QStringLiteral("movieArtwork"), maps.movieArtwork);
    maps.seriesArtwork = counted(QStringLiteral("seriesArtwork"), maps.seriesArtwork);
    maps.movieTitles = counted(QStringLiteral("movieTitles"), maps.movieTitles);
    maps.seriesTitles = counted(QStringLiteral("seriesTitles"), maps.seriesTitles);
    const auto data = started(std::move(loads));
    // The last announcement of a rail's answer may still be queued when its load has ended.
    const auto settled = [&data] {
        QCoreApplication::sendPostedEvents();
        return otherRailsAnswered(*data, HomeRailKey::myList);
    };
    readinessOf(*data);
    // The counts are copied only once everything is quiet: a reading left over from the start
    // would otherwise look like an effect of the reload.
    ASSERT_TRUE(settled());
    ASSERT_TRUE(data->cards().seriesArtwork.contains(dark));

    // A film's title written, and the film rails loaded again: only the film maps follow.
    const std::map<QString, int> before = readings;
    execute(QStringLiteral("UPDATE movies SET tmdb_title = 'Dune: Part One' WHERE id = ?"), {dune});
    data->reloadRail(HomeRailKey::popularMovies);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->cards().movieTitles.value(dune) == QStringLiteral("Dune: Part One"); }, kPatienceMs));
    ASSERT_TRUE(settled());
    // Checked as an increase and not as an exact number, because one reload may cause several
    // readings. The maps that must stay untouched are compared for equality.
    EXPECT_GT(readings[QStringLiteral("movieArtwork")], before.at(QStringLiteral("movieArtwork")));
    EXPECT_EQ(readings[QStringLiteral("seriesArtwork")], before.at(QStringLiteral("seriesArtwork")));
    EXPECT_EQ(readings[QStringLiteral("seriesTitles")], before.at(QStringLiteral("seriesTitles")));
    EXPECT_TRUE(data->cards().seriesArtwork.contains(dark)) << "the series map stays as it was";

    const std::map<QString, int> afterFilms = readings;
    data->reloadRail(HomeRailKey::newReleases);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !data->isRailLoading(HomeRailKey::newReleases); }, kPatienceMs));
    ASSERT_TRUE(settled());
    // The new releases are series, so the series artwork is read again, while both title maps keep
    // their counts.
    EXPECT_GT(readings[QStringLiteral("seriesArtwork")], afterFilms.at(QStringLiteral("seriesArtwork")));
    EXPECT_EQ(readings[QStringLiteral("seriesTitles")], afterFilms.at(QStringLiteral("seriesTitles"))) << "the new releases have no titles";
    EXPECT_EQ(readings[QStringLiteral("movieTitles")], afterFilms.at(QStringLiteral("movieTitles")));
}

TEST_F(HomeDataTest, AListenerMayDropTheDataWhenItAnnouncesAChange)
{
    // My list, the new releases and the cards' maps are left without a load; the rails that get
    // one answer without items.
    HomeData::Loads loads;
    for (HomeRailState<Channel>::Load *load : {&loads.popularMovies, &loads.recentlyAddedMovies, &loads.featured})
        *load = homeRailWithoutItems<Channel>();
    for (HomeRailState<SeriesData>::Load *load : {&loads.popularSeries, &loads.recentlyAddedSeries})
        *load = homeRailWithoutItems<SeriesData>();
    loads.continueWatching = homeRailWithoutItems<HistoryItem>();
    std::unique_ptr<HomeData> data = started(std::move(loads));
    int announcements = 0;
    // As a view leaving the home does: the announcement is the last thing the data does.
    QObject::connect(data.get(), &HomeData::changed, [&] {
        ++announcements;
        // Destroys the sender inside its own signal. Whoever emits `changed` may not touch a
        // member afterwards.
        data.reset();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !data; }, kPatienceMs));
    // The connection ends with its sender, so no second announcement can follow the one that
    // dropped the data.
    EXPECT_EQ(announcements, 1);
}

TEST_F(HomeDataTest, ARailThatNeverAnswersHoldsTheCurtainOnlyUntilTheTimeLimit)
{
    // Tracing and recorder are set up before the data starts, and both last until the traced line
    // has been read.
    const PerfTracing tracing;
    QtMessageRecorder console;
    HomeData::Loads loads = localLoads();
    loads.popularSeries = neverAnswers<SeriesData>();
    const auto data = started(std::move(loads));
    std::optional<HomeStartupReadiness> result;
    auto wait = [&]() -> QCoro::Task<> { result = co_await data->readiness(); };
    wait();
    // The other rails answer before the clock moves, which leaves a single rail pending at the
    // limit.
    ASSERT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularSeries));
    // One millisecond short of the limit the waiter must still be held, and the next millisecond
    // releases it. This pins the limit exactly, not just roughly.
    clock.advance(HomeData::kReadinessTimeLimit - 1ms);
    EXPECT_FALSE(result.has_value());
    clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kPatienceMs));
    EXPECT_EQ(result->pendingRails, QStringList{QStringLiteral("popularSeries")});
    EXPECT_EQ(result->readyRails, QStringList({"featured", "popularMovies", "recentlyAddedMovies", "recentlyAddedSeries", "continueWatching",
                                               "myList", "newReleases"}));
    EXPECT_TRUE(result->timedOut);
    // The wait is measured on the test's clock, so it equals the limit to the millisecond however
    // long the run took.
    EXPECT_EQ(result->waitedMs, qint64(HomeData::kReadinessTimeLimit.count()));
    EXPECT_FALSE(result->fromSnapshot);
    const QStringList traced = console.lines().filter(QStringLiteral("[PERF][STARTUP][HOME_READY] END"));
    ASSERT_EQ(traced.size(), 1) << console.lines().join(u'\n').toStdString();
    // The 10000 is the limit of ten seconds written out: changing `kReadinessTimeLimit` means
    // changing this text too.
    EXPECT_TRUE(traced[0].contains(QStringLiteral("timedOutRails=popularSeries timedOut=true waitedMs=10000"))) << traced[0].toStdString();
}

// Both deadlines pass in one turn, so the readiness is announced twice before either waiter resumes; the
// second announcement must not resume a waiter that has already ended. Without the mend the fault is a
// resumption of a freed coroutine: a crash in most runs, and always a finding under AddressSanitizer.
TEST_F(HomeDataTest, TwoWaitersReleasedByTheTimeLimitEachResumeOnce)
{
    HomeData::Loads loads = localLoads();
    loads.popularSeries = neverAnswers<SeriesData>();
    const auto data = started(std::move(loads));
    int resumed = 0;
    // Called twice below, which makes two independent waiters that raise the same counter.
    auto wait = [&]() -> QCoro::Task<> {
        co_await data->readiness();
        ++resumed;
    };
    wait();
    wait();
    ASSERT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularSeries));
    clock.advance(HomeData::kReadinessTimeLimit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed == 2; }, kPatienceMs));
    // The queues are emptied once more after both have resumed, so that a surplus resumption would
    // have happened before the count is checked again.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(resumed, 2);
}

// As when the home is rebuilt for another profile during the start: the start goes on, and the time
// limit of the dropped data does not fire into it.
TEST_F(HomeDataTest, AWaiterOfTheReadinessResumesWhenTheDataIsDropped)
{
    HomeData::Loads loads = localLoads();
    loads.popularSeries = neverAnswers<SeriesData>();
    auto data = started(std::move(loads));
    std::optional<HomeStartupReadiness> result;
    // On resuming, the coroutine only writes `result`. It does not go back to `data`, which is
    // null by then.
    auto wait = [&]() -> QCoro::Task<> { result = co_await data->readiness(); };
    wait();
    ASSERT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularSeries));
    data.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kPatienceMs));
    // A dropped start gives the default value, with no rails and no counts from the data that is
    // gone.
    EXPECT_EQ(*result, HomeStartupReadiness{});
    // Moves past the moment at which the limit would have fallen, so a timer still armed for the
    // dropped data would fire here.
    clock.advance(HomeData::kReadinessTimeLimit);
}

TEST_F(HomeDataTest, AFailedRailLoadsAgainAfterTwoEightAndThirtySeconds)
{
    int loadsMade = 0;
    HomeData::Loads loads = localLoads();
    loads.popularMovies = [&loadsMade]() -> QCoro::Task<QList<Channel>> {
        // Counted before the throw, so failed attempts are included in the number.
        ++loadsMade;
        throw HomeSectionUnavailableException(HomeRailKey::popularMovies);
        co_return QList<Channel>{};
    };
    const auto data = started(std::move(loads));
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->popularMovies().source == HomeRailSource::failed; }, kPatienceMs));
    ASSERT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
    // Each pair is a delay and the total of loads once it has passed. The first load makes 1;
    // after 2 s there are 2, after another 8 s 3, and after another 30 s 4. Each delay starts at
    // the failure before it.
    for (const auto &[wait, expectedLoads] : {std::pair{2s, 2}, std::pair{8s, 3}, std::pair{30s, 4}}) {
        clock.advance(wait - 1ms);
        // Checked right after the advance without handling events: the retry has to start within
        // the clock's own step.
        EXPECT_EQ(loadsMade, expectedLoads - 1);
        clock.advance(1ms);
        EXPECT_EQ(loadsMade, expectedLoads);
    }
    // Far beyond the longest delay, so a fourth retry would show.
    clock.advance(1h);
    EXPECT_EQ(loadsMade, 4) << "after three retries the rail stays failed";
    EXPECT_EQ(data->popularMovies().source, HomeRailSource::failed);

    data->reloadRails();
    EXPECT_EQ(loadsMade, 5) << "the user's retry loads again";
    // The reload started the other rails as well; they must end before the repositories they read
    // are gone.
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
}
