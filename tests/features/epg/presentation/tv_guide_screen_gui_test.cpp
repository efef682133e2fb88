// The remote-control guide in the real signed-in player on the development backend's demo source and
// guide: opened from Live TV's guide button, the keys walk the programmes and the rows, OK on a future
// programme sets its reminder (the bell shows in the cell and the info bar), a long OK opens the
// programme's actions, and Back returns to Live TV.
#include "core/navigation/navigation_index.h"
#include "features/epg/presentation/tv_guide/tv_guide_screen_model.h"
#include "features/tv/presentation/live_tv_screen_model.h"

#include "features/epg/presentation/demo_guide_session.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class TvGuideScreenGui : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startWithDemoGuide(window, backend)); }
    void TearDown() override { NavigationIndex::instance().setCurrentIndex(NavigationIndex::home); }

    void openLiveTv()
    {
        ASSERT_TRUE(gui::pressToLiveTv(window));
        ASSERT_TRUE(window.waitUntil([&] {
            QQuickItem *page = window.find(QStringLiteral("page-1"));
            auto *live = page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
            return live && live->channels()->count() > 0;
        }));
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    }

    // From the first channel row, up to the bar and right to its guide button.
    void openGuideFromLiveTv()
    {
        window.press(Qt::Key_Up);
        for (int presses = 0; presses < 6 && window.focusedName() != QStringLiteral("liveGuideButton"); ++presses)
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveGuideButton"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return guide() && guide()->status() == QStringLiteral("ready"); }))
            << (guide() ? guide()->status().toStdString() : "no guide");
        ASSERT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid"))) << window.focusedName().toStdString();
    }

    TvGuideScreenModel *guide() const
    {
        QQuickItem *screen = window.find(QStringLiteral("tvGuideScreen"));
        return screen ? qobject_cast<TvGuideScreenModel *>(screen->property("guideModel").value<QObject *>()) : nullptr;
    }
    QVariantMap info() const { return guide()->info(); }
    bool dialogOpen(const QString &name) const
    {
        QQuickItem *screen = window.find(QStringLiteral("tvGuideScreen"));
        QObject *dialog = screen ? screen->findChild<QObject *>(name) : nullptr;
        return dialog && dialog->property("opened").toBool();
    }
    // Bells shown on programme cells, among the items on screen.
    static int visibleBells(QQuickItem *item)
    {
        int bells = item->objectName() == QStringLiteral("tvGuideBell") && item->isVisible() ? 1 : 0;
        for (QQuickItem *child : item->childItems())
            bells += visibleBells(child);
        return bells;
    }
    int visibleBells() const { return visibleBells(window.window()->contentItem()); }

    DevBackendProcess backend;
    gui::GuiWindow window;
};

} // namespace

TEST_F(TvGuideScreenGui, KeysWalkTheDaySetAReminderOpenTheActionsAndGoBack)
{
    openLiveTv();
    openGuideFromLiveTv();
    EXPECT_GT(guide()->totalChannels(), 0);
    EXPECT_EQ(guide()->focusedRow(), 0);
    // The focus opens on what airs now.
    EXPECT_TRUE(info().value(QStringLiteral("onAir")).toBool()) << info().value(QStringLiteral("title")).toString().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-opened"));

    const QString onAir = info().value(QStringLiteral("title")).toString();
    window.press(Qt::Key_Right);
    EXPECT_TRUE(info().value(QStringLiteral("future")).toBool());
    EXPECT_NE(info().value(QStringLiteral("title")).toString(), onAir);
    window.press(Qt::Key_Left);
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), onAir);

    window.press(Qt::Key_Down);
    EXPECT_EQ(guide()->focusedRow(), 1);
    window.press(Qt::Key_Up);
    EXPECT_EQ(guide()->focusedRow(), 0);

    // OK on a future programme sets its reminder. The next one may start within the reminder's five
    // minutes and ring at once; the one after starts half an hour later at least.
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Right);
    ASSERT_TRUE(info().value(QStringLiteral("future")).toBool());
    EXPECT_FALSE(info().value(QStringLiteral("hasReminder")).toBool());
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return info().value(QStringLiteral("hasReminder")).toBool(); }));
    EXPECT_TRUE(window.waitUntil([&] { return visibleBells() >= 1; }));
    EXPECT_TRUE(window.find(QStringLiteral("tvGuideInfoBell"))->isVisible());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-reminder"));

    // A long OK opens the actions without acting.
    QTest::keyPress(window.window(), Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
    QTest::keyRelease(window.window(), Qt::Key_Return);
    window.settle(300ms);
    EXPECT_TRUE(info().value(QStringLiteral("hasReminder")).toBool());
    window.shot(QStringLiteral("guide-tv-actions"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid")));

    // The day moves with Page Down and back with Page Up; 0 returns to now.
    window.press(Qt::Key_PageDown);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready"); }));
    EXPECT_FALSE(guide()->showsToday());
    window.press(Qt::Key_0);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready") && guide()->showsToday(); }));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return guide() == nullptr; }));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
}
