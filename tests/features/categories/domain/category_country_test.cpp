// The country keys of category names, the choices they group into, and the visibility a set of chosen
// countries asks for.
#include "features/categories/domain/category_country.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char *name;
    // Null when the name should give no key at all.
    const char *key;
};

} // namespace

TEST(CategoryCountry, KeysOfCategoryNames)
{
    // A code counts when a separator follows, so "FR| SPORTS" gives FR but "FR SPORT" gives
    // nothing, though "EU CANAL+" does give EU. A country named after the bar beats the prefix:
    // "EU | FRANCE" is FR and "SA | ARGENTINA" is AR. The key may differ from the code written:
    // "UK" gives GB, and "AR | MBC" gives ARB.
    const KeyCase cases[] = {
        {"FR| SPORTS", "FR"},       {"UK: NEWS", "GB"},        {"France Sports", "FR"}, {"EX-YU Films", "EXYU"}, {"AR | MBC", "ARB"},
        {"FR SPORT", nullptr},      {"SPORTS FR", nullptr},    {"VIP | FR HD", "FR"},   {"24/7 | FR", "FR"},     {"EU | FRANCE", "FR"},
        {"EU | SPORTS", "EU"},      {"EU CANAL+", "EU"},       {"LATAM | MEXICO", "MX"}, {"SA | ARGENTINA", "AR"}, {"FR: QUEBEC", "CA"},
        {"US| SPANISH", "US"},      {"TV | FRANCE", "FR"},     {"SD | NEWS", nullptr},  {"FRENCH | CINEMA", "FR"}, {"IS | MOVIES", "IL"},
        {"MULTI SUBS", nullptr},    {"MULTI | SUBS", "MULTI"}, {"Français", "FR"},      {"fr| sports", "FR"},    {"", nullptr},
    };
    for (const KeyCase &c : cases) {
        // An optional holding an empty string is not equal to nullopt, so a null key is turned
        // into nullopt explicitly.
        const std::optional<QString> expected = c.key ? std::optional<QString>(QString::fromUtf8(c.key)) : std::nullopt;
        EXPECT_EQ(categoryCountryKey(QString::fromUtf8(c.name)), expected) << c.name;
    }
    // EU names a region and not a country, so the names of the channels inside are needed to
    // settle it.
    EXPECT_TRUE(categoryCountryNeedsChannels(QStringLiteral("EU| SPORTS")));
    EXPECT_FALSE(categoryCountryNeedsChannels(QStringLiteral("FR| SPORTS")));
}

TEST(CategoryCountry, DisplayNamesInBothLanguages)
{
    EXPECT_EQ(categoryCountryName(QStringLiteral("DE"), QStringLiteral("fr")), QStringLiteral("Allemagne"));
    EXPECT_EQ(categoryCountryName(QStringLiteral("DE"), QStringLiteral("en")), QStringLiteral("Germany"));
    EXPECT_EQ(categoryCountryName(QStringLiteral("CI"), QStringLiteral("fr")), QStringLiteral("Côte d’Ivoire"));
    // A code without a known name is returned as it is.
    EXPECT_EQ(categoryCountryName(QStringLiteral("ZZ"), QStringLiteral("fr")), QStringLiteral("ZZ"));
}

TEST(CategoryCountry, ChannelNamesDecideOnlyWithNinetyPercentOfAtLeastThreeKeyedNames)
{
    // Both names agree on PT, but two keyed names are below the minimum of three.
    EXPECT_EQ(categoryCountryKeyFromChannels({QStringLiteral("PT| RTP"), QStringLiteral("PT| SIC")}), std::nullopt);
    QStringList ninePortuguese;
    for (int i = 0; i < 9; ++i)
        ninePortuguese << QStringLiteral("PT| Channel %1").arg(i);
    // Nine names say PT and the tenth has no key. Even if it were counted, the share would be 90
    // percent, which is enough.
    EXPECT_EQ(categoryCountryKeyFromChannels(ninePortuguese + QStringList{QStringLiteral("Plain name")}), QStringLiteral("PT"));
    QStringList mixed;
    for (int i = 0; i < 8; ++i)
        mixed << QStringLiteral("PT| Channel %1").arg(i);
    // Ten keyed names, eight of them PT, make 80 percent, so no country is chosen.
    mixed << QStringLiteral("BR| Globo") << QStringLiteral("BR| Record");
    EXPECT_EQ(categoryCountryKeyFromChannels(mixed), std::nullopt);
    // Three names that agree are still no answer when the key they share is only a region.
    EXPECT_EQ(categoryCountryKeyFromChannels({QStringLiteral("EU| A"), QStringLiteral("EU| B"), QStringLiteral("EU| C")}), std::nullopt);
}

