// The grid guide and the channel schedule in the real signed-in player on the development backend's demo
// source and guide: Live TV's compact form opens the grid guide from its guide chip, its group chips
// showing at once; the keys choose a group (the next opening shows it again), walk the cards, open a
// programme and set its reminder (the bell shows on the card), change a channel's offset (its chip and
// cards move), shift the window and change the day; the row's "All" chip opens the channel's schedule,
// which shows the same bell and toggles a reminder of its own; Back returns. A touch tablet in landscape
// shows the remote-control guide of the group in place of the grid.
#include "core/database/app_database.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv_guide/presentation/channel_schedule_model.h"
#include "features/tv_guide/presentation/epg_grid_screen_model.h"
#include "features/tv_guide/presentation/tv_guide_screen_model.h"

#include "features/tv_guide/presentation/demo_guide_session.h"

#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QSize kCompactSize{1000, 720};

class EpgGridScreenGui : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startWithDemoGuide(window, backend)); }
    void TearDown() override
    {
        window.resize(gui::GuiWindow::kDesktopSize);
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    }

    // Live TV in the compact window; Right from its category selector, past the hidden-channels switch,
    // reaches the guide chip. The focus lands on the first programme, of the timeline or of the compact
    // list.
    void openGridFromCompactLiveTv(const QString &firstFocus = QStringLiteral("epgGridCard-0-"))
    {
        ASSERT_TRUE(gui::pressToLiveTv(window));
        window.resize(kCompactSize);
        ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveGuideChip")) != nullptr; }));
        ASSERT_TRUE(window.waitUntil([&] {
            QQuickItem *page = window.find(QStringLiteral("page-1"));
            auto *live = page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
            return live && live->channels()->count() > 0;
        }));
        window.find(QStringLiteral("liveCategorySelector"))->forceActiveFocus();
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveCategorySelector"));
        window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveCompactHiddenToggle"));
        window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveGuideChip"));
        window.shot(QStringLiteral("guide-grid-live-chip"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return grid() && grid()->status() == QStringLiteral("ready"); }))
            << (grid() ? grid()->status().toStdString() : "no grid");
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(firstFocus); })) << window.focusedName().toStdString();
    }

    EpgGridScreenModel *grid() const
    {
        QQuickItem *screen = window.find(QStringLiteral("epgGridScreen"));
        return screen ? qobject_cast<EpgGridScreenModel *>(screen->property("gridModel").value<QObject *>()) : nullptr;
    }
    ChannelScheduleModel *schedule() const
    {
        QQuickItem *screen = window.find(QStringLiteral("channelScheduleScreen"));
        return screen ? qobject_cast<ChannelScheduleModel *>(screen->property("scheduleModel").value<QObject *>()) : nullptr;
    }
    bool dialogOpen(const QString &name) const
    {
        QQuickItem *screen = window.find(QStringLiteral("epgGridScreen"));
        QObject *dialog = screen ? screen->findChild<QObject *>(name) : nullptr;
        return dialog && dialog->property("opened").toBool();
    }
    QString text(const QString &name) const
    {
        QQuickItem *item = window.find(name);
        return item ? item->property("text").toString() : QString();
    }
    static int visible(QQuickItem *item, const QString &name)
    {
        int count = item->objectName() == name && item->isVisible() ? 1 : 0;
        for (QQuickItem *child : item->childItems())
            count += visible(child, name);
        return count;
    }
    int visible(const QString &name) const { return visible(window.window()->contentItem(), name); }

    DevBackendProcess backend;
    gui::GuiWindow window;
};

} // namespace

