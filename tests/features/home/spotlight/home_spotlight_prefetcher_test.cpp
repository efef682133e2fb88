#include "features/home/spotlight/home_spotlight_prefetcher.h"

#include "features/home/spotlight/scripted_warm.h"
#include "task_wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString backdrop(int index)
{
    return QStringLiteral("http://img/b%1.jpg").arg(index);
}

HomeRailImageAt backdrops()
{
    return [](int index) { return std::optional(backdrop(index)); };
}

QStringList windowUrls(const QList<HomeSpotlightPrefetchRequest> &window)
{
    QStringList urls;
    for (const auto &request : window)
        urls.append(request.url);
    return urls;
}

} // namespace

TEST(BuildHomeSpotlightWindow, WarmsAheadInTheDirectionOfTravel)
{
    const HomeRailImageAt logo = [](int index) {
        return std::optional(QStringLiteral("http://img/logo%1.png").arg(index));
    };
    const auto backwards = buildHomeSpotlightWindow(backdrops(), 4, 8, logo, 5);
    EXPECT_EQ(windowUrls(backwards),
              (QStringList{backdrop(4), QStringLiteral("http://img/logo4.png"), backdrop(3), backdrop(2), backdrop(1),
                           backdrop(5), backdrop(0), backdrop(6), backdrop(7)}));
    const QList<HomeWarmPriority> priorities{
        HomeWarmPriority::intent,  HomeWarmPriority::next,    HomeWarmPriority::next,
        HomeWarmPriority::next,    HomeWarmPriority::visible, HomeWarmPriority::visible,
        HomeWarmPriority::visible, HomeWarmPriority::visible, HomeWarmPriority::visible};
    for (qsizetype i = 0; i < backwards.size(); ++i)
        EXPECT_EQ(backwards[i].priority, priorities[i]) << i;
    EXPECT_FALSE(backwards[1].isBackdrop);

    EXPECT_EQ(buildHomeSpotlightWindow(backdrops(), 0, 1, logo, std::nullopt).size(), 2);
    EXPECT_TRUE(buildHomeSpotlightWindow(backdrops(), 3, 3, logo, std::nullopt).isEmpty());

    // A focused card without images: only its neighbours, and one address shared by two cards once.
    const HomeRailImageAt sparse = [](int index) -> std::optional<QString> {
        return index == 0 ? std::nullopt : std::optional(index == 2 ? backdrop(1) : backdrop(index));
    };
    const auto forwards = buildHomeSpotlightWindow(sparse, 0, 4, {}, std::nullopt);
    EXPECT_EQ(windowUrls(forwards), (QStringList{backdrop(1), backdrop(3)}));
    EXPECT_EQ(forwards[0].priority, HomeWarmPriority::next);
}

TEST(HomeSpotlightPrefetcher, RunsThreeSpeculativeWarmsAtOnceAtTheLevelEachNeeds)
{
    ScriptedWarm warm;
    for (int i = 0; i < 6; ++i)
        warm.hold(backdrop(i));
    const auto prefetcher = HomeSpotlightPrefetcher::create(warm.warm());
    prefetcher->setWindow(buildHomeSpotlightWindow(backdrops(), 0, 6, {}, std::nullopt));

    ASSERT_EQ(warm.calls().size(), 3);
    EXPECT_EQ(warm.calls()[0].level, HomeWarmLevel::decoded);
    EXPECT_EQ(prefetcher->queuedCount(), 3);
    warm.release(backdrop(0));
    ASSERT_EQ(warm.calls().size(), 4);
    EXPECT_EQ(warm.calls()[3].url, backdrop(3));
    EXPECT_EQ(warm.calls()[3].level, HomeWarmLevel::disk);
    EXPECT_TRUE(prefetcher->isWarm(backdrop(0)));

    // A new window replaces what waits; what runs is not asked again.
    prefetcher->setWindow(buildHomeSpotlightWindow(backdrops(), 1, 6, {}, 0));
    EXPECT_EQ(prefetcher->stats().alreadyWarm, 1);
    for (int i = 1; i < 6; ++i)
        warm.release(backdrop(i));
    // The next card is now needed decoded over its running download: one more warm of it.
    EXPECT_EQ(warm.calls().size(), 7);
    EXPECT_EQ(prefetcher->stats().specWarmed, 7);
    EXPECT_EQ(prefetcher->stats().peakConcurrent, 3);
}

TEST(HomeSpotlightPrefetcher, IntentWarmsShareARunningWarmAndUpgradeADiskOne)
{
    ScriptedWarm warm;
    const auto prefetcher = HomeSpotlightPrefetcher::create(warm.warm());
    warm.hold(backdrop(1));
    QCoro::Task<bool> first = prefetcher->warmForIntent(backdrop(1), true);
    QCoro::Task<bool> second = prefetcher->warmForIntent(backdrop(1), true);
    EXPECT_EQ(warm.calls().size(), 1);
    warm.release(backdrop(1));
    EXPECT_TRUE(::waitFor(std::move(first)));
    EXPECT_TRUE(::waitFor(std::move(second)));
    EXPECT_EQ(prefetcher->stats().prepareCold, 2);
    EXPECT_TRUE(::waitFor(prefetcher->warmForIntent(backdrop(1), true)));
    EXPECT_EQ(prefetcher->stats().prepareHot, 1);

    // Only downloaded: the spotlight decodes it again, and a late disk warm never downgrades it.
    warm.hold(backdrop(9), HomeWarmLevel::disk);
    prefetcher->setWindow({{backdrop(9), HomeWarmPriority::visible, true}});
    EXPECT_TRUE(::waitFor(prefetcher->warmForIntent(backdrop(9), true)));
    EXPECT_EQ(warm.calls().last().level, HomeWarmLevel::decoded);
    warm.release(backdrop(9));
    EXPECT_TRUE(prefetcher->isWarm(backdrop(9)));
    EXPECT_EQ(prefetcher->stats().prepareCold, 3);
}

TEST(HomeSpotlightPrefetcher, ForgetsTheOldestOfMoreThanHundredTwentyAndDoesNotRememberFailures)
{
    ScriptedWarm warm;
    warm.failing = {QStringLiteral("http://img/broken.jpg")};
    const auto prefetcher = HomeSpotlightPrefetcher::create(warm.warm());
    for (int i = 0; i <= HomeSpotlightPrefetcher::kMaxRemembered; ++i)
        ::waitFor(prefetcher->warmForIntent(backdrop(i), true));
    EXPECT_FALSE(prefetcher->isWarm(backdrop(0)));
    EXPECT_TRUE(prefetcher->isWarm(backdrop(1)));
    prefetcher->setWindow({{backdrop(0), HomeWarmPriority::intent, true}});
    EXPECT_EQ(warm.calls().last().url, backdrop(0));

    EXPECT_FALSE(::waitFor(prefetcher->warmForIntent(QStringLiteral("http://img/broken.jpg"), true)));
    EXPECT_FALSE(prefetcher->isWarm(QStringLiteral("http://img/broken.jpg")));
    EXPECT_EQ(prefetcher->stats().intentFailed, 1);
    EXPECT_FALSE(::waitFor(prefetcher->warmForIntent(QStringLiteral("  "), true)));
}
