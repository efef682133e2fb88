/*
 * Checks the rules that turn a catalogue series and its episodes into text for the page.
 * seriesWith builds a view holding just the facts a case needs, and the hero metadata function is
 * run over it with a fixed localisation and the C locale, so the machine's language cannot change
 * the result. The other tests cover the list of shown networks, the credit decided from source
 * names and the running time of an episode. Every call works on values passed in, so the tests
 * share no state and can run in any order.
 */
#include "features/series/domain/catalog_v2_series_page_facts.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using Kind = SeriesHeroMetadataItem::Kind;

namespace {

// Builds a series with just the facts the hero row reads. A year of 0 or less leaves releaseDate
// unset, which is how a case says that the first airing is unknown.
CatalogV2SeriesView seriesWith(std::optional<double> rating, int year, std::optional<qint64> seasons, std::optional<QString> status)
{
    CatalogV2SeriesView series;
    series.rating = rating;
    if (year > 0)
        series.releaseDate = QDateTime(QDate(year, 6, 1), QTime(0, 0));
    series.numberOfSeasons = seasons;
    series.status = std::move(status);
    return series;
}

} // namespace

TEST(CatalogV2SeriesPageFacts, TheMetadataRowShowsWhatTheCatalogueKnows)
{
    struct Case {
        const char *what;
        CatalogV2SeriesView series;
        qint64 seasonsWithEpisodes;
        std::vector<SeriesHeroMetadataItem> expected;
    };
    // The items are compared in order: rating, year, seasons, status. In the first case 2 seasons
    // with episodes win over the stored 5, which counts only when the first number is 0, as in the
    // second case. A rating of 0.0 and a season count of 0 are unknown facts and give no item.
    const Case cases[] = {
        {"everything",
         seriesWith(8.4, 2019, 5, QStringLiteral("Ended")),
         2,
         {{Kind::rating, QStringLiteral("8.4")}, {Kind::year, QStringLiteral("2019")}, {Kind::seasons, QStringLiteral("2 seasons")},
          {Kind::status, QStringLiteral("Ended")}}},
        {"no season with episodes counts the series' own", seriesWith(std::nullopt, 0, 1, std::nullopt), 0, {{Kind::seasons, QStringLiteral("1 season")}}},
        {"a first airing in 1900 or before is unknown", seriesWith(0.0, 1900, std::nullopt, std::nullopt), 0, {}},
        {"1901 is known", seriesWith(0.0, 1901, 0, std::nullopt), 0, {{Kind::year, QStringLiteral("1901")}}},
        {"a status of spaces is none", seriesWith(std::nullopt, 0, std::nullopt, QStringLiteral("  ")), 0, {}},
        {"an untranslated status shows as stored", seriesWith(std::nullopt, 0, std::nullopt, QStringLiteral("Pilot")), 0,
         {{Kind::status, QStringLiteral("Pilot")}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(catalogV2SeriesHeroMetadata(c.series, c.seasonsWithEpisodes, AppLocalizationsEn(), QLocale::c()), c.expected) << c.what;
    // The plural and the known status both follow the table passed in, so "Returning Series" reads
    // "En cours" while the stored text stays English.
    EXPECT_EQ(catalogV2SeriesHeroMetadata(seriesWith(std::nullopt, 0, 3, QStringLiteral("Returning Series")), 0, AppLocalizationsFr(), QLocale::c()),
              (std::vector<SeriesHeroMetadataItem>{{Kind::seasons, QStringLiteral("3 saisons")}, {Kind::status, QStringLiteral("En cours")}}));
}

TEST(CatalogV2SeriesPageFacts, ShowsTheFirstThreeNetworksWithTheirLogos)
{
    QList<CatalogV2NetworkRef> networks;
    // Five networks exceed the limit of three, and just the first has a logo, padded with spaces
    // to show that the address is trimmed.
    for (int n = 1; n <= 5; ++n)
        networks << CatalogV2NetworkRef{n, QStringLiteral("Network %1").arg(n), n == 1 ? std::optional<QString>(QStringLiteral(" https://logos.test/1.png ")) : std::nullopt};
    const QVariantList shown = catalogV2SeriesShownNetworks(networks);
    // ASSERT stops the test here because the at() calls below need three entries.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(0).toMap().value(QStringLiteral("logoUrl")).toString(), QStringLiteral("https://logos.test/1.png"));
    EXPECT_EQ(shown.at(2).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Network 3"));
    // A network without a logo stays in the list with an empty logoUrl; it is not dropped.
    EXPECT_TRUE(shown.at(1).toMap().value(QStringLiteral("logoUrl")).toString().isEmpty());
    EXPECT_TRUE(catalogV2SeriesShownNetworks({}).isEmpty());
}

TEST(CatalogV2SeriesPageFacts, CreditsTheTvdbOnlyWhenTheSourcesNameItExactly)
{
    // The name is matched whole: a difference in case or a leading space already denies the
    // credit.
    EXPECT_TRUE(creditsTheTvdb({QStringLiteral("tmdb"), QStringLiteral("thetvdb")}));
    EXPECT_FALSE(creditsTheTvdb({QStringLiteral("TheTVDB")}));
    EXPECT_FALSE(creditsTheTvdb({QStringLiteral(" thetvdb")}));
    EXPECT_FALSE(creditsTheTvdb({}));
}

TEST(CatalogV2SeriesPageFactsTest, AnEpisodesRunningTimeIsItsSecondsRoundedToWholeMinutesFromOneMinute)
{
    const AppLocalizationsEn english;
    const struct {
        qint64 seconds;
        // No value means that no running time is shown. Half a minute rounds up: 29 s gives 0
        // minutes and so nothing, 30 s gives 1m, and 2670 s is 44.5 minutes and gives 45m. From an
        // hour on the text splits, 90 minutes becoming 1h 30m.
        std::optional<QString> shown;
    } cases[] = {{0, std::nullopt}, {20, std::nullopt}, {29, std::nullopt}, {30, QStringLiteral("1m")}, {90, QStringLiteral("2m")},
                 {2670, QStringLiteral("45m")}, {5400, QStringLiteral("1h 30m")}};
    for (const auto &c : cases)
        EXPECT_EQ(catalogV2EpisodeRunningTime(english, c.seconds), c.shown) << c.seconds;
}
