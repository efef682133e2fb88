/*
 * Checks that season names stored in French, English or the short "S" form are shown in the
 * language of the interface, and that air dates read day, month, year. Both functions depend on
 * their arguments alone.
 */
#include "features/series/domain/season_names.h"

#include <gtest/gtest.h>

TEST(SeasonNames, FollowTheUiLanguage)
{
    struct Case {
        const char *stored;
        const char *french;
        const char *english;
    };
    // A name is rebuilt just when the whole text is a season word and a number; case, outer spaces
    // and leading zeros do not matter. Anything else comes back untouched, so " Part 2 " keeps its
    // spaces and "Season 2 (2019)" is not translated. A number too large for 32 bits gives season
    // 1.
    const Case cases[] = {
        {"Saison 1", "Saison 1", "Season 1"},
        {"saison 12", "Saison 12", "Season 12"},
        {"Season 2", "Saison 2", "Season 2"},
        {" season03 ", "Saison 3", "Season 3"},
        {"S01", "Saison 1", "Season 1"},
        {"s4", "Saison 4", "Season 4"},
        {"S99999999999", "Saison 1", "Season 1"},
        {"Specials", "Specials", "Specials"},
        {" Part 2 ", " Part 2 ", " Part 2 "},
        {"Season 2 (2019)", "Season 2 (2019)", "Season 2 (2019)"},
    };
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    for (const Case &c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(translateSeasonName(french, stored), QString::fromUtf8(c.french)) << c.stored;
        EXPECT_EQ(translateSeasonName(english, stored), QString::fromUtf8(c.english)) << c.stored;
    }
}

TEST(SeasonNames, AirDatesReadDayMonthYear)
{
    EXPECT_EQ(formatSeasonAirDate(QDateTime(QDate(2019, 3, 5), QTime(22, 30))), QStringLiteral("05/03/2019"));
    EXPECT_EQ(formatSeasonAirDate(QDateTime(QDate(2021, 11, 28), QTime(0, 0))), QStringLiteral("28/11/2021"));
    EXPECT_TRUE(formatSeasonAirDate(std::nullopt).isEmpty());
    // An invalid date counts as no date, so neither case prints a placeholder.
    EXPECT_TRUE(formatSeasonAirDate(QDateTime()).isEmpty());
}
