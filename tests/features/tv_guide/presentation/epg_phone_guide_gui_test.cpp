// The grid guide on a phone-sized window, in the real signed-in player on the development backend's demo
// source and guide: Live TV's guide chip opens its phone layout, whose keys walk the time chips, the
// groups and the channel list; a time picked today and tonight change the programmes shown, the search
// filters the channels, OK on a channel opens its schedule, and Back returns.
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv_guide/presentation/epg_grid_screen_model.h"
#include "features/tv_guide/presentation/epg_phone_guide_model.h"

#include "features/tv_guide/presentation/demo_guide_session.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QSize kPhoneSize{390, 844};

class EpgPhoneGuideGui : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startWithDemoGuide(window, backend)); }
    void TearDown() override
    {
        window.resize(gui::GuiWindow::kDesktopSize);
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    }

    EpgPhoneGuideModel *phone() const
    {
        QQuickItem *layout = window.find(QStringLiteral("epgPhoneLayout"));
        return layout ? qobject_cast<EpgPhoneGuideModel *>(layout->property("phoneModel").value<QObject *>()) : nullptr;
    }
    EpgGridScreenModel *grid() const
    {
        QQuickItem *screen = window.find(QStringLiteral("epgGridScreen"));
        return screen ? qobject_cast<EpgGridScreenModel *>(screen->property("gridModel").value<QObject *>()) : nullptr;
    }
    QVariantList items() const { return phone()->items(); }
    bool ready() const { return phone() && phone()->status() == QStringLiteral("ready") && !items().isEmpty(); }
    QString firstTitle() const { return items().first().toMap().value(QStringLiteral("nowTitle")).toString(); }

    DevBackendProcess backend;
    gui::GuiWindow window;
};

} // namespace

