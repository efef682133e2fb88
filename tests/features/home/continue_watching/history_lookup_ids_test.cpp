/*
 * Pins how the text ids stored with watch history are taken apart and turned into lookup keys, by
 * comparing results for literal inputs. The first tests cover prefixed ids, stream addresses and
 * numeric ids made from text; the later ones cover episode ids, the name and label shown for an
 * episode, and the keys used to match series. Each case calls plain functions on its own strings,
 * so the tests share no state and can run in any order.
 */
#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/continue_watching/history_lookup_ids.h"

#include <gtest/gtest.h>

using namespace HistoryLookupIds;

TEST(HistoryLookupIds, PrefixesAndLocalRowIds)
{
    // Space before the prefix goes, space after it stays: " tmdb: 603" gives " 603". tmdbKey below
    // trims that remainder as well.
    EXPECT_EQ(normalize(QStringLiteral(" tmdb: 603")), QStringLiteral(" 603"));
    // Prefixes match by case here, so an upper-case one is left in the text, unlike in
    // EpisodeHistoryLookup::parse.
    EXPECT_EQ(normalize(QStringLiteral("URL:x")), QStringLiteral("URL:x"));
    EXPECT_EQ(normalize(QStringLiteral("url:http://a.test/1.mkv")), QStringLiteral("http://a.test/1.mkv"));
    EXPECT_EQ(tmdbKey(QStringLiteral("tmdb: 603 ")), QStringLiteral("603"));
    // A prefix with nothing behind it yields no key rather than an empty one.
    EXPECT_EQ(sourceKey(QStringLiteral("src:")), std::nullopt);
    EXPECT_EQ(nameKey(QStringLiteral("name:Dune")), QStringLiteral("Dune"));

    EXPECT_EQ(localRowId(QStringLiteral("603")), 603);
    EXPECT_EQ(localRowId(QStringLiteral("tmdb:603")), std::nullopt) << "a TMDB id is never a row id";
    EXPECT_EQ(localRowId(QStringLiteral("url:http://a.test/1.mkv")), std::nullopt);
}

