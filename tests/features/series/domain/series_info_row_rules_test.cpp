/*
 * Checks the labelled facts shown about a series and the translation of its status. A status is
 * looked up in the table of the interface language and shown as stored when it is not one of the
 * four known ones. The list of facts uses the same translation and leaves out what is blank,
 * missing or zero.
 */
#include "features/series/domain/series_info_row_rules.h"

#include <gtest/gtest.h>

using Kind = SeriesInfoItem::Kind;

TEST(SeriesInfoRow, TranslatesTheFourStatusesWholeAndLeavesAnyOtherAsStored)
{
    struct Case {
        const char *stored;
        const char *french;
        const char *english;
    };
    // Case is ignored but the text must match whole and is not trimmed: "ENDED" becomes
    // "Terminée", while " Ended" with its space stays as it is. "Returning" alone is no known
    // status, although it is also what the English table prints for "Returning Series".
    const Case cases[] = {
        {"Returning Series", "En cours", "Returning"},
        {"Ended", "Terminée", "Ended"},
        {"ENDED", "Terminée", "Ended"},
        {"canceled", "Annulée", "Canceled"},
        {"In Production", "En production", "In production"},
        {" Ended", " Ended", " Ended"},
        {"Ended ", "Ended ", "Ended "},
        {"Returning", "Returning", "Returning"},
        {"Pilot", "Pilot", "Pilot"},
    };
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    for (const Case &c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(translateSeriesStatus(french, stored), QString::fromUtf8(c.french)) << c.stored;
        EXPECT_EQ(translateSeriesStatus(english, stored), QString::fromUtf8(c.english)) << c.stored;
    }
}

TEST(SeriesInfoRow, ListsCreatorStatusAndSeasonsOnlyWhenKnown)
{
    const AppLocalizationsFr french;
    SeriesData series;
    series.creator = QStringLiteral("Ana Ruiz");
    series.status = QStringLiteral("Ended");
    series.numberOfSeasons = 4;
    // The season value is the bare number, since the label already says what is counted. Labels
    // and the status follow the language; the creator's name does not.
    const std::vector<SeriesInfoItem> all = {
        {Kind::creator, QStringLiteral("Créateur"), QStringLiteral("Ana Ruiz")},
        {Kind::status, QStringLiteral("Statut"), QStringLiteral("Terminée")},
        {Kind::seasons, QStringLiteral("Saisons"), QStringLiteral("4")},
    };
    EXPECT_EQ(seriesInfoItems(series, french), all);

    // A blank creator, no status and no seasons counted leave only what is known.
    series.creator = QStringLiteral("  ");
    series.status.reset();
    // A count of 0 means not counted, so it is left out like a missing one.
    series.numberOfSeasons = 0;
    EXPECT_TRUE(seriesInfoItems(series, french).empty());
    series.status = QStringLiteral("Returning Series");
    // The blank creator and the zero count from above still hold, so the status stands alone, now
    // with its English label and text.
    const std::vector<SeriesInfoItem> statusOnly = {{Kind::status, QStringLiteral("Status"), QStringLiteral("Returning")}};
    EXPECT_EQ(seriesInfoItems(series, AppLocalizationsEn()), statusOnly);
}
