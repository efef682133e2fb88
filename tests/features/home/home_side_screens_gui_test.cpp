// The home's side screens in the real signed-in player, driven by keys: the continue-watching page
// after some watching (filters, a removal that hands the focus on, the filter kept for the next
// visit), the new-seasons bell once the backend reports an episode, and My space's profile switch.
// The bell and the profile button sit in a small strip over the layout until the home places them.
#include "core/database/app_database.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "di/service_locator.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/home/continue_watching/continue_watching_screen_model.h"
#include "features/player/providers/player_environment.h"
#include "shared/widgets/app_snack_bar.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"
#include "write_fault_budget.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QByteArray kHarness = R"(
import QtQuick
import Orvik
Row {
    objectName: "homeSideStrip"
    z: 1000
    spacing: 24
    NewSeasonsBell { objectName: "newSeasonsBell" }
    HomeProfileButton { objectName: "homeProfileButton" }
}
)";

class HomeSideScreensGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_backend = new DevBackendProcess();
        s_window = new gui::GuiWindow();
        if (!gui::startInProfile(*s_window, *s_backend))
            throw std::runtime_error("the player did not reach the signed-in screens");
        if (!s_window->waitUntil([] { return s_window->focusedName() == QLatin1String("homeTab"); }, 30s))
            throw std::runtime_error("the main layout did not take the focus");
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        delete s_backend;
    }

    static gui::GuiWindow &window() { return *s_window; }
    static QString profile() { return PlayerServices::current().environment->activeProfileId(); }
    static AppDatabase &db() { return serviceLocator().get<AppDatabase>(); }
    bool focusedOn(const QString &name) { return window().waitUntil([&] { return window().focusedName() == name; }, 10s); }

    void startedFilm(const QString &name, int minutesAgo)
    {
        const Channel film = gui::storedFilm(name, QStringLiteral("http://vod.test/%1.mkv").arg(name.toLower().replace(u' ', u'-')));
        HistoryProgressWrite write{.itemId = film.streamUrl, .itemName = name, .itemType = QStringLiteral("MOVIE"), .positionSeconds = 40,
                                   .profileId = profile(), .durationSeconds = 100, .syncToBackend = false};
        ::waitFor(serviceLocator().get<HistoryRepository>().saveProgress(write));
        ::waitFor(db().write([minutesAgo, url = film.streamUrl](DbSession &s) {
            return s.execute(QStringLiteral("UPDATE playback_progress SET last_played_at = last_played_at - ? WHERE item_id = ?"),
                             {qint64(minutesAgo) * 60, url});
        }));
    }
    qint64 startedEpisode()
    {
        const qint64 profileId = profile().toLongLong();
        auto job = [profileId](DbSession &s) {
            const qint64 playlist = s.scalar(QStringLiteral("SELECT id FROM playlists WHERE profile_id = ? LIMIT 1"), {profileId}).integer();
            const qint64 series = s.insert(SeriesCompanion::insert(profileId, playlist, QStringLiteral("Harbour Lights")));
            const qint64 season = s.insert(SeasonsCompanion::insert(profileId, series, QStringLiteral("Season 1"), 1));
            return s.insert(EpisodesCompanion::insert(profileId, series, season, 1, QStringLiteral("Pilot"),
                                                      QStringLiteral("http://vod.test/harbour-lights-1.mkv")));
        };
        const qint64 episode = ::waitFor(db().write(std::move(job)));
        ::waitFor(serviceLocator().get<EpisodeWatchRepository>().saveEpisodeProgress(profileId, episode, 300, 3000));
        // The player keeps the episode in the history too.
        HistoryProgressWrite write{.itemId = QStringLiteral("http://vod.test/harbour-lights-1.mkv"), .itemName = QStringLiteral("Pilot"),
                                   .itemType = QStringLiteral("EPISODE"), .positionSeconds = 300, .profileId = profile(),
                                   .durationSeconds = 3000, .syncToBackend = false};
        ::waitFor(serviceLocator().get<HistoryRepository>().saveProgress(write));
        return episode;
    }
    QQuickItem *continueWatchingScreen() const { return window().find(QStringLiteral("continueWatchingScreen")); }
    ContinueWatchingScreenModel *continueWatchingModel() const
    {
        QQuickItem *screen = continueWatchingScreen();
        return screen ? screen->property("model").value<ContinueWatchingScreenModel *>() : nullptr;
    }
    int shownCards() const
    {
        ContinueWatchingScreenModel *model = continueWatchingModel();
        return model && model->status() == ContinueWatchingScreenModel::Items ? int(model->shown().size()) : 0;
    }
    bool openContinueWatching()
    {
        QMetaObject::invokeMethod(window().find(QStringLiteral("mainLayout")), "continueWatchingRequested");
        return window().waitUntil([&] { return continueWatchingModel() && continueWatchingModel()->status() != ContinueWatchingScreenModel::Loading; },
                                  10s);
    }
    // The strip with the bell and the profile button, over the layout.
    QQuickItem *placeStrip()
    {
        if (QQuickItem *strip = window().find(QStringLiteral("homeSideStrip")))
            return strip;
        QQmlComponent component(window().engine());
        component.setData(kHarness, QUrl(QStringLiteral("qrc:/home_side_strip.qml")));
        auto *strip = qobject_cast<QQuickItem *>(component.create());
        if (!strip)
            throw std::runtime_error(component.errorString().toStdString());
        QQuickItem *layout = window().find(QStringLiteral("mainLayout"));
        strip->setParent(layout);
        strip->setParentItem(layout);
        strip->setPosition(QPointF(layout->width() - 200, 24));
        return strip;
    }

    static inline DevBackendProcess *s_backend = nullptr;
    static inline gui::GuiWindow *s_window = nullptr;
};

} // namespace