TEST(HistoryLookupIds, PlayableAndCatchupAddresses)
{
    const struct {
        const char *text;
        bool playable;
        bool catchup;
    } cases[] = {
        {"12345", false, false},
        {"HTTP://a.test/1.mkv", false, false},
        {"stream:42", true, false},
        {"udp://239.0.0.1:1234", true, false},
        {"https://a.test/live/index-1234-60.m3u8", true, true},
        {"https://a.test/live/index.m3u8", true, false},
        {"http://a.test/TimeShift/u/p/60/2026-05-01/9.ts", true, true},
        {"http://a.test/play?utc=1700000000", true, true},
        {"  ", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(looksLikePlayableUrl(QString::fromUtf8(c.text)), c.playable) << c.text;
        EXPECT_EQ(isCatchupStreamUrl(QString::fromUtf8(c.text)), c.catchup) << c.text;
    }
}

TEST(HistoryLookupIds, StableIdsAndKeys)
{
    // The id is a running hash, previous * 31 + character code: "abc" goes 97, then 97 * 31 + 98 =
    // 3105, then 3105 * 31 + 99 = 96354. Empty text gives 1, so the result is not zero there
    // either.
    EXPECT_EQ(stableStringId({}), 1);
    EXPECT_EQ(stableStringId(QStringLiteral("a")), 97);
    EXPECT_EQ(stableStringId(QStringLiteral("abc")), 96354);
    // Negating the hash keeps these ids apart from the positive ones.
    EXPECT_EQ(unresolvedLocalMovieId(QStringLiteral("abc")), -96354);
    // Text long enough to overflow must still give a positive id, or the sign would no longer tell
    // the two kinds apart.
    EXPECT_GT(stableStringId(QStringLiteral("https://a.test/a/very/long/address/that/overflows/31/bits.mkv")), 0);
    // The key is the number, not its spelling: spaces and leading zeros go, and zero or a
    // non-numeric id gives none.
    EXPECT_EQ(tmdbIdKey(QStringLiteral(" 0603 ")), QStringLiteral("603"));
    EXPECT_EQ(tmdbIdKey(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(tmdbIdKey(QStringLiteral("tt0133093")), std::nullopt);
    EXPECT_EQ(titleKey(QStringLiteral("  The   Matrix\t")), QStringLiteral("the matrix"));
}

TEST(EpisodeHistoryLookup, IdForms)
{
    EpisodeHistoryLookup tmdb;
    tmdb.tmdbEpisodeKey = QStringLiteral("tmdb:1399:S01E02");
    tmdb.seriesTmdbId = QStringLiteral("1399");
    tmdb.seasonNumber = 1;
    tmdb.episodeNumber = 2;
    // Both spellings must give one key, so "s1e2" is padded to "S01E02" and the prefix put in
    // lower case.
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("TMDB:1399:s1e2")), tmdb);
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("tmdb:1399:S01E02")), tmdb);
    EXPECT_EQ(tmdb.episodeInfo(), QStringLiteral("S01E02"));

    // Two digits is a minimum width: episode 101 keeps all three.
    const EpisodeHistoryLookup xtream = EpisodeHistoryLookup::parse(QStringLiteral("xc:77:S10E101"));
    EXPECT_EQ(xtream.xtreamEpisodeKey, QStringLiteral("xc:77:S10E101"));
    EXPECT_EQ(xtream.seriesXtreamId, QStringLiteral("77"));
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("XCSID: 881")).xtreamStreamId, QStringLiteral("881"));
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("url:http://a.test/e.mkv")).streamUrl, QStringLiteral("http://a.test/e.mkv"));
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("http://a.test/e.mkv")).streamUrl, QStringLiteral("http://a.test/e.mkv"));
    // An unsupported scheme, or a series id without an episode, leaves the whole lookup empty
    // instead of partly filled.
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("url:ftp://a")), EpisodeHistoryLookup{});
    EXPECT_EQ(EpisodeHistoryLookup::parse(QStringLiteral("tmdb:1399")), EpisodeHistoryLookup{});
}

TEST(EpisodeHistoryLookup, DisplayNamesAndMatchKeys)
{
    // A leading language tag is dropped and the label padded. "1x05" is not read as an episode
    // mark, a name that is nothing but a mark stays as the series name, and a blank one becomes
    // "Episode".
    const struct {
        const char *name;
        const char *series;
        std::optional<QString> label;
    } cases[] = {
        {"|FR| Breaking Bad - S01E05 - Gray Matter", "Breaking Bad", QStringLiteral("S01E05")},
        {"VOSTFR - Dark S2E3", "Dark", QStringLiteral("S02E03")},
        {"Show 1x05", "Show 1x05", std::nullopt},
        {"S03E01", "S03E01", QStringLiteral("S03E01")},
        {"   ", "Episode", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EpisodeDisplayInfo::fromHistoryName(QString::fromUtf8(c.name)),
                  (EpisodeDisplayInfo{QString::fromUtf8(c.series), c.label}))
            << c.name;
    // The year and language tag go but "1080p" stays, so not every run of four digits is taken for
    // a year.
    EXPECT_EQ(normalizeSeriesMatchKey(QStringLiteral("The Office (US) 2005 VOSTFR 1080p")), QStringLiteral("the office us 1080p"));
    // The accented letter is dropped, not turned into "e"; keys compare equal just when both sides
    // went through this function.
    EXPECT_EQ(normalizeSeriesMatchKey(QString::fromUtf8("Élite")), QStringLiteral("lite"));
    // When cleaning would leave nothing, the original text is kept.
    EXPECT_EQ(cleanFallbackSeriesName(QStringLiteral("|FR|")), QStringLiteral("|FR|"));
}
