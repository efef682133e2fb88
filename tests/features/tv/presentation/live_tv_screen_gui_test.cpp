// The Live TV destination in the real signed-in player, with the development backend's demo source and a
// loopback Xtream portal: the keyboard walks the groups and the channels, the first OK previews a
// channel, the second opens the full player on the running preview, Back returns to the row; a channel
// is hidden and found again with the hidden-channels toggle; a group is renamed and moved; and a group
// of 100k channels is scrolled with the key held down.
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/navigation/top_navigation_items.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv/providers/live_preview_controller_factory.h"

#include "dev_backend_process.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/picture_checks.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

qint64 activeProfileId()
{
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

// The portal's live categories and streams become rows of the active profile.
void addXtreamSource(const FakeHttpServer &server)
{
    PlaylistRepository::XtreamAdd add;
    add.name = QStringLiteral("Portal");
    add.url = server.url(QStringLiteral("/")).toString();
    add.username = QStringLiteral("user");
    add.password = QStringLiteral("secret");
    add.profileId = activeProfileId();
    ::waitFor(serviceLocator().get<PlaylistRepository>().addXtreamPlaylist(add));
}

// One group of `count` channels of a source of its own.
void seedHugeGroup(int count)
{
    const qint64 profileId = activeProfileId();
    auto job = [profileId, count](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(
            profileId, QStringLiteral("Huge"), QStringLiteral("http://provider.test/huge.m3u"), QStringLiteral("M3U")));
        for (int n = 0; n < count; ++n) {
            ChannelsCompanion values = ChannelsCompanion::insert(
                profileId, playlist, QStringLiteral("Channel %1").arg(n, 6, 10, QLatin1Char('0')),
                QStringLiteral("http://provider.test/live/%1.ts").arg(n));
            values.group = QStringLiteral("Huge");
            s.insert(values);
        }
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

class LiveTvScreenGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }))
            << window.focusedName().toStdString();
    }
    void TearDown() override { NavigationIndex::instance().setCurrentIndex(NavigationIndex::home); }

    // Home's header, right to the Live TV item, into its page.
    void openLiveTv()
    {
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != NavigationIndex::liveTv)
            ++position;
        ASSERT_LT(position, items.size());
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        window.press(Qt::Key_Return);
        ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
        ASSERT_TRUE(window.waitUntil([&] { return model() && model()->channels()->count() > 0; }));
    }

    LiveTvScreenModel *model() const
    {
        QQuickItem *page = window.find(QStringLiteral("page-1"));
        return page ? qobject_cast<LiveTvScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    QObject *sidebarController() const
    {
        QQuickItem *sidebar = window.find(QStringLiteral("liveGroupsSidebar"));
        return sidebar ? sidebar->property("controller").value<QObject *>() : nullptr;
    }
    int sidebarRowOf(const QString &group) const
    {
        int row = -1;
        QMetaObject::invokeMethod(sidebarController(), "rowOf", Q_RETURN_ARG(int, row), Q_ARG(QString, group));
        return row;
    }
    QStringList listedNames() const
    {
        QStringList names;
        for (const AggregatedChannel &row : model()->channels()->rows())
            names.append(row.name);
        return names;
    }
    // From a channel row, Left to the sidebar, down to `group` and into its rows.
    void chooseGroup(const QString &group)
    {
        window.press(Qt::Key_Left);
        ASSERT_TRUE(window.focusIsInside(QStringLiteral("liveGroupsSidebar"))) << window.focusedName().toStdString();
        const int from = sidebarRowOf(model()->selectedGroup());
        const int to = sidebarRowOf(group);
        ASSERT_GE(to, 1);
        if (to > from)
            window.press(Qt::Key_Down, Qt::NoModifier, to - from);
        else if (from > to)
            window.press(Qt::Key_Up, Qt::NoModifier, from - to);
        ASSERT_EQ(window.focusedName(), QStringLiteral("category_") + group);
        window.press(Qt::Key_Return);
        ASSERT_EQ(model()->selectedGroup(), group);
        ASSERT_TRUE(window.waitUntil([&] {
            const LiveChannelListModel &rows = *model()->channels();
            return !rows.loading() && rows.count() > 0 && rows.rows().constFirst().group == group;
        }));
        window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    }
    void longPressReturn()
    {
        QTest::keyPress(window.window(), Qt::Key_Return);
        window.waitUntil([&] {
            QQuickItem *dialog = window.find(QStringLiteral("channelActionsDialog"));
            return dialog && dialog->property("opened").toBool();
        });
        QTest::keyRelease(window.window(), Qt::Key_Return);
        window.settle();
    }

    // The demo channels play the backend's generated clips.
    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    FakeClock previewClock;
    gui::GuiWindow window;
};

} // namespace

