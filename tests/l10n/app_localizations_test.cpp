#include "l10n/app_localizations.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace {
const QString kFrenchGroup = QLocale(QLocale::French).groupSeparator();
}

TEST(AppLocalizations, PluralFormsFollowEachLanguagesRules)
{
    using Method = QString (AppLocalizations::*)(qint64) const;
    struct Case {
        Method method;
        qint64 count;
        QString french;
        QString english;
    };
    const std::vector<Case> cases{
        {&AppLocalizations::moviesCount, 0, "0 film", "0 movies"},
        {&AppLocalizations::moviesCount, 1, "1 film", "1 movie"},
        {&AppLocalizations::moviesCount, 2, "2 films", "2 movies"},
        {&AppLocalizations::moviesCount, 1234, "1" + kFrenchGroup + "234 films", "1,234 movies"},
        {&AppLocalizations::liveTvChannelCount, 0, "0 chaîne", "0 channels"},
        {&AppLocalizations::liveTvChannelCount, 1, "1 chaîne", "1 channel"},
        {&AppLocalizations::liveTvChannelCount, 12, "12 chaînes", "12 channels"},
        {&AppLocalizations::seriesCount, 1, "1 série", "1 series"},
        {&AppLocalizations::seriesCount, 3, "3 séries", "3 series"},
    };
    for (const QString &frenchLocale : {QStringLiteral("fr"), QStringLiteral("fr_FR")}) {
        for (const QString &englishLocale : {QStringLiteral("en"), QStringLiteral("en_US")}) {
            const AppLocalizationsFr french(frenchLocale);
            const AppLocalizationsEn english(englishLocale);
            for (const Case &c : cases) {
                SCOPED_TRACE(
                    QStringLiteral("%1 / %2 / %3").arg(frenchLocale, englishLocale).arg(c.count).toStdString());
                EXPECT_EQ(std::invoke(c.method, french, c.count), c.french);
                EXPECT_EQ(std::invoke(c.method, english, c.count), c.english);
            }
        }
    }
}

TEST(AppLocalizations, EachTableAnswersInItsLanguage)
{
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    EXPECT_EQ(french.localeName(), "fr");
    EXPECT_EQ(english.localeName(), "en");
    EXPECT_EQ(french.downloadQueued(), "En attente");
    EXPECT_EQ(english.downloadQueued(), "Queued");
    EXPECT_EQ(french.parentalControlsScopeSettings(), "l'espace Réglages");
    EXPECT_EQ(english.parentalControlsScopeEditActions(), "edit, hide, and delete actions");
    EXPECT_EQ(french.updateDownloading(), "Téléchargement…");
}

TEST(AppLocalizations, PlaceholdersTakeTheirValues)
{
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    EXPECT_EQ(french.startupAutomaticRetryIn(5), "Nouvelle tentative automatique dans 5s.");
    EXPECT_EQ(english.startupAutomaticRetryIn(2), "Automatic retry in 2s.");
    EXPECT_EQ(french.settingsUpdateUpToDateContent("2.7.0 (Build 43)"),
              "Vous êtes à jour.\nVersion actuelle : 2.7.0 (Build 43)");
    EXPECT_EQ(english.updateStartFailed("orvik.example"),
              "The update could not start. You can retry or download it from orvik.example.");
    EXPECT_EQ(english.backgroundLoadingCategoriesProgress(3, 12, 25), "3/12 categories (25%)");
    EXPECT_EQ(french.backgroundLoadingCategoriesProgress(1234, 2000, 61), "1234/2000 catégories (61%)");
    // A value that looks like a placeholder is shown as it is.
    EXPECT_EQ(english.settingsUpdateNewVersion("{version} %1"), "New version: {version} %1");
}