TEST_F(HomeSideScreensGui, ContinueWatchingFiltersRemovesWithAConfirmationAndKeepsItsFilter)
{
    startedFilm(QStringLiteral("Harbour Nights"), 3);
    startedFilm(QStringLiteral("Quiet Coast"), 2);
    startedFilm(QStringLiteral("Long Shadows"), 1);
    const qint64 episode = startedEpisode();
    invalidateContinueWatching(providerContainer());

    ASSERT_TRUE(openContinueWatching());
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingFilter-0")));
    ASSERT_TRUE(window().waitUntil([&] { return shownCards() == 4; })) << shownCards() << " cards, status " << continueWatchingModel()->status();
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-all"));

    // Movies: the three films, newest first.
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingFilter-1")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return shownCards() == 3; }));
    EXPECT_EQ(continueWatchingModel()->shown().front().channel.name, QStringLiteral("Long Shadows"));

    // The last card goes after a confirmation; the focus moves to the card on its left.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-0")));
    window().press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-2")));
    window().press(Qt::Key_Delete);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel")));
    window().settle(300ms);
    window().shot(QStringLiteral("home-continue-watching-remove"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-2"))) << "a cancel keeps the entry";
    EXPECT_EQ(shownCards(), 3);
    window().press(Qt::Key_Delete);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel")));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalConfirm")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return shownCards() == 2; }));
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-1")));
    EXPECT_FALSE(::waitFor(serviceLocator().get<HistoryRepository>().getProgress(QStringLiteral("http://vod.test/harbour-nights.mkv"),
                                                                                 QStringLiteral("MOVIE"), profile()))
                     .has_value());
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-removed"));

    // Series, closed and opened again: still Series.
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingFilter-1")));
    window().press(Qt::Key_Right);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return shownCards() == 1; }));
    EXPECT_EQ(continueWatchingModel()->shown().front().channel.itemType, QStringLiteral("EPISODE"));

    // A removal that the database refuses halfway is said, and the episode keeps its progress.
    WriteFaultBudget fault(db(), {QStringLiteral("playback_progress")});
    fault.allow(0);
    QSignalSpy notices(&AppSnackBar::instance(), &AppSnackBar::requested);
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-0")));
    window().press(Qt::Key_Delete);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel")));
    window().press(Qt::Key_Right);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !notices.isEmpty(); }));
    fault.lift();
    EXPECT_EQ(notices.front().at(0).toString(), QStringLiteral("error"));
    EXPECT_TRUE(::waitFor(serviceLocator().get<EpisodeWatchRepository>().getEpisodeProgress(episode, profile().toLongLong())).has_value());
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-remove-failed"));
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-0"))) << window().focusedName().toStdString();
    EXPECT_EQ(shownCards(), 1);
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-remove-failed"));
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingFilter-2")));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !continueWatchingScreen(); }));
    ASSERT_TRUE(openContinueWatching());
    ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingFilter-2")));
    EXPECT_EQ(continueWatchingModel()->filter(), ContinueWatchingScreenModel::Series);
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-series"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !continueWatchingScreen(); }));
}

