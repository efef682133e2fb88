// The home's side screens in the real signed-in player, driven by keys: the continue-watching page
// after some watching (filters, a removal that hands the focus on, the filter kept for the next
// visit), the new-seasons bell once the backend reports an episode, My space as the floating menu of
// touch tablets, and My space's pages and profile switch. The bell and the profile button are reached
// along the home's top bar.
#include "core/database/app_database.h"
#include "core/input/focus_rules.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/home/continue_watching/continue_watching_screen_model.h"
#include "features/player/providers/player_environment.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/providers/new_episodes_providers.h"
#include "shared/widgets/app_snack_bar.h"

#include "dev_backend_account.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "task_wait.h"
#include "write_fault_budget.h"

#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class HomeSideScreensGui : public gui::SignedInSuite {
protected:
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
    static QString backendProfile()
    {
        return ::waitFor(db().read([id = profile().toLongLong()](DbSession &s) {
                   return s.scalar(QStringLiteral("SELECT backend_id FROM profiles WHERE id = ?"), {id});
               }))
            .toText();
    }
    // The backend tells of a new episode of the demo series, and the home reads it.
    void announceNewEpisode()
    {
        const DevBackendAccount demo(backend(), backend().demoEmail(), backend().demoPassword());
        demo.call("POST", QStringLiteral("/new-episodes/%1/demo-episode").arg(backendProfile()));
        ::waitFor(providerContainer().read(newEpisodesDetectorProvider)->detector()->refreshFromServer(profile().toLongLong(), true));
        bumpNewContentRefreshTrigger(providerContainer());
    }
    // The desktop bell keeps its name on a phone, hidden: the phone's is the profile button's neighbour.
    bool phoneBellHidden() const
    {
        QQuickItem *profileButton = window().find(QStringLiteral("homePhoneProfileButton"));
        for (QQuickItem *item : profileButton ? profileButton->parentItem()->childItems() : QList<QQuickItem *>())
            if (item->objectName() == QLatin1String("newSeasonsBell"))
                return !item->isVisible();
        return true;
    }
    // Opens the focused bell's sheet, narrows the window to a phone and closes the sheet by Back.
    void closeBellSheetOnAPhone(const QString &shot)
    {
        window().press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsCheck")));
        window().resize(QSize(390, 844));
        window().settle(400ms);
        window().press(Qt::Key_Escape);
        EXPECT_TRUE(window().waitUntil([&] { return FocusRules::isFocusVisible(window().focusedItem()); }, 5s))
            << "the focus is on '" << window().focusedName().toStdString() << "'";
        window().settle(400ms);
        window().shot(shot);
        window().resize(gui::GuiWindow::kDesktopSize);
    }
    // From home's tab along the top bar: Left to the profile button, Right past the last item to the bell.
    void focusTopBarEnd(Qt::Key key, const QString &name)
    {
        // A page closed gives the focus back to the control that opened it.
        const QString focused = window().focusedName();
        if (focused != QLatin1String("homeProfileButton") && focused != QLatin1String("newSeasonsBell"))
            ASSERT_TRUE(gui::backToHomeTab(window())) << focused.toStdString();
        for (int presses = 0; presses < 10 && window().focusedName() != name; ++presses)
            window().press(key);
        ASSERT_TRUE(focusedOn(name));
    }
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

