// The watched screen in the real signed-in player, driven by keys: a film played partly and left and a
// film marked watched, the screen opened from home's My space listing the watched one alone, its page
// opened from it, then the film taken out of the history.
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/providers/player_environment.h"

#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Works on the stores of the running player, not on copies: the test writes through the same
// `HistoryRepository` that the service locator hands out. The constructor therefore clears the
// profile's history first, as the test counts cards from index 0.
class WatchedScreenGui : public gui::SignedInSuite {
protected:
    WatchedScreenGui()
        : clips(MediaClips::shared())
    {
        ::waitFor(history().clearHistory(profile(), QString()));
        // The one address with media behind it. It serves the long clip because the film has to
        // play past 9 seconds and still be left unfinished.
        serveMediaFile(server, "/films/8.ts", clips.longTransportStream(), "video/mp2t");
    }

    static HistoryRepository &history() { return serviceLocator().get<HistoryRepository>(); }
    // Asked for on every call, so the helpers use whichever profile is active at that moment.
    static QString profile() { return PlayerServices::current().environment->activeProfileId(); }

    // Every name gets the same served address, and that address is also the item id under which
    // the test looks up the progress.
    Channel storedMovie(const QString &name) { return gui::storedFilm(name, server.url("/films/8.ts").toString()); }
    // Empty when the profile has no row for this film; a row exists both for a film only started
    // and for one marked watched.
    std::optional<PlaybackProgressData> storedProgress(const QString &itemId)
    {
        return ::waitFor(history().getProgress(itemId, QStringLiteral("MOVIE"), profile()));
    }

    EnginePlayerScreenState *screenState() const { return gui::playerScreenState(window()); }
    bool playingBeyond(std::chrono::milliseconds beyond) { return gui::playerPlaysBeyond(window(), beyond, 60s); }
    bool leavePlayer() { return gui::leavePlayerWithBack(window()); }
    // Polls because focus can move some time after a key press. It gives false after 10 seconds,
    // and the main checks then print the name that does hold the focus.
    bool focusedOn(const QString &name) { return window().waitUntil([&] { return window().focusedName() == name; }, 10s); }

    const MediaClips &clips;
    // Lives as long as the fixture, so the film address keeps answering through the whole test.
    FakeHttpServer server;
};

} // namespace

// The two films stand for two states of a history row: one is played and left, so it has progress
// but no watched mark, the other is marked directly in the repository. The steps build on each
// other, so ASSERT ends the run where later steps would have nothing to act on, and EXPECT covers
// facts that no later step needs.
TEST_F(WatchedScreenGui, OnlyAWatchedFilmIsListedItsPageOpensFromTheScreenAndItCanBeRemoved)
{
    const Channel started = storedMovie(QStringLiteral("The Long Take"));
    PlayerRouteInputs inputs;
    inputs.channel = started;
    PlayerNavigator::instance().open(inputs);
    ASSERT_TRUE(playingBeyond(500ms));
    // The key is pressed only once playback is known to run. The position then has to pass 9
    // seconds before the player is left, which gives the history a real part-played film.
    window().press(Qt::Key_Right);
    ASSERT_TRUE(playingBeyond(9s));
    ASSERT_TRUE(leavePlayer());
    // The row may be stored after the player has left the screen, so it is waited for instead of
    // read once.
    ASSERT_TRUE(window().waitUntil([&] { return storedProgress(started.streamUrl).has_value(); }, 10s));
    // This film is never played, only marked, so its address needs no media on the server.
    const Channel seen = gui::storedFilm(QStringLiteral("Seen Through"), server.url("/films/9.ts").toString());
    ::waitFor(history().toggleWatched(seen.streamUrl, QStringLiteral("MOVIE"), seen.name, QString(), profile()));
    // The mark was written straight to the repository, so the watched providers are told to read
    // again; a list they already held would lack the film.
    invalidateWatchedProviders(providerContainer());

    // My space's Watched opens the page on its movies tab: the watched film, not the one only started.
    ASSERT_TRUE(gui::backToHomeTab(window()));
    ASSERT_TRUE(gui::openFromMySpace(window(), QStringLiteral("watched")));
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesTab"))) << window().focusedName().toStdString();
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("watchedMoviesPaneCard-0")) != nullptr; }, 10s));
    // Card 0 shows that the list has arrived. The pause gives a wrong second card time to appear,
    // since an absence cannot be waited for.
    window().settle(500ms);
    EXPECT_EQ(window().find(QStringLiteral("watchedMoviesPaneCard-1")), nullptr) << "a film only started is not a watched one";
    EXPECT_TRUE(window().find(QStringLiteral("watchedBackButton"))->isVisible());
    const QQuickItem *title = window().find(QStringLiteral("watchedTitle"));
    const QQuickItem *tab = window().find(QStringLiteral("watchedMoviesTab"));
    EXPECT_GT(title->property("font").value<QFont>().pixelSize(), 16) << "the title stands above its tabs";
    // Compares the laid-out heights as well as the font: beside a tab 40 pixels high, the title
    // must be more than 20.
    EXPECT_GT(title->height(), 0.5 * tab->height());
    window().shot(QStringLiteral("watched-movies"));

    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesPaneCard-0"))) << window().focusedName().toStdString();
    window().settle(300ms);
    window().shot(QStringLiteral("watched-movie-focused"));

    // OK opens the film's page; Back returns to the card.
    window().press(Qt::Key_Return);
    QQuickItem *page = nullptr;
    // The condition stores what it finds in `page`, so the next wait can read the page's model
    // without another look-up.
    ASSERT_TRUE(window().waitUntil([&] { return (page = window().find(QStringLiteral("movieDetailScreen"))) != nullptr; }, 20s));
    // The page can be on screen before its model is filled, so its title is waited for separately;
    // it also proves that the right film was opened.
    ASSERT_TRUE(window().waitUntil([&] { return page->property("model").value<QObject *>()->property("title").toString() == seen.name; }, 20s));
    window().settle(500ms);
    window().shot(QStringLiteral("watched-movie-page"));
    window().press(Qt::Key_Escape);
    // The page has to be gone before the focus is checked.
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("movieDetailScreen")) == nullptr; }, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesPaneCard-0"))) << window().focusedName().toStdString();

    // Delete takes the film out of the history.
    window().press(Qt::Key_Delete);
    // Looks for the row itself to vanish, not just for its watched mark to be cleared.
    ASSERT_TRUE(window().waitUntil([&] { return !storedProgress(seen.streamUrl).has_value(); }, 10s));
    // The stored row and the grid change separately, so the empty notice gets its own wait.
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("watchedMoviesPaneEmpty"))->isVisible(); }, 10s));
    EXPECT_TRUE(storedProgress(started.streamUrl).has_value()) << "the started film keeps its place in the history";
    window().settle(500ms);
    window().shot(QStringLiteral("watched-movies-empty"));

    // The emptied grid gave the focus to its tab; then the series tab, and Back to home.
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesTab")));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedSeriesTab")));
    // The test adds no episode to the history, so this tab has to show its empty notice.
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("watchedSeriesPaneEmpty"))->isVisible(); }, 10s));
    window().settle(300ms);
    window().shot(QStringLiteral("watched-series-empty"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("watchedScreen")); }, 10s));
}
