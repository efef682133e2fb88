// The remote-control guide in the real signed-in player on the development backend's demo source and
// guide: opened from Live TV's guide button, the keys walk the programmes and the rows, OK on a future
// programme sets its reminder (the bell shows in the cell and the info bar), a long OK opens the
// programme's actions, the mouse wheel scrolls the hours, a refresh keeps the rows on screen and reads the groups again,
// and Back returns to Live TV. A past programme of a row of several versions replays on the version the
// user chose for the row, else on the first version whose catch-up keeps it. The channel column and the
// info bar show the names cleaned while the setting asks for it. On a touch tablet a drag moves the
// channel column and the programme rows together (elsewhere the rows take no drag), and scrolling near the loaded end brings in the next
// page of channels without moving the rows back to the focus. The rows glide to the focused one and
// centre it. A tap selects a programme and a second tap acts on it; a right click or a long press opens
// its actions; a tap on a channel focuses its row.
#include "app/startup/startup_epg_preload_service.h"
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "core/utils/string_cleaner.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/tv/presentation/live_tv_screen_model.h"
#include "features/tv_guide/presentation/tv_guide_colors.h"
#include "features/tv_guide/presentation/tv_guide_screen_model.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"
#include "shared/theme/app_colors.h"
#include "shared/utils/display_formatters.h"

#include "features/tv_guide/presentation/demo_guide_session.h"
#include "gui/local_time_at_noon.h"

#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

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
    // The programme cells on screen.
    static void visibleCells(QQuickItem *item, QList<QQuickItem *> &cells)
    {
        if (item->objectName() == QStringLiteral("tvGuideCell") && item->isVisible())
            cells.append(item);
        for (QQuickItem *child : item->childItems())
            visibleCells(child, cells);
    }
    QQuickItem *visibleCell(const std::function<bool(const QVariantMap &)> &matches) const
    {
        QList<QQuickItem *> cells;
        visibleCells(window.window()->contentItem(), cells);
        for (QQuickItem *cell : cells)
            if (matches(cell->property("cellData").toMap()))
                return cell;
        return nullptr;
    }
    // Whether the focused programme's cell shows at least partly beside the channel column.
    bool focusedCellShown() const
    {
        QList<QQuickItem *> cells;
        visibleCells(window.window()->contentItem(), cells);
        QQuickItem *timeline = window.find(QStringLiteral("tvGuideTimeline"));
        const QRectF hours = timeline->mapRectToScene(QRectF(0, 0, timeline->width(), timeline->height()));
        for (QQuickItem *cell : cells)
            if (cell->property("focusedCell").toBool())
                return cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height())).intersects(hours);
        return false;
    }

    void wheel(const QPointF &at, const QPoint &angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(at, window.window()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window.window(), &event);
        window.settle();
    }

    // Before the backend, whose demo guide covers its local day and the next.
    gui::LocalTimeAtNoon noon;
    DevBackendProcess backend;
    gui::GuiWindow window;
};

// Five hourly programmes around now on the channel, the fourth on air since `onAirFor`; the store tells
// the guides.
void addHourlyProgrammes(qint64 profile, qint64 channelId, const QString &title, std::chrono::minutes onAirFor = 0min)
{
    const QDateTime hour = QDateTime::currentDateTime().addSecs(-3600 - std::chrono::seconds(onAirFor).count());
    std::vector<EpgProgramInput> programmes;
    for (int n = -2; n < 3; ++n)
        programmes.push_back({QStringLiteral("%1 %2").arg(title).arg(n + 3), std::nullopt, hour.addSecs(n * 3600),
                              hour.addSecs((n + 1) * 3600), std::nullopt, std::nullopt});
    ProgramsByChannel batch;
    batch.push_back({channelId, std::move(programmes)});
    ::waitFor(serviceLocator().get<EpgRepository>().replaceProgramsForChannels(profile, std::move(batch)));
}

// One channel in three sources: the first without catch-up (it carries the guide's programmes, so it
// stands for the row), the two others with three days of it. Each has its own stream address.
struct ArchivedChannel {
    static constexpr int kVersions = 3;
    QStringList streams;

    explicit ArchivedChannel(const QString &origin, std::chrono::minutes onAirFor = 0min)
    {
        const qint64 profile = demoGuideProfileId();
        for (int n = 0; n < kVersions; ++n)
            streams.append(origin + QStringLiteral("/demo/live/orvik-demo-1/index.m3u8?version=%1").arg(n));
        // The sources answer, so that the source health check raises no recovery dialog over the guide.
        const QString playlistUrl = origin + QStringLiteral("/demo/playlist.m3u?archive=%1");
        auto job = [profile, streams = streams, playlistUrl](DbSession &s) {
            QList<qint64> ids;
            for (int n = 0; n < kVersions; ++n) {
                const QString group = QStringLiteral("Archive %1").arg(QChar(u'A' + n));
                const qint64 playlist = s.insert(PlaylistsCompanion::insert(profile, group, playlistUrl.arg(n), QStringLiteral("M3U")));
                ChannelsCompanion values = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Archive Plus"), streams[n]);
                values.group = group;
                values.tvgId = QStringLiteral("archive.plus");
                if (n > 0) {
                    values.catchupType = QStringLiteral("append");
                    values.catchupDays = 3;
                }
                ids.append(s.insert(values));
            }
            return ids;
        };
        const QList<qint64> ids = ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
        PlaylistRowsRevision::bump();
        addHourlyProgrammes(profile, ids.first(), QStringLiteral("Archive hour"), onAirFor);
    }
};

// A channel whose stored name carries a country prefix and a quality word, with its programmes. Its
// source answers, so that the source health check raises no recovery dialog over the guide.
void addChannelNamedAsStored(const QString &origin, const QString &name)
{
    const qint64 profile = demoGuideProfileId();
    const QString stream = origin + QStringLiteral("/demo/live/orvik-demo-1/index.m3u8?named=1");
    const QString playlistUrl = origin + QStringLiteral("/demo/playlist.m3u?named=1");
    auto job = [profile, name, stream, playlistUrl](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profile, QStringLiteral("Named"), playlistUrl, QStringLiteral("M3U")));
        return s.insert(ChannelsCompanion::insert(profile, playlist, name, stream));
    };
    const qint64 id = ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    PlaylistRowsRevision::bump();
    addHourlyProgrammes(profile, id, QStringLiteral("Named hour"));
}