TEST_F(LiveTvScreenGui, KeysWalkGroupsPreviewAChannelOpenItOnThePreviewAndComeBackToItsRow)
{
    // The preview's 20 s watchdog waits on a clock of the test, so a loaded machine does not fail it.
    providerContainer().read(livePreviewControllerFactoryProvider)->setCreate([this] {
        return std::make_unique<LivePreviewController>(previewClock);
    });
    FakeHttpServer portalServer;
    FakePortal portal(portalServer);
    addXtreamSource(portalServer);
    openLiveTv();
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("topNavigation")));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-all-channels"));

    // The portal's Sport group, then the demo source's group.
    chooseGroup(QStringLiteral("Sport"));
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Eurosport")});
    chooseGroup(QStringLiteral("Demo TV"));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Orvik Demo 1"), QStringLiteral("Orvik Demo 2"),
                                          QStringLiteral("Orvik Demo News")}));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-2"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-2")) << "Down on the last row keeps the focus";
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));

    // OK previews the focused channel; it plays once its picture moves.
    LivePreviewController &preview = *model()->preview();
    window.press(Qt::Key_Return);
    EXPECT_EQ(preview.channelIdOrZero(), model()->channels()->rows().constFirst().firstChannelId);
    ASSERT_TRUE(
        window.waitUntil([&] { return preview.hasPlayer() && preview.status() == LivePreviewStatus::idle; }, 60s))
        << livePreviewStatusText(preview.status()).toStdString();
    EXPECT_EQ(window.find(QStringLiteral("livePreviewHint"))->property("text").toString(),
              AppTexts::instance().table().livePreviewOkFullScreen());
    EXPECT_NE(window.find(QStringLiteral("livePreviewVideo")), nullptr);
    window.settle(800ms);
    window.shot(QStringLiteral("live-tv-preview-playing"));

    // OK again: the full player takes the preview's player over instead of opening the stream again.
    const Player *previewPlayer = preview.player();
    window.press(Qt::Key_Return);
    EnginePlayerScreenState *state = nullptr;
    ASSERT_TRUE(window.waitUntil(
        [&] {
            QQuickItem *screen = window.find(QStringLiteral("enginePlayerScreen"));
            state = screen ? qobject_cast<EnginePlayerScreenState *>(screen->property("state").value<QObject *>())
                           : nullptr;
            return state && state->player().state().playing;
        },
        60s));
    EXPECT_EQ(&state->player(), previewPlayer);
    EXPECT_FALSE(preview.hasPlayer());
    EXPECT_TRUE(model()->playerOpen());
    // The full player draws the preview's picture: the middle of its video is the clip, not black.
    QQuickItem *video = window.find(QStringLiteral("playerVideo"));
    ASSERT_NE(video, nullptr);
    const qreal scale = window.window()->devicePixelRatio();
    const QRectF shown = video->mapRectToScene(QRectF(0, 0, video->width(), video->height()));
    const QRect middle = QRectF(shown.x() + shown.width() / 4, shown.y() + shown.height() / 4, shown.width() / 2,
                                shown.height() / 2)
                             .toRect();
    const QRect area(middle.topLeft() * scale, middle.size() * scale);
    EXPECT_TRUE(window.waitUntil([&] { return gui::coloredShare(window.grab(), area) > 0.5; }, 20s))
        << "colored share " << gui::coloredShare(window.grab(), area);
    // The page has ended its slide in before the shot.
    window.settle(800ms);
    window.shot(QStringLiteral("live-tv-full-player"));

    for (int presses = 0; presses < 6 && window.find(QStringLiteral("enginePlayerScreen")); ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil([&] { return !window.find(QStringLiteral("enginePlayerScreen")); }, 3s);
    }
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveChannelRowFocus-0"); }))
        << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return !model()->playerOpen(); }));
    EXPECT_EQ(model()->selectedGroup(), QStringLiteral("Demo TV"));
}

