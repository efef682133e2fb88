// A channel stored from its portal's list plays whatever form the portal's login takes in its address:
// the stored address keeps no password, and the engine on real libmpv gets it as it opens the stream.
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/route/player_route.h"

#include "core/database/database_test_support.h"
#include "core/l10n/app_texts.h"
#include "fake_http_server.h"
#include "features/player/providers/fake_player_environment.h"
#include "login_forms.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The screen's services over real libmpv without a picture.
PlayerServices headlessServices(FakePlayerEnvironment &environment)
{
    PlayerServices services;
    services.environment = &environment;
    services.clock = &Clock::system();
    services.headlessEngine = true;
    return services;
}

} // namespace

TEST_F(DatabaseTest, AStoredChannelPlaysWhateverFormItsPortalLoginTakes)
{
    FakeHttpServer server;
    QFile clipFile(MediaClips::shared().transportStream());
    ASSERT_TRUE(clipFile.open(QIODevice::ReadOnly));
    const std::string clip = clipFile.readAll().toStdString();
    const QString origin = server.url(QStringLiteral("/")).adjusted(QUrl::RemovePath).toString();
    const qint64 profileId = addProfile();
    const qint64 playlistId = ::waitFor(db().write([origin, profileId](DbSession &s) {
        PlaylistsCompanion portal = PlaylistsCompanion::insert(profileId, QStringLiteral("Portal"), origin, QStringLiteral("XTREAM"));
        portal.username = std::optional<QString>(LoginForms::kUsername);
        portal.password = std::optional<QString>(LoginForms::kPassword);
        return s.insert(portal);
    }));
    FakePlayerEnvironment environment;
    environment.profileId = profileId;
    const PlayerServices services = headlessServices(environment);
    for (const LoginForms::Form &form : LoginForms::on(origin, QStringLiteral("news.ts"))) {
        SCOPED_TRACE(form.name);
        auto played = std::make_shared<std::atomic<int>>(0);
        server.on("GET", form.path, [&clip, form, played](const httplib::Request &request, httplib::Response &response) {
            if (!form.accepts(request)) {
                response.status = 401;
                response.set_header("WWW-Authenticate", "Basic realm=\"portal\"");
                return;
            }
            ++*played;
            response.set_content(clip, "video/mp2t");
        });
        const QString stored = ::waitFor(db().write([=](DbSession &s) {
            const qint64 id = s.insert(ChannelsCompanion::insert(profileId, playlistId, QString::fromUtf8(form.name), form.address));
            return s.selectOne<ChannelsTable>(QStringLiteral("WHERE id = ?"), {id})->streamUrl;
        }));
        EXPECT_FALSE(stored.contains(LoginForms::kPassword)) << stored.toStdString();

        PlayerRouteInputs inputs;
        Channel channel;
        channel.id = 1;
        channel.playlistId = playlistId;
        channel.name = QString::fromUtf8(form.name);
        channel.streamUrl = stored;
        inputs.channel = channel;
        EnginePlayerScreenState screen(services, inputs);
        screen.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.loading() || screen.hasError(); }, 30000));
        EXPECT_FALSE(screen.hasError()) << screen.errorDetail().toStdString();
        EXPECT_GT(played->load(), 0);
    }
    // The audio passthrough check of the screen may still sleep between two looks at the track: the test
    // lets its next wake come, so that nothing is left asleep when the program ends.
    QTest::qWait(int(2 * PlayerAudioPolicies::kPassthroughRetry.count()));
}

// A channel kept after its source was removed holds its login's mark: the screen says the source is
// gone, and nothing leaves with the mark in place of the password.
TEST_F(DatabaseTest, AChannelWhoseSourceWasRemovedSaysSoAndAsksNothing)
{
    FakeHttpServer server;
    const QString origin = server.url(QStringLiteral("/")).adjusted(QUrl::RemovePath).toString();
    const qint64 profileId = addProfile();
    const LoginForms::Form form = LoginForms::on(origin, QStringLiteral("news.ts")).front();
    const qint64 playlistId = ::waitFor(db().write([origin, profileId](DbSession &s) {
        PlaylistsCompanion portal = PlaylistsCompanion::insert(profileId, QStringLiteral("Portal"), origin, QStringLiteral("XTREAM"));
        portal.username = std::optional<QString>(LoginForms::kUsername);
        portal.password = std::optional<QString>(LoginForms::kPassword);
        return s.insert(portal);
    }));
    const QString stored = ::waitFor(db().write([profileId, playlistId, form](DbSession &s) {
        const qint64 id = s.insert(ChannelsCompanion::insert(profileId, playlistId, QStringLiteral("News"), form.address));
        return s.selectOne<ChannelsTable>(QStringLiteral("WHERE id = ?"), {id})->streamUrl;
    }));
    ASSERT_NE(stored, form.address);
    ::waitFor(db().write([](DbSession &s) { s.execute(QStringLiteral("DELETE FROM playlists")); }));

    FakePlayerEnvironment environment;
    environment.profileId = profileId;
    const PlayerServices services = headlessServices(environment);
    PlayerRouteInputs inputs;
    Channel channel;
    channel.id = 1;
    channel.name = QStringLiteral("News");
    channel.streamUrl = stored;
    inputs.channel = channel;
    {
        EnginePlayerScreenState screen(services, inputs);
        screen.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasError(); }, 30000));
        EXPECT_EQ(screen.errorTitle(), AppTexts::instance().table().sourceRemovedTitle());
        QTest::qWait(200);
        EXPECT_TRUE(server.requests().empty()) << server.requests().front().path;
        QTest::qWait(int(2 * PlayerAudioPolicies::kPassthroughRetry.count()));
    }

    // Its downloaded file plays all the same.
    ChannelPlayback downloaded;
    downloaded.localPlaybackPath = MediaClips::shared().transportStream();
    inputs.channel = channel.withPlayback(downloaded);
    EnginePlayerScreenState offline(services, inputs);
    offline.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offline.loading() || offline.hasError(); }, 30000));
    EXPECT_FALSE(offline.hasError()) << offline.errorDetail().toStdString();
    QTest::qWait(int(2 * PlayerAudioPolicies::kPassthroughRetry.count()));
}