// A group whose only row is a film of the demo source: the guide lists the group, but it has no live
// channel. (A source of its own would fail its health check and open the recovery dialog.)
void addFilmOnlyGroup(const QString &group)
{
    const qint64 profile = demoGuideProfileId();
    auto job = [profile, group](DbSession &s) {
        const qint64 playlist =
            s.scalar(QStringLiteral("SELECT playlist_id FROM channels WHERE profile_id = ? ORDER BY id LIMIT 1"), {profile}).integer();
        ChannelsCompanion values =
            ChannelsCompanion::insert(profile, playlist, QStringLiteral("A film"), QStringLiteral("http://films.test/film.mkv"));
        values.group = group;
        values.duration = 5400;
        return s.insert(values);
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    PlaylistRowsRevision::bump();
}

// Live channels of the demo source without programmes, in a group of their own: more than a page of rows.
void addChannelsWithoutProgrammes(const QString &origin, int count)
{
    const qint64 profile = demoGuideProfileId();
    auto job = [profile, origin, count](DbSession &s) {
        const qint64 playlist =
            s.scalar(QStringLiteral("SELECT playlist_id FROM channels WHERE profile_id = ? ORDER BY id LIMIT 1"), {profile}).integer();
        for (int n = 1; n <= count; ++n) {
            ChannelsCompanion values = ChannelsCompanion::insert(
                profile, playlist, QStringLiteral("Extra %1").arg(n, 3, 10, QChar(u'0')),
                origin + QStringLiteral("/demo/live/orvik-demo-1/index.m3u8?extra=%1").arg(n));
            values.group = QStringLiteral("Extras");
            s.insert(values);
        }
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    PlaylistRowsRevision::bump();
}

// The channels the player route was asked to open, and from when (invalid: live).
struct OpenedChannels {
    OpenedChannels()
    {
        QObject::connect(&PlayerNavigator::instance(), &PlayerNavigator::pushRequested, &context, [this](PlayerRouteArguments *arguments) {
            channels.append(*arguments->inputs().channel);
            starts.append(arguments->inputs().start);
        });
    }
    QObject context;
    QList<Channel> channels;
    QList<QDateTime> starts;
};

// The zone of now's offset whose clocks go an hour forward twelve hours from now, on the hour: between
// now and the same hour tomorrow, and never in that hour. POSIX counts offsets westward; its day
// numbers here count from 0 and include 29 February.
QByteArray zoneThatSpringsForwardWithinADay()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int hoursEast = now.offsetFromUtc() / 3600;
    const QDateTime change = now.addSecs(12 * 3600);
    const int day = change.date().dayOfYear() - 1;
    const int back = (day + 180) % 365;
    return QStringLiteral("<STD>%1<DST>,%2/%3,%4/3").arg(-hoursEast).arg(day).arg(change.time().hour()).arg(back).toLatin1();
}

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

    // The guide's one shadow lies under the focused programme, wherever the focus goes.
    const auto shadowUnderFocus = [&] {
        const QQuickItem *glow = window.find(QStringLiteral("tvGuideFocusGlow"));
        return glow && glow->isVisible() && glow->parentItem()->property("focusedCell").toBool();
    };
    EXPECT_TRUE(shadowUnderFocus());
    const QString onAir = info().value(QStringLiteral("title")).toString();
    window.press(Qt::Key_Right);
    EXPECT_TRUE(info().value(QStringLiteral("future")).toBool());
    EXPECT_NE(info().value(QStringLiteral("title")).toString(), onAir);
    EXPECT_TRUE(shadowUnderFocus());
    window.press(Qt::Key_Left);
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), onAir);

    window.press(Qt::Key_Down);
    EXPECT_EQ(guide()->focusedRow(), 1);
    EXPECT_TRUE(shadowUnderFocus());
    window.press(Qt::Key_Up);
    EXPECT_EQ(guide()->focusedRow(), 0);

    // Up from the first row reaches the toolbar, Down goes back to the grid where the focus was.
    window.press(Qt::Key_Up);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("tvGuideToolbar"))) << window.focusedName().toStdString();
    EXPECT_FALSE(window.find(QStringLiteral("tvGuideFocusGlow"))->isVisible());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-toolbar"));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid"))) << window.focusedName().toStdString();
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), onAir);
    EXPECT_TRUE(shadowUnderFocus());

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

    // Away from the focus the reminded programme keeps an amber edge and an amber bell; focused, its bell
    // turns white. Every cell reads its title first, then its times.
    const QColor amber(0xFF, 0xC1, 0x07);
    const auto reminded = [&] { return visibleCell([](const QVariantMap &cell) { return cell.value(QStringLiteral("reminder")).toBool(); }); };
    const auto bellColour = [&] { return gui::findByName(reminded(), QStringLiteral("tvGuideBell"))->property("color").value<QColor>(); };
    ASSERT_NE(reminded(), nullptr);
    EXPECT_EQ(bellColour(), QColor(Qt::white));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(window.waitUntil([&] { return bellColour() == amber; }));
    // The edge fades to the colour the translucent amber shows on the focused row.
    const QColor amberEdge = TvGuideColors::blend(AppColors::withOpacity(amber, 0.85), TvGuideColors::focusedRow());
    const auto edge = [&] { return gui::findByName(reminded(), QStringLiteral("tvGuideCellBox"))->property("border").value<QObject *>()->property("color").value<QColor>(); };
    EXPECT_TRUE(window.waitUntil([&] { return edge() == amberEdge; })) << qPrintable(edge().name());
    // The boxes of the focused row show over its lighter shade.
    {
        QQuickItem *box = gui::findByName(reminded(), QStringLiteral("tvGuideCellBox"));
        const QColor fill = box->property("color").value<QColor>();
        ASSERT_NE(fill, TvGuideColors::focusedRow());
        const QPoint inside = box->mapToScene(QPointF(box->width() - 10, box->height() / 2)).toPoint();
        const QColor shown = window.window()->grabWindow().pixelColor(inside);
        EXPECT_LE(std::abs(shown.red() - fill.red()) + std::abs(shown.green() - fill.green()) + std::abs(shown.blue() - fill.blue()), 6)
            << qPrintable(shown.name()) << " in place of " << qPrintable(fill.name());
    }
    auto *labels = reminded()->property("labels").value<QQuickItem *>();
    ASSERT_NE(labels, nullptr);
    QQuickItem *title = gui::findByName(labels, QStringLiteral("tvGuideCellTitle"));
    QQuickItem *times = gui::findByName(labels, QStringLiteral("tvGuideCellTimes"));
    ASSERT_TRUE(title && times);
    EXPECT_LT(title->y(), times->y());
    EXPECT_EQ(times->property("text").toString(), reminded()->property("cellData").toMap().value(QStringLiteral("time")).toString());
    // The hours over the rows: a mark every half hour of the day, the whole hours bold.
    const QVariantList marks = guide()->timeMarks();
    ASSERT_GE(marks.size(), 46);
    EXPECT_TRUE(marks[0].toMap().value(QStringLiteral("hour")).toBool());
    EXPECT_FALSE(marks[1].toMap().value(QStringLiteral("hour")).toBool());
    EXPECT_DOUBLE_EQ(marks[1].toMap().value(QStringLiteral("x")).toDouble(), 30 * 4);
    // The info bar leaves the rows the rest of the window.
    EXPECT_EQ(window.find(QStringLiteral("tvGuideInfoBar"))->height(), 104);
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-reminder-unfocused"));
    window.press(Qt::Key_Left);
    ASSERT_TRUE(window.waitUntil([&] { return bellColour() == QColor(Qt::white); }));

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

    // The sideways wheel and Shift with the wheel scroll the hours (the demo's few rows leave nothing to
    // scroll up and down); the focus stays where it was.
    QQuickItem *rows = window.find(QStringLiteral("tvGuideRows"));
    QQuickItem *timeline = window.find(QStringLiteral("tvGuideTimeline"));
    ASSERT_TRUE(rows && timeline);
    const int focusedRow = guide()->focusedRow();
    const double hoursX = timeline->property("contentX").toDouble();
    // A notch away from the user moves on to later hours (the afternoon leaves room for them).
    const int notch = -120;
    const auto movedFrom = [&](double x) { return timeline->property("contentX").toDouble() > x; };
    const QPointF overGrid = rows->mapToScene(QPointF(rows->width() / 2, 30));
    wheel(overGrid, QPoint(notch, 0));
    ASSERT_TRUE(window.waitUntil([&] { return movedFrom(hoursX); }));
    const double tiltedX = timeline->property("contentX").toDouble();
    wheel(overGrid, QPoint(0, notch), Qt::ShiftModifier);
    ASSERT_TRUE(window.waitUntil([&] { return movedFrom(tiltedX); }));
    EXPECT_EQ(guide()->focusedRow(), focusedRow);
    EXPECT_TRUE(info().value(QStringLiteral("hasReminder")).toBool());
    // A time of the header whose start is scrolled off the left edge does not show its end; the others
    // show, also once the hours scroll back.
    const double hoursLeft = timeline->mapToScene(QPointF(0, 0)).x();
    const std::function<void(QQuickItem *)> checkTimes = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            const QString text = child->property("text").toString();
            if (text.contains(u':'))
                EXPECT_EQ(child->isVisible(), child->mapToScene(QPointF(0, 0)).x() >= hoursLeft - 0.5)
                    << text.toStdString() << " at " << timeline->property("contentX").toDouble();
            checkTimes(child);
        }
    };
    checkTimes(window.find(QStringLiteral("tvGuideTimeHeader")));
    const double scrolledX = timeline->property("contentX").toDouble();
    for (const QPoint step : {QPoint(-notch, 0), QPoint(-notch, 0), QPoint(-notch, 0)})
        wheel(overGrid, step);
    ASSERT_TRUE(window.waitUntil([&] { return timeline->property("contentX").toDouble() < hoursX; }));
    checkTimes(window.find(QStringLiteral("tvGuideTimeHeader")));
    for (const QPoint step : {QPoint(notch, 0), QPoint(notch, 0), QPoint(notch, 0)})
        wheel(overGrid, step);
    ASSERT_TRUE(window.waitUntil([&] { return timeline->property("contentX").toDouble() >= scrolledX; }));
    checkTimes(window.find(QStringLiteral("tvGuideTimeHeader")));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-wheel"));

    // A refresh of the guides reloads the pages under the rows: no loading state, the focus stays. The
    // bar over the grid shows while the sources reload.
    QStringList statuses;
    QList<bool> barShown;
    QQuickItem *reloadBar = window.find(QStringLiteral("tvGuideReloadBar"));
    ASSERT_NE(reloadBar, nullptr);
    // A reload the start-up began may still run.
    const bool reloadingBefore = guide()->guideReloading();
    EXPECT_EQ(reloadBar->isVisible(), reloadingBefore);
    const QMetaObject::Connection watch =
        QObject::connect(guide(), &TvGuideScreenModel::statusChanged, [&] { statuses << guide()->status(); });
    const QMetaObject::Connection reloading =
        QObject::connect(guide(), &TvGuideScreenModel::guideReloadingChanged, [&] { barShown << reloadBar->isVisible(); });
    // The refresh reads the groups again: one added since the guide opened shows in the list.
    const QString addedGroup = QStringLiteral("Added since");
    addFilmOnlyGroup(addedGroup);
    ASSERT_FALSE(guide()->groups().contains(addedGroup));
    guide()->manualRefresh();
    EXPECT_TRUE(guide()->refreshing());
    ASSERT_TRUE(window.waitUntil([&] { return !guide()->refreshing() && !statuses.isEmpty(); }));
    EXPECT_TRUE(window.waitUntil([&] { return guide()->groups().contains(addedGroup); })) << guide()->groups().join(u',').toStdString();
    QObject::disconnect(watch);
    QObject::disconnect(reloading);
    EXPECT_FALSE(statuses.contains(QStringLiteral("loading"))) << statuses.join(u',').toStdString();
    EXPECT_TRUE(reloadingBefore || barShown.value(0, false));
    ASSERT_TRUE(window.waitUntil([&] { return !guide()->guideReloading(); }));
    EXPECT_FALSE(reloadBar->isVisible());
    EXPECT_EQ(guide()->focusedRow(), focusedRow);
    EXPECT_TRUE(info().value(QStringLiteral("hasReminder")).toBool());

    // The day moves with Page Down and back with Page Up; 0 returns to now.
    window.press(Qt::Key_PageDown);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready"); }));
    EXPECT_FALSE(guide()->showsToday());
    EXPECT_TRUE(window.waitUntil([&] { return focusedCellShown(); })) << "the hours follow the focus to the next day";
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-next-day"));
    // The demo guide ends with tomorrow: the day after, the rows say they have no programme.
    window.press(Qt::Key_PageDown);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready"); }));
    const auto gapText = [&](int row) {
        QQuickItem *text = window.find(QStringLiteral("tvGuideRowGapText-%1").arg(row));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    };
    EXPECT_TRUE(window.waitUntil([&] { return gapText(1) == AppTexts::instance().table().guideNoProgram(); })) << gapText(1).toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-no-programmes"));
    window.press(Qt::Key_0);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready") && guide()->showsToday(); }));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return guide() == nullptr; }));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
}

