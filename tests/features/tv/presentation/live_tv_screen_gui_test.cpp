// The Live TV destination in the real signed-in player, with the development backend's demo source and a
// loopback Xtream portal: the keyboard walks the groups and the channels, the first OK previews a
// channel, the second opens the full player on the running preview, Back returns to the row; a channel
// is hidden and found again with the hidden-channels toggle; a group is renamed and moved; channels are
// added to "My list" from their menu and removed from it in its view; a watched channel is found in the
// history and in the phone form's recently watched strip, and the history is cleared; a group of 100k
// channels is scrolled with the key held down; rows and banner show the demo guide's programmes; and
// the action menu opens the replays of a catch-up channel after the replay hint, as does the replay
// chip of the phone form; a portal that refuses connections leaves the other sources' groups in place;
// "All" shows the number of channels in both forms; Back from either guide, opened by key or click,
// gives the focus back to the button that opened it; the television form walks sidebar, rows and
// navigation bar with the remote and opens the guide from its sidebar, and its Page and Channel keys
// move the rows by a screen.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/di/service_locator.h"
#include "core/input/tv_dpad_repeat_gate.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/categories/providers/hidden_categories_notifier.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv/presentation/replay_tooltip_gate.h"
#include "features/tv/providers/live_preview_controller_factory.h"
#include "features/tv/providers/live_tv_providers.h"

#include "dev_backend_process.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/picture_checks.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"
#include "unreachable_portal.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The empty state of the list is built only while it shows.
bool emptyStateShown(const gui::GuiWindow &window)
{
    const QQuickItem *empty = window.find(QStringLiteral("liveChannelsEmpty"));
    return empty && empty->isVisible();
}

