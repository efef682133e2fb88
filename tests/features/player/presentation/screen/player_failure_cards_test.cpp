// What the player screen shows when a stream's server misbehaves, over real libmpv (no picture, no
// sound) and a loopback server: the card, how many requests it took and how long.
#include "core/l10n/app_texts.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"

#include "fake_http_server.h"
#include "features/player/providers/fake_player_environment.h"
#include "media_clips.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kOnDemandLength = 600;

QByteArray clipBytes()
{
    QFile file(MediaClips::shared().transportStream());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the test clip cannot be read");
    return file.readAll();
}

// The clip with a run of garbage over a stretch of its packets, past its first seconds.
std::string withCorruptChunk()
{
    QByteArray bytes = clipBytes();
    const qsizetype from = bytes.size() / 2;
    for (qsizetype at = from; at < from + 24 * 1024 && at < bytes.size(); ++at)
        bytes[at] = char((at * 131) & 0xff);
    return bytes.toStdString();
}

enum class Card { none, playbackError, contentUnavailable, serverRejected };

QString titleOf(Card card)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    switch (card) {
    case Card::none:
        return {};
    case Card::playbackError:
        return texts.playbackErrorTitle();
    case Card::contentUnavailable:
        return texts.contentUnavailableTitle();
    case Card::serverRejected:
        return texts.serverRejectedTitle();
    }
    return {};
}

// One misbehaving server and the screen that plays from it.
struct Scenario {
    std::string name;
    bool live = false;
    // The cards the user may see; the engine words some failures in more than one way.
    std::vector<Card> cards;
    int maxRequests = 0;
    std::chrono::milliseconds within{0};

    std::unique_ptr<FakeHttpServer> server = std::make_unique<FakeHttpServer>();
    std::unique_ptr<StallingMediaRoute> stall;
    std::unique_ptr<EnginePlayerScreenState> screen;
    std::optional<qint64> settledAtMs;
    QString shownTitle;
};

constexpr const char *kPath = "/media/orvik/clip.ts";

Channel channelAt(const FakeHttpServer &server, bool live)
{
    Channel channel;
    channel.id = 3;
    channel.playlistId = 1;
    channel.name = QStringLiteral("Orvik Clip");
    channel.group = QStringLiteral("Tests");
    channel.streamUrl = server.url(QString::fromLatin1(kPath)).toString();
    if (!live) {
        channel.duration = kOnDemandLength;
        channel.itemType = QStringLiteral("MOVIE");
    }
    return channel;
}

// The screen has settled: a card with no loading view over it, or, for a stream that must play, the
// end of the clip reached without a card.
bool settled(const Scenario &scenario)
{
    const EnginePlayerScreenState &screen = *scenario.screen;
    if (scenario.cards == std::vector<Card>{Card::none})
        return screen.hasError() ||
               (screen.hasPlayer() && screen.player().state().position >= MediaClips::kTransportStreamLength - 1s);
    return screen.hasError() && !screen.loading();
}

} // namespace

TEST(PlayerFailureCards, EachMisbehavingServerEndsInItsCardWithinTheLimits)
{
    const std::string clip = clipBytes().toStdString();
    const std::chrono::milliseconds liveLimit = StreamEngineOptions::openTimeout(true);
    const std::chrono::milliseconds onDemandLimit = StreamEngineOptions::openTimeout(false);
    std::vector<Scenario> scenarios;
    const auto add = [&](std::string name, bool live, std::vector<Card> cards, int maxRequests,
                         std::chrono::milliseconds within) -> Scenario & {
        Scenario &scenario = scenarios.emplace_back();
        scenario.name = std::move(name);
        scenario.live = live;
        scenario.cards = std::move(cards);
        scenario.maxRequests = maxRequests;
        scenario.within = within;
        return scenario;
    };
    const std::vector<Card> unplayable{Card::playbackError, Card::contentUnavailable};
    // Refusals and bodies that are no media fail the first attempt at once and are never retried: nothing
    // played. The engine may read a body twice while it probes it.
    add("404", false, {Card::contentUnavailable}, 2, 5s)
        .server->respond("GET", kPath, 404, "no such file", "text/plain");
    add("403", false, {Card::serverRejected}, 2, 5s).server->respond("GET", kPath, 403, "forbidden", "text/plain");
    add("500", false, unplayable, 2, 5s).server->respond("GET", kPath, 500, "failure", "text/plain");
    add("garbage", false, unplayable, 3, 5s)
        .server->respond("GET", kPath, 200, std::string(64 * 1024, '\x5a'), "video/mp2t");
    add("HTML", false, unplayable, 3, 5s)
        .server->respond("GET", kPath, 200, "<html><body>Log in first</body></html>", "text/html");
    add("empty", false, unplayable, 3, 5s).server->respond("GET", kPath, 200, "", "video/mp2t");
    // Headers and then nothing: the card at the open limit, after one attempt.
    Scenario &before = add("stall before body", true, unplayable, 2, liveLimit + 3s);
    before.stall =
        std::make_unique<StallingMediaRoute>(*before.server, kPath, MediaClips::shared().transportStream(), 0);
    // Plays, then starves: each of the three restarts plays and starves again, then the live card.
    Scenario &midway = add("stall mid-body", true, {Card::playbackError}, 8, 4 * (liveLimit + 10s));
    midway.stall =
        std::make_unique<StallingMediaRoute>(*midway.server, kPath, MediaClips::shared().transportStream(), 150000);
    // One corrupt chunk in a film: it plays on to its end, without a card and without a restart.
    add("corrupt chunk", false, {Card::none}, 3, onDemandLimit + MediaClips::kTransportStreamLength)
        .server->respond("GET", kPath, 200, withCorruptChunk(), "video/mp2t");

    // One engine at a time: the network layer writes its status lines to one engine of the process.
    FakePlayerEnvironment environment;
    for (Scenario &scenario : scenarios) {
        PlayerServices services;
        services.environment = &environment;
        services.headlessEngine = true;
        PlayerRouteInputs inputs;
        inputs.channel = channelAt(*scenario.server, scenario.live);
        QElapsedTimer clock;
        clock.start();
        scenario.screen = std::make_unique<EnginePlayerScreenState>(services, inputs);
        scenario.screen->start();
        if (QTest::qWaitFor([&] { return settled(scenario); }, int((scenario.within + 5s).count()))) {
            scenario.settledAtMs = clock.elapsed();
            scenario.shownTitle = scenario.screen->hasError() ? scenario.screen->errorTitle() : QString();
        }
        scenario.screen.reset();
        QTest::qWait(100);
    }

    for (Scenario &scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        ASSERT_TRUE(scenario.settledAtMs.has_value());
        QStringList titles;
        for (const Card card : scenario.cards)
            titles.append(titleOf(card));
        EXPECT_TRUE(titles.contains(scenario.shownTitle)) << scenario.shownTitle.toStdString();
        EXPECT_LE(*scenario.settledAtMs, scenario.within.count());
        EXPECT_LE(int(scenario.server->requestsTo(kPath).size()), scenario.maxRequests);
    }
    QTest::qWait(400);
}