TEST_F(EpgPhoneGuideGui, KeysWalkTheTimesGroupsAndChannelsAndOkOpensASchedule)
{
    ASSERT_TRUE(gui::pressToLiveTv(window));
    window.resize(kPhoneSize);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveGuideChip")) != nullptr; }));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *page = window.find(QStringLiteral("page-1"));
        auto *live = page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
        return live && live->channels()->count() > 0;
    }));
    window.find(QStringLiteral("liveGuideChip"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return ready(); })) << (phone() ? phone()->status().toStdString() : "no phone layout");
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgPhoneTimeNow"); }))
        << window.focusedName().toStdString();
    EXPECT_TRUE(window.find(QStringLiteral("epgPhoneLayout"))->isVisible());
    const QVariantMap first = items().first().toMap();
    EXPECT_EQ(first.value(QStringLiteral("kind")).toString(), QStringLiteral("channel"));
    EXPECT_FALSE(first.value(QStringLiteral("nowTitle")).toString().isEmpty()) << "the demo guide airs something now";
    EXPECT_TRUE(first.contains(QStringLiteral("progress"))) << "now shows the progress";
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-now"));
    // Only the layout shown loads: the wide grid behind it has asked for no window.
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->status(), QStringLiteral("loading"));
    EXPECT_EQ(grid()->rows()->size(), 0);

    // Tonight shows what airs at 21:00, without progress; the third chip still offers another time.
    const QString nowTitle = firstTitle();
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgPhoneTimeTonight"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return phone()->timeChoice() == QStringLiteral("tonight") && ready(); }));
    EXPECT_FALSE(items().first().toMap().contains(QStringLiteral("progress")));
    EXPECT_EQ(phone()->otherTimeLabel(), AppTexts::instance().table().guidePhoneOtherTime());

    // Another time: the picker opens at tonight's 21:00; Down and Left/Right change it to 20:59.
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgPhoneTimeOther"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgPhoneTimeHour"); }));
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgPhoneTimeMinute"));
    window.press(Qt::Key_Down);
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-time-picker"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return phone()->timeChoice() == QStringLiteral("other") && ready(); }));
    EXPECT_EQ(phone()->otherTimeLabel(), AppTexts::instance().table().guidePhoneAt(QStringLiteral("20:59")));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("epgPhoneTimeOther"); }))
        << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-other-time"));

    // Back to now, then down through the groups into the list.
    window.press(Qt::Key_Left);
    window.press(Qt::Key_Left);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return phone()->timeChoice() == QStringLiteral("now") && ready(); }));
    EXPECT_EQ(firstTitle(), nowTitle);
    window.press(Qt::Key_Down);
    if (window.focusedName().startsWith(QStringLiteral("epgPhoneGroup-")))
        window.press(Qt::Key_Down);
    const QString firstRow = QStringLiteral("epgPhoneRow-%1").arg(qint64(items().first().toMap().value(QStringLiteral("channelId")).toDouble()));
    ASSERT_EQ(window.focusedName(), firstRow);
    window.press(Qt::Key_Down);
    EXPECT_NE(window.focusedName(), firstRow);
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), firstRow);
    window.press(Qt::Key_Right);
    EXPECT_TRUE(window.focusedName().startsWith(QStringLiteral("epgPhoneWatch-")));
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), firstRow);
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-list"));

    // The search filters the channels by name and stays when the field hides.
    const QString name = items().first().toMap().value(QStringLiteral("name")).toString();
    const int channels = phone()->totalChannels();
    window.press(Qt::Key_Up);
    if (window.focusedName().startsWith(QStringLiteral("epgPhoneGroup-")))
        window.press(Qt::Key_Up);
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgPhoneSearchToggle"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("catalogSearchInput"); }))
        << window.focusedName().toStdString();
    for (const QChar letter : name)
        QTest::keyClick(window.window(), letter.toLatin1());
    ASSERT_TRUE(window.waitUntil([&] { return ready() && phone()->totalChannels() < channels; }));
    EXPECT_EQ(items().first().toMap().value(QStringLiteral("name")).toString(), name);
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-search"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgPhoneSearchToggle"));
    window.press(Qt::Key_Return);
    EXPECT_FALSE(phone()->searchVisible());
    EXPECT_EQ(phone()->searchText(), name) << "the filter stays";
    EXPECT_LT(phone()->totalChannels(), channels);

    // OK on a channel opens its schedule; Back comes back to the phone guide.
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("epgPhoneTimeNow"));
    window.press(Qt::Key_Down);
    if (window.focusedName().startsWith(QStringLiteral("epgPhoneGroup-")))
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), firstRow);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("channelScheduleScreen")) != nullptr; }));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-schedule"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("channelScheduleScreen")) == nullptr; }));

    // Widened past the phone width, the same screen shows the time grid, which loads only now.
    const QString group = grid()->group();
    window.resize(gui::GuiWindow::kDesktopSize);
    ASSERT_TRUE(window.waitUntil([&] { return phone() == nullptr && grid()->status() == QStringLiteral("ready"); }))
        << grid()->status().toStdString();
    EXPECT_GT(grid()->rows()->size(), 0);
    EXPECT_EQ(grid()->group(), group);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("epgGrid")); }))
        << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-widened"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return grid() == nullptr; }));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
}

// A phone guide opened before its programmes arrived, its channels folded as having none, shows the
// programmes once a new import of the source has read its guide, without being opened again.
TEST_F(EpgPhoneGuideGui, AnOpenPhoneGuideShowsWhatAnImportPublishes)
{
    forgetPublishedProgrammes();
    ASSERT_TRUE(gui::pressToLiveTv(window));
    window.resize(kPhoneSize);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveGuideChip")) != nullptr; }));
    window.find(QStringLiteral("liveGuideChip"))->forceActiveFocus();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return ready(); })) << (phone() ? phone()->status().toStdString() : "no phone layout");
    EXPECT_EQ(items().first().toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("fold"));

    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    const QList<Playlist> sources = ::waitFor(playlists.getAllPlaylists(demoGuideProfileId()));
    ASSERT_FALSE(sources.isEmpty());
    QCoro::Task<> import = playlists.syncPlaylist(sources.first().id, QStringLiteral("test"), true);
    ASSERT_TRUE(window.waitUntil([&] { return ready() && !firstTitle().isEmpty(); }, 60s));
    ::waitFor(std::move(import));
    EXPECT_EQ(items().first().toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("channel"));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-phone-imported"));
}