TEST_F(HomeSideScreensGui, TheBellShowsTheBackendsNewEpisodeAndOpensItsSeries)
{
    const QString backendProfile =
        ::waitFor(db().read([id = profile().toLongLong()](DbSession &s) { return s.scalar(QStringLiteral("SELECT backend_id FROM profiles WHERE id = ?"), {id}); }))
            .toText();
    ASSERT_FALSE(backendProfile.isEmpty());
    const DevBackendAccount demo(*s_backend, s_backend->demoEmail(), s_backend->demoPassword());
    demo.call("POST", QStringLiteral("/new-episodes/%1/demo-episode").arg(backendProfile));

    placeStrip();
    QQuickItem *bell = window().find(QStringLiteral("newSeasonsBell"));
    bell->forceActiveFocus();
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsBell")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsCheck")));

    // Check now asks the server at once: the series shows with its headline, and the badge counts it.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("newSeasonsTile-0")) != nullptr; }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return bell->property("model").value<QObject *>()->property("count").toInt() == 1; }));
    window().settle(500ms);
    window().shot(QStringLiteral("home-new-seasons-panel"));

    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsTile-0Focus")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("seriesDetailScreen")) != nullptr; }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return bell->property("model").value<QObject *>()->property("count").toInt() == 0; }));
    window().settle(800ms);
    window().shot(QStringLiteral("home-new-seasons-series"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("seriesDetailScreen")) == nullptr; }));
}

TEST_F(HomeSideScreensGui, MySpaceShowsTheProfileAndSwitchProfileReturnsToTheSelector)
{
    placeStrip();
    QQuickItem *button = window().find(QStringLiteral("homeProfileButton"));
    button->forceActiveFocus();
    ASSERT_TRUE(focusedOn(QStringLiteral("homeProfileButton")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeMySpace-switchProfileFocus")));
    EXPECT_EQ(window().find(QStringLiteral("homeMySpaceName"))->property("text").toString(), QStringLiteral("Demo"));
    window().settle(500ms);
    window().shot(QStringLiteral("home-my-space"));

    // My list and Watched open their screens over the layout; Back returns to the home.
    const struct {
        int downs;
        const char *entry;
        const char *screen;
    } pages[] = {{1, "homeMySpace-myListFocus", "favoritesScreen"}, {2, "homeMySpace-watchedFocus", "watchedScreen"}};
    for (const auto &page : pages) {
        SCOPED_TRACE(page.screen);
        window().press(Qt::Key_Down, Qt::NoModifier, page.downs);
        ASSERT_TRUE(focusedOn(QString::fromLatin1(page.entry)));
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] {
            QQuickItem *screen = window().find(QString::fromLatin1(page.screen));
            return screen && screen->isVisible();
        }));
        EXPECT_FALSE(window().find(QStringLiteral("homeMySpaceSheet"))->isVisible());
        window().settle(500ms);
        window().shot(QStringLiteral("home-my-space-") + QString::fromLatin1(page.screen));
        window().press(Qt::Key_Escape);
        ASSERT_TRUE(window().waitUntil([&] { return window().find(QString::fromLatin1(page.screen)) == nullptr; }));
        button->forceActiveFocus();
        ASSERT_TRUE(focusedOn(QStringLiteral("homeProfileButton")));
        // My space opens again on the entry it was left from.
        window().press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QString::fromLatin1(page.entry)));
        window().press(Qt::Key_Up, Qt::NoModifier, page.downs);
        ASSERT_TRUE(focusedOn(QStringLiteral("homeMySpace-switchProfileFocus")));
    }

    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("mainLayout")) == nullptr; }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("profile-selector")) != nullptr; }, 20s));
    window().settle(800ms);
    window().shot(QStringLiteral("home-profile-selector"));
}