// The next day opens at the hour it is now on the clock, also when the clocks go forward in between.
TEST_F(TvGuideScreenGui, PageDownOpensTheNextDayAtTheSameHourAcrossAChangeOfTheClocks)
{
    qputenv("TZ", zoneThatSpringsForwardWithinADay());
    openLiveTv();
    openGuideFromLiveTv();
    ASSERT_TRUE(guide()->followsNow());
    // The hour whose mark is the last at or before the focused time.
    const auto focusedHour = [&] {
        QString hour;
        double best = -1;
        for (const QVariant &mark : guide()->timeMarks()) {
            const QVariantMap values = mark.toMap();
            const double x = values.value(QStringLiteral("x")).toDouble();
            const QString label = values.value(QStringLiteral("label")).toString();
            if (label.endsWith(QStringLiteral(":00")) && x <= guide()->focusTimeX() && x > best) {
                best = x;
                hour = label;
            }
        }
        return hour;
    };
    const auto pageDownKeepsTheHour = [&](const char *what) {
        const QString before = focusedHour();
        ASSERT_FALSE(before.isEmpty()) << what;
        window.press(Qt::Key_PageDown);
        ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready"); })) << what;
        ASSERT_FALSE(guide()->showsToday()) << what;
        EXPECT_EQ(focusedHour(), before) << what;
    };
    pageDownKeepsTheHour("following now");
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-next-day-clocks-forward"));
    window.press(Qt::Key_PageUp);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready") && guide()->showsToday(); }));
    window.press(Qt::Key_Right);
    pageDownKeepsTheHour("after a move to the next programme");
}

