// A player's picture in a real window: the video view shows the clip's frames, and they move.
#include "features/player/playback/player.h"

#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Pixels of the view that are not the black it is filled with.
double coloredShare(const QImage &image, const QRect &area)
{
    qint64 colored = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (qGray(image.pixel(x, y)) > 24)
                ++colored;
    return double(colored) / (double(area.width() / 2) * double(area.height() / 2));
}

double changedShare(const QImage &before, const QImage &after, const QRect &area)
{
    qint64 changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (before.pixel(x, y) != after.pixel(x, y))
                ++changed;
    return double(changed) / (double(area.width() / 2) * double(area.height() / 2));
}

} // namespace

TEST(VideoGui, ShowsTheFramesOfAPlayingClip)
{
    const MediaClips &clips = MediaClips::shared();
    FakeHttpServer server;
    serveMediaFile(server, "/movie/u/p/77.ts", clips.transportStream(), "video/mp2t");

    Player player;
    gui::GuiWindow window;
    QQuickItem *view = window.loadType(QStringLiteral("Video"),
                                       {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(&player.videoController())}});
    ASSERT_NE(view, nullptr);
    // Set once the view's renderer exists: this machine may have no sound device.
    QCoro::Task<> silence = player.platform().setProperty(QStringLiteral("ao"), QStringLiteral("null"));
    ::waitFor(std::move(silence));
    Media media;
    media.url = server.url("/movie/u/p/77.ts").toString();
    ::waitFor(player.open(media));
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
    ::waitFor(player.dispose());
}
