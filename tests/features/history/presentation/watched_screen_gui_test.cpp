// The watched screen in the real signed-in player, driven by keys: a film played partly and left, the
// screen opened from home's My space, the film resumed from it where it was left, then taken out of the
// history.
#include "di/service_locator.h"
#include "features/history/data/history_repository.h"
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

class WatchedScreenGui : public gui::SignedInSuite {
protected:
    WatchedScreenGui()
        : clips(MediaClips::shared())
    {
        ::waitFor(history().clearHistory(profile(), QString()));
        serveMediaFile(server, "/films/8.ts", clips.longTransportStream(), "video/mp2t");
    }

    static HistoryRepository &history() { return serviceLocator().get<HistoryRepository>(); }
    static QString profile() { return PlayerServices::current().environment->activeProfileId(); }

    Channel storedMovie(const QString &name) { return gui::storedFilm(name, server.url("/films/8.ts").toString()); }
    std::optional<PlaybackProgressData> storedProgress(const QString &itemId)
    {
        return ::waitFor(history().getProgress(itemId, QStringLiteral("MOVIE"), profile()));
    }

    EnginePlayerScreenState *screenState() const { return gui::playerScreenState(window()); }
    bool playingBeyond(std::chrono::milliseconds beyond) { return gui::playerPlaysBeyond(window(), beyond, 60s); }
    bool leavePlayer() { return gui::leavePlayerWithBack(window()); }
    bool focusedOn(const QString &name) { return window().waitUntil([&] { return window().focusedName() == name; }, 10s); }

    const MediaClips &clips;
    FakeHttpServer server;
};

} // namespace

TEST_F(WatchedScreenGui, AFilmLeftPartwayResumesFromTheWatchedScreenAndCanBeRemoved)
{
    const Channel film = storedMovie(QStringLiteral("The Long Take"));
    PlayerRouteInputs inputs;
    inputs.channel = film;
    PlayerNavigator::instance().open(inputs);
    ASSERT_TRUE(playingBeyond(500ms));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(playingBeyond(9s));
    ASSERT_TRUE(leavePlayer());
    std::optional<PlaybackProgressData> saved;
    ASSERT_TRUE(window().waitUntil([&] { return (saved = storedProgress(film.streamUrl)).has_value(); }, 10s));
    const qint64 leftAt = saved->position;
    ASSERT_GE(leftAt, 9);

    // My space's Watched opens the page on its movies tab, the film first.
    ASSERT_TRUE(gui::openFromMySpace(window(), QStringLiteral("watched")));
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesTab")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("watchedMoviesPaneCard-0")) != nullptr; }, 10s));
    EXPECT_TRUE(window().find(QStringLiteral("watchedBackButton"))->isVisible());
    window().settle(500ms);
    window().shot(QStringLiteral("watched-movies"));

    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesPaneCard-0"))) << window().focusedName().toStdString();
    window().settle(300ms);
    window().shot(QStringLiteral("watched-movie-focused"));

    // OK plays it; the player offers to go on where it was left.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() && screenState()->dialogs().kind() == QLatin1String("resume"); }, 20s));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(playingBeyond(std::chrono::seconds(leftAt)));
    EXPECT_LT(screenState()->player().state().position, std::chrono::seconds(leftAt + 5));
    ASSERT_TRUE(leavePlayer());

    // Back on the page, Delete takes the film out of the history.
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("watchedScreen")); }, 10s));
    if (window().focusedName() != QLatin1String("watchedMoviesPaneCard-0")) {
        window().press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesPaneCard-0")));
    }
    window().press(Qt::Key_Delete);
    ASSERT_TRUE(window().waitUntil([&] { return !storedProgress(film.streamUrl).has_value(); }, 10s));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("watchedMoviesPaneEmpty"))->isVisible(); }, 10s));
    window().settle(500ms);
    window().shot(QStringLiteral("watched-movies-empty"));

    // The emptied grid gave the focus to its tab; then the series tab, and Back to home.
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedMoviesTab")));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("watchedSeriesTab")));
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("watchedSeriesPaneEmpty"))->isVisible(); }, 10s));
    window().settle(300ms);
    window().shot(QStringLiteral("watched-series-empty"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("watchedScreen")); }, 10s));
}