TEST_F(EpgGridScreenGui, KeysWalkTheGridSetAReminderMoveAChannelAndOpenItsSchedule)
{
    openGridFromCompactLiveTv();
    window.settle(300ms);
    EXPECT_GT(grid()->rows()->size(), 0);
    EXPECT_TRUE(text(QStringLiteral("epgGridStatusLine")).contains(QStringLiteral("/")));
    window.shot(QStringLiteral("guide-grid-opened"));

    // The groups known when the guide opens show at once. Up from the first row reaches the chip of
    // the group shown, "All"; Right and OK choose the demo group, which holds every demo channel.
    ASSERT_TRUE(grid()->groups().contains(QStringLiteral("Demo TV"))) << grid()->groups().join(u',').toStdString();
    ASSERT_TRUE(window.find(QStringLiteral("epgGridGroups"))->isVisible());
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridGroup-0"));
    const int demoChip = int(grid()->groups().indexOf(QStringLiteral("Demo TV"))) + 1;
    window.press(Qt::Key_Right, Qt::NoModifier, demoChip);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridGroup-%1").arg(demoChip));
    window.press(Qt::Key_Return);
    EXPECT_EQ(grid()->group(), QStringLiteral("Demo TV"));
    ASSERT_TRUE(window.waitUntil([&] { return grid()->status() == QStringLiteral("ready"); }));
    EXPECT_TRUE(window.find(QStringLiteral("epgGridGroup-%1").arg(demoChip))->property("selected").toBool());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-grid-groups"));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("epgGridCard-0-")); }))
        << window.focusedName().toStdString();

    // Right to a coming programme, OK opens its dialog; its reminder button sets the reminder. The next
    // one may start within the reminder's five minutes and ring at once; the one after starts half an
    // hour later at least.
    const QString onAir = window.focusedName();
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Right);
    ASSERT_NE(window.focusedName(), onAir);
    ASSERT_TRUE(window.focusedName().startsWith(QStringLiteral("epgGridCard-0-")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("epgGridProgrammeDialog")); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgGridReminderButton"); }))
        << window.focusedName().toStdString();
    EXPECT_EQ(text(QStringLiteral("epgGridReminderButton")), AppTexts::instance().table().guideAddReminder());
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return grid()->programme()->hasReminder(); }));
    EXPECT_EQ(text(QStringLiteral("epgGridReminderButton")), AppTexts::instance().table().guideRemoveReminder());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-grid-programme"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("epgGridProgrammeDialog")); }))
        << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return visible(QStringLiteral("epgGridBell")) >= 1; }));
    EXPECT_TRUE(window.focusedName().startsWith(QStringLiteral("epgGridCard-0-"))) << window.focusedName().toStdString();

    // The row's "All" chip opens the channel's schedule, which shows the reminder set in the grid.
    for (int presses = 0; presses < 8 && window.focusedName() != QStringLiteral("epgGridScheduleChip-0"); ++presses)
        window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridScheduleChip-0"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return schedule() && schedule()->status() == QStringLiteral("ready"); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("channelScheduleRow-")); }))
        << window.focusedName().toStdString();
    const QModelIndex focusedRow = schedule()->index(window.focusedName().section(QLatin1Char('-'), 1).toInt());
    EXPECT_TRUE(schedule()->data(focusedRow, ChannelScheduleModel::OnAirRole).toBool());
    EXPECT_TRUE(window.waitUntil([&] { return visible(QStringLiteral("channelScheduleBellSet")) >= 1; }));
    window.settle(300ms);
    // Above the programme on air, the first past entry shows whole, not cut by the app bar.
    {
        QQuickItem *list = window.find(QStringLiteral("channelScheduleList"));
        ASSERT_NE(list, nullptr);
        const qreal contentY = list->property("contentY").toReal();
        EXPECT_GT(contentY, list->property("originY").toReal()) << "the schedule opens with past entries above";
        QQuickItem *top = nullptr;
        QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem *, top), Q_ARG(qreal, 0), Q_ARG(qreal, contentY));
        ASSERT_NE(top, nullptr);
        EXPECT_DOUBLE_EQ(top->y(), contentY);
    }
    window.shot(QStringLiteral("guide-schedule-opened"));

    // Down past the reminded programme to one without a reminder: OK sets it at once. The first coming
    // one is skipped, as it may ring at once.
    int row = focusedRow.row();
    int coming = 0;
    for (int presses = 0; presses < 6; ++presses) {
        window.press(Qt::Key_Down);
        row = window.focusedName().section(QLatin1Char('-'), 1).toInt();
        const QModelIndex index = schedule()->index(row);
        if (!schedule()->data(index, ChannelScheduleModel::ComingRole).toBool())
            continue;
        if (++coming > 1 && !schedule()->data(index, ChannelScheduleModel::ReminderRole).toBool())
            break;
    }
    ASSERT_FALSE(schedule()->data(schedule()->index(row), ChannelScheduleModel::ReminderRole).toBool());
    window.press(Qt::Key_Return);
    EXPECT_TRUE(schedule()->data(schedule()->index(row), ChannelScheduleModel::ReminderRole).toBool());
    EXPECT_TRUE(window.waitUntil([&] { return visible(QStringLiteral("channelScheduleBellSet")) >= 2; }));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-schedule-reminder"));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return schedule() == nullptr && grid() != nullptr; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("epgGridScreen")); }));

    // The offset chip of the row: +1 h moves the chip and the cards.
    const QVariantList cardsBefore = grid()->rows()->data(grid()->rows()->index(0), EpgGridRowsModel::CardsRole).toList();
    if (window.focusedName() != QStringLiteral("epgGridScheduleChip-0"))
        window.find(QStringLiteral("epgGridScheduleChip-0"))->forceActiveFocus();
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridOffsetChip-0"));
    EXPECT_EQ(text(QStringLiteral("epgGridOffsetLabel-0")), AppTexts::instance().table().guideOffsetChipAuto());
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("epgGridOffsetDialog")); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgGridOffsetChooser"); }));
    window.press(Qt::Key_Right, Qt::NoModifier, 4);
    EXPECT_EQ(text(QStringLiteral("epgGridOffsetValue")), QStringLiteral("+1h"));
    window.settle(200ms);
    window.shot(QStringLiteral("guide-grid-offset-dialog"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridOffsetApply"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return text(QStringLiteral("epgGridOffsetLabel-0")) == QStringLiteral("EPG +1h"); }));
    const QVariantList cardsAfter = grid()->rows()->data(grid()->rows()->index(0), EpgGridRowsModel::CardsRole).toList();
    ASSERT_FALSE(cardsAfter.isEmpty());
    EXPECT_NE(cardsAfter.first().toMap().value(QStringLiteral("time")), cardsBefore.first().toMap().value(QStringLiteral("time")));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-grid-offset-applied"));
    // Back to 0, the source having no offset either: the message says the channel's offset is removed and
    // what the source's is.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgGridOffsetChooser"); }));
    window.press(Qt::Key_Left, Qt::NoModifier, 4);
    EXPECT_EQ(text(QStringLiteral("epgGridOffsetValue")), QStringLiteral("0 min"));
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return text(QStringLiteral("epgGridOffsetLabel-0")) == QStringLiteral("EPG auto"); }));
    const QString removed = QStringLiteral("Channel offset removed. Source: 0 min");
    EXPECT_TRUE(window.waitUntil([&] {
        QQuickItem *bars = window.find(QStringLiteral("windowSnackBars"));
        return bars && bars->property("showing").toBool() && bars->property("currentText").toString() == removed;
    }));

    // Up to the toolbar: +2h moves the window, then yesterday opens at 18:00.
    const QString windowBefore = grid()->windowLabel();
    for (int presses = 0; presses < 3 && window.focusedName() != QStringLiteral("epgGridNow"); ++presses)
        window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridNow"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridShiftForward"));
    window.press(Qt::Key_Return);
    EXPECT_NE(grid()->windowLabel(), windowBefore);
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridDate-7"));
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridDate-6"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(grid()->windowLabel().startsWith(QStringLiteral("18:00")));
    ASSERT_TRUE(window.waitUntil([&] { return grid()->status() == QStringLiteral("ready"); }));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-grid-yesterday"));

    // Shift with the wheel and a sideways drag move the hours; the list keeps its own vertical scrolling.
    QQuickItem *screen = window.find(QStringLiteral("epgGridScreen"));
    QQuickItem *rows = window.find(QStringLiteral("epgGridRows"));
    const QPointF overCards = rows->mapToScene(QPointF(rows->width() * 0.6, 40));
    const double scrollX = screen->property("scrollX").toDouble();
    QWheelEvent wheel(overCards, window.window()->mapToGlobal(overCards), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window.window(), &wheel);
    ASSERT_TRUE(window.waitUntil([&] { return screen->property("scrollX").toDouble() > scrollX; }));
    const double wheeledX = screen->property("scrollX").toDouble();
    QTest::mousePress(window.window(), Qt::LeftButton, Qt::NoModifier, overCards.toPoint());
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window.window(), (overCards - QPointF(15 * step, 0)).toPoint(), 16);
    QTest::mouseRelease(window.window(), Qt::LeftButton, Qt::NoModifier, (overCards - QPointF(150, 0)).toPoint());
    ASSERT_TRUE(window.waitUntil([&] { return screen->property("scrollX").toDouble() > wheeledX + 60; }));
    EXPECT_FALSE(dialogOpen(QStringLiteral("epgGridProgrammeDialog")));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-grid-dragged"));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return grid() == nullptr; }));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);

    // Live TV shows all groups: the guide opens again on the group chosen last.
    window.find(QStringLiteral("liveGuideChip"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return grid() && grid()->status() == QStringLiteral("ready"); }));
    EXPECT_EQ(grid()->group(), QStringLiteral("Demo TV"));
    EXPECT_TRUE(window.find(QStringLiteral("epgGridGroup-%1").arg(demoChip))->property("selected").toBool());
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return grid() == nullptr; }));
}

