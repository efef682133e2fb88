// The player screen in the real signed-in player, on clips from a loopback server, driven by keys: a
// live channel opened with its zapping list, zapped up and down, its controls and channel browser, a
// channel picked in the browser playing at its place in the browser's list; a movie seeked, left and
// resumed; the volume stepped by a mouse wheel and a touchpad; a live stream that breaks off and comes
// back on its other address.
#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/utils/credential_free_address.h"
#include "features/history/data/history_repository.h"
#include "features/history/domain/history_progress_write.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_zapping.h"
#include "features/player/providers/player_environment.h"

#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <mutex>

using namespace std::chrono_literals;

namespace {

// The address sanitizer's allocator holds freed blocks back, so resident memory says nothing of ours there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitized = false;
#endif

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    return 0;
}

Channel liveChannel(qint64 id, const QString &name, const QUrl &url)
{
    Channel channel;
    channel.id = id;
    channel.playlistId = 1;
    channel.name = name;
    channel.group = QStringLiteral("News");
    channel.streamUrl = url.toString();
    return channel;
}

AggregatedChannel zapEntry(const Channel &channel)
{
    AggregatedChannel entry;
    entry.name = channel.name;
    entry.group = channel.group;
    entry.streamUrl = channel.streamUrl;
    entry.firstChannelId = channel.id;
    entry.count = 1;
    entry.playlistId = channel.playlistId;
    entry.variants = {channel};
    return entry;
}

Channel movie(qint64 id, const QString &name, const QUrl &url, qint64 seconds)
{
    Channel channel = liveChannel(id, name, url);
    channel.itemType = QStringLiteral("MOVIE");
    channel.group = QStringLiteral("Films");
    channel.duration = seconds;
    return channel;
}

// A live address that sends half of its clip, breaks off, and from then on answers 404.
void serveBreakingLiveStream(FakeHttpServer &server, const std::string &path, const QString &file)
{
    QFile clip(file);
    clip.open(QIODevice::ReadOnly);
    const auto body = std::make_shared<std::string>(clip.readAll().toStdString());
    const auto served = std::make_shared<std::atomic<bool>>(false);
    server.on("GET", path, [body, served](const httplib::Request &, httplib::Response &response) {
        if (served->exchange(true)) {
            response.status = 404;
            return;
        }
        const std::size_t half = body->size() / 2;
        response.set_chunked_content_provider("video/mp2t", [body, half](std::size_t offset, httplib::DataSink &sink) {
            if (offset >= half)
                return false;
            return sink.write(body->data() + offset, std::min<std::size_t>(16 * 1024, half - offset));
        });
    });
}

class PlayerScreenGui : public gui::SignedInSuite {
protected:
    PlayerScreenGui()
        : clips(MediaClips::shared())
    {
        // Each test starts with nothing watched: no resume question of an earlier one.
        ::waitFor(history().clearHistory(profile(), QString()));
        for (const char *path : {"/live/u/p/1.ts", "/live/u/p/2.ts", "/live/u/p/3.ts"})
            serveMediaFile(server, path, clips.longTransportStream(), "video/mp2t");
        serveMediaFile(server, "/movie/u/p/8.ts", clips.longTransportStream(), "video/mp2t");
    }
    ~PlayerScreenGui() override
    {
        // Whatever a test left open closes the way a user leaves it.
        for (int presses = 0; presses < 6 && screenState(); ++presses) {
            window().press(Qt::Key_Escape);
            window().waitUntil([&] { return !screenState(); }, 1s);
        }
    }