// The confirmation names an entry, not a row: a refresh of the source giving the series and its episode
// new row ids while it is open leaves Delete acting on that series; an entry another device removed
// meanwhile is said to be gone already.
TEST_F(HomeSideScreensGui, ContinueWatchingRemovesTheEntryItNamedAcrossARefreshOfItsSource)
{
    startedEpisode();
    startedFilm(QStringLiteral("Quiet Coast"), 2);
    invalidateContinueWatching(providerContainer());
    ASSERT_TRUE(openContinueWatching());
    ASSERT_TRUE(window().waitUntil([&] { return shownCards() == 2; }));
    const auto progressRows = [] {
        auto job = [](DbSession &s) {
            return s.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM episode_watch_progress) + (SELECT COUNT(*) FROM playback_progress "
                                           "WHERE item_type = 'EPISODE')"))
                .integer();
        };
        return ::waitFor(db().read(std::move(job)));
    };
    QSignalSpy gone(continueWatchingModel(), &ContinueWatchingScreenModel::alreadyGone);
    const auto askRemovalOfCard = [&](int card) {
        window().press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-0")));
        window().press(Qt::Key_Right, Qt::NoModifier, card);
        ASSERT_TRUE(focusedOn(QStringLiteral("continueWatchingPaneCard-%1").arg(card)));
        window().press(Qt::Key_Delete);
        ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel")));
    };
    const auto confirm = [&] {
        window().press(Qt::Key_Right);
        ASSERT_TRUE(focusedOn(QStringLiteral("removalConfirm")));
        window().press(Qt::Key_Return);
    };
    const int episodeCard = continueWatchingModel()->shown().at(0).channel.itemType == u"EPISODE" ? 0 : 1;
    askRemovalOfCard(episodeCard);
    // What a re-import of the source does: the series and its episode come back under new row ids, the
    // episode's progress with them.
    const qint64 before = *continueWatchingModel()->shown().at(episodeCard).channel.seriesId;
    ::waitFor(db().write([](DbSession &s) {
        const QString series = QStringLiteral("(SELECT MAX(id) FROM series)");
        s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name) SELECT profile_id, playlist_id, name FROM series "
                                 "WHERE name = 'Harbour Lights'"));
        s.execute(QStringLiteral("UPDATE seasons SET series_id = %1 WHERE series_id IN (SELECT id FROM series WHERE name = 'Harbour Lights')").arg(series));
        s.execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url) "
                                 "SELECT profile_id, %1, season_id, episode_number, name, stream_url FROM episodes").arg(series));
        s.execute(QStringLiteral("UPDATE episode_watch_progress SET episode_id = (SELECT MAX(id) FROM episodes)"));
        s.execute(QStringLiteral("DELETE FROM episodes WHERE id <> (SELECT MAX(id) FROM episodes)"));
        s.execute(QStringLiteral("DELETE FROM series WHERE name = 'Harbour Lights' AND id <> %1").arg(series));
    }));
    invalidateContinueWatching(providerContainer());
    ASSERT_TRUE(window().waitUntil([&] {
        const QList<HistoryItem> &shown = continueWatchingModel()->shown();
        return shownCards() == 2 && std::none_of(shown.begin(), shown.end(), [&](const HistoryItem &entry) { return entry.channel.seriesId == before; });
    }));
    confirm();
    ASSERT_TRUE(window().waitUntil([&] { return shownCards() == 1; }));
    EXPECT_EQ(progressRows(), 0);
    EXPECT_TRUE(gone.isEmpty());

    // Removed on another device while the question is open: the account's sync took it from this one.
    window().press(Qt::Key_Up);
    askRemovalOfCard(0);
    ::waitFor(serviceLocator().get<HistoryRepository>().clearHistory(profile(), QString()));
    invalidateContinueWatching(providerContainer());
    ASSERT_TRUE(window().waitUntil([&] { return continueWatchingModel()->status() != ContinueWatchingScreenModel::Items; }));
    confirm();
    ASSERT_TRUE(window().waitUntil([&] { return gone.size() == 1; }));
    EXPECT_EQ(gone.at(0).at(0).toString(), QStringLiteral("Quiet Coast"));
    window().settle(400ms);
    window().shot(QStringLiteral("home-continue-watching-already-gone"));
}