TEST_F(EpgGridScreenGui, OnATouchTabletInLandscapeTheRemoteControlGuideOfTheGroupTakesItsPlace)
{
    openGridFromCompactLiveTv();
    grid()->selectGroup(QStringLiteral("Demo TV"));
    QQuickItem *screen = window.find(QStringLiteral("epgGridScreen"));
    screen->setProperty("tabletLandscape", true);
    const auto tvGuide = [&]() -> TvGuideScreenModel * {
        QQuickItem *item = window.find(QStringLiteral("tvGuideScreen"));
        return item ? qobject_cast<TvGuideScreenModel *>(item->property("guideModel").value<QObject *>()) : nullptr;
    };
    ASSERT_TRUE(window.waitUntil([&] { return tvGuide() && tvGuide()->status() == QStringLiteral("ready"); }));
    EXPECT_EQ(tvGuide()->group(), QStringLiteral("Demo TV"));
    EXPECT_FALSE(window.find(QStringLiteral("epgGridTimeline"))->isVisible());
    EXPECT_FALSE(grid()->wide());
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideScreen")); }))
        << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-grid-tablet-landscape"));

    // Turned back, the grid shows again with its group; Back leaves the page.
    screen->setProperty("tabletLandscape", false);
    ASSERT_TRUE(window.waitUntil([&] { return tvGuide() == nullptr && grid()->status() == QStringLiteral("ready"); }));
    EXPECT_EQ(grid()->group(), QStringLiteral("Demo TV"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("epgGridScreen")); }));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return grid() == nullptr; }));
}

