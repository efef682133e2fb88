/*
 * Checks how the grid model turns a window of programmes into the cards of a row. Each test fills
 * a window with one channel, gives it to the model with the current time, and reads the row's
 * roles back as the view would. The cards come as a list of maps, whose index leads back to the
 * programme through slice(). Reminder keys are set apart from the window and show up as a flag on
 * the cards.
 */
#include "features/tv_guide/presentation/epg_grid_rows_model.h"

#include "core/l10n/app_texts.h"
#include "features/epg/domain/guide/epg_offset_label.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/tv_guide/domain/epg_viewport_query.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute, second));
}

EpgProgramSlice slice(qint64 id, const QDateTime &start, const QDateTime &end, const QString &title)
{
    EpgProgramSlice value;
    value.id = id;
    value.channelId = 7;
    value.start = start;
    value.end = end;
    value.title = title;
    return value;
}

// The window runs six hours, from 14:30 to 20:30, for channel 7, the id that the slices carry. A
// zero offset gets no entry in the map, so the model has to read a missing one as zero.
EpgViewportData window(QList<EpgProgramSlice> slices, int offsetMinutes)
{
    EpgViewportData data;
    data.windowStart = at(14, 30);
    data.windowEnd = at(20, 30);
    Channel channel;
    channel.id = 7;
    channel.name = QStringLiteral("Seven");
    data.channels = {channel};
    data.slicesByChannel.insert(7, slices);
    if (offsetMinutes != 0)
        data.offsetsByChannel.insert(7, offsetMinutes);
    return data;
}

QVariantList cardsOf(const EpgGridRowsModel &rows)
{
    return rows.data(rows.index(0), EpgGridRowsModel::CardsRole).toList();
}

// Slices come in any order; each card's index must lead back to its own programme, since a card opens
// the programme it names.
TEST(EpgGridRows, CardsOfTheWindowLeadBackToTheirProgrammes)
{
    EpgGridRowsModel rows;
    rows.setMetrics(GridTimelineMetrics::forAvailableWidth(1000, 6));
    // "Before" ends exactly when the window starts and gets no card. "Morning" began at 13:00, so
    // its card is cut and starts at 0; at 14:40 it is on air. The slices go in with the latest
    // first, yet the cards come out by time.
    rows.setWindow(window({slice(3, at(20, 0), at(22, 0), QStringLiteral("Late")),
                         slice(1, at(10, 0), at(14, 30), QStringLiteral("Before")),
                         slice(2, at(13, 0), at(15, 0), QStringLiteral("Morning"))},
                        0),
                 at(14, 40));
    const QVariantList cards = cardsOf(rows);
    ASSERT_EQ(cards.size(), 2);
    const QVariantMap first = cards[0].toMap();
    const QVariantMap second = cards[1].toMap();
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), QStringLiteral("Morning"));
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("left")).toDouble(), 0);
    EXPECT_TRUE(first.value(QStringLiteral("onAir")).toBool());
    EXPECT_EQ(second.value(QStringLiteral("title")).toString(), QStringLiteral("Late"));
    // 20:00 lies five and a half hours after the window's start, which at 170 pixels an hour is
    // 935.
    EXPECT_DOUBLE_EQ(second.value(QStringLiteral("left")).toDouble(), 935);
    EXPECT_FALSE(second.value(QStringLiteral("onAir")).toBool());
    for (const QVariant &card : cards) {
        const EpgProgramSlice *target = rows.slice(0, card.toMap().value(QStringLiteral("index")).toInt());
        // slice() returns a pointer, so a null stops the test here before the title is read
        // through it.
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->title, card.toMap().value(QStringLiteral("title")).toString());
    }
}

// The bell matches the programme's own start to the minute, also for a card cut at the window's edge.
TEST(EpgGridRows, BellFollowsTheReminderKeysByTheProgrammeStart)
{
    EpgGridRowsModel rows;
    rows.setMetrics(GridTimelineMetrics::forAvailableWidth(1000, 6));
    rows.setWindow(window({slice(1, at(13, 0), at(15, 0), QStringLiteral("Cut")),
                         slice(2, at(16, 0), at(17, 0), QStringLiteral("Whole"))},
                        0),
                 at(12, 0));
    // The first key is 40 seconds past the start of "Cut" and still matches, as only the minute
    // counts. The second has the start of "Whole" but names channel 8, so the bell stays off: both
    // channel and time must agree.
    rows.setReminderKeys({epgReminderProgramKey(7, at(13, 0, 40)), epgReminderProgramKey(8, at(16, 0))});
    const QVariantList cards = cardsOf(rows);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_TRUE(cards[0].toMap().value(QStringLiteral("reminder")).toBool());
    EXPECT_FALSE(cards[1].toMap().value(QStringLiteral("reminder")).toBool());
}

TEST(EpgGridRows, OffsetChipReadsTheEffectiveOffset)
{
    // Covers no offset, a positive one that isn't a whole number of hours, and a negative one.
    for (const int minutes : {0, 90, -120}) {
        EpgGridRowsModel rows;
        rows.setWindow(window({}, minutes), at(12, 0));
        // The expected label comes from the same text table that the application uses, so the test
        // doesn't depend on the wording of one language.
        EXPECT_EQ(rows.data(rows.index(0), EpgGridRowsModel::OffsetLabelRole).toString(),
                  epgOffsetChipLabel(AppTexts::instance().table(), minutes))
            << minutes;
        EXPECT_EQ(rows.data(rows.index(0), EpgGridRowsModel::HasOffsetRole).toBool(), minutes != 0) << minutes;
        // A channel without programmes keeps its row, with an empty list of cards.
        EXPECT_TRUE(cardsOf(rows).isEmpty());
    }
}

} // namespace
