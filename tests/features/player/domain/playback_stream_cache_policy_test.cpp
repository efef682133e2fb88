/*
 * Checks the rules for caching a stream: which key it gets, whether it is eligible, and which MIME
 * type its address suggests. A key is built from the title's ids where they suffice and otherwise
 * from a hash of the address. Eligibility looks at length, item type and address, and the address
 * patterns for live, catch-up and tokenised streams are also tested by themselves. The functions
 * are static and work on plain values, so the cases do not affect one another.
 */
#include "features/player/domain/playback_stream_cache_policy.h"

#include <gtest/gtest.h>

using Policy = PlaybackStreamCachePolicy;

TEST(PlaybackStreamCachePolicy, KeysNameTheTitleOrItsAddress)
{
    const QString url = QStringLiteral("http://portal/movie/u/p/77.mkv");
    EXPECT_EQ(Policy::cacheKeyFor(std::nullopt, QStringLiteral("movie"), std::nullopt, url, QStringLiteral(" 603 ")),
              QStringLiteral("movie:tmdb:603"));
    // The third argument comes before the first in the key, and the type is written in lower case.
    EXPECT_EQ(Policy::cacheKeyFor(345, QStringLiteral("EPISODE"), 12, url, QString()),
              QStringLiteral("episode:12:345"));
    const QString urlKey = QStringLiteral("url:") + Policy::stableSourceUrlHash(url);
    // A blank TMDB id counts as none, and an episode without the third argument cannot form its
    // pair, so both fall back to the address.
    EXPECT_EQ(Policy::cacheKeyFor(std::nullopt, QStringLiteral("MOVIE"), std::nullopt, url, QStringLiteral("  ")),
              urlKey);
    EXPECT_EQ(Policy::cacheKeyFor(345, QStringLiteral("EPISODE"), std::nullopt, url, QString()), urlKey);
    // Four characters for "url:" and sixteen hexadecimal digits.
    EXPECT_EQ(urlKey.size(), 4 + 16);
}

// Exact digests are compared, not just their shape, because any change in the algorithm would
// silently change the keys derived from addresses.
TEST(PlaybackStreamCachePolicy, HashesAreSixteenLowercaseDigits)
{
    EXPECT_EQ(Policy::stableSourceUrlHash(QString()), QStringLiteral("cbf29ce484222325"));
    // FNV-1a of "a" has its top bit set.
    EXPECT_EQ(Policy::stableSourceUrlHash(QStringLiteral("a")), QStringLiteral("af63dc4c8601ec8c"));
    // One whole UTF-16 code unit per step, not its UTF-8 bytes.
    EXPECT_EQ(Policy::stableSourceUrlHash(QString(QChar(0xe9))), QStringLiteral("af64644c8602d3a4"));
    EXPECT_NE(Policy::stableSourceUrlHash(QStringLiteral("http://a/1")),
              Policy::stableSourceUrlHash(QStringLiteral("http://a/2")));
}

TEST(PlaybackStreamCachePolicy, OnlyPlainMoviesAndEpisodesWithALengthAreEligible)
{
    // Length, type and address must all fit. A movie of 5400 s is still refused when its address
    // is blank, looks live, carries a token or points to a timeshift; the right address does not
    // help a "CHANNEL" or a length of 0.
    const struct {
        qint64 duration;
        const char *type;
        const char *url;
        bool eligible;
    } cases[] = {
        {5400, "MOVIE", "http://portal/movie/u/p/77.mkv", true},
        {2400, " episode ", "http://portal/series/u/p/9.mp4", true},
        {0, "MOVIE", "http://portal/movie/u/p/77.mkv", false},
        {-1, "CHANNEL", "http://portal/u/p/12345.ts", false},
        {5400, "CHANNEL", "http://portal/movie/u/p/77.mkv", false},
        {5400, "MOVIE", "   ", false},
        {5400, "MOVIE", "http://portal/u/p/12345.ts", false},
        {5400, "MOVIE", "http://portal/movie/77.mp4?token=abc", false},
        {5400, "MOVIE", "http://portal/timeshift/u/p/60/2024-01-01:20-00/1.ts", false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.url);
        EXPECT_EQ(Policy::isEligible(test.duration, QString::fromLatin1(test.type), QString::fromLatin1(test.url)),
                  test.eligible);
    }
}

TEST(PlaybackStreamCachePolicy, TellsLiveCatchupAndTokenisedAddresses)
{
    // The live form is two path segments and a numeric id, with or without a leading "live" and an
    // extension. The counterexamples each break it: a non-numeric id, a leading "movie", one
    // segment too few, or an unexpected one in front.
    for (const char *live :
         {"http://portal/u/p/12345.ts", "http://portal/live/u/p/123.m3u8", "http://portal/u/p/12345"})
        EXPECT_TRUE(Policy::isXtreamLiveUrl(QString::fromLatin1(live))) << live;
    for (const char *other :
         {"http://portal/u/p/abc", "http://portal/movie/u/p/1.mp4", "http://portal/u/1.ts", "http://portal/a/u/p/1.ts"})
        EXPECT_FALSE(Policy::isXtreamLiveUrl(QString::fromLatin1(other))) << other;

    // Query names match in any case, and in the path a whole segment has to match: "token" counts,
    // "tokens" does not. Text that is not a usable address is simply not tokenised.
    for (const char *tokenised : {"http://cdn/v.mp4?Token=x", "http://cdn/signed/v.mp4", "http://cdn/v.mp4?a=1&HMAC=2",
                                  "http://cdn/token/abc/v.mp4"})
        EXPECT_TRUE(Policy::isTokenizedUrl(QString::fromLatin1(tokenised))) << tokenised;
    for (const char *plain : {"http://cdn/v.mp4?quality=hd", "http://cdn/tokens/v.mp4", "not a url ::"})
        EXPECT_FALSE(Policy::isTokenizedUrl(QString::fromLatin1(plain))) << plain;

    // Catch-up shows in a path segment, in query parameters, or in a playlist name with two
    // numbers after "index"; a bare index.m3u8 is not enough.
    for (const char *catchup : {"http://p/timeshift/u/p/60/x/1.ts", "http://p/live.m3u8?utc=1&lutc=2",
                                "http://p/ch/index-1700000000-3600.m3u8", "http://p/catchup/1"})
        EXPECT_TRUE(Policy::isCatchupUrl(QString::fromLatin1(catchup))) << catchup;
    for (const char *plain : {"http://p/ch/index.m3u8", "", "http://p/movie/1.mp4"})
        EXPECT_FALSE(Policy::isCatchupUrl(QString::fromLatin1(plain))) << plain;
}

TEST(PlaybackStreamCachePolicy, InfersTheMimeTypeFromTheAddress)
{
    // Scheme and extension are matched in any case, and "output=ts" in the query serves when the
    // path has no extension. An .mkv address yields no type at all, so callers have to handle a
    // missing value.
    const struct {
        const char *url;
        std::optional<QString> type;
    } cases[] = {
        {"RTSP://cam/1", QStringLiteral("application/x-rtsp")},
        {"http://p/a.M3U8", QStringLiteral("application/x-mpegurl")},
        {"http://p/a.mpd", QStringLiteral("application/dash+xml")},
        {"http://p/a.mp4", QStringLiteral("video/mp4")},
        {"http://p/a.ts", QStringLiteral("video/mp2t")},
        {"http://p/get?output=ts", QStringLiteral("video/mp2t")},
        {"http://p/a.mkv", std::nullopt},
    };
    for (const auto &test : cases)
        EXPECT_EQ(Policy::inferMimeType(QString::fromLatin1(test.url)), test.type) << test.url;
}
