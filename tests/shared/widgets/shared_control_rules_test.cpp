/*
 * Checks small rules shared by controls as plain functions, then the opening of a data source's
 * site. The site test passes its own opener in place of a real browser and listens to the
 * application's one snack bar instance for the error a failed opening must raise.
 */
#include "shared/widgets/app_snack_bar.h"
#include "shared/widgets/controls/data_source_site.h"
#include "shared/widgets/controls/shared_control_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(SharedControlRules, PlayButtonLabelMetricsVeilAndReadingWidth)
{
    using R = SharedControlRules;
    const QString loading = QStringLiteral("Chargement...");
    // A label of its own wins even while loading; the loading text only fills in for an empty one.
    EXPECT_EQ(R::playButtonLabel(QStringLiteral("Reprendre"), true, loading), QStringLiteral("Reprendre"));
    EXPECT_EQ(R::playButtonLabel(QString(), true, loading), loading);
    EXPECT_EQ(R::playButtonLabel(QString(), false, loading), QString());
    EXPECT_EQ(R::playButtonMetrics(true).value(QStringLiteral("glyph")).toInt(), 22);
    EXPECT_EQ(R::playButtonMetrics(false).value(QStringLiteral("vertical")).toInt(), 18);

    // The veil reaches half at 60 and is capped at 1, so 300 gives no more than full opacity.
    EXPECT_EQ(R::floatingVeilOpacity(0), 0);
    EXPECT_EQ(R::floatingVeilOpacity(60), 0.5);
    EXPECT_EQ(R::floatingVeilOpacity(300), 1);
    // The same inset of 30 gets 18 added in the first case and 8 in the second.
    EXPECT_EQ(R::floatingBackButtonTop(true, 30), 48);
    EXPECT_EQ(R::floatingBackButtonTop(false, 30), 38);

    // When the first argument is true the width is the smaller of limit and available space.
    EXPECT_EQ(R::readingWidth(true, 720, 600), 600);
    EXPECT_EQ(R::readingWidth(true, 720, 1000), 720);
    EXPECT_EQ(R::readingWidth(false, 720, 1000), 1000) << "a phone is left as it is";
}

TEST(DataSourceSite, ASiteThatDoesNotOpenNamesItsHostInAnErrorBar)
{
    // The spy must exist before the first opening, so that the zero count after a success means
    // something.
    QSignalSpy bars(&AppSnackBar::instance(), &AppSnackBar::requested);
    EXPECT_TRUE(DataSourceSite::open(QUrl(DataSourceSite::theTvdbSite()), [](const QUrl &) { return true; }));
    EXPECT_EQ(bars.count(), 0);
    EXPECT_FALSE(DataSourceSite::open(QUrl(DataSourceSite::theTvdbSite()), [](const QUrl &) { return false; }));
    ASSERT_EQ(bars.count(), 1);
    EXPECT_EQ(bars.at(0).at(0).toString(), QStringLiteral("error"));
    EXPECT_TRUE(bars.at(0).at(1).toString().contains(QStringLiteral("thetvdb.com")));
}
