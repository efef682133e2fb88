/*
 * Checks the rules that turn a catalogue item into a home item: which stream a film plays from,
 * whether a series may be shown, what a spotlight film still lacks and which values its card
 * takes. The items are built in memory by stream and itemWith, so neither a database nor a backend
 * is involved. The hidden categories are a plain set of names, and an empty set switches the
 * category rules off.
 */
#include "features/home/domain/home_catalog_candidates.h"

#include <gtest/gtest.h>

namespace {

// A category of nullopt means the stream has none of its own; the item's category may then stand
// in for it.
CatalogV2StreamSummary stream(const QString &id, std::optional<QString> category, bool playable)
{
    CatalogV2StreamSummary summary;
    summary.streamId = id;
    summary.categoryName = std::move(category);
    summary.isPlayable = playable;
    return summary;
}

// Apart from its streams and category the item is bare, without artwork, plot or rating. Each test
// adds what it is about.
CatalogV2Item itemWith(QList<CatalogV2StreamSummary> streams, std::optional<QString> category = std::nullopt)
{
    CatalogV2Item item;
    item.id = QStringLiteral("movie:s:1");
    item.title = QStringLiteral("A film");
    item.streams = std::move(streams);
    item.categoryName = std::move(category);
    return item;
}

} // namespace