TEST_F(TvGuideScreenGui, OkOnAPastProgrammeReplaysItOnTheChosenVersionThatKeepsIt)
{
    const ArchivedChannel archive(backend.origin());
    openLiveTv();
    openGuideFromLiveTv();
    for (int presses = 0; presses < 40 && info().value(QStringLiteral("channel")) != QStringLiteral("Archive Plus"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(info().value(QStringLiteral("channel")).toString(), QStringLiteral("Archive Plus"));
    EXPECT_EQ(info().value(QStringLiteral("versions")).toList().size(), ArchivedChannel::kVersions);
    ASSERT_TRUE(info().value(QStringLiteral("onAir")).toBool());
    window.press(Qt::Key_Left);
    ASSERT_FALSE(info().value(QStringLiteral("onAir")).toBool());
    ASSERT_FALSE(info().value(QStringLiteral("future")).toBool());
    const QString past = info().value(QStringLiteral("title")).toString();
    EXPECT_EQ(info().value(QStringLiteral("okLabel")).toString(), AppTexts::instance().table().watchReplay());

    const auto openActions = [&] {
        QTest::keyPress(window.window(), Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
        QTest::keyRelease(window.window(), Qt::Key_Return);
        window.settle(300ms);
    };
    // The actions offer the replay on each version that keeps it, and the channel's replay list.
    openActions();
    EXPECT_EQ(info().value(QStringLiteral("replays")).toList().size(), ArchivedChannel::kVersions - 1);
    ASSERT_NE(window.find(QStringLiteral("tvGuideActionReplay-1")), nullptr);
    EXPECT_TRUE(window.find(QStringLiteral("tvGuideActionChannelReplays"))->isVisible());
    window.shot(QStringLiteral("guide-tv-replay-actions"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));

    // The row's own channel keeps no archive: OK replays on the first version that does.
    OpenedChannels opened;
    const auto backToGuide = [&] {
        ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("enginePlayerScreen")) != nullptr; }));
        for (int presses = 0; presses < 6 && window.find(QStringLiteral("enginePlayerScreen")); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return !window.find(QStringLiteral("enginePlayerScreen")); }, 3s);
        }
        ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideGrid")); }))
            << window.focusedName().toStdString();
    };
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.channels.size() == 1; }));
    EXPECT_EQ(opened.channels.last().name, past + QStringLiteral(" (Replay)"));
    EXPECT_TRUE(opened.channels.last().streamUrl.startsWith(archive.streams[1] + QStringLiteral("&utc=")))
        << opened.channels.last().streamUrl.toStdString();
    backToGuide();

    // The last version, chosen from the actions, becomes the row's: the replay plays there.
    openActions();
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_TRUE(window.focusedName().startsWith(QStringLiteral("tvGuideActionVersion-2"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.channels.size() == 2; }));
    EXPECT_EQ(opened.channels.last().streamUrl, archive.streams[2]) << "the version plays live";
    backToGuide();
    ASSERT_EQ(info().value(QStringLiteral("title")).toString(), past);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.channels.size() == 3; }));
    EXPECT_TRUE(opened.channels.last().streamUrl.startsWith(archive.streams[2] + QStringLiteral("&utc=")))
        << opened.channels.last().streamUrl.toStdString();
    backToGuide();
}