TEST_F(EpgGridScreenGui, ATooLargeWindowShowsTheCompactNowNextList)
{
    // Programmes of three seconds from three hours ago for twelve hours: any six-hour window holds more than
    // a grid draws.
    const qint64 profile = demoGuideProfileId();
    auto liveChannels = [profile](DbSession &s) {
        QList<qint64> ids;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM channels WHERE profile_id = ? AND \"group\" = 'Demo TV' ORDER BY id"),
                                         {profile}))
            ids.append(row.at(0).integer());
        return ids;
    };
    const QList<qint64> channels = ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(liveChannels)));
    ASSERT_FALSE(channels.isEmpty());
    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    ProgramsByChannel programmes;
    for (const qint64 channel : channels) {
        std::vector<EpgProgramInput> inputs;
        for (int n = 0; n < 12 * 1200; ++n)
            inputs.push_back({QStringLiteral("Flash %1").arg(n), std::nullopt, first.addSecs(3 * n), first.addSecs(3 * (n + 1)),
                              std::nullopt, std::nullopt});
        programmes.push_back({channel, std::move(inputs)});
    }
    ::waitFor(serviceLocator().get<EpgRepository>().replaceProgramsForChannels(profile, std::move(programmes)));

    openGridFromCompactLiveTv(QStringLiteral("epgGridCompactNow-0"));
    ASSERT_TRUE(grid()->compact());
    ASSERT_TRUE(window.waitUntil([&] { return grid()->compactList()->status() == QStringLiteral("ready"); }));
    EXPECT_EQ(grid()->compactList()->rowCount(), int(channels.size()));
    const QVariantMap onAir = grid()->compactList()->data(grid()->compactList()->index(0), EpgCompactList::NowRole).toMap();
    EXPECT_TRUE(onAir.value(QStringLiteral("title")).toString().startsWith(QStringLiteral("Flash ")));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-compact-list"));

    // The next programme's line opens its dialog; Up from the first tile reaches the banner's retry.
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridCompactNext-0"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("epgGridProgrammeDialog")); }));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-compact-programme"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("epgGridProgrammeDialog")); }));
    window.find(QStringLiteral("epgGridCompactNow-0"))->forceActiveFocus();
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgGridCompactRetry"));
    // Retry asks for the timeline again; the same window sends the guide back to the list.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return grid()->status() == QStringLiteral("ready") && grid()->compact(); }));

    // Retry reads the window anew, not the page kept for the guide: once the window holds fewer
    // programmes than a grid draws, the timeline shows.
    auto fewer = [profile](DbSession &s) {
        s.execute(QStringLiteral("DELETE FROM programs WHERE profile_id = ? AND title LIKE 'Flash %' AND title NOT LIKE 'Flash _'"), {profile});
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(fewer)));
    window.settle(300ms);
    window.find(QStringLiteral("epgGridCompactRetry"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    EXPECT_TRUE(window.waitUntil([&] { return grid()->status() == QStringLiteral("ready") && !grid()->compact(); })) << "the timeline again";
    window.settle(300ms);
    window.shot(QStringLiteral("guide-compact-retried"));
}


// A grid opened before its programmes arrived shows them once the guide sources reload in the background,
// as the guide sources screen reloads them, without being opened again.
TEST_F(EpgGridScreenGui, AnOpenGridShowsWhatAReloadOfTheGuideSourcesPublishes)
{
    forgetPublishedProgrammes();
    openGridFromCompactLiveTv(QStringLiteral("epgGrid"));
    const auto firstCard = [&] { return window.find(QStringLiteral("epgGridCard-0-0")); };
    EXPECT_EQ(firstCard(), nullptr);

    QCoro::Task<> reload = serviceLocator().get<EpgSourcesRepository>().reloadAllEpgSources(
        demoGuideProfileId(), EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user, true);
    ASSERT_TRUE(window.waitUntil([&] { return firstCard() != nullptr; }, 30s));
    ::waitFor(std::move(reload));
    EXPECT_EQ(grid()->status(), QStringLiteral("ready"));
    window.shot(QStringLiteral("guide-grid-reloaded"));
}