TEST(HomeCatalogCandidates, AFilmPlaysFromItsFirstVisibleStreamAndIsCountedByWhyItIsLeftOut)
{
    const QSet<QString> hidden{QStringLiteral("Adults")};
    // A case without a stream expects the film to be left out, and only then is the reason
    // compared.
    struct Case {
        const char *name;
        CatalogV2Item item;
        QSet<QString> hidden;
        std::optional<QString> stream;
        QString reason;
    };
    // Visibility comes before playability. With "Adults" hidden, the playable stream a is passed
    // over for b, which is visible but not playable. With nothing hidden, playable b beats the
    // earlier a.
    const Case cases[] = {
        {"no category, nothing hidden: the first playable", itemWith({stream("a", {}, false), stream("b", {}, true)}), {}, "b", {}},
        {"no category, nothing playable: the first", itemWith({stream("a", {}, false), stream("b", {}, false)}), {}, "a", {}},
        {"no category anywhere while some are hidden", itemWith({stream("a", {}, true)}), hidden, {}, "uncategorized"},
        {"a hidden playable stream gives way to a visible unplayable one",
         itemWith({stream("a", QStringLiteral("Adults"), true), stream("b", QStringLiteral("Films"), false)}), hidden, "b", {}},
        {"the item's category stands for a stream without one", itemWith({stream("a", {}, true)}, QStringLiteral("Adults")), hidden, {},
         "hidden_category"},
        {"no stream at all", itemWith({}), hidden, {}, "no_streams"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CatalogV2StreamSummary> chosen = HomeCatalogCandidates::selectMovieStream(c.item, c.hidden);
        EXPECT_EQ(chosen ? std::optional(chosen->streamId) : std::nullopt, c.stream);
        if (!c.stream)
            EXPECT_EQ(HomeCatalogCandidates::movieRejectionReason(c.item, c.hidden), c.reason);
    }
}

TEST(HomeCatalogCandidates, ASeriesIsVisibleThroughOneVisibleStreamElseThroughItsOwnCategory)
{
    const QSet<QString> hidden{QStringLiteral("Adults")};
    // Without hidden categories even an item with no stream and no category is visible. The last
    // check gives the same item a hidden set, and it is turned down as uncategorized.
    EXPECT_TRUE(HomeCatalogCandidates::isSeriesVisible(itemWith({}), {}));
    EXPECT_TRUE(HomeCatalogCandidates::isSeriesVisible(itemWith({stream("a", QStringLiteral("Adults"), true), stream("b", QStringLiteral("Kids"), true)}), hidden));
    // With no stream to go by, the series' own category decides.
    EXPECT_TRUE(HomeCatalogCandidates::isSeriesVisible(itemWith({}, QStringLiteral("Kids")), hidden));
    EXPECT_FALSE(HomeCatalogCandidates::isSeriesVisible(itemWith({stream("a", QStringLiteral("Adults"), true)}), hidden));
    EXPECT_EQ(HomeCatalogCandidates::seriesRejectionReason(itemWith({stream("a", QStringLiteral("Adults"), true)}), hidden),
              QStringLiteral("hidden_category"));
    EXPECT_EQ(HomeCatalogCandidates::seriesRejectionReason(itemWith({}), hidden), QStringLiteral("uncategorized"));
}

TEST(HomeCatalogCandidates, TheSpotlightNeedsABackdropThenALogoThenAPlot)
{
    CatalogV2Item item = itemWith({});
    const HomeCatalogSpotlightNeeds all{.backdrop = true, .logo = true, .overview = true};
    EXPECT_FALSE(HomeCatalogCandidates::movieHasArtwork(item));
    // The bare item lacks all three, yet only the first need in the order backdrop, logo, plot is
    // named. The steps below fill them one at a time to move the answer on.
    EXPECT_EQ(HomeCatalogCandidates::missingSpotlightNeed(item, all), QStringLiteral("no_backdrop"));
    // When nothing is needed, nothing can be missing, however bare the item is.
    EXPECT_EQ(HomeCatalogCandidates::missingSpotlightNeed(item, {}), std::nullopt);
    item.metadata.backdropUrl = QStringLiteral("https://img.test/b.jpg");
    // A logo address of blanks counts as none, so the answer is still no_logo.
    item.logoUrl = QStringLiteral("  ");
    EXPECT_TRUE(HomeCatalogCandidates::movieHasArtwork(item));
    EXPECT_EQ(HomeCatalogCandidates::missingSpotlightNeed(item, all), QStringLiteral("no_logo"));
    item.logoUrl = QStringLiteral("https://img.test/l.png");
    EXPECT_EQ(HomeCatalogCandidates::missingSpotlightNeed(item, all), QStringLiteral("no_overview"));
    item.overview = QStringLiteral("A plot.");
    EXPECT_EQ(HomeCatalogCandidates::missingSpotlightNeed(item, all), std::nullopt);
}

TEST(HomeCatalogCandidates, TheCardArtworkTakesTheMetadataWhereverItHasAValue)
{
    CatalogV2Item item = itemWith({});
    item.posterUrl = QStringLiteral("https://img.test/item-poster.jpg");
    item.backdropUrl = QStringLiteral("https://img.test/item-backdrop.jpg");
    item.metadata.backdropUrl = QStringLiteral("");
    // Of these four, the expected JSON keeps Drama and Crime: the blank one is dropped and War,
    // the fourth, is cut off.
    item.genres = {QStringLiteral("Drama"), QStringLiteral(" "), QStringLiteral("Crime"), QStringLiteral("War")};
    item.titleEn = QStringLiteral("English title");
    item.rating = 6.5;

    HomeCardArtwork artwork = HomeCatalogCandidates::movieArtwork(item);
    EXPECT_EQ(artwork.posterPath, QStringLiteral("https://img.test/item-poster.jpg"));
    // A blank metadata value still wins over the item's.
    EXPECT_EQ(artwork.backdropPath, QStringLiteral(""));
    EXPECT_EQ(artwork.genres, QStringLiteral("[\"Drama\",\"Crime\"]"));
    EXPECT_EQ(artwork.rating, 6.5);
    EXPECT_EQ(artwork.tmdbTitle, std::nullopt) << "an unmatched item has no TMDB title";

    // The TMDB title is given once the item is matched. Its blank metadata title then falls back
    // to titleEn, unlike the backdrop above.
    item.metadata.matchStatus = QStringLiteral("matched");
    item.metadata.title = QStringLiteral("  ");
    EXPECT_EQ(HomeCatalogCandidates::movieArtwork(item).tmdbTitle, QStringLiteral("English title"));
    // A list with nothing but blanks gives no value at all, not an empty JSON array.
    EXPECT_EQ(HomeCatalogCandidates::genresJson({QStringLiteral(" ")}), std::nullopt);
}
