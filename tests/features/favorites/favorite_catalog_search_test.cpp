// The search texts and the pick by which a favourite's stored name finds its server-catalogue item, and
// the log form of favourite ids.
#include "features/favorites/data/catalog/favorite_catalog_search.h"
#include "features/favorites/data/catalog/favorite_debug_events.h"

#include <gtest/gtest.h>

namespace {

// Turns a missing pick into the text "none", so both outcomes compare as plain strings and a
// failure prints readably.
QString pickedId(const QList<CatalogV2Item> &items, const QString &name)
{
    const std::optional<CatalogV2Item> pick = FavoriteCatalogSearch::pickItem(items, name);
    return pick ? pick->id : QStringLiteral("none");
}

// Stream ids are the item id joined with the raw name, which keeps them distinct within an item as
// long as its stream names differ.
CatalogV2Item item(const QString &id, const QString &title, std::optional<QString> originalTitle = {},
                   const QStringList &streamNames = {})
{
    CatalogV2Item entry;
    entry.id = id;
    entry.title = title;
    entry.originalTitle = std::move(originalTitle);
    for (const QString &name : streamNames)
        entry.streams.append(CatalogV2StreamSummary{.streamId = id + name, .rawName = name});
    return entry;
}

} // namespace

TEST(FavoriteCatalogSearch, QueriesGoFromTheStoredNameToItsBareTitleWithoutRepeats)
{
    // The texts run from the most exact to the barest. For "VOSTFR 4K Dune 2021" the stored name
    // comes first, then the form without quality tag and year, then the one without the language
    // tag. A form that is empty or repeats an earlier one is left out, so "Inception" gives a
    // single query and a blank name none.
    const struct {
        const char *title;
        QStringList queries;
    } cases[] = {
        {"  Inception  ", {"Inception"}},
        {"FRENCH - HD - Inception - 2010", {"FRENCH - HD - Inception - 2010", "FRENCH - - Inception", "Inception"}},
        {"VOSTFR 4K Dune 2021", {"VOSTFR 4K Dune 2021", "VOSTFR Dune", "Dune"}},
        // Only tags and a year: the stripped forms are empty, the stored and cleaned ones stay.
        {"MULTI 2019", {"MULTI 2019", "MULTI"}},
        {"   ", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FavoriteCatalogSearch::searchQueries(QString::fromUtf8(c.title)), c.queries) << c.title;
}

TEST(FavoriteCatalogSearch, ThePickIsTheFirstItemWithATitleOrStreamNameThatReadsTheSame)
{
    // Without its language tag and year this reads "Le Fabuleux Destin", which is what the titles
    // below are compared with.
    const QString name = QStringLiteral("FR - Le Fabuleux Destin - 2001");
    EXPECT_EQ(pickedId({}, name), QStringLiteral("none"));
    EXPECT_EQ(pickedId({item(QStringLiteral("movie:1"), QStringLiteral("Le Fabuleux"))}, name), QStringLiteral("none"))
        << "a page of other titles gives no pick";
    // The second item matches by its original title and the third by its title. The second wins,
    // so the order of the page decides and not which field matched.
    const QList<CatalogV2Item> page{
        item(QStringLiteral("movie:1"), QStringLiteral("Amélie")),
        item(QStringLiteral("movie:2"), QStringLiteral("Amelie"), QStringLiteral("Le Fabuleux Destin")),
        item(QStringLiteral("movie:3"), QStringLiteral("Le Fabuleux Destin"))};
    EXPECT_EQ(pickedId(page, name), QStringLiteral("movie:2"));
    // Neither the title nor the first stream matches. The second stream does once its quality tag
    // is dropped, so every stream name of an item has to be looked at.
    const QList<CatalogV2Item> byStream{item(QStringLiteral("movie:4"), QStringLiteral("Amelie"), {},
                                             {QStringLiteral("Other"), QStringLiteral("Le Fabuleux Destin 4K")})};
    EXPECT_EQ(pickedId(byStream, name), QStringLiteral("movie:4"));
}

TEST(FavoriteDebugEvents, IdsAreLoggedByKindWithoutAFullAddress)
{
    // Web addresses are cut to their scheme, so host and path stay out of the log, while catalogue
    // stream ids are kept because they identify the item. A bare number is logged as a local id,
    // and text without a known prefix as a raw name.
    const struct {
        const char *itemId;
        const char *form;
    } cases[] = {
        {"  ", "empty"},
        {"tmdb:603", "tmdb:603"},
        {"name:Dune", "name:Dune"},
        {"url:catalog-v2://stream/s-7", "url_catalog_stream:s-7"},
        {"url:http://portal.test/movie/7.mkv", "url:http"},
        {"url:not a url", "url:unknown"},
        {"catalog-v2://stream/s-8", "catalog_stream:s-8"},
        {"stream:s-9", "catalog_stream:s-9"},
        {"movie:12", "movie:12"},
        {"4242", "local_id:4242"},
        {"https://cdn.test/x.m3u8", "url:https"},
        {"Dune", "raw_name:Dune"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FavoriteDebugEvents::itemIdForm(QString::fromLatin1(c.itemId)), QString::fromLatin1(c.form))
            << c.itemId;
}

TEST(FavoriteDebugEvents, LinesKeepTheFieldOrderAndListsAreShortened)
{
    // Fields are passed as an ordered list and printed in that order; a null value is written as
    // "null" and not left out.
    EXPECT_EQ(
        FavoriteDebugEvents::line(QStringLiteral("favorite_movie_backend_hydrate_empty"),
                                  {{QStringLiteral("favoriteDbId"), 7}, {QStringLiteral("pickedItemId"), QVariant()}}),
        QStringLiteral("[DBG][FAVORITES_REPO] favorite_movie_backend_hydrate_empty favoriteDbId=7 pickedItemId=null"));
    // Blank entries are dropped before joining.
    EXPECT_EQ(FavoriteDebugEvents::list({QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}),
              QStringLiteral("a|b"));
    // With a limit of 2 the first two of four entries are shown and the rest are counted, hence
    // "+2".
    EXPECT_EQ(FavoriteDebugEvents::list(
                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 2),
              QStringLiteral("a|b|+2"));
}