qint64 activeProfileId()
{
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

// The portal's live categories and streams become rows of the active profile; without a bootstrap
// a category's streams load when it is first shown.
void addXtreamSource(const FakeHttpServer &server, std::optional<XtreamBootstrapMode> bootstrap = std::nullopt)
{
    PlaylistRepository::XtreamAdd add;
    if (bootstrap)
        add.bootstrapMode = *bootstrap;
    add.name = QStringLiteral("Portal");
    add.url = server.url(QStringLiteral("/")).toString();
    add.username = QStringLiteral("user");
    add.password = QStringLiteral("secret");
    add.profileId = activeProfileId();
    ::waitFor(serviceLocator().get<PlaylistRepository>().addXtreamPlaylist(add));
}

void addUnreachableXtreamSource()
{
    auto job = [row = unreachableXtreamRow(activeProfileId())](DbSession &s) { s.insert(row); };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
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

// The demo source's guide, from the development backend's XMLTV document, straight into the guide store,
// which tells the now/next lines itself.
void loadDemoGuide(const DevBackendProcess &backend)
{
    ::waitFor(serviceLocator().get<EpgRepository>().loadEpg(backend.origin() + QStringLiteral("/demo/guide.xml"),
                                                            activeProfileId(), std::nullopt));
}

// Programmes of the last hours in the portal's catch-up listing, with their archive.
std::string catchupListing()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    std::string entries;
    for (int hour = 1; hour <= 3; ++hour) {
        const QByteArray title = QStringLiteral("Match %1").arg(hour).toUtf8().toBase64();
        entries += (entries.empty() ? "" : ",") + std::string(R"({"title":")") + title.toStdString() +
                   R"(","start_timestamp":")" + std::to_string(now - hour * 3600) + R"(","stop_timestamp":")" +
                   std::to_string(now - hour * 3600 + 3000) + R"(","has_archive":1})";
    }
    return R"({"epg_listings":[)" + entries + "]}";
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
        ASSERT_TRUE(gui::pressToLiveTv(window));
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
    // The number the "All" row shows: beside its label on desktop, in its pill on TV; empty when none.
    QString allRowCount() const
    {
        QQuickItem *row = window.find(QStringLiteral("category_all"));
        if (!row)
            return {};
        if (QQuickItem *pill = window.find(QStringLiteral("category_all-count")))
            return pill->isVisible() ? row->property("countLabel").toString() : QString();
        return row->property("trailingText").toString();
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
    void longPressReturn(const QString &opens = QStringLiteral("channelActionsDialog"))
    {
        QTest::keyPress(window.window(), Qt::Key_Return);
        window.waitUntil([&] { return dialogOpen(opens); });
        QTest::keyRelease(window.window(), Qt::Key_Return);
        window.settle();
    }
    // From a channel row, Left to the sidebar, up to a pinned entry, choose it and go into its rows.
    void choosePinned(const QString &id)
    {
        window.press(Qt::Key_Left);
        ASSERT_TRUE(window.focusIsInside(QStringLiteral("liveGroupsSidebar"))) << window.focusedName().toStdString();
        const QString target = QStringLiteral("category_") + id;
        for (int presses = 0; presses < 20 && window.focusedName() != target; ++presses)
            window.press(Qt::Key_Up);
        ASSERT_EQ(window.focusedName(), target);
        window.press(Qt::Key_Return);
        ASSERT_EQ(model()->selectedGroup(), id);
        ASSERT_TRUE(window.waitUntil([&] { return !model()->channels()->loading(); }));
    }
    // Dialogs are popups, not items: they are found among the objects of the page.
    bool dialogOpen(const QString &name) const
    {
        QQuickItem *page = window.find(QStringLiteral("page-1"));
        QObject *dialog = page ? page->findChild<QObject *>(name) : nullptr;
        return dialog && dialog->property("opened").toBool();
    }
    qint64 channelIdOf(const QString &name) const
    {
        for (const AggregatedChannel &row : model()->channels()->rows())
            if (row.name == name)
                return row.firstChannelId;
        return 0;
    }

    // What row `row` shows of its programmes.
    QVariantMap guideOfRow(int row) const
    {
        LiveChannelListModel *rows = model()->channels();
        return rows->data(rows->index(row), LiveChannelListModel::GuideRole).toMap();
    }
    QString textOf(const QString &objectName) const
    {
        QQuickItem *item = window.find(objectName);
        return item ? item->property("text").toString() : QString();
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

TEST_F(LiveTvScreenGui, AnUnreachablePortalCostsOnlyItsOwnGroups)
{
    addUnreachableXtreamSource();
    providerContainer().read(liveTvMergedCategoriesProvider)->recompute();
    openLiveTv();
    ASSERT_TRUE(window.waitUntil([&] { return model()->groupsStatus() == QStringLiteral("ready"); }));
    EXPECT_TRUE(model()->groups().contains(QStringLiteral("Demo TV"))) << model()->groups().join(u',').toStdString();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    chooseGroup(QStringLiteral("Demo TV"));
    EXPECT_EQ(listedNames().size(), 3);
    window.shot(QStringLiteral("live-tv-unreachable-portal"));

    // "Watched", then back to every channel through "All".
    choosePinned(QStringLiteral("__history__"));
    for (int presses = 0; presses < 5 && window.focusedName() != QStringLiteral("category_all"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(model()->selectedGroup(), QString());
    ASSERT_TRUE(window.waitUntil([&] { return !model()->channels()->loading() && model()->channels()->count() >= 3; }));
    // "All" shows how many channels its one page lists.
    ASSERT_FALSE(model()->channels()->hasMore());
    EXPECT_TRUE(window.waitUntil([&] { return allRowCount() == QString::number(model()->channels()->count()); }))
        << allRowCount().toStdString();
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-all-count"));
}

TEST_F(LiveTvScreenGui, ACategoryShownAgainComesBackWhileTheScreenIsOpenAndTheFocusStaysWhereItWas)
{
    FakeHttpServer listServer;
    listServer.respond("GET", "/list.m3u",
                       200, "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Info 24\nhttp://provider.test/1.ts\n"
                            "#EXTINF:-1 group-title=\"Sport\",Stade 1\nhttp://provider.test/2.ts\n",
                       "audio/x-mpegurl");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Second");
    add.url = listServer.url(QStringLiteral("/list.m3u")).toString();
    add.profileId = activeProfileId();
    ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(add));
    openLiveTv();
    ASSERT_TRUE(window.waitUntil([&] { return model()->groups().contains(QStringLiteral("Sport")); }));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    chooseGroup(QStringLiteral("Demo TV"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-1"));

    // Hidden and shown again elsewhere (the categories screen, another device): the source's refresh
    // brings the group back to the open screen, the focused row and the selected group stay.
    HiddenCategoriesNotifier *categories = providerContainer().read(hiddenLiveTvCategoriesProvider)->notifier();
    const auto hideAndShow = [&](const QString &group) {
        ::waitFor(categories->toggleCategory(group));
        ASSERT_TRUE(window.waitUntil([&] { return !model()->groups().contains(group); }));
        ::waitFor(categories->toggleCategory(group));
        ASSERT_TRUE(window.waitUntil([&] { return model()->groups().contains(group); }, 20s)) << model()->groups().join(u',').toStdString();
        ASSERT_GE(sidebarRowOf(group), 1);
        window.settle(300ms);
    };
    hideAndShow(QStringLiteral("Sport"));
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-1"));
    EXPECT_EQ(model()->selectedGroup(), QStringLiteral("Demo TV"));
    window.shot(QStringLiteral("live-tv-category-shown-again"));

    // With the focus on a group of the sidebar, a group above it leaves and comes back: the rows built
    // again keep the focus on the same group.
    chooseGroup(QStringLiteral("Sport"));
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Stade 1")});
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_Sport"));
    hideAndShow(QStringLiteral("News"));
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_Sport"));
    window.shot(QStringLiteral("live-tv-sidebar-focus-kept"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    EXPECT_EQ(model()->selectedGroup(), QStringLiteral("Sport"));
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

    // A long OK on the second row: its menu, below "Add to my list", hides it.
    window.press(Qt::Key_Down);
    longPressReturn();
    ASSERT_EQ(window.focusedName(), QStringLiteral("channelActionFavoriteFocus"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("channelActionVisibilityFocus"));
    window.shot(QStringLiteral("live-tv-channel-actions"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 2; }));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Orvik Demo 1"), QStringLiteral("Orvik Demo News")}));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveChannelRowFocus-0"); }))
        << window.focusedName().toStdString();

    // Up to the search field, Right past the guide button to the toggle: the list shows only the hidden channel.
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveSearchField"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveGuideButton"));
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
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 0; }));
    ASSERT_TRUE(window.waitUntil([&] { return emptyStateShown(window); }));
    window.shot(QStringLiteral("live-tv-no-hidden-channels"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveSearchField"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveHiddenToggle"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !model()->showHidden() && model()->channels()->count() == 3; }));

    // The sidebar's edit button: "Demo TV" moves up one place and gets a name of its own.
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Left);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("liveGroupsSidebar")));
    const int demoRow = sidebarRowOf(QStringLiteral("Demo TV"));
    ASSERT_GE(demoRow, 2) << "the portal's groups come first";
    // Up from "All" walks the pinned entries first.
    window.press(Qt::Key_Up, Qt::NoModifier, demoRow + 1);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category___history__"));
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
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