TEST(CategoryCountry, ChoicesAreSortedAndTheirVisibilityFollowsTheChosenKeys)
{
    QHash<QString, QStringList> channels;
    channels.insert(QStringLiteral("EU| SPORTS"), {QStringLiteral("PT| A"), QStringLiteral("PT| B"), QStringLiteral("PT| C")});
    // The lists are the live categories, their channels, the movie categories and the series
    // categories. Only the live "EU| SPORTS" has channels to look at.
    const QList<CategoryCountryChoice> choices = categoryCountryChoices(
        {QStringLiteral("EU| SPORTS"), QStringLiteral("BE| NEWS"), QStringLiteral("CH| NEWS"), QStringLiteral("Misc")}, channels,
        {QStringLiteral("EU| SPORTS"), QStringLiteral("FR| FILMS"), QStringLiteral("FR| DRAMA")}, {});
    QStringList keys;
    for (const CategoryCountryChoice &choice : choices)
        keys << choice.key;
    // The last key, "-", gathers names without a country, such as "Misc".
    EXPECT_EQ(keys, (QStringList{QStringLiteral("FR"), QStringLiteral("BE"), QStringLiteral("CH"), QStringLiteral("EU"), QStringLiteral("PT"),
                                 QStringLiteral("-")}));
    // The same name falls under two choices: as a live category its three channels make it PT,
    // while as a movie category it stays EU.
    EXPECT_EQ(choices.at(4).liveCategories, QStringList{QStringLiteral("EU| SPORTS")});
    EXPECT_EQ(choices.at(3).movieCategories, QStringList{QStringLiteral("EU| SPORTS")});

    // With nothing hidden no choice is in force, which gives an empty set and not a set of all
    // keys.
    EXPECT_TRUE(categoryCountryChoicesInForce(choices, {}, {}, {}).isEmpty());
    // Both French movie categories are hidden and nothing else is, which is what choosing every
    // key but FR would produce.
    const QSet<QString> inForce = categoryCountryChoicesInForce(choices, {}, {QStringLiteral("FR| FILMS"), QStringLiteral("FR| DRAMA")}, {});
    EXPECT_EQ(inForce, (QSet<QString>{QStringLiteral("BE"), QStringLiteral("CH"), QStringLiteral("EU"), QStringLiteral("PT"), QStringLiteral("-")}));
    // With only one of the two French categories hidden, FR is neither fully shown nor fully
    // hidden. No set of whole countries matches that, so the result is empty.
    EXPECT_TRUE(categoryCountryChoicesInForce(choices, {}, {QStringLiteral("FR| FILMS")}, {}).isEmpty());

    const CategoryCountryVisibilities visibility = categoryCountryVisibility(choices, {QStringLiteral("FR")});
    EXPECT_EQ(visibility.movies.show, (QStringList{QStringLiteral("FR| FILMS"), QStringLiteral("FR| DRAMA")}));
    EXPECT_EQ(visibility.movies.hide, QStringList{QStringLiteral("EU| SPORTS")});
    // The names follow the order of the choices, not of the input: "EU| SPORTS" was given first
    // but comes third, under PT.
    EXPECT_EQ(visibility.live.hide, (QStringList{QStringLiteral("BE| NEWS"), QStringLiteral("CH| NEWS"), QStringLiteral("EU| SPORTS"), QStringLiteral("Misc")}));
    // FR has movie categories only, so choosing it shows no live category.
    EXPECT_TRUE(visibility.live.show.isEmpty());
}
