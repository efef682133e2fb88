// The replay list in a real window: the dialog opens on the newest day, Up and Down walk its rows,
// a folded day opens with Enter, and a programme is chosen with Enter; Back chooses nothing.
#include "features/player/presentation/route/player_route.h"
#include "features/tv/presentation/replay/fake_replay_sheet_sources.h"
#include "features/tv/presentation/replay/replay_programs_sheet.h"
#include "gallery_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

// The first test chooses from the gallery page's own replays and reads the outcome from the page's
// lastChosen property. The second puts fake sources behind the sheet and catches the navigator's
// request, so the chosen channel can be checked without a player. Both find rows by names that
// number headers and programmes in one sequence, where a folded day takes a single number: the
// folded headers 9 and 10 are neighbours.
TEST(ReplayGalleryGui, TheDialogWalksDaysAndProgrammesFoldsADayAndChoosesAProgramme)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("replay"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    window.shot(QStringLiteral("replay-rows"));

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openReplays"); }));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }))
        << "the newest day's header takes the focus";
    // Today and yesterday are open (3 and 4 programmes), the three older days folded.
    for (const char *name : {"replayProgramme-1", "replayProgramme-2", "replayProgramme-3", "replayDay-4"}) {
        window.press(Qt::Key_Down);
        EXPECT_EQ(window.focusedName(), QLatin1String(name)) << window.focusedName().toStdString();
    }
    // Row 4 is yesterday's header, so five presses pass its programmes 5 to 8 and land on the next
    // header, 9.
    window.press(Qt::Key_Down, Qt::NoModifier, 5);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayDay-9"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayDay-10"));
    // Return on a header unfolds the day and leaves the focus there, so the next Down enters its
    // first programme, row 11.
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayProgramme-11")) << "Enter opened the folded day";
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("replay-dialog"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("lastChosen").toString() == QStringLiteral("11"); }));

    // The focus is set by hand, so the second opening does not depend on where the first one left
    // it.
    window.find(QStringLiteral("openReplays"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openReplays"); }));
    // The value is still the one from the first choice, so Escape closed the dialog without
    // replacing it.
    EXPECT_EQ(page->property("lastChosen").toString(), QStringLiteral("11"));
}

// A channel's replays opened through the controller: a dialog in the wide window, a bottom sheet once
// the window is narrow; the chosen programme opens the player route on its replay address, Back
// opens nothing.
TEST(ReplayGalleryGui, AChannelsReplaysOpenAsDialogOrSheetAndTheChosenProgrammeOpensThePlayer)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    gallery::open(window, artwork, QStringLiteral("replay"));
    auto *sheet = qobject_cast<ReplayProgramsSheet *>(window.find(QStringLiteral("replayHost"))->property("sheet").value<QObject *>());
    // The cast gives null when the host holds no sheet or an object of another type, and the test
    // must stop before using it.
    ASSERT_NE(sheet, nullptr);

    // The sources and the expected address further down must share this clock, because the address
    // carries its current time.
    FakeClock clock(QDateTime::currentDateTime());
    FakeReplaySheetSources sources(clock);
    sources.stored = replay_fixture::m3uChannel();
    sources.source = replay_fixture::source(QStringLiteral("M3U"));
    // Counting back from 21:00 yesterday, the programmes start at 21:00, 20:00 and 19:00. Whatever
    // the hour of the run, these starts lie in the past and on one day, which gives one header and
    // the rows 1 to 3, latest first.
    const QDateTime lastNight = QDateTime(clock.now().date().addDays(-1), QTime(21, 0));
    for (int i = 0; i < 3; ++i)
        sources.guide.append(replay_fixture::programme(QStringLiteral("Soirée %1").arg(i + 1), lastNight.addSecs(-i * 3600), 50));
    sheet->setSources(&sources);

    QList<Channel> opened;
    // The navigator is a shared instance that outlives the test. This object ends the connection
    // when the test returns, before the list that the lambda refers to is destroyed.
    QObject context;
    QObject::connect(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested, &context,
                     [&](PlayerRouteArguments *arguments) {
                         // The channel is copied into the list before the arguments are handed
                         // back to the navigator, as they must not be read after that.
                         opened.append(*arguments->inputs().channel);
                         PlayerNavigator::instance().release(arguments);
                     });

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openReplays"); }));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("openChannelReplays"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }))
        << "the wide window shows the dialog";
    // Row names are the same in the dialog and the sheet, so the list around the focus is what
    // tells which of the two opened.
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("replayDialogList")));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayProgramme-1"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("replay-channel-dialog"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened.first().itemType, QStringLiteral("REPLAY"));
    EXPECT_EQ(opened.first().name, QStringLiteral("Soirée 1 (Replay)"));
    // The address takes utc from the programme's start and lutc from the clock, both in seconds
    // since the epoch, so this also proves that row 1 is the programme of 21:00.
    EXPECT_EQ(opened.first().streamUrl,
              QStringLiteral("http://provider.test/live/7.ts?utc=%1&lutc=%2")
                  .arg(lastNight.toSecsSinceEpoch())
                  .arg(clock.now().toSecsSinceEpoch()));
    // The Return after the resize relies on the focus being back on this button.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openChannelReplays"); }));

    window.resize({600, 900});
    window.settle();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }))
        << "the narrow window shows the bottom sheet";
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("replaySheetList")));
    // The list stands in the sheet's content, in the sheet itself.
    QQuickItem *bottomSheet = window.find(QStringLiteral("replaySheetList"))->parentItem()->parentItem();
    // In a window 900 high this is a height of 540 with the top edge at 360, give or take a pixel.
    EXPECT_NEAR(bottomSheet->height(), 900 * 0.6, 1) << "the sheet opens at 60 % of the window";
    EXPECT_NEAR(bottomSheet->mapToScene({0, 0}).y(), 900 * 0.4, 1) << "standing on the bottom edge";
    // Its handle drags it between 30 % and 90 % of the window.
    const auto dragHandle = [&](int dy) {
        // The press lands 14 pixels below the sheet's top edge, which is read anew for each drag
        // because the one before has moved it.
        const QPoint from(300, static_cast<int>(bottomSheet->mapToScene({0, 0}).y()) + 14);
        QTest::mousePress(window.window(), Qt::LeftButton, {}, from);
        // The way is split into ten moves, so a dy of -600 travels 60 pixels at a time like a drag
        // under way instead of one jump.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window.window(), from + QPoint(0, dy * step / 10));
        QTest::mouseRelease(window.window(), Qt::LeftButton, {}, from + QPoint(0, dy));
        window.settle();
    };
    // Both drags go past their limit: 540 + 600 is held at 810, then 810 - 700 = 110 is held at
    // 270.
    dragHandle(-600);
    EXPECT_NEAR(bottomSheet->height(), 900 * 0.9, 1);
    dragHandle(700);
    EXPECT_NEAR(bottomSheet->height(), 900 * 0.3, 1);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("replaySheetList"))) << "dragging keeps the sheet open";
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openChannelReplays"); }));
    EXPECT_EQ(opened.size(), 1) << "Back opens nothing";

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }));
    for (const char *name : {"replayProgramme-1", "replayProgramme-2", "replayProgramme-3"}) {
        window.press(Qt::Key_Down);
        EXPECT_EQ(window.focusedName(), QLatin1String(name));
    }
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("replay-channel-sheet"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.size() == 2; }));
    // Row 3 is the programme of 19:00, the earliest of the three.
    EXPECT_EQ(opened.last().name, QStringLiteral("Soirée 3 (Replay)"));
    // The sources are a local declared after the window and so are destroyed before it; the sheet
    // has to let go of them first.
    sheet->setSources(nullptr);
}