TEST_F(LiveTvScreenGui, ChannelsAddedToMyListFromTheirMenuLeaveItWithTheFocusOnANeighbourThenTheSidebar)
{
    openLiveTv();
    window.press(Qt::Key_Down);
    chooseGroup(QStringLiteral("Demo TV"));
    QSignalSpy notices(window.find(QStringLiteral("page-1")), SIGNAL(noticeRequested(QString, QString)));

    // Each row's menu adds its channel: the first entry, focused, says "Add to my list".
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-%1").arg(row));
        longPressReturn();
        ASSERT_EQ(window.focusedName(), QStringLiteral("channelActionFavoriteFocus"));
        if (row == 0)
            window.shot(QStringLiteral("live-tv-channel-actions-add-favorite"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return notices.size() == row + 1; }));
        EXPECT_EQ(notices.last().at(1).toString(), AppTexts::instance().table().addedToFavorites());
        ASSERT_TRUE(window.waitUntil([&] {
            return window.focusedName() == QStringLiteral("liveChannelRowFocus-%1").arg(row);
        })) << window.focusedName().toStdString();
        window.press(Qt::Key_Down);
    }
    // A favourite's menu offers the removal.
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    longPressReturn();
    EXPECT_EQ(window.find(QStringLiteral("channelActionFavoriteFocus"))->property("tooltip").toString(),
              AppTexts::instance().table().removeFromMyList());
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-channel-actions-remove-favorite"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("channelActionsDialog")); }));

    // "My list" in the sidebar: newest first, no hidden-channels toggle.
    choosePinned(QStringLiteral("__favorites__"));
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 3; }));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Orvik Demo News"), QStringLiteral("Orvik Demo 2"),
                                          QStringLiteral("Orvik Demo 1")}));
    EXPECT_FALSE(window.find(QStringLiteral("liveHiddenToggle"))->isVisible());
    window.press(Qt::Key_Right);
    ASSERT_TRUE(
        window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("liveChannelRowFocus-")); }));
    window.press(Qt::Key_Up, Qt::NoModifier, 3);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveSearchField")) << "Up from the first favourite leaves the rows";
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-my-list"));

    // A long OK asks first; confirmed, the next row takes the focus.
    const qint64 second = channelIdOf(QStringLiteral("Orvik Demo 2"));
    longPressReturn(QStringLiteral("removalConfirmationDialog"));
    ASSERT_EQ(window.focusedName(), QStringLiteral("removalCancel"));
    window.shot(QStringLiteral("live-tv-my-list-remove-confirmation"));
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 2; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveChannelRowFocus-0"); }))
        << window.focusedName().toStdString();
    EXPECT_EQ(static_cast<qint64>(model()->preferredChannelId()), second);

    // The last row's removal hands the focus to the row before it.
    window.press(Qt::Key_Down);
    longPressReturn(QStringLiteral("removalConfirmationDialog"));
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 1; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveChannelRowFocus-0"); }))
        << window.focusedName().toStdString();
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Orvik Demo 2")});

    // With the only one gone, the focus goes to the sidebar's "My list".
    longPressReturn(QStringLiteral("removalConfirmationDialog"));
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 0; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("category___favorites__"); }))
        << window.focusedName().toStdString();
    EXPECT_TRUE(emptyStateShown(window));
    EXPECT_EQ(notices.last().at(1).toString(), AppTexts::instance().table().removedFromFavorites());
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-my-list-empty"));
}

