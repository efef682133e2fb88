#include "shared/utils/credential_free_address.h"

#include <gtest/gtest.h>

TEST(CredentialFreeAddress, XtreamCredentialsLeaveEveryAddressForm)
{
    const struct {
        const char *address;
        const char *expected;
    } cases[] = {
        {"http://tv.test:8080/movie/alice/s3cret/881.mkv", "http://tv.test:8080/movie/881.mkv"},
        {"http://tv.test/series/alice/s3cret/31.mp4", "http://tv.test/series/31.mp4"},
        {"http://tv.test/LIVE/alice/s3cret/12.ts", "http://tv.test/LIVE/12.ts"},
        {"http://tv.test/timeshift/alice/s3cret/60/2026-12-19:20-00/12.ts", "http://tv.test/timeshift/60/2026-12-19:20-00/12.ts"},
        {"http://tv.test/get.php?username=alice&password=s3cret&type=m3u", "http://tv.test/get.php?type=m3u"},
        {"http://tv.test/player_api.php?Username=alice&PASSWORD=s3cret", "http://tv.test/player_api.php"},
        {"https://alice:s3cret@cdn.test/film.mp4", "https://cdn.test/film.mp4"},
        // Nothing to remove: the text stays exactly as given, whatever its path looks like, so that
        // addresses that differ in one segment stay two items.
        {"http://cdn.test/films/action/12.mp4", "http://cdn.test/films/action/12.mp4"},
        {"http://cdn.test/films/drama/12.mp4", "http://cdn.test/films/drama/12.mp4"},
        {"http://tv.test/chaines/tf1/12.ts", "http://tv.test/chaines/tf1/12.ts"},
        {"http://tv.test/live/12.ts", "http://tv.test/live/12.ts"},
        {"http://cdn.test/vod/films/matrix.mp4", "http://cdn.test/vod/films/matrix.mp4"},
        {"http://cdn.test/a/b/trailer.mp4", "http://cdn.test/a/b/trailer.mp4"},
        {"http://tv.test/movie/881.mkv", "http://tv.test/movie/881.mkv"},
        {"HTTP://Tv.Test/x%20y.mp4", "HTTP://Tv.Test/x%20y.mp4"},
        {"The Matrix", "The Matrix"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CredentialFreeAddress::of(QString::fromUtf8(c.address)), QString::fromUtf8(c.expected)) << c.address;

    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("url:http://tv.test/movie/a/b/1.mkv")),
              QStringLiteral("url:http://tv.test/movie/1.mkv"));
    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("src:http://tv.test/series/a/b/1")), QStringLiteral("src:http://tv.test/series/1"));
    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("src:http://tv.test/a/b/1")), QStringLiteral("src:http://tv.test/a/b/1"));
    EXPECT_EQ(CredentialFreeAddress::ofItemId(QStringLiteral("tmdb:603")), QStringLiteral("tmdb:603"));
}
