/*
 * Checks the row of facts under a series title when it is built from a local series record and a
 * season count given by the caller. Known facts appear in a fixed order, and unknown or unreadable
 * ones are left out without leaving a gap.
 */
#include "features/series/domain/series_hero_metadata.h"

#include <gtest/gtest.h>

using Kind = SeriesHeroMetadataItem::Kind;

TEST(SeriesHeroMetadata, ListsTheKnownFactsInTheirOrder)
{
    SeriesData series;
    series.rating = 7.6;
    series.releaseDate = QDateTime(QDate(2019, 3, 5), QTime(0, 0));
    series.resolution = QStringLiteral(" 4k ");
    // Networks are stored as a JSON list in text, and just the first name becomes the provider
    // item.
    series.networks = QStringLiteral(R"(["Canal Nord", "Autre"])");
    const std::vector<SeriesHeroMetadataItem> expected = {
        {Kind::rating, QStringLiteral("7.6")}, {Kind::year, QStringLiteral("2019")}, {Kind::seasons, QStringLiteral("3 seasons")},
        {Kind::resolution, QStringLiteral("4k")}, {Kind::provider, QStringLiteral("Canal Nord")},
    };
    EXPECT_EQ(seriesHeroMetadata(series, 3, AppLocalizationsEn(), QLocale::c()), expected);
}

TEST(SeriesHeroMetadata, CountsSeasonsByTheRulesOfTheLanguage)
{
    // The series holds no facts, so the season item is the only one and at(0) finds it.
    const SeriesData series;
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    EXPECT_EQ(seriesHeroMetadata(series, 1, french, QLocale::c()).at(0).text, QStringLiteral("1 saison"));
    EXPECT_EQ(seriesHeroMetadata(series, 2, french, QLocale::c()).at(0).text, QStringLiteral("2 saisons"));
    EXPECT_EQ(seriesHeroMetadata(series, 1, english, QLocale::c()).at(0).text, QStringLiteral("1 season"));
    EXPECT_EQ(seriesHeroMetadata(series, 2, english, QLocale::c()).at(0).text, QStringLiteral("2 seasons"));
}

TEST(SeriesHeroMetadata, IsEmptyWithoutAnyFact)
{
    SeriesData series;
    series.rating = 0;
    series.resolution = QStringLiteral("  ");
    // Text that is no JSON must give no provider, just as the empty list below does; the rating of
    // 0, the blank resolution and the count of 0 seasons are unknown as well.
    series.networks = QStringLiteral("not json");
    EXPECT_TRUE(seriesHeroMetadata(series, 0, AppLocalizationsEn(), QLocale::c()).empty());
    series.networks = QStringLiteral("[]");
    EXPECT_TRUE(seriesHeroMetadata(series, 0, AppLocalizationsFr(), QLocale::c()).empty());
}