TEST_F(LiveTvScreenGui, AWatchedChannelIsInTheHistoryAndTheRecentlyWatchedStripUntilTheHistoryIsCleared)
{
    providerContainer().read(livePreviewControllerFactoryProvider)->setCreate([this] {
        return std::make_unique<LivePreviewController>(previewClock);
    });
    openLiveTv();
    window.press(Qt::Key_Down);
    chooseGroup(QStringLiteral("Demo TV"));
    window.press(Qt::Key_Down);
    const qint64 watched = model()->channels()->rows().at(1).firstChannelId;

    // OK previews, OK again opens the player; Back comes back to the row.
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil(
        [&] {
            QQuickItem *screen = window.find(QStringLiteral("enginePlayerScreen"));
            auto *state = screen ? qobject_cast<EnginePlayerScreenState *>(screen->property("state").value<QObject *>())
                                 : nullptr;
            return state && state->player().state().playing;
        },
        60s));
    for (int presses = 0; presses < 6 && window.find(QStringLiteral("enginePlayerScreen")); ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil([&] { return !window.find(QStringLiteral("enginePlayerScreen")); }, 3s);
    }
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveChannelRowFocus-1"); }))
        << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return !model()->playerOpen(); }));

    // The phone form leads the rows with the strip; Up and Down move between the strip and the rows.
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("recentChannelFocus-0")) != nullptr; }));
    EXPECT_EQ(model()->recentChannels()->count(), 1);
    EXPECT_EQ(model()->recentChannels()->rows().constFirst().firstChannelId, watched);
    QQuickItem *firstRow = window.find(QStringLiteral("liveChannelRowFocus-0"));
    ASSERT_NE(firstRow, nullptr);
    firstRow->forceActiveFocus(Qt::OtherFocusReason);
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("recentChannelFocus-0"));
    EXPECT_EQ(static_cast<qint64>(model()->preferredChannelId()), watched);
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-phone-recently-watched"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    window.resize(gui::GuiWindow::kDesktopSize);
    // A form switch builds the rows anew; the focus is put back on the first one.
    ASSERT_TRUE(window.waitUntil([&] {
        return window.find(QStringLiteral("liveGroupsSidebar")) && window.find(QStringLiteral("liveChannelRowFocus-0"));
    }));
    window.settle(300ms);
    window.find(QStringLiteral("liveChannelRowFocus-0"))->forceActiveFocus(Qt::OtherFocusReason);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));

    // The sidebar's history: the channel, under the clear button.
    choosePinned(QStringLiteral("__history__"));
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 1; }));
    EXPECT_EQ(model()->channels()->rows().constFirst().firstChannelId, watched);
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("clear_channel_history_button"));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-history"));

    // OK asks first, and the same OK does not answer; Cancel is focused.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("clearChannelHistoryDialog")); }));
    window.settle(300ms);
    EXPECT_TRUE(dialogOpen(QStringLiteral("clearChannelHistoryDialog")));
    EXPECT_EQ(window.focusedName(), QStringLiteral("removalCancel"));
    window.shot(QStringLiteral("live-tv-history-clear-confirmation"));
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return model()->channels()->count() == 0 && !model()->channels()->loading(); }));
    EXPECT_TRUE(emptyStateShown(window));
    EXPECT_EQ(model()->recentChannels()->count(), 0);
    EXPECT_FALSE(providerContainer().read(selectedChannelProvider)->hasChannel());
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("liveGroupsSidebar")); }))
        << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-history-cleared"));

    // Down from "Watched" goes on to "All", and Left from one of its rows comes back to it.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("category___history__"); }))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !model()->channels()->loading() && model()->channels()->count() > 0; }));
    // Right lands on the preferred row (the channel watched above), Left comes back to "All".
    window.press(Qt::Key_Right);
    ASSERT_TRUE(window.focusedName().startsWith(QStringLiteral("liveChannelRowFocus-"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_all"));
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
    QElapsedTimer held;
    held.start();
    constexpr int kRepeats = 400;
    for (int n = 0; n < kRepeats; ++n) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), n > 0);
        QCoreApplication::sendEvent(window.window(), &press);
        window.settle(16ms);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(window.window(), &release);
    frames.stop();
    const qint64 heldMs = held.elapsed();

    int delegates = 0;
    for (QQuickItem *child : rows->property("contentItem").value<QQuickItem *>()->childItems())
        if (child->objectName().startsWith(QLatin1String("liveChannelRow-")) && child->isVisible())
            ++delegates;
    const int focusedRow = window.focusedName().mid(QStringLiteral("liveChannelRowFocus-").size()).toInt();
    std::printf("p95_frame_ms=%.2f delegates=%d\n", frames.percentileMs(95), delegates);
    std::fflush(stdout);
    EXPECT_GT(focusedRow, 40) << "the held key moved through the rows";
    EXPECT_LE(focusedRow, 1 + heldMs / static_cast<qint64>(TvDpadRepeatGate::kVerticalRepeatMs))
        << "one repeat gate for all rows: the focus moves at most once per interval, whichever row has it";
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

TEST_F(LiveTvScreenGui, RowsAndBannerShowTheGuidesProgrammesAndTheBannerFollowsTheFocus)
{
    loadDemoGuide(backend);
    openLiveTv();
    window.press(Qt::Key_Down);
    chooseGroup(QStringLiteral("Demo TV"));
    ASSERT_TRUE(window.waitUntil([&] { return guideOfRow(0).value(QStringLiteral("hasNow")).toBool(); }));

    // Every demo channel has a programme now, whose title its row and then the banner show.
    const LiveChannelListModel &rows = *model()->channels();
    for (int row = 0; row < rows.count(); ++row) {
        const QVariantMap guide = guideOfRow(row);
        EXPECT_FALSE(guide.value(QStringLiteral("nowTitle")).toString().isEmpty()) << row;
        EXPECT_TRUE(guide.value(QStringLiteral("nowRange")).toString().contains(QStringLiteral(" - "))) << row;
    }
    const QString firstTitle = guideOfRow(0).value(QStringLiteral("nowTitle")).toString();
    ASSERT_TRUE(window.waitUntil([&] { return textOf(QStringLiteral("liveBannerNowTitle")) == firstTitle; }))
        << textOf(QStringLiteral("liveBannerNowTitle")).toStdString();
    EXPECT_EQ(textOf(QStringLiteral("liveBannerTitle")), rows.rows().at(0).name);
    EXPECT_EQ(textOf(QStringLiteral("liveRowNowTitle")), firstTitle);
    EXPECT_TRUE(window.find(QStringLiteral("liveBannerProgress"))->isVisible());
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-guide-rows-and-banner"));

    // Down: the banner tells the next channel's programme.
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-1"));
    const QString secondTitle = guideOfRow(1).value(QStringLiteral("nowTitle")).toString();
    ASSERT_TRUE(window.waitUntil([&] {
        return textOf(QStringLiteral("liveBannerTitle")) == rows.rows().at(1).name &&
               textOf(QStringLiteral("liveBannerNowTitle")) == secondTitle;
    })) << textOf(QStringLiteral("liveBannerNowTitle")).toStdString();
    EXPECT_EQ(window.find(QStringLiteral("liveBannerUpNext"))->isVisible(), guideOfRow(1).value(QStringLiteral("hasNext")).toBool());
    // The banner and the row read the minutes left from one computation, and the up-next card shows whole.
    EXPECT_EQ(model()->bannerProgramme().value(QStringLiteral("nowMinutesLeft")), guideOfRow(1).value(QStringLiteral("nowMinutesLeft")));
    QQuickItem *upNext = window.find(QStringLiteral("liveBannerUpNext"));
    QQuickItem *banner = window.find(QStringLiteral("liveEpgBanner"));
    if (upNext->isVisible()) {
        const qreal upNextBottom = upNext->mapToItem(banner, QPointF(0, upNext->height())).y();
        EXPECT_LE(upNextBottom, banner->height() + 0.5);
    }
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-guide-banner-follows-focus"));
}

TEST_F(LiveTvScreenGui, TheReplayHintShowsAndTheActionMenuOpensTheReplaysOfACatchupChannel)
{
    FakeHttpServer portalServer;
    FakePortal portal(portalServer);
    portal.answers["get_simple_data_table"] = catchupListing();
    addXtreamSource(portalServer);
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    openLiveTv();
    window.press(Qt::Key_Down);

    // Once the list holds a catch-up channel, the hint teaches the long press, once.
    chooseGroup(QStringLiteral("Sport"));
    QQuickItem *hint = window.find(QStringLiteral("replayTooltip"));
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(window.waitUntil([&] { return preferences.getInt(ReplayTooltipGate::kShownCountKey) == 1; }));
    EXPECT_EQ(textOf(QStringLiteral("replayTooltipText")), AppTexts::instance().table().replayLongPressHint());
    if (hint->isVisible()) {
        window.settle(400ms);
        window.shot(QStringLiteral("live-tv-replay-hint"));
    }

    ASSERT_EQ(listedNames(), QStringList{QStringLiteral("Eurosport")});
    longPressReturn();
    EXPECT_EQ(window.focusedName(), QStringLiteral("channelActionFavoriteFocus"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("channelActionReplayFocus"));
    window.shot(QStringLiteral("live-tv-channel-actions-replay"));
    window.press(Qt::Key_Return);

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("replayDay-0"); }, 20s))
        << "the wide window shows the replay dialog; focus on " << window.focusedName().toStdString();
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("replayDialogList")));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(preferences.getBool(ReplayTooltipGate::kDismissedKey), true) << "the hint never comes back";
    window.settle(400ms);
    window.shot(QStringLiteral("live-tv-replay-list"));
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return !window.focusIsInside(QStringLiteral("replayDialogList")); }));
    EXPECT_FALSE(window.find(QStringLiteral("liveReplayChip-0"))->isVisible()) << "the wide form shows the plain mark";

    // In the phone form the mark is a chip, and a tap on it opens the replays in a bottom sheet.
    window.resize(QSize(390, 844));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *chip = window.find(QStringLiteral("liveReplayChip-0"));
        return chip && chip->isVisible() && chip->width() > 0;
    }));
    window.settle(300ms);
    window.shot(QStringLiteral("live-tv-phone-replay-chip"));
    QQuickItem *chip = window.find(QStringLiteral("liveReplayChip-0"));
    const QPointF centre = chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2));
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("replaySheetList")); }, 20s))
        << "focus on " << window.focusedName().toStdString();
    EXPECT_EQ(window.find(QStringLiteral("enginePlayerScreen")), nullptr) << "the tap does not open the channel";
    window.settle(400ms);
    window.shot(QStringLiteral("live-tv-phone-replay-sheet"));
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return !window.focusIsInside(QStringLiteral("replaySheetList")); }));
    window.resize(gui::GuiWindow::kDesktopSize);
}