TEST_F(LiveTvScreenGui, AHiddenChannelIsFoundAgainWithTheToggleAndAGroupIsRenamedAndMoved)
{
    FakeHttpServer portalServer;
    FakePortal portal(portalServer);
    addXtreamSource(portalServer);
    openLiveTv();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    chooseGroup(QStringLiteral("Demo TV"));

    // A long OK on the second row: its menu hides it.
    window.press(Qt::Key_Down);
    longPressReturn();
    ASSERT_EQ(window.focusedName(), QStringLiteral("channelActionVisibilityFocus"));
    window.shot(QStringLiteral("live-tv-channel-actions"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 2; }));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Orvik Demo 1"), QStringLiteral("Orvik Demo News")}));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveChannelRowFocus-0"); }))
        << window.focusedName().toStdString();

    // Up to the search field, Right to the toggle: the list shows only the hidden channel.
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveSearchField"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveHiddenToggle"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil(
        [&] { return model()->showHidden() && !model()->channels()->loading() && model()->channels()->count() == 1; }));
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Orvik Demo 2")});
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    EXPECT_TRUE(window.find(QStringLiteral("liveChannelHiddenMark-0"))->isVisible());
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-hidden-channels"));

    // Its menu shows it again; the list of hidden channels is then empty.
    longPressReturn();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 0; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveChannelsEmpty"))->isVisible(); }));
    window.shot(QStringLiteral("live-tv-no-hidden-channels"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveSearchField"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !model()->showHidden() && model()->channels()->count() == 3; }));

    // The sidebar's edit button: "Demo TV" moves up one place and gets a name of its own.
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Left);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("liveGroupsSidebar")));
    const int demoRow = sidebarRowOf(QStringLiteral("Demo TV"));
    ASSERT_GE(demoRow, 2) << "the portal's groups come first";
    window.press(Qt::Key_Up, Qt::NoModifier, demoRow + 1);
    ASSERT_EQ(window.focusedName(), QStringLiteral("categoriesEditButton"));
    window.press(Qt::Key_Return);
    QQuickItem *sidebar = window.find(QStringLiteral("liveGroupsSidebar"));
    ASSERT_TRUE(window.waitUntil([&] { return sidebar->property("reorderMode").toBool(); }));
    window.press(Qt::Key_Down, Qt::NoModifier, demoRow + 1);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_Demo TV"));
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Up);
    window.press(Qt::Key_Return);
    EXPECT_EQ(sidebarRowOf(QStringLiteral("Demo TV")), demoRow - 1);
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_Demo TV-rename"));
    window.press(Qt::Key_Return);
    QQuickItem *field = window.find(QStringLiteral("renameCategoryField"));
    ASSERT_TRUE(field && window.waitUntil([&] { return field->hasActiveFocus(); }));
    window.type(QStringLiteral("Mes chaines"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !field->isVisible(); }));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-groups-reorder"));
    window.press(Qt::Key_Up, Qt::NoModifier, demoRow);
    ASSERT_EQ(window.focusedName(), QStringLiteral("categoriesEditButton"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !sidebar->property("reorderMode").toBool(); }));
    EXPECT_EQ(sidebarRowOf(QStringLiteral("Demo TV")), demoRow - 1) << "leaving reorder mode stored the order";
    QString customName;
    QMetaObject::invokeMethod(sidebarController(), "customNameOf", Q_RETURN_ARG(QString, customName),
                              Q_ARG(QString, QStringLiteral("Demo TV")));
    EXPECT_EQ(customName, QStringLiteral("Mes chaines"));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-groups-after-edit"));
}

TEST_F(LiveTvScreenGui, HoldingDownThroughAHundredThousandChannelsBuildsOnlyTheVisibleRows)
{
    seedHugeGroup(100000);
    openLiveTv();
    window.press(Qt::Key_Down);
    chooseGroup(QStringLiteral("Huge"));
    QQuickItem *rows = window.find(QStringLiteral("liveChannelRows"));
    ASSERT_NE(rows, nullptr);

    gui::FrameTimeRecorder frames(window.window());
    frames.start();
    constexpr int kRepeats = 400;
    for (int n = 0; n < kRepeats; ++n) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), n > 0);
        QCoreApplication::sendEvent(window.window(), &press);
        window.settle(16ms);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(window.window(), &release);
    frames.stop();

    int delegates = 0;
    for (QQuickItem *child : rows->property("contentItem").value<QQuickItem *>()->childItems())
        if (child->objectName().startsWith(QLatin1String("liveChannelRow-")) && child->isVisible())
            ++delegates;
    const int focusedRow = window.focusedName().mid(QStringLiteral("liveChannelRowFocus-").size()).toInt();
    std::printf("p95_frame_ms=%.2f delegates=%d\n", frames.percentileMs(95), delegates);
    std::fflush(stdout);
    EXPECT_GT(focusedRow, 40) << "the held key moved through the rows";
    EXPECT_LT(delegates, 30) << "only the rows in view and the cache margin exist";
    EXPECT_LT(model()->channels()->count(), 1000) << "pages load as the focus goes";
    window.shot(QStringLiteral("live-tv-huge-group-scrolled"));
}

TEST_F(LiveTvScreenGui, ThePhoneFormListsTheChannelsUnderItsHeaderAndATapOpensThePlayerAtOnce)
{
    openLiveTv();
    window.press(Qt::Key_Down);
    chooseGroup(QStringLiteral("Demo TV"));
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *search = window.find(QStringLiteral("liveCompactSearch"));
        return search && search->isVisible() && window.find(QStringLiteral("liveChannelRowFocus-1"));
    }));
    EXPECT_EQ(window.find(QStringLiteral("liveEpgBanner"))->isVisible(), false) << "no preview in the phone form";
    QQuickItem *count = window.find(QStringLiteral("liveChannelCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->property("text").toString(), AppTexts::instance().table().liveTvChannelCount(3));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-phone"));

    QQuickItem *row = window.find(QStringLiteral("liveChannelRowFocus-1"));
    const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("enginePlayerScreen")) != nullptr; }));
    EXPECT_FALSE(model()->preview()->hasPlayer());
    for (int presses = 0; presses < 6 && window.find(QStringLiteral("enginePlayerScreen")); ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil([&] { return !window.find(QStringLiteral("enginePlayerScreen")); }, 3s);
    }
    EXPECT_TRUE(window.waitUntil([&] { return !model()->playerOpen(); }));
    window.resize(gui::GuiWindow::kDesktopSize);
}