TEST_F(TvGuideScreenGui, TheColumnAndTheInfoBarShowNamesCleanedWhileTheSettingAsksForIt)
{
    addChannelNamedAsStored(backend.origin(), QStringLiteral("FR Orvik Extra HD"));
    openLiveTv();
    openGuideFromLiveTv();
    const auto onNamedRow = [&] { return info().value(QStringLiteral("channel")).toString().contains(QStringLiteral("Orvik Extra")); };
    for (int presses = 0; presses < 40 && !onNamedRow(); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_TRUE(onNamedRow());
    const int row = guide()->focusedRow();
    const auto shownText = [&](const QString &name) {
        QQuickItem *item = window.find(name);
        return item ? item->property("text").toString() : QString();
    };
    const QString columnName = QStringLiteral("tvGuideRowName-%1").arg(row);
    // The column gives back the quality word that cleaning took; the info bar names the channel and its
    // source.
    EXPECT_EQ(shownText(columnName), QStringLiteral("Orvik Extra · HD"));
    EXPECT_EQ(shownText(QStringLiteral("tvGuideInfoChannel")), QStringLiteral("Orvik Extra · Named"));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-names-cleaned"));

    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    preferences.setBool(ChannelCleanPreferenceKeys::cleanPlaylistNames, false);
    bumpEpgGuidePreferencesRefreshTrigger(providerContainer());
    ASSERT_TRUE(window.waitUntil([&] { return shownText(columnName) == QStringLiteral("FR Orvik Extra HD"); }))
        << shownText(columnName).toStdString();
    EXPECT_EQ(shownText(QStringLiteral("tvGuideInfoChannel")), QStringLiteral("FR Orvik Extra HD · Named"));
    EXPECT_EQ(guide()->focusedRow(), row);
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-names-as-stored"));
    preferences.setBool(ChannelCleanPreferenceKeys::cleanPlaylistNames, true);
    bumpEpgGuidePreferencesRefreshTrigger(providerContainer());
}

TEST_F(TvGuideScreenGui, TheColumnShowsGroupsOrVersionCountsAndTheBarWhereTheChannelPlaysFrom)
{
    const ArchivedChannel archive(backend.origin());
    openLiveTv();
    openGuideFromLiveTv();
    const auto shownText = [&](const QString &name) {
        QQuickItem *item = window.find(name);
        return item && item->isVisible() ? item->property("text").toString() : QString();
    };
    const auto rowItem = [&](int row) { return window.find(QStringLiteral("tvGuideRow-%1").arg(row)); };
    // The column's header names the day shown.
    EXPECT_EQ(shownText(QStringLiteral("tvGuideColumnDate")), QLocale().toString(QDate::currentDate(), QStringLiteral("ddd d MMM")));
    // A single channel in the all-channels view shows its group under its name.
    const int first = guide()->focusedRow();
    const QString firstGroup = guide()->rows()->row(first)->channel.group;
    EXPECT_EQ(shownText(QStringLiteral("tvGuideRowGroup-%1").arg(first)), StringCleaner::cleanCategoryName(firstGroup));
    EXPECT_EQ(shownText(QStringLiteral("tvGuideRowVersions-%1").arg(first)), QString());

    for (int presses = 0; presses < 40 && info().value(QStringLiteral("channel")) != QStringLiteral("Archive Plus"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(info().value(QStringLiteral("channel")).toString(), QStringLiteral("Archive Plus"));
    const int merged = guide()->focusedRow();
    // The merged row counts its versions instead of a group; the bar names the group and the source of
    // the version that plays, the row channel until another is chosen.
    EXPECT_EQ(shownText(QStringLiteral("tvGuideRowVersions-%1").arg(merged)), QString::number(ArchivedChannel::kVersions));
    EXPECT_EQ(shownText(QStringLiteral("tvGuideRowGroup-%1").arg(merged)), QString());
    EXPECT_EQ(shownText(QStringLiteral("tvGuideInfoChannel")), QStringLiteral("Archive Plus · Archive A"));
    // The hour-long programme: its times, then its length.
    EXPECT_TRUE(info().value(QStringLiteral("time")).toString().endsWith(
        QStringLiteral(" · ") + *formatRunningTime(AppTexts::instance().table(), std::chrono::hours(1))))
        << info().value(QStringLiteral("time")).toString().toStdString();
    ASSERT_NE(rowItem(merged), nullptr);
    EXPECT_EQ(rowItem(merged)->property("accessibleName").toString(), QStringLiteral("Archive Plus"));
    // Outside a TV no key hints show; on a TV the bar tells OK's action and the long press.
    QQuickItem *bar = window.find(QStringLiteral("tvGuideInfoBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(window.find(QStringLiteral("tvGuideKeyHints"))->isVisible());
    // The screen takes a television's sizes and fonts.
    QQuickItem *screen = window.find(QStringLiteral("tvGuideScreen"));
    screen->setProperty("tvLayout", true);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("tvGuideKeyHints"))->isVisible(); }));
    EXPECT_EQ(shownText(QStringLiteral("tvGuideOkLabel")), AppTexts::instance().table().guideWatch());
    EXPECT_EQ(bar->height(), 112) << "a TV's bar is a little higher";
    // What airs now carries the live tag.
    EXPECT_EQ(shownText(QStringLiteral("tvGuideInfoLive")), AppTexts::instance().table().guideLive());
    window.settle(300ms);
    EXPECT_EQ(rowItem(merged)->height(), 60);
    EXPECT_EQ(rowItem(merged)->property("columnWidth").toDouble(), 190);
    // The narrower column breaks a long name over two lines rather than cut it.
    for (int row = 0; window.find(QStringLiteral("tvGuideRowName-%1").arg(row)); ++row)
        EXPECT_FALSE(window.find(QStringLiteral("tvGuideRowName-%1").arg(row))->property("truncated").toBool())
            << window.find(QStringLiteral("tvGuideRowName-%1").arg(row))->property("text").toString().toStdString();
    window.shot(QStringLiteral("guide-tv-television"));
    screen->setProperty("tvLayout", false);

    // With a group chosen, the group goes unsaid: a single channel shows its name alone.
    guide()->selectGroup(QStringLiteral("Demo TV"));
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready") && guide()->rows()->size() > 0; }));
    const int shown = guide()->focusedRow();
    ASSERT_GE(shown, 0);
    EXPECT_FALSE(window.find(QStringLiteral("tvGuideRowSecondLine-%1").arg(shown))->isVisible());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-group-filtered"));
}

TEST_F(TvGuideScreenGui, TheGroupDialogWalksByKeysChoosesAGroupAndKeepsTheFocusTime)
{
    const QString films = QStringLiteral("Films only");
    addFilmOnlyGroup(films);
    openLiveTv();
    openGuideFromLiveTv();
    // The groups known when the guide opens show at once.
    QQuickItem *groupsButton = window.find(QStringLiteral("tvGuideGroupsButton"));
    ASSERT_TRUE(groupsButton && groupsButton->isVisible()) << guide()->groups().join(u',').toStdString();
    const QStringList groups = guide()->groups();
    ASSERT_TRUE(groups.contains(QStringLiteral("Demo TV")) && groups.contains(films)) << groups.join(u',').toStdString();
    const int entries = int(groups.size()) + 1;

    const auto entryName = [](int index) { return QStringLiteral("tvGuideGroupEntry-%1").arg(index); };
    const auto focusedEntry = [&] {
        const QString name = window.focusedName();
        for (int index = 0; index < entries; ++index)
            if (name.startsWith(entryName(index) + QStringLiteral("Focus")))
                return index;
        return -1;
    };
    const auto marked = [&](int index) {
        QQuickItem *entry = window.find(entryName(index));
        return entry && entry->parentItem()->property("current").toBool();
    };
    const auto dialogOpened = [&] { return dialogOpen(QStringLiteral("tvGuideGroupDialog")); };
    const auto openWithC = [&] {
        window.press(Qt::Key_C);
        ASSERT_TRUE(window.waitUntil(dialogOpened));
        window.settle(300ms);
    };
    const auto walkTo = [&](int index) {
        for (int presses = 0; presses < 2 * entries && focusedEntry() != index; ++presses)
            window.press(focusedEntry() < index ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(focusedEntry(), index) << window.focusedName().toStdString();
    };
    QStringList statuses;
    QObject::connect(guide(), &TvGuideScreenModel::statusChanged, window.window(), [&] { statuses << guide()->status(); });

    // The focus rests on a programme to come: its time is what a new group opens on.
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_TRUE(info().value(QStringLiteral("future")).toBool());
    const QString later = info().value(QStringLiteral("time")).toString();

    // Up reaches the groups button; OK opens the dialog on the current entry, "All channels", marked.
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("tvGuideGroupsButton"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil(dialogOpened));
    window.settle(300ms);
    EXPECT_EQ(focusedEntry(), 0);
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(window.find(QStringLiteral("tvGuideGroupList"))->width(), 420);
    // Down and Up walk the entries, then Cancel below the last one.
    window.press(Qt::Key_Down);
    EXPECT_EQ(focusedEntry(), 1);
    window.press(Qt::Key_Up);
    EXPECT_EQ(focusedEntry(), 0);
    walkTo(entries - 1);
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("tvGuideGroupCancel"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(focusedEntry(), entries - 1);
    walkTo(0);
    window.shot(QStringLiteral("guide-tv-groups-dialog"));

    // A group chosen: its first row, on the programme at the kept time, and the grid has the focus.
    const int demo = int(groups.indexOf(QStringLiteral("Demo TV"))) + 1;
    walkTo(demo);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpened() && guide()->status() == QStringLiteral("ready"); }));
    EXPECT_EQ(guide()->group(), QStringLiteral("Demo TV"));
    EXPECT_EQ(guide()->focusedRow(), 0);
    EXPECT_EQ(info().value(QStringLiteral("time")).toString(), later);
    EXPECT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideGrid")); })) << window.focusedName().toStdString();
    EXPECT_EQ(groupsButton->property("text").toString(), QStringLiteral("Demo TV"));

    // The current entry chosen again, Cancel and Back change nothing: no reload, the focus where it was.
    openWithC();
    EXPECT_EQ(focusedEntry(), demo);
    EXPECT_TRUE(marked(demo));
    EXPECT_FALSE(marked(0));
    window.shot(QStringLiteral("guide-tv-groups-current"));
    statuses.clear();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpened(); }));
    openWithC();
    walkTo(entries - 1);
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("tvGuideGroupCancel"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpened(); }));
    openWithC();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpened(); }));
    window.settle(300ms);
    EXPECT_TRUE(statuses.isEmpty()) << statuses.join(u',').toStdString();
    EXPECT_EQ(guide()->group(), QStringLiteral("Demo TV"));
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid"))) << window.focusedName().toStdString();

    // A group without a live channel shows the empty view; the arrows leave it alone, Up reaches the
    // toolbar and the dialog brings all channels back.
    openWithC();
    walkTo(int(groups.indexOf(films)) + 1);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("empty"); })) << guide()->status().toStdString();
    QQuickItem *empty = window.find(QStringLiteral("tvGuideEmpty"));
    ASSERT_TRUE(empty && empty->isVisible());
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    EXPECT_FALSE(dialogOpen(QStringLiteral("tvGuideActionsDialog")));
    EXPECT_FALSE(window.find(QStringLiteral("tvGuideInfoHint"))->isVisible()) << "there is no grid to navigate";
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-group-empty"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("tvGuideGroupsButton"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil(dialogOpened));
    window.settle(300ms);
    walkTo(0);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready"); }));
    EXPECT_EQ(guide()->group(), QString());
    EXPECT_GT(guide()->rows()->size(), 0);
    EXPECT_FALSE(empty->isVisible());

    // A group gone from the list: the guide shows every channel, and the dialog opens on the first entry
    // with none marked.
    guide()->selectGroup(QStringLiteral("Gone"));
    ASSERT_TRUE(window.waitUntil([&] { return guide()->status() == QStringLiteral("ready"); }));
    EXPECT_GT(guide()->rows()->size(), 0);
    openWithC();
    EXPECT_EQ(focusedEntry(), 0);
    for (int index = 0; index < entries; ++index)
        EXPECT_FALSE(marked(index)) << index;
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpened(); }));

    // Back on the toolbar leaves the guide as it does from the grid.
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("tvGuideGroupsButton"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("tvGuideScreen")) == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("liveGuideButton"));
}

