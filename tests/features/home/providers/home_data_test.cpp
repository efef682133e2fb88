#include "features/home/providers/home_data.h"

#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"

#include "features/history/history_catalog_fixture.h"
#include "features/home/home_snapshot_fixture.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

class HomeDataTest : public HistoryCatalogTest {
protected:
    HomeDataTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }

    HomeData::Loads localLoads(HomeData::Filters filters = {})
    {
        return HomeData::localLoads({*db, history, episodes}, profileId, std::move(filters));
    }
    std::unique_ptr<HomeData> started(HomeData::Loads loads)
    {
        auto data = std::make_unique<HomeData>(std::move(loads), snapshots, clock, profileId);
        data->start();
        return data;
    }
    // A load that answers only after a day, which no test waits for.
    template <typename Item> typename HomeRailState<Item>::Load neverAnswers()
    {
        return [this]() -> QCoro::Task<QList<Item>> {
            co_await clock.sleep(24h);
            co_return QList<Item>{};
        };
    }
    HomeStartupReadiness readinessOf(HomeData &data)
    {
        std::optional<HomeStartupReadiness> result;
        auto wait = [&]() -> QCoro::Task<> { result = co_await data.readiness(); };
        wait();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        return result.value_or(HomeStartupReadiness{});
    }

    // Every rail but `silent` has answered. A test waits for it before it ends, so that no load
    // outlives the repositories it reads.
    static bool otherRailsAnswered(const HomeData &data, HomeRailKey silent)
    {
        return QTest::qWaitFor(
            [&] {
                return !data.isFeaturedLoading() && std::all_of(kHomeRailKeys.begin(), kHomeRailKeys.end(), [&](HomeRailKey key) {
                    return key == silent || !data.isRailLoading(key);
                });
            },
            5000);
    }

    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    HomeSnapshotRepository snapshots{*db};
};

} // namespace

TEST_F(HomeDataTest, ColdStartLoadsEveryRailFromTheLocalTables)
{
    MoviesCompanion rated = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    rated.rating = std::optional<double>(8.3);
    insert(rated);
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"));
    MoviesCompanion hidden = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("Adult"), QStringLiteral("http://vod.test/x.mkv"));
    hidden.group = QStringLiteral("XXX");
    hidden.rating = std::optional<double>(9.9);
    insert(hidden);
    addSeries(QStringLiteral("Dark"));

    const auto data = started(localLoads({.hiddenMovieGroups = {QStringLiteral("XXX")}, .hiddenSeriesGroups = {}}));
    const HomeStartupReadiness readiness = readinessOf(*data);
    EXPECT_EQ(readiness.popularMoviesCount, 2);
    EXPECT_EQ(readiness.popularSeriesCount, 1);
    EXPECT_EQ(readiness.recentMoviesCount, 2);
    EXPECT_FALSE(readiness.fromSnapshot);
    EXPECT_TRUE(readiness.pendingRails.isEmpty());
    EXPECT_EQ(data->popularMovies().items.at(0).name, QStringLiteral("Heat")) << "best rated first, hidden groups left out";
    EXPECT_EQ(data->continueWatching().source, HomeRailSource::empty);
    EXPECT_EQ(readiness.featuredId, data->recentlyAddedMovies().items.at(0).id) << "the newest movie is featured";

    clock.advance(HomeSnapshotCapture::kSettle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->capture().result().state == HomeSnapshotCaptureState::written; }, 5000));
    const std::optional<HomeSnapshot> stored = ::waitFor(HomeSnapshotRepository(*db).read(profileId));
    ASSERT_TRUE(stored.has_value()) << "the next start finds the rails";
    EXPECT_EQ(stored->spotlight->title, QStringLiteral("Heat"));
    EXPECT_EQ(stored->railFor(HomeRailKey::popularMovies)->items.size(), 2);
    EXPECT_EQ(stored->railFor(HomeRailKey::myList)->origin, HomeRailOrigin::skipped);
}

TEST_F(HomeDataTest, WarmStartPaintsTheSnapshotWhileLiveRailsLoad)
{
    ASSERT_TRUE(::waitFor(snapshots.write(profileId, smallHomeSnapshot(clock.now()))));
    HomeData::Loads loads = localLoads();
    loads.popularMovies = neverAnswers<Channel>();
    const auto data = started(std::move(loads));

    const HomeStartupReadiness readiness = readinessOf(*data);
    EXPECT_TRUE(readiness.fromSnapshot);
    EXPECT_TRUE(readiness.pendingRails.isEmpty());
    EXPECT_EQ(data->popularMovies().source, HomeRailSource::snapshot);
    EXPECT_EQ(data->popularMovies().items.at(0).name, QStringLiteral("Dune"));
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
}

TEST_F(HomeDataTest, ARailThatNeverAnswersHoldsTheCurtainOnlyUntilTheTimeLimit)
{
    HomeData::Loads loads = localLoads();
    loads.popularSeries = neverAnswers<SeriesData>();
    const auto data = started(std::move(loads));
    std::optional<HomeStartupReadiness> result;
    auto wait = [&]() -> QCoro::Task<> { result = co_await data->readiness(); };
    wait();
    ASSERT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularSeries));
    clock.advance(HomeData::kReadinessTimeLimit - 1ms);
    EXPECT_FALSE(result.has_value());
    clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(result->pendingRails, QStringList{QStringLiteral("popularSeries")});
}

TEST_F(HomeDataTest, AFailedRailLoadsAgainAfterTwoEightAndThirtySeconds)
{
    int loadsMade = 0;
    HomeData::Loads loads = localLoads();
    loads.popularMovies = [&loadsMade]() -> QCoro::Task<QList<Channel>> {
        ++loadsMade;
        throw HomeSectionUnavailableException(HomeRailKey::popularMovies);
        co_return QList<Channel>{};
    };
    const auto data = started(std::move(loads));
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->popularMovies().source == HomeRailSource::failed; }, 5000));
    ASSERT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
    for (const auto &[wait, expectedLoads] : {std::pair{2s, 2}, std::pair{8s, 3}, std::pair{30s, 4}}) {
        clock.advance(wait - 1ms);
        EXPECT_EQ(loadsMade, expectedLoads - 1);
        clock.advance(1ms);
        EXPECT_EQ(loadsMade, expectedLoads);
    }
    clock.advance(1h);
    EXPECT_EQ(loadsMade, 4) << "after three retries the rail stays failed";
    EXPECT_EQ(data->popularMovies().source, HomeRailSource::failed);

    data->reloadRails();
    EXPECT_EQ(loadsMade, 5) << "the user's retry loads again";
    EXPECT_TRUE(otherRailsAnswered(*data, HomeRailKey::popularMovies));
}
