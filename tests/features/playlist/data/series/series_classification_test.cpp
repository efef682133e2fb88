/*
 * Pins down how a playlist row is recognised as a series episode, from the text of its name up to
 * the whole row. The first two tests feed tables of names to the pattern matcher: one expects an
 * exact title, season and episode, the other expects no match. The last test adds the stream URL
 * and group, which can override or complete what the name says.
 */
#include "features/playlist/data/series/series_classification.h"

#include <gtest/gtest.h>

namespace {

// The default URL has neither /movie/ nor /series/ in its path, so a row built from a name alone
// is judged by that name.
Channel row(const QString &name, const QString &url = QStringLiteral("http://h/vod/1.mp4"),
            const QString &group = QStringLiteral("Group"))
{
    Channel channel;
    channel.name = name;
    channel.streamUrl = url;
    channel.group = group;
    channel.duration = 0;
    return channel;
}

} // namespace

TEST(SeriesEpisodePattern, ReadsTitleSeasonAndEpisode)
{
    struct Case {
        const char *name;
        const char *title;
        int season;
        int episode;
    };
    // Some rows fix edge cases. "S2023E01" splits into season 20 and episode 23 with an empty
    // title, so a match doesn't guarantee a title. "Show -- S1 E5" loses just one dash, leaving
    // "Show -". In "Killing Season 2013 S01E02" the year stays in the title and the later marker
    // wins.
    const Case cases[] = {
        {"Breaking Bad S01E02", "Breaking Bad", 1, 2},
        {"Show - S1 E5", "Show", 1, 5},
        {"Show -- S1 E5", "Show -", 1, 5},
        {"Série Saison 2 Episode 3", "Série", 2, 3},
        {"S2023E01", "", 20, 23},
        {"Lost: s04.e11", "Lost", 4, 11},
        {"Dark – Season 3 Ep 8", "Dark", 3, 8},
        {"The Office (US) S02E01", "The Office (US)", 2, 1},
        {"Marvel's Agents of S.H.I.E.L.D. S01E01", "Marvel's Agents of S.H.I.E.L.D.", 1, 1},
        {"9-1-1 S03E07", "9-1-1", 3, 7},
        {"Chernobyl s1e5", "Chernobyl", 1, 5},
        {"Killing Eve Season 2 Episode 3", "Killing Eve", 2, 3},
        {"La Belle Saison 1 Episode 2", "La Belle", 1, 2},
        {"Fargo Season 2 - 10", "Fargo", 2, 10},
        {"Open Season Saison 1 Ep 4", "Open Season", 1, 4},
        {"Killing Season 2013 S01E02", "Killing Season 2013", 1, 2},
        {"Dark Season 3 E 8 (2020)", "Dark", 3, 8},
        {"DexterS01E01", "Dexter", 1, 1},
    };
    const SeriesEpisodePattern pattern;
    for (const Case &c : cases) {
        const SeriesEpisodeMatch match = pattern.match(QString::fromUtf8(c.name));
        EXPECT_TRUE(match.matched) << c.name;
        EXPECT_EQ(match.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(match.season, c.season) << c.name;
        EXPECT_EQ(match.episode, c.episode) << c.name;
    }
    // Zero stands for no episode number; the year must not be read as one.
    EXPECT_EQ(pattern.extractEpisodeNumber(QStringLiteral("Movie 2020")), 0);
}

TEST(SeriesEpisodePattern, LeavesFilmTitlesAlone)
{
    // Near misses: a season word followed by a year or a lone number is not enough, and "ThisS01E"
    // lacks the episode digits that let "DexterS01E01" match.
    const char *films[] = {
        "Ocean's 11", "Ocean’s 12", "Classics 1 2", "Hustlers 2019", "The Two Popes 2019", "Les Misérables 2019",
        "Blues Brothers 2000", "Hours 24 7", "La casa de papel 3x04", "Se7en", "S1m0ne", "Apollo 13",
        "Killing Season 2013", "La Belle Saison 2015", "Open Season 2 2006", "Hunting Season 12", "Saison 2019",
        "Die Staffel 2019", "Staffel 12", "La Temporada 2013", "Temporada 10", "Four Seasons 2014", "ThisS01E", "BoxS1",
    };
    const SeriesEpisodePattern pattern;
    for (const char *film : films) {
        EXPECT_FALSE(pattern.match(QString::fromUtf8(film)).matched) << film;
        EXPECT_EQ(pattern.seriesTitleOf(row(QString::fromUtf8(film))), "") << film;
    }
}

TEST(SeriesEpisodePattern, DecidesWhichRowsAreEpisodes)
{
    const SeriesEpisodePattern pattern;
    EXPECT_EQ(pattern.seriesTitleOf(row("Breaking Bad S01E02")), "Breaking Bad");
    // A /movie/ path outweighs an episode marker in the name.
    EXPECT_EQ(pattern.seriesTitleOf(row("Breaking Bad S01E02", "http://h/movie/u/p/1.mp4")), "");
    // With no title before the marker, the group "Group" is not used as a fallback here; the
    // /series/ path in the next check makes the group count.
    EXPECT_EQ(pattern.seriesTitleOf(row("S01E01 Pilot")), "");
    EXPECT_EQ(pattern.seriesTitleOf(row("S01E01 Pilot", "http://h/series/u/p/1.mkv", "Lost")), "Lost");

    SeriesEpisodeMatch match;
    // Even a name with no marker is an episode under /series/, reported as season 1, episode 0.
    EXPECT_EQ(pattern.seriesTitleOf(row("Pilot", "http://h/series/u/p/1.mkv", "Lost"), &match), "Lost");
    EXPECT_EQ(match.season, 1);
    EXPECT_EQ(match.episode, 0);
    EXPECT_EQ(pattern.seriesTitleOf(row("Inception")), "");
}
