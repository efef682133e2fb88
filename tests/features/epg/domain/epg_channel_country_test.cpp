/*
 * Checks how country codes are read from guide channel ids and from a playlist row's group and
 * name, and how two readings are compared. Tables pair an input with its expected code, and an
 * empty value stands for no country.
 */
#include "features/epg/domain/epg_channel_country.h"

#include <gtest/gtest.h>

// Spaces, case and an "@" part do not matter, and "uk" becomes "GB". "zz" passes as two letters,
// while "tv" gives no country.
TEST(EpgChannelCountry, GuideIdsGiveTheirTwoLetterSuffix)
{
    const struct {
        const char *id;
        const char *country;
    } cases[] = {{"chaine2.fr@hd", "FR"}, {" TF1.FR ", "FR"}, {"bbc1.uk", "GB"}, {"chaine3.tv", ""},
                 {"abc.xyz", ""},        {"abc.zz", "ZZ"},   {"chaine1", ""},    {"news.", ""}};
    for (const auto &c : cases) {
        const std::optional<QString> country = epgGuideChannelCountry(QString::fromUtf8(c.id));
        EXPECT_EQ(country.value_or(QString()), QString::fromUtf8(c.country)) << c.id;
    }
}

// "VIP" names no country, so "UK:" in the name decides. Group "BE" with "français" in the name
// gives both codes.
TEST(EpgChannelCountry, RowsAreLabelledByGroupThenRawName)
{
    const struct {
        const char *group;
        const char *name;
        QSet<QString> countries; // empty: none
    } cases[] = {
        {"FR| Sport", "Canal", {"FR"}},
        {"VIP FR | Films", "x", {"FR"}},
        {"VIP | Films", "UK: BBC One", {"GB"}},
        {"[UK] News", "x", {"GB"}},
        {"Films", "Ciné (F)", {"FR"}},
        {"BE - Général", "Chaîne en français", {"BE", "FR"}},
        {"ARA | News", "x", {"ARB"}},
        {"Sport", "Eurosport", {}},
        {"", "", {}},
    };
    for (const auto &c : cases) {
        const std::optional<QSet<QString>> countries =
            epgRowCountries(QString::fromUtf8(c.group), QString::fromUtf8(c.name));
        EXPECT_EQ(countries.value_or(QSet<QString>()), c.countries) << c.group << " / " << c.name;
    }
    // Agreement works both ways: "RE" and "GP" match "FR", but "BE" does not.
    EXPECT_TRUE(epgCountriesAgree({"FR"}, "RE"));
    EXPECT_TRUE(epgCountriesAgree({"GP"}, "FR"));
    EXPECT_FALSE(epgCountriesAgree({"FR"}, "BE"));
}