    // The player's progress goes to the registered watch history of the entered profile.
    static HistoryRepository &history() { return serviceLocator().get<HistoryRepository>(); }
    static QString profile() { return PlayerServices::current().environment->activeProfileId(); }
    // A movie of the profile's source, as the catalogue lists it.
    Channel storedMovie(const QString &name, const QUrl &url, qint64 seconds)
    {
        const qint64 profileId = profile().toLongLong();
        auto job = [=](DbSession &session) {
            const SqlValue playlist = session.scalar(QStringLiteral("SELECT id FROM playlists WHERE profile_id = ? LIMIT 1"), {profileId});
            return session.insert(MoviesCompanion::insert(profileId, playlist.integer(), name, url.toString()));
        };
        return movie(::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job))), name, url, seconds);
    }
    std::optional<PlaybackProgressData> storedProgress(const QString &itemId, const QString &itemType)
    {
        return ::waitFor(history().getProgress(itemId, itemType, profile()));
    }

    EnginePlayerScreenState *screenState() const { return gui::playerScreenState(window()); }
    EnginePlayerScreenState &state() const { return *screenState(); }

    void openLive(const QList<Channel> &channels, int index)
    {
        PlayerRouteInputs inputs;
        QList<AggregatedChannel> entries;
        for (const Channel &channel : channels)
            entries.append(zapEntry(channel));
        inputs.channel = channels.at(index);
        inputs.aggregatedChannel = entries.at(index);
        inputs.channels = entries;
        inputs.initialIndex = index;
        PlayerNavigator::instance().open(inputs);
    }
    void openMovie(const Channel &channel)
    {
        PlayerRouteInputs inputs;
        inputs.channel = channel;
        PlayerNavigator::instance().open(inputs);
    }

    bool playing(std::chrono::milliseconds beyond = 300ms, std::chrono::milliseconds timeout = 60s)
    {
        return gui::playerPlaysBeyond(window(), beyond, timeout);
    }
    // The switch to another channel has ended and the new stream plays.
    bool switched()
    {
        return window().waitUntil([&] { return !state().zapping().switching(); }, 30s) && playing();
    }
    QString playingUrl() const { return screenState() ? screenState()->streamUrl() : QString(); }
    bool controlsVisible() const { return state().controls().visible(); }
    bool waitControlsHidden() { return window().waitUntil([&] { return !controlsVisible(); }, 15s); }
    // Back twice, the second after the guard that keeps one press from hiding and leaving at once.
    bool leave()
    {
        if (controlsVisible()) {
            window().press(Qt::Key_Escape);
            window().settle(700ms);
        }
        window().press(Qt::Key_Escape);
        return window().waitUntil([&] { return !screenState(); }, 20s);
    }
    QString shownBandChannel()
    {
        QQuickItem *band = window().find(QStringLiteral("playerProgrammeBand"));
        return band ? band->property("channelId").toString() : QString();
    }

    const MediaClips &clips;
    FakeHttpServer server;
};

} // namespace