TEST_F(HomeSideScreensGui, TheBellShowsTheBackendsNewEpisodeAndOpensItsSeries)
{
    ASSERT_FALSE(backendProfile().isEmpty());
    const DevBackendAccount demo(backend(), backend().demoEmail(), backend().demoPassword());
    demo.call("POST", QStringLiteral("/new-episodes/%1/demo-episode").arg(backendProfile()));

    focusTopBarEnd(Qt::Key_Right, QStringLiteral("newSeasonsBell"));
    QQuickItem *bell = window().find(QStringLiteral("newSeasonsBell"));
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

TEST_F(HomeSideScreensGui, OnAPhoneTheBellBesideTheProfileButtonIsReachedByKeys)
{
    announceNewEpisode();
    const QString button = QStringLiteral("homePhoneProfileButton");
    ASSERT_TRUE(gui::focusPhoneProfileButton(window(), QSize(390, 844)));

    // Left of the profile button, the bell; OK opens its panel and Back comes back to it.
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsBell"))) << window().focusedName().toStdString();
    EXPECT_TRUE(window().focusedItem()->isVisible());
    window().settle(400ms);
    window().shot(QStringLiteral("home-phone-bell-focused"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsCheck")));
    window().settle(500ms);
    window().shot(QStringLiteral("home-phone-new-seasons-panel"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsBell"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    EXPECT_TRUE(focusedOn(button));

    // Mark all seen empties the bell, which hides: the focus shows on the profile button beside it.
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsCheck")));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsMarkAll")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return phoneBellHidden(); }));
    ASSERT_TRUE(focusedOn(button)) << window().focusedName().toStdString();
    EXPECT_TRUE(window().waitUntil([&] { return FocusRules::isFocusVisible(window().focusedItem()); }, 5s));
    window().settle(400ms);
    window().shot(QStringLiteral("home-phone-bell-all-seen"));
    window().resize(gui::GuiWindow::kDesktopSize);
}

// The phone bell empties by other roads than its sheet: the news seen on another device, and the
// series opened from the panel. Each time the focus stays where the user can see it.
TEST_F(HomeSideScreensGui, OnAPhoneTheBellEmptiedByAnotherRoadLeavesTheFocusInSight)
{
    const QString button = QStringLiteral("homePhoneProfileButton");
    const auto bellHidden = [&] { return phoneBellHidden(); };
    NewEpisodesDetector &detector = *providerContainer().read(newEpisodesDetectorProvider)->detector();

    announceNewEpisode();
    ASSERT_TRUE(gui::focusPhoneProfileButton(window(), QSize(390, 844)));
    ASSERT_TRUE(window().waitUntil([&] { return !bellHidden(); }));
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsBell"))) << window().focusedName().toStdString();
    ::waitFor(detector.markAllNotificationsAsSeen(profile().toLongLong()));
    bumpNewContentRefreshTrigger(providerContainer());
    ASSERT_TRUE(window().waitUntil(bellHidden));
    EXPECT_TRUE(focusedOn(button)) << "seen elsewhere: " << window().focusedName().toStdString();
    EXPECT_TRUE(window().waitUntil([&] { return FocusRules::isFocusVisible(window().focusedItem()); }, 5s));

    announceNewEpisode();
    ASSERT_TRUE(window().waitUntil([&] { return !bellHidden(); }));
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsBell"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsCheck")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("newSeasonsTile-0")) != nullptr; }, 20s));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("newSeasonsTile-0Focus")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("seriesDetailScreen")) != nullptr; }, 20s));
    ASSERT_TRUE(window().waitUntil(bellHidden));
    window().settle(800ms);
    QQuickItem *series = window().find(QStringLiteral("seriesDetailScreen"));
    EXPECT_TRUE(window().focusedItem() && series->isAncestorOf(window().focusedItem()))
        << "the series page keeps the focus, not " << window().focusedName().toStdString();
    window().shot(QStringLiteral("home-phone-bell-series-opened"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("seriesDetailScreen")) == nullptr; }));
    EXPECT_TRUE(focusedOn(button)) << "back from the series: " << window().focusedName().toStdString();
    EXPECT_TRUE(window().waitUntil([&] { return FocusRules::isFocusVisible(window().focusedItem()); }, 5s));
    window().settle(400ms);
    window().shot(QStringLiteral("home-phone-bell-back-from-series"));
    window().resize(gui::GuiWindow::kDesktopSize);
}

// A desktop bell's sheet stays open while the window narrows to a phone, which hides that bell: Back
// closes the sheet and the focus lands in sight, on home's bell as on the bar of another destination.
TEST_F(HomeSideScreensGui, HomesBellSheetOpenWhileTheWindowNarrowsToAPhoneLeavesTheFocusInSight)
{
    announceNewEpisode();
    focusTopBarEnd(Qt::Key_Right, QStringLiteral("newSeasonsBell"));
    closeBellSheetOnAPhone(QStringLiteral("bell-sheet-closed-on-phone-home"));
}

TEST_F(HomeSideScreensGui, ADestinationsBellSheetOpenWhileTheWindowNarrowsToAPhoneLeavesTheFocusInSight)
{
    announceNewEpisode();
    focusTopBarEnd(Qt::Key_Right, QStringLiteral("newSeasonsBell"));
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("topNavigation")); }, 10s));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("layoutNewSeasonsBell"))) << window().focusedName().toStdString();
    closeBellSheetOnAPhone(QStringLiteral("bell-sheet-closed-on-phone-destination"));
}