TEST_F(TvGuideScreenGui, OnATouchTabletTheBarCarriesTheBackButtonTheDaysAndTheRefresh)
{
    openLiveTv();
    openGuideFromLiveTv();
    QQuickItem *screen = window.find(QStringLiteral("tvGuideScreen"));
    QQuickItem *back = window.find(QStringLiteral("tvGuideBack"));
    ASSERT_TRUE(screen && back);
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(window.find(QStringLiteral("tvGuideRefresh"))->isVisible());
    screen->setProperty("touchTablet", true);
    ASSERT_TRUE(window.waitUntil([&] { return back->isVisible(); }));
    EXPECT_TRUE(window.find(QStringLiteral("tvGuideNextDay"))->isVisible());
    EXPECT_TRUE(window.find(QStringLiteral("tvGuideRefresh"))->isVisible());
    // The bar moves aside for the button.
    QQuickItem *bar = window.find(QStringLiteral("tvGuideInfoBar"));
    EXPECT_GE(bar->x(), back->mapToItem(screen, QPointF(back->width(), 0)).x());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-tablet"));

    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier,
                      back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
    ASSERT_TRUE(window.waitUntil([&] { return guide() == nullptr; }));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
}

TEST_F(TvGuideScreenGui, OnATouchTabletTheColumnAndTheRowsScrollTogetherAndTheScrollLoadsMoreChannels)
{
    addChannelsWithoutProgrammes(backend.origin(), 150);
    openLiveTv();
    openGuideFromLiveTv();
    QQuickItem *screen = window.find(QStringLiteral("tvGuideScreen"));
    auto *rows = qobject_cast<QQuickItem *>(window.find(QStringLiteral("tvGuideRows")));
    ASSERT_TRUE(screen && rows);
    ASSERT_GT(guide()->totalChannels(), TvGuidePaging::kPageSize);
    ASSERT_EQ(rows->property("count").toInt(), TvGuidePaging::kPageSize) << "one page of channels at first";

    QPointingDevice *finger = QTest::createTouchDevice();
    QObject *dragging = screen->findChild<QObject *>(QStringLiteral("tvGuideDragScroll"));
    const auto drag = [&](QPointF from, qreal up) {
        QTest::touchEvent(window.window(), finger).press(0, from.toPoint());
        // Each move is delivered before the next, as a finger's moves come one frame apart.
        for (int step = 1; step <= 10; ++step) {
            QTest::touchEvent(window.window(), finger).move(0, (from - QPointF(0, up * step / 10)).toPoint());
            window.settle();
        }
        const bool active = dragging->property("active").toBool();
        QTest::touchEvent(window.window(), finger).release(0, (from - QPointF(0, up)).toPoint());
        EXPECT_TRUE(window.waitUntil([&] { return !dragging->property("active").toBool(); }));
        return active;
    };
    const auto top = [&](const QString &name) {
        QQuickItem *item = window.find(name);
        return item ? item->mapToScene(QPointF()).y() : qQNaN();
    };
    const auto firstCellOf = [&](int row) -> QQuickItem * {
        QQuickItem *item = window.find(QStringLiteral("tvGuideRowCells-%1").arg(row));
        return item ? gui::findByName(item, QStringLiteral("tvGuideCell")) : nullptr;
    };
    const QRectF area = rows->mapRectToScene(QRectF(0, 0, rows->width(), rows->height()));
    // Off a tablet the rows take no drag: they move by the focus and the wheel.
    EXPECT_TRUE(drag(area.center(), 120));
    EXPECT_EQ(rows->property("contentY").toDouble(), 0);

    screen->setProperty("touchTablet", true);
    // The keys walk the rows on the tablet too.
    for (int row = 1; row <= 3; ++row) {
        window.press(Qt::Key_Down);
        EXPECT_EQ(guide()->focusedRow(), row);
    }
    window.press(Qt::Key_Up);
    ASSERT_EQ(guide()->focusedRow(), 2);
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tablet-opened"));

    // A finger dragged up over the channel column, then over the programmes, moves the names and the
    // programme cells of the rows together.
    QQuickItem *cell = firstCellOf(2);
    ASSERT_NE(cell, nullptr) << "the demo's channels come first, with their programmes";
    const double columnX = area.left() + screen->property("channelColumnWidth").toDouble() / 2;
    for (const double x : {area.center().x(), columnX}) {
        const double name = top(QStringLiteral("tvGuideRowName-2"));
        const double programme = cell->mapToScene(QPointF()).y();
        const double offset = rows->property("contentY").toDouble();
        EXPECT_TRUE(drag(QPointF(x, area.center().y()), 120));
        const double moved = rows->property("contentY").toDouble() - offset;
        EXPECT_GT(moved, 40) << "at x " << x;
        EXPECT_NEAR(top(QStringLiteral("tvGuideRowName-2")), name - moved, 0.5);
        EXPECT_NEAR(cell->mapToScene(QPointF()).y(), programme - moved, 0.5);
    }
    EXPECT_EQ(guide()->focusedRow(), 2) << "a scroll leaves the focus where it is";
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tablet-dragged"));

    // Scrolled to the end of the loaded rows, the next page of channels comes in below them, and the rows
    // stay where the scroll left them.
    wheel(area.center(), QPoint(0, -120 * 200));
    ASSERT_TRUE(window.waitUntil([&] { return rows->property("count").toInt() > TvGuidePaging::kPageSize; }));
    window.settle();
    EXPECT_EQ(guide()->focusedRow(), 2);
    const double rowHeight = screen->property("rowHeight").toDouble();
    const double end = rows->property("contentY").toDouble();
    EXPECT_GE(end, TvGuidePaging::kPageSize * rowHeight - rows->height() - 1) << "the rows went back to the focus";
    wheel(area.center(), QPoint(0, -120 * 4));
    EXPECT_GT(rows->property("contentY").toDouble(), end) << "the new rows scroll on";
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tablet-more-channels"));

    // The keys still bring the focused row back into view.
    window.press(Qt::Key_Down);
    EXPECT_EQ(guide()->focusedRow(), 3);
    ASSERT_TRUE(window.waitUntil([&] {
        const double row = top(QStringLiteral("tvGuideRowName-3"));
        return row >= area.top() && row < area.bottom();
    }));
}

