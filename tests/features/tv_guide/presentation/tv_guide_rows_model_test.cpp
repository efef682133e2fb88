// The remote-control guide's rows hand each cell its place and states, and each row the text box that
// stands where it has no programmes.
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/presentation/tv_guide_rows_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the guide's row model directly, without a window: programmes placed on one fixed day go
// in, and the tests read back cell maps, gap positions, hour lines and change signals. Most tests
// go through a small fixture that sets the axis and the viewport, then hands the model a single
// row; the last one drives a bare model with several rows. Positions are in pixels from the start
// of the day, at 240 to the hour when the axis is given width 0, while viewports are in minutes of
// the day.
const QTimeZone kParis("Europe/Paris");
// A day on which the Paris clocks do not change, so it has 24 hours and 1440 minutes, and seconds
// counted from its start agree with the clock. It takes kParis, so it must stay defined after it.
const GuideCalendarDay kDay(QDate(2026, 5, 4), kParis);

// Counts from the start of kDay and may leave the day on either side: at(-2) is 22:00 the evening
// before, at(24, 30) is 00:30 the next day.
QDateTime at(int hour, int minute = 0)
{
    return kDay.start().addSecs(hour * 3600 + minute * 60);
}

// The 7 is the channel id that channel() also uses; reminder keys are made from it and the start
// time.
EpgProgramSlice slice(qint64 id, const QDateTime &start, const QDateTime &end)
{
    return {id, 7, QStringLiteral("P%1").arg(id), start, end};
}

Channel channel()
{
    Channel channel;
    channel.id = 7;
    channel.name = QStringLiteral("Seven");
    return channel;
}

// Holds a model with one row over the whole day. The slices are taken by value and moved on, so a
// caller's list can serve several instances.
struct Rows {
    explicit Rows(QList<EpgProgramSlice> slices, const QDateTime &now)
    {
        model.setAxis(TvGuideAxis::forWidth(kDay.start(), kDay.end(), 0), now);
        model.setViewport(TvGuideViewport{0, 1440});
        std::vector<TvGuideRowsModel::Row> rows;
        rows.push_back({channel(), std::move(slices), 1});
        model.updateRows(std::move(rows));
    }
    QVariantList cells() const { return model.data(model.index(0), TvGuideRowsModel::CellsRole).toList(); }
    // The position counts the cells built, not the row's programmes; a cell's "index" value tells
    // which programme it shows. It must be below cells().size(), so tests that narrow the viewport
    // assert the size first.
    QVariantMap cell(int position) const { return cells().at(position).toMap(); }
    // The left edge of the text box, or -1 when the row has none.
    double gapX() const { return model.data(model.index(0), TvGuideRowsModel::GapXRole).toDouble(); }

    TvGuideRowsModel model;
};

TEST(TvGuideRowsModel, CellsTellWhetherTheyAreOnAirPastOrRemindedAndHowFarTheyRan)
{
    const QList<EpgProgramSlice> slices{slice(1, at(18), at(19)), slice(2, at(19), at(20)), slice(3, at(20), at(21))};
    // At 19:15 the second programme is a quarter through; at exactly 19:00 it has not started and the
    // first has not ended yet.
    Rows rows(slices, at(19, 15));
    // The key matches by channel and start time, so only the third programme, starting at 20:00,
    // is reminded.
    rows.model.setReminderKeys({epgReminderProgramKey(7, at(20))});
    const struct {
        int position;
        bool onAir;
        bool past;
        double progress;
        bool reminder;
    } quarterPast[] = {{0, false, true, 0, false}, {1, true, false, 0.25, false}, {2, false, false, 0, true}};
    for (const auto &c : quarterPast) {
        const QVariantMap cell = rows.cell(c.position);
        EXPECT_EQ(cell.value(QStringLiteral("onAir")).toBool(), c.onAir) << c.position;
        EXPECT_EQ(cell.value(QStringLiteral("past")).toBool(), c.past) << c.position;
        EXPECT_DOUBLE_EQ(cell.value(QStringLiteral("progress")).toDouble(), c.progress) << c.position;
        EXPECT_EQ(cell.value(QStringLiteral("reminder")).toBool(), c.reminder) << c.position;
    }
    EXPECT_EQ(rows.cell(1).value(QStringLiteral("time")).toString(), formatGuideTimeRange(at(19), at(20)));
    // A cell keeps one pixel free on each side: 19:00 lies at 4560, so the box starts at 4561 and
    // is 240 - 2 = 238 wide.
    EXPECT_DOUBLE_EQ(rows.cell(1).value(QStringLiteral("x")).toDouble(), 19 * 240 + 1);
    EXPECT_DOUBLE_EQ(rows.cell(1).value(QStringLiteral("width")).toDouble(), 238);

    // Both bounds are strict: at 19:00 the first programme is no longer on air but not yet past,
    // and the second is not yet on air, so no cell has either flag.
    rows.model.setNow(at(19));
    for (int position = 0; position < 3; ++position) {
        EXPECT_FALSE(rows.cell(position).value(QStringLiteral("onAir")).toBool()) << position;
        EXPECT_FALSE(rows.cell(position).value(QStringLiteral("past")).toBool()) << position;
    }
}