TEST_F(LiveTvScreenGui, BackFromEitherGuideGivesTheFocusBackToTheButtonThatOpenedIt)
{
    const auto click = [&](const QString &name) {
        QQuickItem *item = window.find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(item->boundingRect().center()).toPoint());
    };
    openLiveTv();
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("topNavigation")));
    click(QStringLiteral("liveGuideButton"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideScreen")); })) << window.focusedName().toStdString();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("tvGuideScreen")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveGuideButton")) << "a click opens the guide as the key does";

    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveSearchField"));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveGuideButton"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideScreen")); })) << window.focusedName().toStdString();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("tvGuideScreen")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveGuideButton"));
    window.shot(QStringLiteral("live-tv-back-from-guide"));

    EXPECT_EQ(window.find(QStringLiteral("category___guide__")), nullptr) << "the desktop sidebar has the bar's button instead";

    // The compact form's guide chip opens the grid guide; Back comes back to the chip.
    window.resize(QSize(1000, 720));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveGuideChip")) != nullptr; }));
    window.find(QStringLiteral("liveGuideChip"))->forceActiveFocus();
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveGuideChip"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("epgGridScreen")); })) << window.focusedName().toStdString();
    click(QStringLiteral("epgGridBack"));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("epgGridScreen")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveGuideChip"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("epgGridScreen")); })) << window.focusedName().toStdString();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("epgGridScreen")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveGuideChip"));
    window.shot(QStringLiteral("live-tv-back-from-grid-guide"));
    window.resize(gui::GuiWindow::kDesktopSize);
}

