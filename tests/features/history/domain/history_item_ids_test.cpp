/*
 * Feeds small tables of text to the functions that build, read and order history ids, and to the
 * integer reader in core/utils. No database or clock is involved: each case is an input and the
 * exact result expected. Together they fix the forms in which ids are stored and compared, so
 * changing an expected value here means that ids already saved may no longer match.
 */
#include "features/history/domain/history_item_ids.h"
#include "core/utils/integer_text.h"

#include <gtest/gtest.h>

using namespace HistoryItemIds;

TEST(HistoryItemIds, RemoteIdsTakeTheirStableFormByType)
{
    // The type decides what bare text means: digits under a film become a TMDB id, while an
    // episode's number stays bare. An id that already has a known prefix is kept, and blank text
    // gives an empty id.
    const struct {
        const char *type;
        const char *id;
        const char *expected;
    } cases[] = {
        {"movie", "123", "tmdb:123"},
        {"MOVIE", " The Matrix ", "name:The Matrix"},
        {"SERIES", "https://www.themoviedb.org/tv/1399-thrones", "url:https://www.themoviedb.org/tv/1399-thrones"},
        {"SERIES", "tt0944947", "name:tt0944947"},
        {"CHANNEL", "france2.fr", "tvg:france2.fr"},
        {"CHANNEL", "France 2", "name:France 2"},
        {"CHANNEL", "rtmp://host/live", "url:rtmp://host/live"},
        {"EPISODE", " 42 ", "42"},
        {"MOVIE", "src:881", "src:881"},
        {"MOVIE", "   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeRemoteItemId(QString::fromUtf8(c.type), QString::fromUtf8(c.id)), QString::fromUtf8(c.expected))
            << c.type << " " << c.id;
}

TEST(HistoryItemIds, TmdbIdsAreReadLenientlyAndPlaceholdersGiveNone)
{
    // Hexadecimal is read by value, so 0x1F is 1 * 16 + 15 = 31. Digits inside a title or an IMDb
    // id must not be taken for a TMDB id, and zero counts as no id.
    const struct {
        std::optional<QString> text;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral("603"), QStringLiteral("603")},
        {QStringLiteral(" 0x1F "), QStringLiteral("31")},
        {QStringLiteral("https://www.themoviedb.org/movie/603-the-matrix"), QStringLiteral("603")},
        {QStringLiteral("id=77"), QStringLiteral("77")},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("N/A"), std::nullopt},
        {QStringLiteral("tt0133093"), std::nullopt},
        {QStringLiteral("https://www.imdb.com/title/tt0133093/"), std::nullopt},
        {QStringLiteral("Matrix 4"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeTmdbId(c.text), c.expected) << c.text.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(HistoryItemIds, PrefixesUrlsAndRemovalKeys)
{
    // The prefix test neither trims nor ignores case, so callers must pass ids already in their
    // stored form.
    EXPECT_TRUE(hasKnownPrefix(QStringLiteral("src:12")));
    EXPECT_FALSE(hasKnownPrefix(QStringLiteral(" tmdb:12")));
    EXPECT_FALSE(hasKnownPrefix(QStringLiteral("TMDB:12")));
    EXPECT_EQ(stripPrefix(QStringLiteral("name:Up")), QStringLiteral("Up"));
    EXPECT_EQ(stripPrefix(QStringLiteral("other:Up")), QStringLiteral("other:Up"));
    // A scheme may hold digits, dots and plus signs but must begin with a letter, at the very
    // start of the text.
    EXPECT_TRUE(looksLikeUrl(QStringLiteral("svc+hls.v2://host/x")));
    EXPECT_FALSE(looksLikeUrl(QStringLiteral("2http://host")));
    EXPECT_FALSE(looksLikeUrl(QStringLiteral(" http://host")));
    // Only the type is cleaned up, trimmed and put in capitals; the id goes in as it is.
    EXPECT_EQ(removalOf(QStringLiteral(" movie "), QStringLiteral("tmdb:1")), QStringLiteral("MOVIE::tmdb:1"));
}

TEST(IntegerText, ReadsSignedDecimalAndHexadecimalOnly)
{
    EXPECT_EQ(readIntegerText(QStringLiteral(" -12 ")), -12);
    EXPECT_EQ(readIntegerText(QStringLiteral("+007")), 7);
    EXPECT_EQ(readIntegerText(QStringLiteral("0x1a")), 26);
    // The last text is a digit to Unicode but not an ASCII one, so a check that accepts any
    // Unicode digit would fail here.
    for (const char *text : {"", "-", "0x", "12a", "1.5", "1 2", "٣"})
        EXPECT_EQ(readIntegerText(QString::fromUtf8(text)), std::nullopt) << text;
}

// Every device keeps one id of an item that two matchers gave two ids: the stronger form, then the one
// that sorts first with its numbers by value.
TEST(HistoryItemIds, OfTwoIdsOfOneItemTheSameOneGoesFirstOnEveryDevice)
{
    // As plain text 1000 would sort before 999, and E10 before E3; comparing the numbers by value
    // reverses both.
    const struct {
        const char *first;
        const char *second;
    } cases[] = {
        {"tmdb:603", "tmdb:999"},
        {"tmdb:999", "tmdb:1000"},
        {"tmdb:4607:S1E3", "tmdb:9999:S1E3"},
        {"tmdb:4607:S1E3", "tmdb:4607:S1E10"},
        {"tmdb:999", "url:http://provider.test/movie/11.mkv"},
        {"tvg:arte.de", "tvg:arte.fr"},
        {"url:http://a.test/1.mkv", "src:881"},
        {"src:881", "name:The Matrix"},
    };
    // Both directions are asked, since an order that said yes to each would let two devices keep
    // different ids.
    for (const auto &c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        EXPECT_TRUE(goesBefore(first, second)) << c.first << " before " << c.second;
        EXPECT_FALSE(goesBefore(second, first)) << c.second << " after " << c.first;
    }
    // An id does not go before itself, as a strict order requires.
    EXPECT_FALSE(goesBefore(QStringLiteral("tmdb:603"), QStringLiteral("tmdb:603")));
}