TEST(TvGuideRowsModel, OnlyCellsNearTheViewportAndTheFocusedOneAreBuilt)
{
    Rows rows({slice(1, at(2), at(3)), slice(2, at(12), at(13)), slice(3, at(22), at(23))}, at(12));
    rows.model.setViewport(TvGuideViewport{11 * 60, 14 * 60});
    ASSERT_EQ(rows.cells().size(), 1);
    EXPECT_EQ(rows.cell(0).value(QStringLiteral("index")).toInt(), 1);
    EXPECT_EQ(rows.model.hourLines(), (QList<double>{11 * 240, 12 * 240, 13 * 240, 14 * 240}));
    // The focused programme starts at 22:00, far outside the 11:00 to 14:00 viewport, and is built
    // all the same, after the one in view.
    rows.model.setFocus(0, 2);
    ASSERT_EQ(rows.cells().size(), 2);
    EXPECT_EQ(rows.cell(1).value(QStringLiteral("index")).toInt(), 2);

    // Where a scroll over the built minutes ends, they stay; elsewhere the cells there are built.
    rows.model.setFocus(-1, -1);
    rows.model.coverViewport(TvGuideViewport{12 * 60, 13 * 60});
    EXPECT_EQ(rows.cells().size(), 1);
    // The noon programme lies in both ranges, so the cell count cannot tell kept cells from
    // rebuilt ones; the first hour line, still at 11:00, can.
    EXPECT_EQ(rows.model.hourLines().first(), 11 * 240);
    rows.model.coverViewport(TvGuideViewport{21 * 60, 24 * 60});
    ASSERT_EQ(rows.cells().size(), 1);
    EXPECT_EQ(rows.cell(0).value(QStringLiteral("index")).toInt(), 2);
}

TEST(TvGuideRowsModel, ARowShowsATextBoxWhereItHasNoProgrammes)
{
    // A programme running past midnight leaves no gap to load, and one that ended before the day
    // began counts for nothing, so its box starts at 0.
    const struct {
        QList<EpgProgramSlice> slices;
        bool reloading;
        double gapX;
    } cases[] = {
        {{}, false, 0},
        {{}, true, 0},
        {{slice(1, at(17), at(18))}, false, -1},
        // While the guides reload, the rest of the day after the last programme is still loading.
        {{slice(1, at(17), at(18))}, true, 18 * 240},
        {{slice(1, at(17), at(24, 30))}, true, -1},
        {{slice(1, at(-2), at(-1))}, true, 0},
    };
    for (const auto &c : cases) {
        Rows rows(c.slices, at(12));
        rows.model.setReloading(c.reloading);
        EXPECT_DOUBLE_EQ(rows.gapX(), c.gapX) << c.slices.size() << " reloading=" << c.reloading;
        // The loading role follows the reload flag even where gapX is -1 and no box shows.
        EXPECT_EQ(rows.model.data(rows.model.index(0), TvGuideRowsModel::GapLoadingRole).toBool(), c.reloading);
    }
}