TEST_F(TvGuideScreenGui, TheRowsGlideToTheFocusedRowAndCentreIt)
{
    addChannelsWithoutProgrammes(backend.origin(), 30);
    openLiveTv();
    openGuideFromLiveTv();
    QQuickItem *rows = window.find(QStringLiteral("tvGuideRows"));
    ASSERT_NE(rows, nullptr);
    const double rowHeight = window.find(QStringLiteral("tvGuideScreen"))->property("rowHeight").toDouble();
    const auto offset = [&] { return rows->property("contentY").toDouble(); };
    const auto centred = [&](int row) { return (row + 0.5) * rowHeight - rows->height() / 2; };
    const int firstMoving = int(std::ceil(rows->height() / 2 / rowHeight));
    window.press(Qt::Key_Down, Qt::NoModifier, firstMoving + 2);
    ASSERT_EQ(guide()->focusedRow(), firstMoving + 2);
    ASSERT_TRUE(window.waitUntil([&] { return qAbs(offset() - centred(firstMoving + 2)) < 0.5; })) << offset();

    // The focus moves at once; the rows are where they were when it does, and follow over the next frames.
    const double before = offset();
    double whenFocused = qQNaN();
    const QMetaObject::Connection watch = QObject::connect(guide(), &TvGuideScreenModel::focusChanged, [&] { whenFocused = offset(); });
    window.press(Qt::Key_Down);
    QObject::disconnect(watch);
    EXPECT_EQ(guide()->focusedRow(), firstMoving + 3);
    EXPECT_NEAR(whenFocused, before, 1) << "the rows jumped a row";
    EXPECT_TRUE(window.waitUntil([&] { return qAbs(offset() - centred(firstMoving + 3)) < 0.5; })) << offset();
    window.shot(QStringLiteral("guide-tv-rows-centred"));
}

TEST_F(TvGuideScreenGui, ATapFocusesAProgrammeASecondTapActsAndARightClickOpensItsActions)
{
    // Hourly programmes around now: the third has just ended, the fifth starts in an hour.
    addChannelNamedAsStored(backend.origin(), QStringLiteral("Pointer TV"));
    openLiveTv();
    openGuideFromLiveTv();
    ASSERT_EQ(guide()->focusedRow(), 0);
    int row = -1;
    for (int n = 0; row < 0 && window.find(QStringLiteral("tvGuideRowName-%1").arg(n)); ++n)
        if (window.find(QStringLiteral("tvGuideRowName-%1").arg(n))->property("text").toString() == QStringLiteral("Pointer TV"))
            row = n;
    ASSERT_GT(row, 0);
    // The cells are rebuilt as their marks change: each is looked up when it is used.
    const auto cellTitled = [&](const QString &title) -> QQuickItem * {
        QList<QQuickItem *> cells;
        visibleCells(window.find(QStringLiteral("tvGuideRowCells-%1").arg(row)), cells);
        for (QQuickItem *cell : cells)
            if (cell->property("cellData").toMap().value(QStringLiteral("title")).toString() == title)
                return cell;
        return nullptr;
    };
    // Presses the middle of the part of the item that shows beside the channel column.
    QQuickItem *timeline = window.find(QStringLiteral("tvGuideTimeline"));
    const auto middleOf = [&](QQuickItem *item) {
        QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->objectName() == QStringLiteral("tvGuideCell"))
            shown &= timeline->mapRectToScene(QRectF(0, 0, timeline->width(), timeline->height()));
        return shown.center().toPoint();
    };
    const auto click = [&](QQuickItem *item, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(window.window(), button, Qt::NoModifier, middleOf(item));
        window.settle();
    };
    const QString later = QStringLiteral("Named hour 5");
    const QString past = QStringLiteral("Named hour 3");

    // The first tap selects the programme, without acting and without taking the keys' focus.
    click(cellTitled(later));
    ASSERT_EQ(guide()->focusedRow(), row);
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), later);
    EXPECT_FALSE(info().value(QStringLiteral("hasReminder")).toBool());
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid")));
    // The second acts as OK: a coming programme gets its reminder.
    click(cellTitled(later));
    ASSERT_TRUE(window.waitUntil([&] { return info().value(QStringLiteral("hasReminder")).toBool(); }));
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-tapped"));

    // A right click on another programme focuses it and opens its actions at once.
    click(cellTitled(past), Qt::RightButton);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), past);
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
    // So does a long press, as a finger opens them.
    QQuickItem *held = cellTitled(later);
    ASSERT_NE(held, nullptr);
    const QPoint heldAt = middleOf(held);
    QTest::mousePress(window.window(), Qt::LeftButton, Qt::NoModifier, heldAt);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
    QTest::mouseRelease(window.window(), Qt::LeftButton, Qt::NoModifier, heldAt);
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), later);
    EXPECT_TRUE(info().value(QStringLiteral("hasReminder")).toBool()) << "the long press opened the actions without acting";
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));

    // The programme that runs on under the channel column is hidden there: a tap on the channel is not
    // one on it.
    QQuickItem *name = window.find(QStringLiteral("tvGuideRowName-%1").arg(row));
    const QPointF nameAt = name->mapToScene(QPointF(name->width() / 2, name->height() / 2));
    QList<QQuickItem *> cells;
    visibleCells(window.find(QStringLiteral("tvGuideRowCells-%1").arg(row)), cells);
    ASSERT_TRUE(std::any_of(cells.begin(), cells.end(), [&](QQuickItem *cell) {
        return cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height())).contains(nameAt);
    })) << "no box runs on under the channel's name";
    click(name);
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), later);

    // A tap on a channel of the column moves the focus to its row, at the time the focus keeps.
    click(window.find(QStringLiteral("tvGuideRowName-0")));
    EXPECT_EQ(guide()->focusedRow(), 0);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid")));
    window.press(Qt::Key_Down);
    EXPECT_EQ(guide()->focusedRow(), 1) << "the keys go on from where the pointer left the focus";
}