// The television form: a fixed 220-wide sidebar led by "TV Guide" beside the banner and the rows, with
// no search bar nor its buttons. The remote chooses a group and lands in its rows, goes back to the
// sidebar on the row it left, up to the navigation bar, and Back from the guide lands on its entry.
TEST_F(LiveTvScreenGui, TheTelevisionFormIsWalkedWithTheRemote)
{
    loadDemoGuide(backend);
    FakeHttpServer portalServer;
    FakePortal portal(portalServer);
    // Sport's channels come only with its own category's list, which waits until the test lets it go.
    portal.answers["get_live_streams"] = portal.answers["get_live_streams:1"];
    addXtreamSource(portalServer, XtreamBootstrapMode::none);
    portal.heldKey = "get_live_streams:2";
    portal.held = true;
    const auto release = qScopeGuard([&portal] { portal.held = false; });
    openLiveTv();
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("topNavigation")));
    QQuickItem *page = window.find(QStringLiteral("page-1"));
    page->setProperty("tvLayout", true);
    const QString guideEntry = QStringLiteral("category___guide__");
    ASSERT_TRUE(window.waitUntil([&] { return window.find(guideEntry) != nullptr; }));
    QQuickItem *sidebar = window.find(QStringLiteral("liveGroupsSidebar"));
    EXPECT_EQ(sidebar->width(), 220);
    EXPECT_GE(window.find(QStringLiteral("liveChannelsList"))->mapToItem(page, QPointF()).x(),
              sidebar->mapToItem(page, QPointF(sidebar->width(), 0)).x()) << "the rows stand beside the sidebar";
    for (const char *absent : {"liveSearchBar", "liveSearchField", "liveSidebarToggle", "liveGuideButton",
                               "liveHiddenToggle", "liveSidebarResize"}) {
        QQuickItem *item = window.find(QString::fromLatin1(absent));
        EXPECT_TRUE(item == nullptr || !item->isVisible()) << absent;
    }
    const QString firstRow = QStringLiteral("liveChannelRowFocus-0");
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), firstRow);
    window.settle(300ms);
    window.shot(QStringLiteral("livetv-tv-all-channels"));

    // "All" carries the number of live channels of the profile in its pill.
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_all"));
    ASSERT_TRUE(window.waitUntil([&] { return !allRowCount().isEmpty(); }));
    const std::optional<qint64> total = providerContainer().read(liveTvTotalChannelCountProvider)->value();
    ASSERT_TRUE(total && *total >= 3) << total.value_or(-1);
    EXPECT_EQ(allRowCount(), QString::number(*total));

    // OK on a group chooses it and hands the focus to its first row once its rows are in.
    const QString demo = QStringLiteral("Demo TV");
    window.press(Qt::Key_Down, Qt::NoModifier, sidebarRowOf(demo));
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_") + demo);
    window.press(Qt::Key_Return);
    EXPECT_EQ(model()->selectedGroup(), demo);
    ASSERT_TRUE(window.waitUntil([&] {
        const LiveChannelListModel &rows = *model()->channels();
        return !rows.loading() && rows.count() == 3 && rows.rows().constFirst().group == demo &&
               window.focusedName() == firstRow;
    })) << window.focusedName().toStdString();

    // The banner's short form: the channel's name over its programme, no heading, progress nor up next.
    ASSERT_TRUE(window.waitUntil([&] { return guideOfRow(0).value(QStringLiteral("hasNow")).toBool(); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveBannerShortTitle"))->isVisible(); }));
    EXPECT_EQ(textOf(QStringLiteral("liveBannerShortTitle")), model()->channels()->rows().constFirst().name);
    EXPECT_EQ(textOf(QStringLiteral("liveBannerNowTitle")), guideOfRow(0).value(QStringLiteral("nowTitle")).toString());
    for (const char *hidden : {"liveBannerHeading", "liveBannerProgress", "liveBannerUpNext"})
        EXPECT_FALSE(window.find(QString::fromLatin1(hidden))->isVisible()) << hidden;
    const qreal bannerHeight = window.find(QStringLiteral("liveEpgBanner"))->height();
    EXPECT_TRUE(bannerHeight >= 160 && bannerHeight <= 180) << bannerHeight;
    window.settle(300ms);
    window.shot(QStringLiteral("livetv-tv-group-rows"));

    // Up on the first row leaves for the navigation bar, Down comes back to it.
    window.press(Qt::Key_Up);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("topNavigation"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), firstRow);

    // Left goes to the chosen group, Right back to the row that was left; Back at the top of the rows
    // goes to the sidebar too.
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-2"));
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_") + demo);
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-2"));
    window.press(Qt::Key_Escape);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_") + demo);
    window.settle(300ms);
    window.shot(QStringLiteral("livetv-tv-sidebar"));

    // Up through "All" and the pinned entries to "TV Guide", then the edit button, then the navigation bar.
    window.press(Qt::Key_Up, Qt::NoModifier, sidebarRowOf(demo));
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_all"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category___history__"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category___favorites__"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), guideEntry);
    EXPECT_FALSE(window.find(guideEntry)->property("selected").toBool());
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category___favorites__"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), guideEntry);
    window.shot(QStringLiteral("guide-tv-sidebar-entry"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("categoriesEditButton"));
    window.press(Qt::Key_Up);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("topNavigation"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-2")) << "the row focused last";

    // The guide entry opens the remote-control guide on the chosen group without choosing one itself;
    // Back lands on the entry again.
    window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_") + demo);
    window.press(Qt::Key_Up, Qt::NoModifier, sidebarRowOf(demo) + 3);
    ASSERT_EQ(window.focusedName(), guideEntry);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideScreen")); }))
        << window.focusedName().toStdString();
    EXPECT_EQ(model()->selectedGroup(), demo);
    window.settle(500ms);
    window.shot(QStringLiteral("livetv-tv-guide"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("tvGuideScreen")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), guideEntry);
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-2"));

    // A portal category whose channels are still on their way: the focus waits on its entry, and its
    // first row takes it when they arrive.
    const QString sport = QStringLiteral("Sport");
    window.press(Qt::Key_Left);
    const int from = sidebarRowOf(demo);
    const int to = sidebarRowOf(sport);
    window.press(to > from ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, std::abs(to - from));
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_") + sport);
    window.press(Qt::Key_Return);
    // Past the load's budget the page comes back empty.
    ASSERT_TRUE(window.waitUntil([&] {
        const LiveChannelListModel &rows = *model()->channels();
        return !rows.loading() && rows.count() == 0;
    })) << listedNames().join(u',').toStdString();
    EXPECT_GT(portal.calls["get_live_streams:2"], 0);
    EXPECT_EQ(window.focusedName(), QStringLiteral("category_") + sport);
    portal.held = false;
    ASSERT_TRUE(window.waitUntil([&] {
        const LiveChannelListModel &rows = *model()->channels();
        return rows.count() == 1 && rows.rows().constFirst().name == QStringLiteral("Eurosport") &&
               window.focusedName() == firstRow;
    }, 20s)) << window.focusedName().toStdString();
    page->setProperty("tvLayout", false);
}

// Page and Channel keys move the focus by a screen of whole rows, down and back up, and the rows follow
// it; at the first row Page Up leaves it there.
TEST_F(LiveTvScreenGui, PageAndChannelKeysMoveTheRowsAndTheFocusByAScreen)
{
    seedHugeGroup(200);
    openLiveTv();
    window.find(QStringLiteral("page-1"))->setProperty("tvLayout", true);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("category___guide__")) != nullptr; }));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("liveChannelRowFocus-0"));
    window.press(Qt::Key_Left);
    window.press(Qt::Key_Down, Qt::NoModifier, sidebarRowOf(QStringLiteral("Huge")));
    ASSERT_EQ(window.focusedName(), QStringLiteral("category_Huge"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] {
        const LiveChannelListModel &rows = *model()->channels();
        return rows.count() > 0 && rows.rows().constFirst().group == QStringLiteral("Huge") &&
               window.focusedName() == QStringLiteral("liveChannelRowFocus-0");
    })) << window.focusedName().toStdString();

    QQuickItem *rows = window.find(QStringLiteral("liveChannelRows"));
    const QString prefix = QStringLiteral("liveChannelRowFocus-");
    const auto focusedRow = [&] {
        const QString name = window.focusedName();
        return name.startsWith(prefix) ? name.mid(prefix.size()).toInt() : -1;
    };
    // The focused row has come to rest inside the band the list keeps it in, or the list is at its top.
    const double band = rows->property("preferredHighlightBegin").toDouble();
    const auto atTop = [&] {
        return rows->property("contentY").toDouble() <= rows->property("originY").toDouble() + 0.5;
    };
    const auto focusShown = [&] {
        QQuickItem *focused = window.focusedItem();
        const QRectF inRows = focused->mapRectToItem(rows, focused->boundingRect());
        return (atTop() ? inRows.top() >= -0.5 : inRows.top() >= band - 0.5) &&
               inRows.bottom() <= rows->height() - band + 0.5;
    };
    // A screen is as many whole rows as the view shows.
    const int screen = int(rows->height() / window.find(QStringLiteral("liveChannelRow-0"))->height());
    ASSERT_GE(screen, 2);
    int expected = 0;
    for (const auto &[key, rowsMoved] : std::initializer_list<std::pair<int, int>>{
             {Qt::Key_PageDown, screen}, {Qt::Key_ChannelDown, screen}, {Qt::Key_PageUp, -screen}, {Qt::Key_ChannelUp, -screen}}) {
        expected += rowsMoved;
        window.press(key);
        ASSERT_TRUE(window.waitUntil([&] { return focusedRow() == expected && focusShown(); }))
            << key << ": focus on " << window.focusedName().toStdString() << ", expected row " << expected;
        if (expected == 2 * screen) {
            window.settle(300ms);
            window.shot(QStringLiteral("livetv-tv-page-down"));
        }
    }
    window.press(Qt::Key_PageUp);
    EXPECT_EQ(focusedRow(), 0) << "the first row stays";
    window.find(QStringLiteral("page-1"))->setProperty("tvLayout", false);
}
