// How the source manager words and colours a source's state.
#include "core/l10n/app_texts.h"
#include "features/sources/domain/link_validation.h"
#include "features/sources/domain/source_order.h"
#include "features/sources/domain/source_status_format.h"

#include <gtest/gtest.h>

namespace {

// Expected texts come from the application's own table, so the tests don't fix the wording of a
// message.
const AppLocalizations &t()
{
    return AppTexts::instance().table();
}

} // namespace

TEST(SourceStatusFormat, RelativeDatesCountWholeUnits)
{
    // The present is passed in as a fixed moment, so the results don't depend on when the test
    // runs.
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    // A date 30 seconds ahead, as clocks that disagree can give, reads as just now and not as a
    // negative age.
    EXPECT_EQ(SourceStatusFormat::formatRelativeDate(now.addSecs(30), now), t().sourceJustNow());
    // Units are cut, not rounded: 90 seconds is 1 minute, and 26 hours is 1 day.
    EXPECT_EQ(SourceStatusFormat::formatRelativeDate(now.addSecs(-90), now), t().sourceMinutesAgo(1));
    EXPECT_EQ(SourceStatusFormat::formatRelativeDate(now.addSecs(-26 * 3600), now), t().sourceDaysAgo(1));
    // At seven days the age gives way to the date itself.
    const QString week = SourceStatusFormat::formatRelativeDate(now.addDays(-7), now);
    EXPECT_EQ(week, SourceStatusFormat::formatLocalizedDate(now.addDays(-7)));
    EXPECT_TRUE(week.contains(QStringLiteral("2026")));
}

TEST(SourceStatusFormat, CountsScreensStatusAndCoverage)
{
    EXPECT_EQ(SourceStatusFormat::formatCounts(1250, 3400, 210), QStringLiteral("1250 - 3400 - 210"));
    XtreamAccountInfo info;
    // With neither number known there is no text; with one known, a missing active count reads as
    // 0 and a missing limit as a dash.
    EXPECT_EQ(SourceStatusFormat::formatConnections(info), std::nullopt);
    info.maxConnections = 3;
    EXPECT_EQ(SourceStatusFormat::formatConnections(info), QStringLiteral("0 / 3"));
    info.maxConnections.reset();
    info.activeConnections = 1;
    EXPECT_EQ(SourceStatusFormat::formatConnections(info), QStringLiteral("1 / -"));

    EXPECT_EQ(SourceStatusFormat::statusColor(QStringLiteral("Active")), SourceColors::green);
    EXPECT_EQ(SourceStatusFormat::statusColor(QStringLiteral("Expired")), SourceColors::red);
    EXPECT_EQ(SourceStatusFormat::statusColor(QStringLiteral("Banned")), SourceColors::red);
    EXPECT_EQ(SourceStatusFormat::statusColor(QStringLiteral("Disabled")), SourceColors::amber);
    // "Inactive" contains "active", so matching on part of the word would wrongly give green.
    EXPECT_EQ(SourceStatusFormat::statusColor(QStringLiteral("Inactive")), SourceColors::amber);

    // A total of zero has no percentage, so it must be caught before the division.
    EXPECT_EQ(SourceStatusFormat::formatCoverage(0, 0), t().sourceNotAvailable());
    EXPECT_EQ(SourceStatusFormat::coverageColor(0, 0), SourceColors::grey);
    // 171 of 200 is 85.5 %, shown as 86.
    EXPECT_EQ(SourceStatusFormat::formatCoverage(200, 171), t().sourceTmdbCoverage(86));
    EXPECT_EQ(SourceStatusFormat::coverageColor(200, 171), SourceColors::green);
    // 599 of 1000 is 59.9 %: the text rounds up to 60 while the colour stays red.
    EXPECT_EQ(SourceStatusFormat::formatCoverage(1000, 599), t().sourceTmdbCoverage(60));
    EXPECT_EQ(SourceStatusFormat::coverageColor(1000, 599), SourceColors::red);
}

TEST(SourceOrder, TheUsersArrangementWinsAndAMoveStoresTheActiveSourceFirst)
{
    EXPECT_EQ(SourceOrder::syncLocalOrder(std::nullopt, {3, 1, 2}), (QList<qint64>{3, 1, 2}));
    // The stored order leads: 9 is no longer among the sources and drops out, and 1, which the
    // order lacks, goes to the end.
    EXPECT_EQ(SourceOrder::syncLocalOrder(QList<qint64>{2, 9, 3}, {3, 1, 2}), (QList<qint64>{2, 3, 1}));
    // The target is the index after the card is taken out: removing 1 leaves {2, 3}, and index 2
    // is then the end.
    EXPECT_EQ(SourceOrder::move({1, 2, 3}, 0, 2), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(SourceOrder::move({1, 2, 3}, 2, 1), (QList<qint64>{1, 3, 2}));
    // A target past the end, an unmoved card and a single card give nullopt, so there is no new
    // order to store.
    EXPECT_EQ(SourceOrder::move({1, 2, 3}, 2, 3), std::nullopt);
    EXPECT_EQ(SourceOrder::move({1, 2, 3}, 1, 1), std::nullopt);
    EXPECT_EQ(SourceOrder::move({1}, 0, 0), std::nullopt);
    EXPECT_EQ(SourceOrder::fullOrder(5, {2, 5, 3}), (QList<qint64>{5, 2, 3}));
    EXPECT_EQ(SourceOrder::fullOrder(std::nullopt, {2, 3}), (QList<qint64>{2, 3}));
}

TEST(SourceOrder, ADropLandsWhereTheListReportsItWithoutCountingTheDraggedCard)
{
    struct Case {
        int from;
        int reported;
        QList<qint64> expected;
    };
    // The drop index counts the dragged card still in its old place; dropping a card where it was moves nothing.
    const Case cases[] = {{0, 3, {2, 3, 1}}, {0, 2, {2, 1, 3}}, {2, 0, {3, 1, 2}}, {1, 1, {}}, {1, 2, {}}, {0, 4, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reported);
        // For a downward drop the target is one less than the reported index: 0 to 3 becomes 2.
        // Reported 4 becomes 3, outside the list, and is refused.
        const std::optional<QList<qint64>> moved = SourceOrder::move({1, 2, 3}, c.from, SourceOrder::dropTarget(c.from, c.reported));
        // A real move of three cards is never empty, so {} can stand for no move.
        EXPECT_EQ(moved.value_or(QList<qint64>()), c.expected);
    }
}
