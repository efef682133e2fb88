/*
 * Checks the two pure decisions behind card warm-up: whether a card's artwork needs warming, and
 * whether a warmed card differs enough from the shown one to replace it. Both work on CardArtwork
 * values alone, with no list, clock or network.
 */
#include "features/media_tab/card_artwork_warmup.h"

#include <gtest/gtest.h>

namespace {

const QString kTmdbPoster = QStringLiteral("https://image.tmdb.org/t/p/w500/abc.jpg");
const QString kProviderPoster = QStringLiteral("http://provider.test/covers/12.jpg");

} // namespace

TEST(CardArtworkRules, ACardIsWarmedWithoutImageOrTitleAndWithTmdbOnForAMatchedProviderImage)
{
    // Values run poster, TMDB title, TMDB id, backdrop. Text of spaces counts as absent in the
    // first three, and a missing image or title needs warming even with TMDB off.
    const struct {
        const char *name;
        CardArtwork card;
        bool tmdbOn;
        bool needed;
    } cases[] = {
        {"no image", {std::nullopt, QStringLiteral("Lost"), QStringLiteral("1"), std::nullopt}, false, true},
        {"blank image", {QStringLiteral("  "), QStringLiteral("Lost"), std::nullopt, std::nullopt}, true, true},
        {"blank TMDB title", {kTmdbPoster, QStringLiteral(" "), QStringLiteral("1"), std::nullopt}, false, true},
        {"matched, provider image", {kProviderPoster, QStringLiteral("Lost"), QStringLiteral("1"), std::nullopt}, true, true},
        {"matched, provider image, TMDB off", {kProviderPoster, QStringLiteral("Lost"), QStringLiteral("1"), std::nullopt}, false, false},
        {"unmatched, provider image", {kProviderPoster, QStringLiteral("Lost"), QStringLiteral(" "), std::nullopt}, true, false},
        {"matched, TMDB image", {kTmdbPoster, QStringLiteral("Lost"), QStringLiteral("1"), std::nullopt}, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CardArtworkRules::needsWarmup(c.card, c.tmdbOn), c.needed) << c.name;
}

// Each change is tried alone, so one ignored field cannot hide behind another.
TEST(CardArtworkRules, ACardIsReplacedOnlyWhenItsImageTmdbTitleOrBackdropChanged)
{
    const CardArtwork shown{kProviderPoster, QStringLiteral("Lost"), QStringLiteral("1"), std::nullopt};
    CardArtwork sameButSpaced = shown;
    // A trailing space on the poster and a different TMDB id change nothing visible, so the card
    // must not be replaced.
    sameButSpaced.poster = kProviderPoster + QStringLiteral(" ");
    sameButSpaced.tmdbId = QStringLiteral("2");
    EXPECT_TRUE(CardArtworkRules::showsTheSame(shown, sameButSpaced));

    CardArtwork poster = shown, title = shown, backdrop = shown;
    poster.poster = kTmdbPoster;
    title.tmdbTitle = QStringLiteral("Lost (2004)");
    backdrop.backdrop = kTmdbPoster;
    for (const CardArtwork &warmed : {poster, title, backdrop})
        EXPECT_FALSE(CardArtworkRules::showsTheSame(shown, warmed));
}
