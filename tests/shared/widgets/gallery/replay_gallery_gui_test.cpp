// The replay list in a real window: the dialog opens on the newest day, Up and Down walk its rows,
// a folded day opens with Enter, and a programme is chosen with Enter; Back chooses nothing.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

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
    window.press(Qt::Key_Down, Qt::NoModifier, 5);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayDay-9"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayDay-10"));
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("replayProgramme-11")) << "Enter opened the folded day";
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("replay-dialog"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("lastChosen").toString() == QStringLiteral("11"); }));

    window.find(QStringLiteral("openReplays"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openReplays"); }));
    EXPECT_EQ(page->property("lastChosen").toString(), QStringLiteral("11"));
}