TEST_F(HomeSideScreensGui, ANewReleaseOpensItsSeriesAtTheNotifiedSeasonAndLeavesTheRailWithTheFocusMovedDown)
{
    NewEpisodesDetector &detector = *providerContainer().read(newEpisodesDetectorProvider)->detector();
    const auto newReleases = [&] {
        QQuickItem *rail = window().find(QStringLiteral("homeRail.newReleases"));
        const QObject *model = rail && rail->isVisible() ? rail->property("rail").value<QObject *>() : nullptr;
        return model ? model->property("count").toInt() : 0;
    };
    const auto focusedBelowTheRail = [&] {
        const QString focused = window().focusedName();
        return focused.startsWith(QLatin1String("homeCard.")) && !focused.startsWith(QLatin1String("homeCard.newReleases."));
    };
    // Without news, or while they load, the rail takes no space: no title, no loading row, no gap.
    const auto takesNoSpace = [&] {
        const QQuickItem *rail = window().find(QStringLiteral("homeRail.newReleases"));
        return rail && (!rail->isVisible() || rail->height() == 0);
    };
    EXPECT_TRUE(takesNoSpace());
    announceNewEpisode();
    ASSERT_TRUE(window().waitUntil([&] { return newReleases() == 1; }, 20s));
    EXPECT_FALSE(takesNoSpace());

    // The rail is the first one: Down from the Home tab lands on its only card, badged as new.
    ASSERT_TRUE(gui::backToHomeTab(window()));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.newReleases.0")));

    // Emptied elsewhere while it holds the focus, the rail gives the focus to the next rail down.
    ::waitFor(detector.markAllNotificationsAsSeen(profile().toLongLong()));
    bumpNewContentRefreshTrigger(providerContainer());
    ASSERT_TRUE(window().waitUntil([&] { return newReleases() == 0; }));
    ASSERT_TRUE(window().waitUntil(focusedBelowTheRail, 10s)) << window().focusedName().toStdString();
    EXPECT_TRUE(window().waitUntil(takesNoSpace));

    announceNewEpisode();
    ASSERT_TRUE(window().waitUntil([&] { return newReleases() == 1; }, 20s));
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.newReleases.0")));
    EXPECT_EQ(window().find(QStringLiteral("homeCard.newReleases.0"))->property("badge").toString(),
              AppTexts::instance().table().homeNewBadge());
    window().settle(500ms);
    window().shot(QStringLiteral("home-new-releases"));

    window().press(Qt::Key_Return);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(window().waitUntil([&] { return (page = window().find(QStringLiteral("seriesDetailScreen"))) != nullptr; }, 20s));
    EXPECT_EQ(page->property("initialSeasonNumber").toInt(), 1);
    ASSERT_TRUE(window().waitUntil([&] { return newReleases() == 0; }));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("seriesDetailScreen")) == nullptr; }));
    // The seen series left the rail, and the focus went down to the next rail before it did.
    ASSERT_TRUE(window().waitUntil(focusedBelowTheRail, 10s)) << window().focusedName().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("home-new-releases-seen"));
}

TEST_F(HomeSideScreensGui, OnATouchTabletMySpaceFloatsUnderTheProfileButton)
{
    // A tablet-sized window shows the phone hero with its own profile button; the touch system that
    // picks the menu form is not there, so the button is told to take it.
    window().resize(QSize(820, 1100));
    QQuickItem *button = nullptr;
    ASSERT_TRUE(window().waitUntil([&] {
        button = window().find(QStringLiteral("homePhoneProfileButton"));
        return button && button->isVisible() && button->width() > 0;
    }, 20s));
    button->setProperty("menuForm", true);
    const auto menu = [&] { return button->property("menu").value<QObject *>(); };
    const auto menuOpen = [&] { return menu() && menu()->property("opened").toBool(); };
    const QRectF buttonRect(button->mapToScene(QPointF(0, 0)), button->size());

    QTest::mouseClick(window().window(), Qt::LeftButton, Qt::NoModifier, buttonRect.center().toPoint());
    ASSERT_TRUE(window().waitUntil(menuOpen));
    ASSERT_TRUE(focusedOn(QStringLiteral("homeMySpace-switchProfileFocus")));
    // 360 wide, 8 under the button, its right edge as far from the window's as the button's.
    EXPECT_DOUBLE_EQ(menu()->property("width").toDouble(), 360);
    EXPECT_DOUBLE_EQ(menu()->property("y").toDouble(), buttonRect.bottom() + 8);
    EXPECT_DOUBLE_EQ(menu()->property("x").toDouble() + 360, buttonRect.right());
    window().settle(500ms);
    window().shot(QStringLiteral("home-my-space-tablet-menu"));

    // A screen reader finds the dimmed window around it as one button named for dismissing, whose press
    // closes the menu as a tap outside does.
    QQuickItem *barrier = window().find(QStringLiteral("homeMySpaceMenuBarrier"));
    ASSERT_TRUE(barrier);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(barrier);
    ASSERT_TRUE(spoken && spoken->actionInterface());
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name), AppTexts::instance().table().modalBarrierDismissLabel());
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(window().waitUntil([&] { return !menuOpen(); }));

    // A tap outside closes it too; opened again, My list closes it first and Back lands on the home.
    QTest::mouseClick(window().window(), Qt::LeftButton, Qt::NoModifier, buttonRect.center().toPoint());
    ASSERT_TRUE(window().waitUntil(menuOpen));
    QTest::mouseClick(window().window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 1000));
    ASSERT_TRUE(window().waitUntil([&] { return !menuOpen(); }));
    QTest::mouseClick(window().window(), Qt::LeftButton, Qt::NoModifier, buttonRect.center().toPoint());
    ASSERT_TRUE(window().waitUntil(menuOpen));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeMySpace-myListFocus")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *screen = window().find(QStringLiteral("favoritesScreen"));
        return screen && screen->isVisible() && !menuOpen();
    }));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("favoritesScreen")) == nullptr; }));
    EXPECT_FALSE(menuOpen());

    window().resize(gui::GuiWindow::kDesktopSize);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("homeHeader"))->isVisible(); }));
}