TEST_F(PlayerScreenGui, LiveChannelZapsUpAndDownWithItsControlsAndChannelBrowser)
{
    const QList<Channel> channels{liveChannel(101, QStringLiteral("Orvik News"), server.url("/live/u/p/1.ts")),
                                  liveChannel(102, QStringLiteral("Orvik Sport"), server.url("/live/u/p/2.ts")),
                                  liveChannel(103, QStringLiteral("Orvik Kids"), server.url("/live/u/p/3.ts"))};
    openLive(channels, 0);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() != nullptr; }));
    ASSERT_TRUE(playing());
    EXPECT_EQ(playingUrl(), channels[0].streamUrl);
    window().shot(QStringLiteral("player-live-playing"));

    // Hidden controls: Channel Up previews the next channel, then plays it.
    ASSERT_TRUE(waitControlsHidden());
    window().press(Qt::Key_ChannelUp);
    EXPECT_FALSE(controlsVisible());
    EXPECT_TRUE(window().waitUntil([&] { return state().zapping().overlayVisible(); }, 2s));
    window().shot(QStringLiteral("player-live-zapping"));
    ASSERT_TRUE(window().waitUntil([&] { return playingUrl() == channels[1].streamUrl; }, 10s));
    ASSERT_TRUE(switched());

    // Any other key shows the controls with play/pause focused; the band follows the channel.
    window().press(Qt::Key_Right);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("playerPlayPause"); }, 20s))
        << window().focusedName().toStdString() << " "
        << (window().focusedItem() ? window().focusedItem()->metaObject()->className() : "nothing");
    EXPECT_EQ(shownBandChannel(), QStringLiteral("102"));
    window().settle();
    window().shot(QStringLiteral("player-live-overlay"));

    // Visible controls: Channel Down switches at once, and from the first entry wraps to the last.
    window().press(Qt::Key_ChannelDown);
    ASSERT_TRUE(window().waitUntil([&] { return playingUrl() == channels[0].streamUrl; }, 10s));
    ASSERT_TRUE(switched());
    window().press(Qt::Key_ChannelDown);
    ASSERT_TRUE(window().waitUntil([&] { return playingUrl() == channels[2].streamUrl; }, 10s));
    ASSERT_TRUE(switched());
    window().press(Qt::Key_Up);
    EXPECT_TRUE(window().waitUntil([&] { return shownBandChannel() == QLatin1String("103"); }, 20s));

    // Each channel watched goes to the front of the profile's recent channels.
    const auto recentChannels = [&] {
        QStringList names;
        for (const PlaybackProgressData &row : ::waitFor(history().getRecentChannels(profile(), 3)))
            names.append(row.itemName);
        return names;
    };
    EXPECT_TRUE(window().waitUntil([&] { return recentChannels() == QStringList{channels[2].name, channels[0].name, channels[1].name}; }, 10s))
        << recentChannels().join(u',').toStdString();

    // Left on hidden controls opens the channel browser; Back closes it over the same channel.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !controlsVisible(); }, 20s));
    window().settle(700ms);
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("liveChannelBrowser")) != nullptr; }, 20s));
    EXPECT_TRUE(state().liveSheetOpen());
    window().settle(500ms);
    window().shot(QStringLiteral("player-live-channel-browser"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !state().liveSheetOpen(); }, 20s));
    EXPECT_EQ(playingUrl(), channels[2].streamUrl);

    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, AChannelPickedInTheChannelBrowserPlaysAtItsPlaceInTheList)
{
    const QList<Channel> channels{liveChannel(101, QStringLiteral("Orvik News"), server.url("/live/u/p/1.ts"))};
    openLive(channels, 0);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() != nullptr; }));
    ASSERT_TRUE(playing());
    ASSERT_TRUE(waitControlsHidden());
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("liveChannelBrowser")) != nullptr; }, 20s));
    QObject *browser = window().find(QStringLiteral("liveChannelBrowser"))->property("browser").value<QObject *>();
    ASSERT_TRUE(browser);
    const auto *rows = qobject_cast<const QAbstractItemModel *>(browser->property("rows").value<QObject *>());
    ASSERT_TRUE(rows);
    // The stored channels of the profile's demo source.
    ASSERT_TRUE(window().waitUntil([&] { return !browser->property("loading").toBool() && rows->rowCount() >= 2; }, 20s));
    const int picked = browser->property("focusedRow").toInt() + 1;
    ASSERT_LT(picked, rows->rowCount());
    window().press(Qt::Key_Down);
    ASSERT_TRUE(window().waitUntil([&] { return browser->property("focusedRow").toInt() == picked; }));
    const int listed = rows->rowCount();
    window().press(Qt::Key_Return);

    ASSERT_TRUE(window().waitUntil([&] { return !state().liveSheetOpen(); }, 20s));
    EXPECT_TRUE(window().waitUntil([&] { return state().zapping().currentIndex() == picked; }, 20s))
        << "at " << state().zapping().currentIndex() << " instead of " << picked;
    EXPECT_EQ(state().zapping().cardPosition(), AppTexts::instance().table().zappingPosition(picked + 1, listed));
    window().shot(QStringLiteral("player-live-browser-zap"));
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, MovieSeeksAndResumesWhereItWasLeft)
{
    const Channel film = storedMovie(QStringLiteral("The Long Take"), server.url("/movie/u/p/8.ts"), 360);
    // The home's continue-watching rail, as a home screen would watch it.
    const ProviderSubscription<ContinueWatchingList> rail = providerContainer().listen(homeContinueWatchingProvider);
    ASSERT_TRUE(window().waitUntil([&] { return rail->loaded(); }, 10s));
    EXPECT_TRUE(rail->rows().empty());
    openMovie(film);
    ASSERT_TRUE(playing(500ms));

    // Hidden controls: Right seeks 10 s on and shows the controls.
    ASSERT_TRUE(waitControlsHidden());
    const std::chrono::milliseconds before = state().player().state().position;
    window().press(Qt::Key_Right);
    ASSERT_TRUE(window().waitUntil([&] { return state().player().state().position >= before + 9s; }, 20s));
    EXPECT_TRUE(controlsVisible());
    window().settle();
    window().shot(QStringLiteral("player-movie-controls"));
    const qint64 leftAt = std::chrono::duration_cast<std::chrono::seconds>(state().player().state().position).count();
    // The film plays on until the player has gone, for as long as the shot and the leaving take.
    QElapsedTimer playingOn;
    playingOn.start();

    ASSERT_TRUE(leave());
    const qint64 playedOnS = (playingOn.elapsed() + 999) / 1000;
    std::optional<PlaybackProgressData> saved;
    ASSERT_TRUE(window().waitUntil([&] { return (saved = storedProgress(film.streamUrl, QStringLiteral("MOVIE"))).has_value(); }, 10s));
    EXPECT_EQ(saved->itemId, QStringLiteral("url:") + CredentialFreeAddress::of(film.streamUrl))
        << "stored under the movie's canonical id, without the portal login";
    const qint64 stored = saved->position;
    // Leaving made the rail read the history again: it lists the film where it was left.
    ASSERT_TRUE(window().waitUntil([&] { return rail->loaded() && !rail->rows().empty(); }, 10s));
    EXPECT_EQ(rail->rows().front().itemName, film.name);
    EXPECT_EQ(rail->rows().front().position, stored);
    EXPECT_GE(stored, leftAt);
    EXPECT_LE(stored, leftAt + playedOnS + 1);

    // Opened again, it asks; Select on the focused "Continue watching" resumes there.
    openMovie(film);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() && state().dialogs().kind() == QLatin1String("resume"); }, 20s));
    window().settle(300ms);
    window().shot(QStringLiteral("player-resume-dialog"));
    EXPECT_EQ(window().focusedName(), QStringLiteral("playerDialogEntry1Focus"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(playing(std::chrono::seconds(stored)));
    EXPECT_LT(state().player().state().position, std::chrono::seconds(stored + 5));
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, ControlsAnswerTheRemoteAtTheFirstPressAndShowAPause)
{
    const Channel film = storedMovie(QStringLiteral("The Still Frame"), server.url("/movie/u/p/8.ts"), 360);
    openMovie(film);
    ASSERT_TRUE(playing(500ms));
    ASSERT_TRUE(waitControlsHidden());
    const auto focusedOn = [&](const char *name) {
        return window().waitUntil([&] { return window().focusedName() == QLatin1String(name); }, 10s);
    };
    const auto isPlaying = [&](bool wanted) {
        return window().waitUntil([&] { return state().player().state().playing == wanted; }, 10s);
    };

    // Any key shows the controls on play/pause, and the very next OK pauses; after moving away and
    // back, the first Space plays again.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn("playerPlayPause")) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    EXPECT_TRUE(isPlaying(false));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn("playerForwardButton")) << window().focusedName().toStdString();
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn("playerPlayPause")) << window().focusedName().toStdString();
    window().press(Qt::Key_Space);
    EXPECT_TRUE(isPlaying(true));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(isPlaying(false));

    // Hidden controls leave a mark that playback is paused.
    ASSERT_TRUE(waitControlsHidden());
    QQuickItem *mark = window().find(QStringLiteral("playerPausedMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(window().waitUntil([&] { return mark->isVisible(); }, 5s));
    window().settle();
    window().shot(QStringLiteral("player-movie-paused"));

    // Up into the top row, Left to Back; Right from Back stays on the top row, and Up from full screen
    // (its far end) finds nothing above.
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn("playerPlayPause"));
    EXPECT_FALSE(mark->isVisible());
    const auto onTopRow = [&] {
        QQuickItem *item = window().focusedItem();
        return item && item->mapToScene(QPointF(0, item->height() / 2)).y() < 120;
    };
    window().press(Qt::Key_Up);
    EXPECT_TRUE(onTopRow()) << window().focusedName().toStdString();
    for (int step = 0; step < 10 && window().focusedName() != QLatin1String("playerBackButton"); ++step)
        window().press(Qt::Key_Left);
    ASSERT_EQ(window().focusedName(), QStringLiteral("playerBackButton"));
    window().press(Qt::Key_Right);
    EXPECT_NE(window().focusedName(), QStringLiteral("playerPlayPause"));
    EXPECT_TRUE(onTopRow()) << window().focusedName().toStdString();
    for (int step = 0; step < 10 && window().focusedName() != QLatin1String("playerFullscreenButton"); ++step)
        window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("playerFullscreenButton"));
    window().press(Qt::Key_Up);
    EXPECT_EQ(window().focusedName(), QStringLiteral("playerFullscreenButton"));
    window().settle();
    window().shot(QStringLiteral("player-movie-top-row"));
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, ResumeAnswerHoldsWhenThePlayerTakesTheKeysBackMeanwhile)
{
    const Channel film = storedMovie(QStringLiteral("The Quiet Cut"), server.url("/movie/u/p/8.ts"), 360);
    HistoryProgressWrite left;
    left.itemId = resolvePlaybackProgressItemId(film);
    left.itemName = film.name;
    left.itemType = QStringLiteral("MOVIE");
    left.positionSeconds = 20;
    left.profileId = profile();
    left.durationSeconds = 360;
    left.syncToBackend = false;
    ::waitFor(history().saveProgress(left));
    openMovie(film);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() && state().dialogs().kind() == QLatin1String("resume"); }, 20s));
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("playerDialogEntry1Focus"); }));

    // Select goes down on "Continue watching"; before it comes up, the player asks for the keys back
    // (as the controls' hide timer does) and the route's push ends. The dialog keeps the keys, so the
    // release still answers it.
    QTest::keyPress(window().window(), Qt::Key_Return);
    state().controls().requestKeyboardFocus(true);
    QMetaObject::invokeMethod(window().find(QStringLiteral("playerRoute")), "takeKeys");
    window().settle();
    EXPECT_EQ(window().focusedName(), QStringLiteral("playerDialogEntry1Focus"));
    QTest::keyRelease(window().window(), Qt::Key_Return);
    ASSERT_TRUE(playing(20s));
    EXPECT_LT(state().player().state().position, 25s);
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, LiveStreamThatBreaksOffRecoversOnItsOtherAddress)
{
    serveBreakingLiveStream(server, "/u/p/9", clips.transportStream());
    serveMediaFile(server, "/live/u/p/9.ts", clips.transportStream(), "video/mp2t");
    const Channel channel = liveChannel(109, QStringLiteral("Orvik Relay"), server.url("/u/p/9"));
    openLive({channel}, 0);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() != nullptr; }));
    ASSERT_TRUE(window().waitUntil(
        [&] { return playingUrl() == server.url("/live/u/p/9.ts").toString() && !state().loading(); }, 60s))
        << playingUrl().toStdString();
    ASSERT_TRUE(playing(300ms, 30s));
    EXPECT_FALSE(state().hasError());
    window().shot(QStringLiteral("player-live-recovered"));
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, TrackMenuPicksTheSecondAudioTrack)
{
    serveMediaFile(server, "/movie/u/p/7.mp4", clips.multiTrackMp4(), "video/mp4");
    openMovie(movie(201, QStringLiteral("Two Voices"), server.url("/movie/u/p/7.mp4"), 8));
    ASSERT_TRUE(window().waitUntil([&] { return screenState() && screenState()->hasPlayer(); }, 30s));
    // This machine may have no sound device, and without one the engine plays no audio track at all.
    QCoro::Task<> silence = state().player().platform().setProperty(QStringLiteral("ao"), QStringLiteral("null"));
    ::waitFor(std::move(silence));
    ASSERT_TRUE(window().waitUntil(
        [&] {
            EnginePlayerScreenState *screen = screenState();
            return screen && screen->hasPlayer() && screen->player().state().tracks.audio.size() == 4 &&
                   screen->audioActionVisible();
        },
        30s));
    // The tracks are known once the file opens, before the screen counts the start (the clip moving);
    // a pause before that would keep the loading view, and no controls, on screen.
    ASSERT_TRUE(playing(300ms, 30s));

    // The play key pauses the short clip and shows the controls; then along them to the audio action.
    window().press(Qt::Key_MediaTogglePlayPause);
    ASSERT_TRUE(window().waitUntil([&] { return controlsVisible() && !state().player().state().playing; }, 20s));
    for (int step = 0; step < 12 && window().focusedName() != QLatin1String("playerAudioButton"); ++step) {
        window().settle(300ms);
        // In at play/pause, up to the back button, then right along the top.
        window().press(step < 2 ? Qt::Key_Up : Qt::Key_Right);
    }
    ASSERT_EQ(window().focusedName(), QStringLiteral("playerAudioButton"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return state().dialogs().kind() == QLatin1String("audioTracks"); }, 20s));
    // The engine's automatic and none entries, then the clip's two tracks; the current one holds the focus.
    const QVariantList entries = state().dialogs().entries();
    ASSERT_EQ(entries.size(), 4);
    const int current = state().dialogs().focusedIndex();
    EXPECT_TRUE(entries[current].toMap().value(QStringLiteral("current")).toBool());
    window().settle(300ms);
    EXPECT_EQ(window().focusedName(), QStringLiteral("playerDialogEntry%1Focus").arg(current));
    window().shot(QStringLiteral("player-audio-tracks"));

    for (int step = current; step < 3; ++step) {
        window().settle(200ms);
        window().press(Qt::Key_Down);
    }
    EXPECT_EQ(window().focusedName(), QStringLiteral("playerDialogEntry3Focus"));
    window().press(Qt::Key_Return);
    EXPECT_TRUE(window().waitUntil([&] { return state().player().state().track.audio.id == QLatin1String("2"); }, 20s));
    EXPECT_FALSE(state().dialogs().isOpen());

    // Along the top to the stream information; Back closes it and leaves the player open.
    ASSERT_TRUE(window().waitUntil([&] { return !state().controls().visible(); }, 15s));
    for (int step = 0; step < 12 && window().focusedName() != QLatin1String("playerStreamInfoButton"); ++step) {
        window().settle(300ms);
        window().press(step < 2 ? Qt::Key_Up : Qt::Key_Right);
    }
    ASSERT_EQ(window().focusedName(), QStringLiteral("playerStreamInfoButton"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return state().streamInfoOpen(); }, 20s));
    window().settle(300ms);
    window().shot(QStringLiteral("player-stream-info"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(window().waitUntil([&] { return !state().streamInfoOpen(); }, 20s));
    EXPECT_NE(screenState(), nullptr);
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, TheWheelStepsTheVolumeByNotchesAndATouchpadByDistance)
{
    const Channel film = storedMovie(QStringLiteral("The Loud Reel"), server.url("/movie/u/p/8.ts"), 360);
    openMovie(film);
    ASSERT_TRUE(playing(300ms));
    QCoro::Task<> halfVolume = state().player().setVolume(50);
    ::waitFor(std::move(halfVolume));
    const auto volumeBecomes = [&](double wanted) {
        return window().waitUntil([&] { return std::abs(state().player().state().volume - wanted) < 0.01; }, 10s);
    };
    ASSERT_TRUE(volumeBecomes(50));

    static const QPointingDevice touchpad(QStringLiteral("test touchpad"), 4242, QInputDevice::DeviceType::TouchPad,
                                          QPointingDevice::PointerType::Finger,
                                          QInputDevice::Capability::Position | QInputDevice::Capability::Scroll |
                                              QInputDevice::Capability::PixelScroll,
                                          5, 0);
    const QPointF centre(window().window()->width() / 2.0, window().window()->height() / 2.0);
    const auto wheel = [&](QPoint pixels, QPoint angle, Qt::ScrollPhase phase, const QPointingDevice *device) {
        QWheelEvent event(centre, window().window()->mapToGlobal(centre.toPoint()), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          phase, false, Qt::MouseEventNotSynthesized, device);
        QCoreApplication::sendEvent(window().window(), &event);
    };

    // A swipe up of 150 pixels in ten events is two steps of 5, not ten.
    wheel({0, 0}, {0, 0}, Qt::ScrollBegin, &touchpad);
    for (int event = 0; event < 10; ++event)
        wheel({0, 15}, {0, 15}, Qt::ScrollUpdate, &touchpad);
    wheel({0, 0}, {0, 0}, Qt::ScrollEnd, &touchpad);
    EXPECT_TRUE(volumeBecomes(60)) << state().player().state().volume;
    EXPECT_TRUE(window().waitUntil([&] { return state().controls().volumeOverlayVisible(); }, 5s));
    window().settle();
    window().shot(QStringLiteral("player-volume-touchpad"));

    // One notch of a mouse wheel down is one step.
    wheel({0, 0}, {0, -120}, Qt::NoScrollPhase, QPointingDevice::primaryPointingDevice());
    EXPECT_TRUE(volumeBecomes(55)) << state().player().state().volume;
    EXPECT_TRUE(leave());
}

TEST_F(PlayerScreenGui, TwoHundredZapsKeepTheMemoryInBounds)
{
    QList<Channel> channels;
    for (int index = 1; index <= 3; ++index)
        channels.append(liveChannel(300 + index, QStringLiteral("Zap %1").arg(index),
                                    server.url(QStringLiteral("/live/u/p/%1.ts").arg(index))));
    openLive(channels, 0);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() != nullptr; }));
    ASSERT_TRUE(playing());
    EXPECT_EQ(window().focusedName(), QStringLiteral("playerKeyRoot"));
    window().press(Qt::Key_Up);
    ASSERT_TRUE(window().waitUntil([&] { return controlsVisible(); }, 20s));
    // Keys closer together than a held key's repeats are dropped by the controls.
    window().settle(600ms);

    const auto zapOnce = [&](int zap) {
        const QString from = playingUrl();
        window().press(zap % 2 == 0 ? Qt::Key_ChannelUp : Qt::Key_ChannelDown);
        const bool done = window().waitUntil([&] { return playingUrl() != from; }, 30s) && switched();
        state().controls().interacted();
        return done;
    };
    // Measured from the first channel on: what the engine frees at each switch goes back to the system.
    constexpr int kWarmUpZaps = 25;
    const qint64 openedKb = residentKilobytes();
    qint64 warmKb = openedKb;
    for (int zap = 0; zap < 200; ++zap) {
        ASSERT_TRUE(zapOnce(zap)) << "zap " << zap;
        if (zap + 1 == kWarmUpZaps)
            warmKb = residentKilobytes();
        if (zap % 25 == 24)
            std::printf("after %d zaps: %lld kB\n", zap + 1, static_cast<long long>(residentKilobytes()));
    }
    const qint64 endKb = residentKilobytes();
    std::printf("resident memory with the first channel: %lld kB, after %d zaps: %lld kB, after 200 zaps: %lld kB\n",
                static_cast<long long>(openedKb), kWarmUpZaps, static_cast<long long>(warmKb), static_cast<long long>(endKb));
    std::printf("growth over 200 zaps: %lld kB from the first channel, %lld kB from zap %d\n",
                static_cast<long long>(endKb - openedKb), static_cast<long long>(endKb - warmKb), kWarmUpZaps);
    if (!kAddressSanitized)
        EXPECT_LT(endKb - openedKb, 50 * 1024);
    EXPECT_TRUE(leave());
}
