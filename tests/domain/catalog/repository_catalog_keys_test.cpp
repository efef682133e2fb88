/*
 * Pins down how catalogue entries get their identity keys, and how names and catch-up fields are
 * classified. A key has the form kind:playlist:value, where the value comes from the first usable
 * identity in a fixed order of preference. The two extraction functions decide whether an id is
 * usable at all, and an unusable one lets the key fall through to the next kind. The tests are
 * tables of inputs and exact results, because a changed key would no longer match the same entry.
 */
#include "domain/catalog/catalog_keys.h"

#include <gtest/gtest.h>

using namespace CatalogKeys;

namespace {

Channel entry(const QString &name, const QString &url, const QString &tvgId = {})
{
    Channel channel;
    channel.name = name;
    channel.streamUrl = url;
    channel.tvgId = tvgId;
    return channel;
}

Channel catchup(const QString &type, std::optional<qint64> days, const QString &source = {})
{
    Channel channel;
    channel.catchupType = type;
    channel.catchupDays = days;
    channel.catchupSource = source;
    return channel;
}

} // namespace

TEST(CatalogKeys, SourceItemIdIsTheLastNumericSegment)
{
    struct Case {
        const char *url;
        std::optional<QString> expected;
    };
    // The extension, the query and a trailing slash are ignored, so 12345.m3u8?token=9 gives
    // 12345. A port is no path segment, and .5 has nothing in front of its dot, so neither yields
    // an id.
    const Case cases[] = {
        {"http://host/live/u/p/12345.ts", QStringLiteral("12345")},
        {"http://host/live/u/p/12345.m3u8?token=9", QStringLiteral("12345")},
        {"http://host/movie/u/p/12345", QStringLiteral("12345")},
        {"  http://host/movie/u/p/777/  ", QStringLiteral("777")},
        {"http://host/hls/channel.m3u8", std::nullopt},
        {"http://host:8080", std::nullopt},
        {"http://host/a/.5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extractXtreamSourceItemId(QString::fromUtf8(c.url)), c.expected) << c.url;
}

TEST(CatalogKeys, TmdbIdsAreReadLeniently)
{
    struct Case {
        const char *value;
        std::optional<QString> expected;
    };
    // Surrounding text is tolerated and leading zeros go, so 0550 becomes 550, but zero is no id.
    // Digits glued to letters, as in tt0137523, are refused, because they belong to another
    // numbering.
    const Case cases[] = {
        {"550", QStringLiteral("550")},
        {" 0550 ", QStringLiteral("550")},
        {"5", QStringLiteral("5")},
        {"https://www.themoviedb.org/movie/550-fight-club", QStringLiteral("550")},
        {"tmdb:1399", QStringLiteral("1399")},
        {"id=7", std::nullopt},
        {"0", std::nullopt},
        {"N/A", std::nullopt},
        {"null", std::nullopt},
        {"tt0137523", std::nullopt},
        {"https://www.imdb.com/title/tt0137523/", std::nullopt},
        {"abcdef", std::nullopt},
        {"  ", std::nullopt},
        {"12-34", QStringLiteral("12")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(normalizeTmdbId(QString::fromUtf8(c.value)), c.expected) << c.value;
}

TEST(CatalogKeys, LiveKeyTakesTheFirstIdentityPresent)
{
    // The numeric stream id wins over the guide id X, and the next line gives the same key for
    // another extension.
    EXPECT_EQ(liveKeyOf(entry("A", "http://h/l/u/p/12345.ts", "X"), 4),
              "src:4:12345");
    EXPECT_EQ(liveKeyOf(entry("A", "http://h/l/u/p/12345.m3u8"), 4), "src:4:12345");
    EXPECT_EQ(liveKeyOf(entry("A", "http://h/tf1.m3u8", " TF1.fr "), 4),
              "tvg:4:tf1.fr");
    // With neither a numeric segment nor a guide id, the whole address becomes the value, trimmed
    // and in lower case.
    EXPECT_EQ(liveKeyOf(entry("A", " HTTP://H/TF1.m3u8 "), 4), "url:4:http://h/tf1.m3u8");
    EXPECT_EQ(buildLiveDedupKey(" News ", 4, std::nullopt, "", ""), "name:4:news");
}

TEST(CatalogKeys, MovieAndSeriesKeys)
{
    EXPECT_EQ(buildMovieDedupKey("M", 2, QStringLiteral("99"), "u", "550"), "src:2:99");
    EXPECT_EQ(buildMovieDedupKey("M", 2, std::nullopt, "u", "550"), "tmdb:2:550");
    // tt1 is not a usable TMDB id, so the key moves on to the address instead of failing.
    EXPECT_EQ(buildMovieDedupKey("M", 2, std::nullopt, " U ", "tt1"), "url:2:u");
    EXPECT_EQ(buildMovieDedupKey(" M ", 2, std::nullopt, "", ""), "name:2:m");
    // Here the TMDB id comes before the source id in the arguments, yet the source id still wins.
    EXPECT_EQ(buildSeriesDedupKey("S", 2, "1399", " 77 "), "src:2:77");
    EXPECT_EQ(buildSeriesDedupKey("S", 2, "1399", ""), "tmdb:2:1399");
    EXPECT_EQ(buildSeriesDedupKey(" Show ", 2, "", ""), "name:2:show");
}

TEST(CatalogKeys, SeriesLocalePriority)
{
    // Language marks count as whole words: Frozen and Frenchy score 0 although both start with the
    // letters fr.
    EXPECT_EQ(seriesLocalePriority("Frozen"), 0);
    EXPECT_EQ(seriesLocalePriority("[VOSTFR] Show"), 3);
    EXPECT_EQ(seriesLocalePriority("Show (FR)"), 3);
    EXPECT_EQ(seriesLocalePriority("Show - ES"), 1);
    EXPECT_EQ(seriesLocalePriority("Show MULTI"), 2);
    EXPECT_EQ(seriesLocalePriority("French Kiss"), 3);
    EXPECT_EQ(seriesLocalePriority("Frenchy"), 0);
}

TEST(CatalogKeys, CatchupInformation)
{
    EXPECT_FALSE(hasCatchup(Channel{}));
    // A blank type and zero days count as no information, while one usable field of the three is
    // enough.
    EXPECT_FALSE(hasCatchup(catchup(" ", 0)));
    EXPECT_TRUE(hasCatchup(catchup({}, 3)));
    EXPECT_TRUE(hasCatchup(catchup("append", std::nullopt)));
    EXPECT_TRUE(hasCatchup(catchup({}, std::nullopt, "?utc={utc}")));
}
