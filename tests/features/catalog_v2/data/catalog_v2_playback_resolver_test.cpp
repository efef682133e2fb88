// Play addresses applied to channels: the address, with its headers and expiry remembered, the
// catalogue address kept, no request for a channel that already plays from a usable path, and a new
// request once the address has expired.
#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"
#include "features/catalog_v2/data/catalog_v2_types.h"

#include "fake_clock.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

struct Call {
    QString itemIdOrUrl;
    QString profileId;
    QString providerEpisodeId;
    QString streamId;
};

// Logs the arguments of each request and returns whatever answer holds at that moment, so a test
// can change the address between two calls and count how often the resolver really asked.
class FakePlaybackApi final : public CatalogV2PlaybackApi {
public:
    QCoro::Task<CatalogV2PlayUrl> resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId, QString streamId) override
    {
        calls.append(Call{itemIdOrUrl, profileId, providerEpisodeId, streamId});
        CatalogV2PlayUrl copy = answer;
        co_return copy;
    }

    CatalogV2PlayUrl answer;
    QList<Call> calls;
};

// The version has a catalogue address and no playback path, so it needs resolving. The scripted
// address is padded with spaces to show that it is trimmed, and it expires one hour after the
// clock's start. The resolver is declared after the clock and API it is built from, so they
// outlive it.
class CatalogV2PlaybackResolverTest : public testing::Test {
protected:
    CatalogV2PlaybackResolverTest()
    {
        api.answer.playUrl = QStringLiteral("  http://portal.test/movie/u/p/4.mp4  ");
        api.answer.headers = {{QStringLiteral("Referer"), QStringLiteral("http://portal.test/")}};
        api.answer.expiresAt = clock.now().addSecs(3600);
        version.streamUrl = QStringLiteral("catalog-v2://stream/src:4");
    }

    FakeClock clock;
    FakePlaybackApi api;
    CatalogV2PlaybackResolver resolver{api, clock};
    Channel version;
};

// The channel receives just the trimmed address as its playback path. Headers and expiry stay in
// the resolver and are looked up by that address. The catalogue address remains in streamUrl,
// which makes a later request for the same stream possible.
TEST_F(CatalogV2PlaybackResolverTest, VersionTakesTheAddressItsHeadersAndExpiry)
{
    const Channel playable = ::waitFor(resolver.resolveMovieVersion(version, QStringLiteral("P")));
    ASSERT_EQ(api.calls.size(), 1);
    EXPECT_EQ(api.calls.first().streamId, QStringLiteral("src:4"));
    EXPECT_EQ(api.calls.first().itemIdOrUrl, version.streamUrl);
    EXPECT_EQ(playable.localPlaybackPath(), QStringLiteral("http://portal.test/movie/u/p/4.mp4"));
    EXPECT_EQ(playable.streamUrl, version.streamUrl);
    const std::optional<CatalogV2PlayAddress> address = resolver.resolvedAddress(playable.localPlaybackPath());
    ASSERT_TRUE(address);
    EXPECT_EQ(address->headers, (QList<QPair<QString, QString>>{{QStringLiteral("Referer"), QStringLiteral("http://portal.test/")}}));
    EXPECT_EQ(address->expiresAt, clock.now().addSecs(3600));

    // Still valid: no request. Expired: asked again before it plays.
    EXPECT_EQ(::waitFor(resolver.resolveMovieVersion(playable, QStringLiteral("P"))), playable);
    EXPECT_EQ(api.calls.size(), 1);
    // One hour is exactly the expiry moment, so an address counts as expired once that time is
    // reached, not only after it. The channel passed in still carries the old path, which has to
    // be replaced.
    clock.advance(std::chrono::hours(1));
    api.answer.playUrl = QStringLiteral("http://portal.test/movie/u/p/4.mp4?token=2");
    const Channel again = ::waitFor(resolver.resolveMovieVersion(playable, QStringLiteral("P")));
    EXPECT_EQ(api.calls.size(), 2);
    EXPECT_EQ(again.localPlaybackPath(), api.answer.playUrl);
}

// A path the resolver did not hand out, such as a downloaded file, is used as it is. A provider
// address in streamUrl is playable already. Both channels come back equal to what went in, and the
// API is not called.
TEST_F(CatalogV2PlaybackResolverTest, ChannelsThatNeedNoAddressAreLeftAlone)
{
    ChannelPlayback downloaded;
    downloaded.localPlaybackPath = QStringLiteral("/downloads/film.mp4");
    const Channel offline = version.withPlayback(downloaded);
    EXPECT_EQ(::waitFor(resolver.resolveMovieVersion(offline, QStringLiteral("P"))), offline);
    Channel provider;
    provider.streamUrl = QStringLiteral("http://portal.test/movie/u/p/4.mp4");
    EXPECT_EQ(::waitFor(resolver.resolveMovieVersion(provider, QStringLiteral("P"))), provider);
    EXPECT_TRUE(api.calls.isEmpty());
}

TEST_F(CatalogV2PlaybackResolverTest, BlankAddressesFailAndEpisodesAskByTheirIds)
{
    // An address of spaces is empty once trimmed. It has to fail here, since otherwise the channel
    // would come back with nothing to play.
    api.answer.playUrl = QStringLiteral("   ");
    EXPECT_THROW(::waitFor(resolver.resolveMovie(version, QStringLiteral("movie:1"), QStringLiteral("P"))), CatalogPlaybackResolveException);

    api.answer.playUrl = QStringLiteral("http://portal.test/series/u/p/7.mp4");
    ::waitFor(resolver.resolveEpisode(version, QStringLiteral("episode:7"), QStringLiteral("P"), QStringLiteral("  ")));
    // A blank provider episode id reaches the API as empty, not as spaces, and " pe7 " below
    // arrives as "pe7".
    EXPECT_EQ(api.calls.last().providerEpisodeId, QString());
    ::waitFor(resolver.resolveEpisode(version, QStringLiteral("episode:7"), QStringLiteral("P"), QStringLiteral(" pe7 ")));
    EXPECT_EQ(api.calls.last().providerEpisodeId, QStringLiteral("pe7"));
}

} // namespace
