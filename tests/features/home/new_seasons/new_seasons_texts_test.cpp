/*
 * Checks the texts of the new seasons panel: badge, headline, detail line, count line and the
 * message after marking. The wording comes from localizations looked up by language, and the date
 * format from a QLocale passed separately, so the results do not depend on the settings of the
 * machine. English and French run through the same table, which shows plural forms and date order
 * side by side.
 */
#include "features/home/new_seasons/new_seasons_texts.h"

#include "core/l10n/app_localizations_lookup.h"

#include <gtest/gtest.h>

namespace {

// Without a detection time the date is a null QDateTime, and the detail line then leaves the date
// out.
NewEpisodesStateData state(qint64 oldCount, qint64 newCount, bool newSeason = false, QDateTime detectedAt = {})
{
    NewEpisodesStateData row;
    row.oldEpisodeCount = oldCount;
    row.newEpisodeCount = newCount;
    row.hasNewSeason = newSeason;
    row.detectedAt = detectedAt;
    return row;
}

// Day and month differ, so a swapped order would be noticed: 12/3/2026 in American English,
// 03/12/2026 in French.
const QDateTime kDetected(QDate(2026, 12, 3), QTime(12, 0));

} // namespace

TEST(NewSeasonsTextsTest, BadgeShowsTheCountUpTo99)
{
    EXPECT_EQ(NewSeasonsTexts::badge(0), QString());
    EXPECT_EQ(NewSeasonsTexts::badge(1), QStringLiteral("1"));
    EXPECT_EQ(NewSeasonsTexts::badge(99), QStringLiteral("99"));
    // 99 is the last count shown as it is; from 100 on the badge stays at "99+".
    EXPECT_EQ(NewSeasonsTexts::badge(100), QStringLiteral("99+"));
}

TEST(NewSeasonsTextsTest, HeadlineAndDetailFollowTheEpisodeCounts)
{
    const AppLocalizations en = lookupAppLocalizations(QLocale(QStringLiteral("en")));
    const AppLocalizations fr = lookupAppLocalizations(QLocale(QStringLiteral("fr")));
    const QLocale enLocale(QStringLiteral("en_US"));
    const QLocale frLocale(QStringLiteral("fr_FR"));
    // The number is the new count minus the old one: 10 to 12 gives 2, and 4 to 7 gives 3. A new
    // season takes over the headline, but the detail still counts its one episode. A difference of
    // zero or below, such as 10 to 9, gives the singular headline and no count, and the detail
    // then starts with the date or is empty. The accents are why the expected texts go through
    // fromUtf8.
    const struct {
        const char *name;
        std::optional<NewEpisodesStateData> state;
        const char *enHeadline, *enDetail, *frHeadline, *frDetail;
    } cases[] = {
        {"unknown state", std::nullopt, "New episodes detected", "", "Nouveaux épisodes détectés", ""},
        {"new season", state(10, 11, true, kDetected), "New season detected", "+1 episode - detected on 12/3/2026", "Nouvelle saison détectée",
         "+1 épisode - détecté le 03/12/2026"},
        {"10 to 12", state(10, 12, false, kDetected), "2 new episodes detected", "+2 episodes - detected on 12/3/2026",
         "2 nouveaux épisodes détectés", "+2 épisodes - détecté le 03/12/2026"},
        {"no difference", state(10, 10, false, kDetected), "New episode detected", "Detected on 12/3/2026", "Nouvel épisode détecté",
         "Détecté le 03/12/2026"},
        {"no difference, no date", state(10, 9), "New episode detected", "", "Nouvel épisode détecté", ""},
        {"no date", state(4, 7), "3 new episodes detected", "+3 episodes", "3 nouveaux épisodes détectés", "+3 épisodes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewSeasonsTexts::headline(c.state, en), QString::fromUtf8(c.enHeadline));
        EXPECT_EQ(NewSeasonsTexts::detail(c.state, en, enLocale), QString::fromUtf8(c.enDetail));
        EXPECT_EQ(NewSeasonsTexts::headline(c.state, fr), QString::fromUtf8(c.frHeadline));
        EXPECT_EQ(NewSeasonsTexts::detail(c.state, fr, frLocale), QString::fromUtf8(c.frDetail));
    }
}

TEST(NewSeasonsTextsTest, CountLineAndMarkedMessageTakeTheirPlurals)
{
    const AppLocalizations en = lookupAppLocalizations(QLocale(QStringLiteral("en")));
    const AppLocalizations fr = lookupAppLocalizations(QLocale(QStringLiteral("fr")));
    // Zero has a sentence of its own rather than a plural with the number 0, both here and in the
    // message after marking.
    EXPECT_EQ(NewSeasonsTexts::countLine(0, fr), QStringLiteral("Aucun nouveau contenu détecté."));
    EXPECT_EQ(NewSeasonsTexts::countLine(1, fr), QStringLiteral("1 série avec du nouveau contenu."));
    EXPECT_EQ(NewSeasonsTexts::countLine(3, fr), QStringLiteral("3 séries avec du nouveau contenu."));
    EXPECT_EQ(NewSeasonsTexts::countLine(1, en), QStringLiteral("1 series with new content."));
    EXPECT_EQ(NewSeasonsTexts::markedMessage(0, en), QStringLiteral("No notifications to mark."));
    EXPECT_EQ(NewSeasonsTexts::markedMessage(1, fr), QStringLiteral("1 notification marquée comme vue."));
    EXPECT_EQ(NewSeasonsTexts::markedMessage(4, en), QStringLiteral("4 notifications marked as seen."));
}
