/*
 * Checks the artwork remembered per profile while a home is shown: a write goes into the film or
 * the series map of one profile, and the watch on that profile sees both maps and is told of
 * changes. Writes are refused for profile 0 and for a profile nobody watches. Once the last watch
 * is gone the maps are dropped, so the next watch starts empty.
 */
#include "features/home/providers/home_resolved_artwork_providers.h"

#include "core/providers/provider_container.h"
#include "fake_clock.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const HomeCardArtwork learned{.backdropPath = QStringLiteral("http://img.test/back.jpg"), .overview = QStringLiteral("A plot.")};

} // namespace

TEST(HomeResolvedArtworkProviders, EachProfileHasItsOwnMapsKeptOnlyWhileItsHomeWatchesThem)
{
    FakeClock clock;
    ProviderContainer container(clock);
    int changes = 0;
    {
        // The inner block bounds the life of the three watches; leaving it is what lets the maps
        // go.
        HomeResolvedArtworkWatch first(container, 1, [&] { ++changes; });
        const HomeResolvedArtworkWatch second(container, 2, [] {});
        const HomeResolvedArtworkWatch none(container, 0, [] {});

        EXPECT_TRUE(rememberResolvedMovieArtwork(container, 1, 5, learned, std::nullopt));
        EXPECT_TRUE(rememberResolvedSeriesArtwork(container, 1, 5, learned, std::nullopt)) << "a series and a film of one id apart";
        EXPECT_FALSE(rememberResolvedMovieArtwork(container, 1, 5, learned, std::nullopt)) << "the same artwork again changes nothing";
        // Three writes but two changes: the repeated film artwork notifies nobody.
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(first.current(), (HomeResolvedArtwork{.movies = {{5, learned}}, .series = {{5, learned}}}));
        EXPECT_EQ(second.current(), HomeResolvedArtwork{});

        EXPECT_FALSE(rememberResolvedMovieArtwork(container, 0, 5, learned, std::nullopt)) << "no profile, no memory";
        EXPECT_EQ(none.current(), HomeResolvedArtwork{});
        EXPECT_FALSE(rememberResolvedMovieArtwork(container, 3, 5, learned, std::nullopt)) << "no home of profile 3 is shown";
        // The refused write must not have created the map as a side effect, as nothing would be
        // watching it.
        EXPECT_FALSE(container.exists(homeResolvedMovieArtworkMapProvider, qint64(3)));
    }
    // The release is waited for rather than expected at once on leaving the block.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container.exists(homeResolvedMovieArtworkMapProvider, qint64(1)); }, 5000));
    const HomeResolvedArtworkWatch back(container, 1, [] {});
    EXPECT_EQ(back.current(), HomeResolvedArtwork{}) << "a new visit of the home starts empty";
}