// The cells a row hands on are kept from one reading to the next: after each change below, those of a row
// read before it are those of a row that met the change first.
TEST(TvGuideRowsModel, CellsReadAgainAfterAChangeAreThoseOfARowThatNeverShowedThemBefore)
{
    const QList<EpgProgramSlice> slices{slice(1, at(18), at(19)), slice(2, at(19), at(20)), slice(3, at(20), at(21))};
    std::vector<TvGuideRowsModel::Row> retitled;
    retitled.push_back({channel(), slices, 1});
    // Only the title differs; id and times stay the same, so a change found by those alone would
    // miss it.
    retitled.front().slices[1].title = QStringLiteral("Renamed");
    const struct {
        const char *what;
        std::function<void(TvGuideRowsModel &)> change;
    } changes[] = {
        {"a reminder", [](TvGuideRowsModel &model) { model.setReminderKeys({epgReminderProgramKey(7, at(19))}); }},
        {"the time", [](TvGuideRowsModel &model) { model.setNow(at(20, 30)); }},
        {"a wider axis", [](TvGuideRowsModel &model) { model.setAxis(TvGuideAxis::forWidth(kDay.start(), kDay.end(), 24 * 480), at(19, 15)); }},
        {"a programme retitled", [&](TvGuideRowsModel &model) { model.updateRows(retitled); }},
        {"the focus and the viewport", [](TvGuideRowsModel &model) {
             model.setViewport(TvGuideViewport{19 * 60, 20 * 60});
             // The focus goes to the 18:00 programme, which ends just where the new viewport
             // begins.
             model.setFocus(0, 0);
         }},
    };
    for (const auto &c : changes) {
        Rows read(slices, at(19, 15));
        // This reading matters: it makes the model build its cells before the change, which the
        // fresh one below has not done.
        const QVariantList before = read.cells();
        c.change(read.model);
        Rows fresh(slices, at(19, 15));
        c.change(fresh.model);
        EXPECT_EQ(read.cells(), fresh.cells()) << c.what;
        // Guards the comparison above, which would also hold if the change had no effect on either
        // model.
        EXPECT_NE(read.cells(), before) << c.what;
    }
}

// New rows tell the view only of the shown rows that changed: a further page adds its rows below and leaves
// those above alone, a row that took another programme or name is told, and so are all rows of a new day.
TEST(TvGuideRowsModel, NewRowsTellOnlyTheShownRowsThatChanged)
{
    TvGuideRowsModel model;
    model.setAxis(TvGuideAxis::forWidth(kDay.start(), kDay.end(), 0), at(12));
    model.setViewport(TvGuideViewport{0, 1440});
    // The id serves both channel and programme, and channelId is set again because slice() fills
    // in 7. With a day offset only the times move.
    const auto rowOf = [](qint64 id, const QString &title, int dayOffset = 0) {
        Channel shown = channel();
        shown.id = id;
        shown.name = QStringLiteral("Channel %1").arg(id);
        EpgProgramSlice programme = slice(id, at(18).addDays(dayOffset), at(19).addDays(dayOffset));
        programme.channelId = id;
        programme.title = title;
        return TvGuideRowsModel::Row{shown, {programme}, 1};
    };
    const auto rowsOf = [&](const QStringList &titles, int dayOffset = 0) {
        std::vector<TvGuideRowsModel::Row> rows;
        for (qsizetype i = 0; i < titles.size(); ++i)
            rows.push_back(rowOf(i + 1, titles[i], dayOffset));
        return rows;
    };
    model.updateRows(rowsOf({QStringLiteral("A"), QStringLiteral("B")}));

    // First and last row of each dataChanged, both included. It is connected after the first two
    // rows are in, so they are not recorded.
    QList<std::pair<int, int>> told;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &to) {
        told.append({from.row(), to.row()});
    });
    // The steps build on each other: each is compared with the rows the step before left. Changed
    // rows that adjoin are told as one range, {0, 3}, separate ones each on their own.
    const struct {
        const char *what;
        std::vector<TvGuideRowsModel::Row> rows;
        QList<std::pair<int, int>> told;
        QString secondTitle;
    } steps[] = {
        {"a further page", rowsOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}), {}, "B"},
        {"the second and the fourth row change",
         rowsOf({QStringLiteral("A"), QStringLiteral("B2"), QStringLiteral("C"), QStringLiteral("D2")}),
         {{1, 1}, {3, 3}}, "B2"},
        {"the next day", rowsOf({QStringLiteral("A"), QStringLiteral("B2"), QStringLiteral("C"), QStringLiteral("D2")}, 1),
         {{0, 3}}, "B2"},
    };
    for (const auto &step : steps) {
        told.clear();
        model.updateRows(step.rows);
        EXPECT_EQ(told, step.told) << step.what;
        EXPECT_EQ(model.size(), int(step.rows.size())) << step.what;
        // The silent first step must still leave the second row's data right, so the row itself is
        // read, not just the signals.
        EXPECT_EQ(model.row(1)->slices.constFirst().title, step.secondTitle) << step.what;
    }
}

} // namespace
