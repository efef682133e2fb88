// A player's picture in a real window: the video view shows the clip's frames, and they move.
#include "features/player/playback/player.h"

#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/picture_checks.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

using gui::changedShare;
using gui::coloredShare;

// The player's picture in a Video view of the window, its sound off (this machine may have no device).
struct ShownPlayer {
    explicit ShownPlayer(gui::GuiWindow &window)
    {
        view = window.loadType(QStringLiteral("Video"), {{QStringLiteral("controller"),
                                                          QVariant::fromValue<QObject *>(&player.videoController())}});
        // Set once the view's renderer exists.
        QCoro::Task<> silence = player.platform().setProperty(QStringLiteral("ao"), QStringLiteral("null"));
        ::waitFor(std::move(silence));
    }
    ~ShownPlayer() { ::waitFor(player.dispose()); }

    void open(const QUrl &url)
    {
        Media media;
        media.url = url.toString();
        ::waitFor(player.open(media));
    }

    Player player;
    QQuickItem *view = nullptr;
};

TEST(VideoGui, ShowsTheFramesOfAPlayingClip)
{
    const MediaClips &clips = MediaClips::shared();
    FakeHttpServer server;
    serveMediaFile(server, "/movie/u/p/77.ts", clips.transportStream(), "video/mp2t");

    gui::GuiWindow window;
    ShownPlayer shown(window);
    ASSERT_NE(shown.view, nullptr);
    Player &player = shown.player;
    shown.open(server.url("/movie/u/p/77.ts"));
    ASSERT_TRUE(window.waitUntil([&] { return player.state().playing && player.state().position > 1s; }, 20s));

    const QImage first = window.grab();
    window.shot(QStringLiteral("player-video-first"));
    window.waitUntil([&] { return player.state().position > 2500ms; }, 10s);
    window.settle();
    const QImage second = window.grab();
    window.shot(QStringLiteral("player-video-later"));

    // The clip is 16:9 in a 16:9 window: it fills the view.
    const QRect area = first.rect().adjusted(8, 8, -8, -8);
    EXPECT_GT(coloredShare(first, area), 0.5);
    EXPECT_GT(coloredShare(second, area), 0.5);
    EXPECT_GT(changedShare(first, second, area), 0.05);
}

// As when the live preview hands its player to the full player: a second view of the same player
// waits while the first still draws, and shows the picture once the first is gone.
TEST(VideoGui, ASecondViewTakesThePictureOverWhenTheFirstLetsGo)
{
    FakeHttpServer server;
    serveMediaFile(server, "/live/u/p/9.ts", MediaClips::shared().longTransportStream(), "video/mp2t");
    gui::GuiWindow window;
    ShownPlayer shown(window);
    shown.open(server.url("/live/u/p/9.ts"));
    ASSERT_TRUE(window.waitUntil([&] { return shown.player.state().playing && shown.player.state().position > 1s; }, 20s));
    const QRect area = window.grab().rect().adjusted(8, 8, -8, -8);
    ASSERT_TRUE(window.waitUntil([&] { return coloredShare(window.grab(), area) > 0.5; }, 10s));

    QQmlComponent component(window.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Orvik/Video.qml")));
    std::unique_ptr<QObject> second(component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(&shown.player.videoController())}}));
    auto *view = qobject_cast<QQuickItem *>(second.get());
    ASSERT_NE(view, nullptr);
    view->setParentItem(window.window()->contentItem());
    view->setSize(window.window()->contentItem()->size());
    window.settle(300ms);
    delete shown.view;
    shown.view = nullptr;

    EXPECT_TRUE(window.waitUntil([&] { return coloredShare(window.grab(), area) > 0.5; }, 20s));
    const QImage first = window.grab();
    window.settle(1s);
    EXPECT_GT(changedShare(first, window.grab(), area), 0.05);
    window.shot(QStringLiteral("player-video-second-view"));
}

TEST(VideoGui, DrawsTheSubtitleLineOverThePicture)
{
    FakeHttpServer server;
    serveMediaFile(server, "/series/u/p/5.mp4", MediaClips::shared().multiTrackMp4(), "video/mp4");
    gui::GuiWindow window;
    ShownPlayer shown(window);
    shown.open(server.url("/series/u/p/5.mp4"));
    ASSERT_TRUE(window.waitUntil([&] { return shown.player.state().track.subtitle.id == QLatin1String("1"); }, 20s));
    ASSERT_TRUE(window.waitUntil(
        [&] { return shown.player.videoController().subtitleText() == QLatin1String("Bonjour Orvik"); }, 20s));
    window.settle();
    const QImage shot = window.grab();
    window.shot(QStringLiteral("player-video-subtitles"));

    // White text on its dark band, 24 pixels above the bottom edge, centred.
    const qreal scale = window.window()->devicePixelRatio();
    const QRect band(int(shot.width() * 0.3), shot.height() - int(80 * scale), int(shot.width() * 0.4),
                     int(50 * scale));
    int white = 0;
    for (int y = band.top(); y < band.bottom(); ++y)
        for (int x = band.left(); x < band.right(); ++x)
            if (qGray(shot.pixel(x, y)) > 235)
                ++white;
    EXPECT_GT(white, 200);
}