// A guide opened before its programmes arrived, as on a first start, shows them once the start-up
// preload publishes them, without being opened again and with the focus kept in the grid.
TEST_F(TvGuideScreenGui, AnOpenGuideShowsWhatTheStartUpPreloadPublishes)
{
    forgetPublishedProgrammes();
    openLiveTv();
    openGuideFromLiveTv();
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), AppTexts::instance().table().guideNoProgram());
    const auto anyCell = [](const QVariantMap &) { return true; };
    EXPECT_EQ(visibleCell(anyCell), nullptr);

    QCoro::Task<bool> preload = serviceLocator().get<StartupEpgPreloadService>().preloadForProfile(demoGuideProfileId());
    ASSERT_TRUE(window.waitUntil([&] { return visibleCell(anyCell) != nullptr; }, 30s));
    EXPECT_TRUE(::waitFor(std::move(preload)));
    EXPECT_NE(info().value(QStringLiteral("title")).toString(), AppTexts::instance().table().guideNoProgram());
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("tvGuideGrid")));
    window.shot(QStringLiteral("guide-tv-preloaded"));
}

// By keys: the actions of a programme on air with catch-up offer to watch it from its start, which plays
// the version that keeps it from the programme's start; OK on a coming programme sets its reminder and
// says with which lead time and action, and OK again removes it and says so.
TEST_F(TvGuideScreenGui, KeysWatchAProgrammeFromItsStartAndTheRemindersTellTheirLeadTimeAndAction)
{
    const ArchivedChannel archive(backend.origin(), 30min);
    openLiveTv();
    openGuideFromLiveTv();
    for (int presses = 0; presses < 40 && info().value(QStringLiteral("channel")) != QStringLiteral("Archive Plus"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(info().value(QStringLiteral("channel")).toString(), QStringLiteral("Archive Plus"));
    ASSERT_TRUE(info().value(QStringLiteral("onAir")).toBool());
    EXPECT_EQ(info().value(QStringLiteral("title")).toString(), QStringLiteral("Archive hour 4"));
    EXPECT_TRUE(info().value(QStringLiteral("fromStart")).toBool());

    QTest::keyPress(window.window(), Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return dialogOpen(QStringLiteral("tvGuideActionsDialog")); }));
    QTest::keyRelease(window.window(), Qt::Key_Return);
    ASSERT_TRUE(window.focusedName().startsWith(QStringLiteral("tvGuideActionVersion-0"))) << "the version that would play is focused";
    window.press(Qt::Key_Down, Qt::NoModifier, ArchivedChannel::kVersions);
    ASSERT_TRUE(window.focusedName().startsWith(QStringLiteral("tvGuideActionFromStart"))) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-from-start-action"));
    OpenedChannels opened;
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.channels.size() == 1; }));
    EXPECT_EQ(opened.channels.last().streamUrl, archive.streams[1]) << "the row's own channel keeps no archive";
    const QDateTime onAirStart = QDateTime::currentDateTime().addSecs(-30 * 60);
    EXPECT_LE(std::abs(opened.starts.last().secsTo(onAirStart)), 60) << qPrintable(opened.starts.last().toString(Qt::ISODate));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("enginePlayerScreen")) != nullptr; }));
    for (int presses = 0; presses < 6 && window.find(QStringLiteral("enginePlayerScreen")); ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil([&] { return !window.find(QStringLiteral("enginePlayerScreen")); }, 3s);
    }
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("tvGuideGrid")); })) << window.focusedName().toStdString();

    // The next programme starts in half an hour: OK reminds of it with the profile's defaults.
    const auto snackBarShows = [&](const QString &text) {
        QQuickItem *host = window.find(QStringLiteral("windowSnackBars"));
        return host && host->property("showing").toBool() && host->property("currentText").toString() == text;
    };
    window.press(Qt::Key_Right);
    ASSERT_TRUE(info().value(QStringLiteral("future")).toBool());
    EXPECT_FALSE(info().value(QStringLiteral("fromStart")).toBool()) << "only the programme on air plays from its start";
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return snackBarShows(QStringLiteral("Reminder set (5 minutes before, Watch)")); }));
    EXPECT_TRUE(info().value(QStringLiteral("hasReminder")).toBool());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-reminder-set"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return snackBarShows(QStringLiteral("Reminder removed")); }));
    EXPECT_FALSE(info().value(QStringLiteral("hasReminder")).toBool());
    window.settle(300ms);
    window.shot(QStringLiteral("guide-tv-reminder-removed"));

    // The profile's own lead time and action.
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    ProfileScopedSettingsService::writeInt(preferences, QStringLiteral("epg_reminder_minutes_before"), demoGuideProfileId(), 1);
    ProfileScopedSettingsService::writeString(preferences, QStringLiteral("epg_reminder_default_action"), demoGuideProfileId(),
                                              QStringLiteral(" IGNORE "));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return snackBarShows(QStringLiteral("Reminder set (1 minute before, Ignore)")); }));
}

// The guide opened again soon draws the page it read before, without reading it again: programmes the
// store dropped meanwhile without telling still show. A guide refresh reads the page anew.
TEST_F(TvGuideScreenGui, AGuideOpenedAgainSoonShowsThePageItReadUntilTheGuideRefreshes)
{
    const auto anyCell = [](const QVariantMap &) { return true; };
    openLiveTv();
    openGuideFromLiveTv();
    ASSERT_TRUE(window.waitUntil([&] { return visibleCell(anyCell) != nullptr; }, 20s));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return guide() == nullptr; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveGuideButton"); })) << window.focusedName().toStdString();

    forgetPublishedProgrammes();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return guide() && guide()->status() == QStringLiteral("ready"); }));
    window.settle(300ms);
    EXPECT_NE(visibleCell(anyCell), nullptr) << "the page read before";
    window.shot(QStringLiteral("guide-tv-opened-again"));

    bumpEpgRefreshTrigger(providerContainer());
    EXPECT_TRUE(window.waitUntil([&] { return visibleCell(anyCell) == nullptr; }, 20s)) << "read anew after the refresh";
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return guide() == nullptr; }));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return guide() && guide()->status() == QStringLiteral("ready"); }));
    window.settle(300ms);
    EXPECT_EQ(visibleCell(anyCell), nullptr);
}

// The page a guide read is kept for a guide opened again soon, but not past a change of the channels:
// a channel renamed (a source refreshed, removed or synced) shows as it is now.
TEST_F(TvGuideScreenGui, AGuideOpenedAgainAfterTheChannelsChangedShowsThemAsTheyAre)
{
    openLiveTv();
    openGuideFromLiveTv();
    const auto firstName = [&] {
        QQuickItem *name = window.find(QStringLiteral("tvGuideRowName-0"));
        return name ? name->property("text").toString() : QString();
    };
    ASSERT_TRUE(window.waitUntil([&] { return !firstName().isEmpty(); }));
    const QString before = firstName();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return guide() == nullptr; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("liveGuideButton"); })) << window.focusedName().toStdString();

    auto rename = [profile = demoGuideProfileId()](DbSession &s) {
        s.execute(QStringLiteral("UPDATE channels SET name = 'Renamed ' || name WHERE profile_id = ?"), {profile});
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(rename)));
    PlaylistRowsRevision::bump();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return guide() && guide()->status() == QStringLiteral("ready"); }));
    EXPECT_TRUE(window.waitUntil([&] { return firstName().startsWith(QStringLiteral("Renamed")); }, 10s))
        << "was " << before.toStdString() << ", shows " << firstName().toStdString();
    window.shot(QStringLiteral("guide-tv-opened-again-renamed"));
}
