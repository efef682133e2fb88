/*
 * Checks how a history entry becomes a card of the continue-watching row: which title map names
 * it, which text stands under it and how far its bar is filled. `entry` builds the input, and the
 * maps are passed in by each test.
 */
#include "features/home/continue_watching/continue_watching_card.h"

#include <gtest/gtest.h>

namespace {

// A missing `seriesId` stands for a film or an episode not tied to a series. The raw channel name
// is fixed, so seeing it on a card shows that no map had a title.
HistoryItem entry(const QString &type, qint64 id, std::optional<qint64> seriesId, const QString &group)
{
    HistoryItem item;
    item.channel.id = id;
    item.channel.name = QStringLiteral("Raw Name");
    item.channel.itemType = type;
    item.channel.seriesId = seriesId;
    item.channel.group = group;
    // Deliberately above the full value of 1, so the clamp has something to cut.
    item.progress = 1.4;
    // The entry's own artwork never names the card: the home's title maps do.
    item.artwork = HomeCardArtwork{.tmdbTitle = QStringLiteral("Artwork Title")};
    return item;
}

} // namespace

TEST(ContinueWatchingCardTest, TheTitleComesFromTheSeriesMapForAnEpisodeOfASeriesAndFromTheMovieMapOtherwise)
{
    // The movie and series maps share the row id 7, so a wrong map shows.
    const HomeTitleMap movies{{7, QStringLiteral("Film Title")}};
    const HomeTitleMap series{{7, QStringLiteral("Series Title")}, {9, QStringLiteral("Show Title")}};
    // The second case has row id 7 and series id 9. Looking up 9 gives "Show Title", while using
    // the row id in the same map would give "Series Title". Row 3 is in neither map and falls back
    // to the channel's own name.
    const struct {
        const char *name;
        HistoryItem item;
        QString title;
    } cases[] = {
        {"movie by its row", entry("MOVIE", 7, std::nullopt, "Drama"), QStringLiteral("Film Title")},
        {"episode by its series", entry("EPISODE", 7, 9, "Drama"), QStringLiteral("Show Title")},
        {"episode without series by its row", entry("EPISODE", 7, std::nullopt, "Drama"), QStringLiteral("Film Title")},
        {"not in the maps", entry("MOVIE", 3, std::nullopt, "Drama"), QStringLiteral("Raw Name")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(continueWatchingCard(c.item, movies, series).title, c.title);
    }
}

// "Uncategorized" counts as a real category and is shown, two spaces become an empty subtitle, and
// the progress of 1.4 ends as 1.0.
TEST(ContinueWatchingCardTest, TheCategoryShowsUnlessBlankAndTheProgressIsClamped)
{
    EXPECT_EQ(continueWatchingCard(entry("MOVIE", 1, std::nullopt, "Uncategorized"), {}, {}).subtitle, QStringLiteral("Uncategorized"));
    EXPECT_EQ(continueWatchingCard(entry("MOVIE", 1, std::nullopt, "  "), {}, {}).subtitle, QString());
    EXPECT_EQ(continueWatchingCard(entry("MOVIE", 1, std::nullopt, "Drama"), {}, {}).progress, 1.0);
}