TEST_F(HomeSideScreensGui, TheDesktopProfilePillShowsTheWholeNameAndReturnsToTheSelector)
{
    // The row of avatar, gap and name is at most 150 wide on the compact header (1280 x 720 is lower
    // than 760), 180 on the full one: the name has 106 or 128, the pill's padding lying outside.
    const QQuickItem *pill = window().find(QStringLiteral("homeProfileButton"));
    const QQuickItem *name = window().find(QStringLiteral("homeProfileName"));
    ASSERT_TRUE(pill && name);
    EXPECT_DOUBLE_EQ(pill->property("maxNameWidth").toDouble(), 106);
    EXPECT_FALSE(name->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(pill->width(), name->width() + 36 + 8 + 2 * 10);
    window().resize(QSize(1920, 1080));
    ASSERT_TRUE(window().waitUntil([&] { return pill->property("maxNameWidth").toDouble() == 128; }, 10s));
    window().settle(300ms);
    window().shot(QStringLiteral("home-profile-pill-1920"));
    window().resize(gui::GuiWindow::kDesktopSize);
    ASSERT_TRUE(window().waitUntil([&] { return pill->property("maxNameWidth").toDouble() == 106; }, 10s));

    focusTopBarEnd(Qt::Key_Left, QStringLiteral("homeProfileButton"));
    window().settle(300ms);
    window().shot(QStringLiteral("home-profile-pill-focused"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("mainLayout")) == nullptr; }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("profile-selector")) != nullptr; }, 20s));
    EXPECT_EQ(window().find(QStringLiteral("homeMySpaceSheet")), nullptr) << "no My space on the way";
    window().settle(800ms);
    window().shot(QStringLiteral("home-profile-selector"));
}

TEST_F(HomeSideScreensGui, MySpaceByKeysOpensItsPagesAndSettingsAndStartsOnItsFirstEntryEachTime)
{
    const QString button = QStringLiteral("homePhoneProfileButton");
    const auto openMySpace = [&](QSize size = gui::kMySpaceWindowSize) {
        ASSERT_TRUE(gui::focusPhoneProfileButton(window(), size));
        window().press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("homeMySpace-switchProfileFocus"))) << window().focusedName().toStdString();
    };
    openMySpace();
    EXPECT_EQ(window().find(QStringLiteral("homeMySpaceName"))->property("text").toString(), QStringLiteral("Demo"));
    window().settle(500ms);
    window().shot(QStringLiteral("home-my-space"));

    // My list and Watched open their screens over the layout; Back returns to the home, and My space
    // opens again on its first entry.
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
        const QQuickItem *sheet = window().find(QStringLiteral("homeMySpaceSheet"));
        EXPECT_TRUE(!sheet || !sheet->isVisible());
        window().settle(500ms);
        window().shot(QStringLiteral("home-my-space-") + QString::fromLatin1(page.screen));
        window().press(Qt::Key_Escape);
        ASSERT_TRUE(window().waitUntil([&] { return window().find(QString::fromLatin1(page.screen)) == nullptr; }));
        openMySpace();
    }

    // Settings, which the bottom bar does not offer, is the Settings destination.
    window().press(Qt::Key_Down, Qt::NoModifier, 4);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeMySpace-settingsFocus")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return NavigationIndex::instance().currentIndex() == NavigationIndex::settings; }, 10s));
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *settings = window().find(QStringLiteral("page-5"));
        return settings && settings->isVisible();
    }, 20s));
    window().settle(800ms);
    window().shot(QStringLiteral("home-my-space-settings"));
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(button) && window().find(button)->isVisible(); }, 20s));

    // A phone's window reaches it the same way.
    openMySpace(QSize(390, 844));
    window().settle(500ms);
    window().shot(QStringLiteral("home-my-space-phone"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(button));

    openMySpace();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("mainLayout")) == nullptr; }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("profile-selector")) != nullptr; }, 20s));
    window().resize(gui::GuiWindow::kDesktopSize);
}
