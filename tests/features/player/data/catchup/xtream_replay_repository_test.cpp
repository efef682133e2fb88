// The Xtream catch-up repository against a loopback portal, and the catch-up address built from what it
// resolves, played on real libmpv.
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/playback/player.h"

#include "core/config/http_options.h"
#include "core/network/http_client.h"
#include "core/utils/catchup_utils.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kProfile = 3;
constexpr qint64 kPlaylist = 1;

// An array is written as an array; anything else goes through toObject(), which turns a value that
// is no object into {}.
QString json(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Only an undefined value leaves its key out. A default-constructed QJsonValue is null, so an
// omitted source is written as JSON null.
QJsonObject stream(qint64 id, const QJsonValue &archive, const QJsonValue &duration, const QJsonValue &source = {})
{
    QJsonObject entry{{QStringLiteral("stream_id"), id}};
    if (!archive.isUndefined())
        entry.insert(QStringLiteral("tv_archive"), archive);
    if (!duration.isUndefined())
        entry.insert(QStringLiteral("tv_archive_duration"), duration);
    if (!source.isUndefined())
        entry.insert(QStringLiteral("catchup_source"), source);
    return entry;
}

// A portal whose three answers the test sets and changes; it counts the requests of each action. What it
// answers from lives as long as its route does, so a request still under way when the test ends finds it.
class FakePortal {
public:
    explicit FakePortal(FakeHttpServer &server)
    {
        server.on("GET", "/panel/player_api.php", [state = m_state](const httplib::Request &request, httplib::Response &response) {
            // The server handles requests outside the test's own thread, so answers and counts are
            // touched only under the lock.
            std::lock_guard lock(state->mutex);
            // A request without an action is filed under the empty key, where the fixture puts the
            // account and server information.
            const std::string action = request.has_param("action") ? request.get_param_value("action") : "";
            ++state->calls[action];
            // An action that was never given an answer gets a default one here, which is status
            // 404 with an empty body.
            const Answer &answer = state->answers[action];
            response.status = answer.status;
            response.set_content(answer.body.toStdString(), "application/json");
        });
    }

    // Replaces the answer for later requests and leaves the counts alone, so a test can change the
    // portal and go on counting.
    void answer(const std::string &action, const QString &body, int status = 200)
    {
        std::lock_guard lock(m_state->mutex);
        m_state->answers[action] = Answer{status, body};
    }
    int callsOf(const std::string &action)
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->calls[action];
    }

private:
    struct Answer {
        int status = 404;
        QString body;
    };
    struct State {
        std::mutex mutex;
        std::map<std::string, Answer> answers;
        std::map<std::string, int> calls;
    };
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

class XtreamReplayTest : public ::testing::Test {
protected:
    XtreamReplayTest()
    {
        // A fixed evening in March, when Paris is one hour ahead of UTC; the wall-clock times
        // expected below depend on this.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC));
        Playlist source;
        source.id = kPlaylist;
        source.profileId = kProfile;
        source.name = QStringLiteral("Portal");
        source.url = server.url("/panel/").toString();
        source.type = QStringLiteral("XTREAM");
        source.username = QStringLiteral("user");
        // The ampersand would split the query string if the password were not encoded, so it shows
        // up careless address building.
        source.password = QStringLiteral("p&ss");
        source.userAgent = QStringLiteral("PortalAgent/2");
        playlists.insert(kPlaylist, source);
        portal.answer("",
                      json(QJsonObject{{QStringLiteral("user_info"), QJsonObject{{QStringLiteral("auth"), 1}}},
                                       {QStringLiteral("server_info"),
                                        QJsonObject{{QStringLiteral("timezone"), QStringLiteral("Europe/Paris")}}}}));
    }

    // The stream id is taken from the last part of the address, and catchupDays marks the channel
    // as having catch-up. Without either, no listing is requested.
    Channel channel(qint64 streamId, qint64 id = 10) const
    {
        Channel live;
        live.id = id;
        live.playlistId = kPlaylist;
        live.name = QStringLiteral("Channel %1").arg(streamId);
        live.streamUrl = server.url(QStringLiteral("/user/p&ss/%1.ts").arg(streamId)).toString();
        live.catchupDays = 7;
        return live;
    }
    QJsonObject entry(const QDateTime &start, const QDateTime &end, const QString &title,
                      const QJsonValue &archive = {}) const
    {
        // Title and description are sent in base64 and the times as strings of epoch seconds,
        // which do not depend on a time zone.
        QJsonObject listing{{QStringLiteral("title"), QString::fromLatin1(title.toUtf8().toBase64())},
                            {QStringLiteral("description"), QString::fromLatin1(QByteArray("Résumé").toBase64())},
                            {QStringLiteral("start_timestamp"), QString::number(start.toSecsSinceEpoch())},
                            {QStringLiteral("stop_timestamp"), QString::number(end.toSecsSinceEpoch())}};
        // A default-constructed value is null and is therefore sent as null; the repository reads
        // that as an unknown archive state.
        if (!archive.isUndefined())
            listing.insert(QStringLiteral("has_archive"), archive);
        return listing;
    }
    void answerListing(const QJsonArray &entries)
    {
        portal.answer("get_simple_data_table", json(QJsonObject{{QStringLiteral("epg_listings"), entries}}));
    }
    QDateTime hoursAgo(int hours) const { return clock.now().addSecs(-3600 * hours); }
    // Lets background work finish.
    void settle() { QTest::qWait(150); }

    // The order of the members matters: the repository is built from the client and the clock, and
    // its callbacks read playlists and offsetMinutes. Declared last, it is destroyed before all of
    // them.
    FakeClock clock;
    FakeHttpServer server;
    FakePortal portal{server};
    QHash<qint64, Playlist> playlists;
    int offsetMinutes = 0;
    HttpClient client{std::make_shared<HttpTransport>(), buildPlaylistHttpOptions()};
    XtreamReplayRepository replays{client,
                                   [this](qint64 id) -> QCoro::Task<std::optional<Playlist>> {
                                       // The playlist is looked up at call time, so a test can
                                       // change its password, type or user agent between two
                                       // calls.
                                       const auto it = playlists.constFind(id);
                                       co_return it == playlists.cend() ? std::nullopt : std::optional<Playlist>(*it);
                                   },
                                   [this](qint64, qint64) -> QCoro::Task<int> { co_return offsetMinutes; }, nullptr,
                                   clock};
};

} // namespace

// Annotation never waits for the portal: it answers from what is known and starts a refresh. The
// revision rises only when a refresh changes the known capabilities, which is what the test waits
// for.
TEST_F(XtreamReplayTest, AnnotationComesFromABackgroundRefreshAndCountsOnlyRealChanges)
{
    // The four streams cover an archive without a duration, a duration with the archive switched
    // off, a stream that says nothing useful, and a duration given as padded text beside a blank
    // source.
    portal.answer("get_live_streams", json(QJsonArray{stream(1234, QStringLiteral("1"), QJsonValue()),
                                                      stream(5678, 0, 7), stream(9999, QJsonValue(), 0),
                                                      stream(4321, 1, QStringLiteral(" 3 "), QStringLiteral("   "))}));
    // A source set on the channel itself must survive the portal's blank one.
    Channel ownSource = channel(4321, 13);
    ownSource.catchupSource = QStringLiteral("http://portal/{utc}");
    const QList<Channel> channels{channel(1234, 10), channel(5678, 11), channel(9999, 12), ownSource};

    EXPECT_EQ(::waitFor(replays.annotateChannelsFromCache(channels, 0)), channels);
    // The first call answers at once with what it was given and refreshes in the background.
    EXPECT_EQ(::waitFor(replays.annotateChannelsFromCache(channels, kProfile)), channels);
    // The refresh runs on after the call has returned, so asking again before the revision moves
    // could still give the unannotated channels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return replays.capabilitiesRevision() == 1; }, 5000));
    const QList<Channel> annotated = ::waitFor(replays.annotateChannelsFromCache(channels, kProfile));
    EXPECT_EQ(annotated[0].catchupType, QStringLiteral("xc"));
    // The portal names no duration for this stream, so the channel's own 7 days are cleared and
    // not passed off as the portal's.
    EXPECT_EQ(annotated[0].catchupDays, std::nullopt);
    // An archive flag of 0 outweighs the duration of 7: the channel loses its catch-up days and
    // gets no type.
    EXPECT_TRUE(annotated[1].catchupType.isNull());
    EXPECT_EQ(annotated[1].catchupDays, std::nullopt);
    EXPECT_TRUE(annotated[1].catchupSource.isNull());
    // Neither a null flag nor a duration of 0 says anything about the archive, so the channel
    // keeps its own 7 days.
    EXPECT_EQ(annotated[2], channels[2]);
    // The text " 3 " is trimmed and read as a number.
    EXPECT_EQ(annotated[3].catchupDays, 3);
    EXPECT_EQ(annotated[3].catchupSource, ownSource.catchupSource);
    // Several annotation calls have been made, but they led to a single request.
    EXPECT_EQ(portal.callsOf("get_live_streams"), 1);

    const std::vector<RecordedRequest> requests = server.requestsTo("/panel/player_api.php");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().params.find("username")->second, "user");
    // The password arrives in one piece, so its ampersand was encoded in the query.
    EXPECT_EQ(requests.front().params.find("password")->second, "p&ss");
    EXPECT_EQ(requests.front().header("User-Agent"), "PortalAgent/2");

    // Half an hour later the same answer refreshes nothing that counts; a changed one does.
    clock.advance(1800s);
    ::waitFor(replays.annotateChannelsFromCache(channels, kProfile));
    // The revision must not move here, so the request count shows that the refresh took place.
    // settle() then leaves time for the answer to be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.callsOf("get_live_streams") == 2; }, 5000));
    settle();
    EXPECT_EQ(replays.capabilitiesRevision(), 1);
    portal.answer("get_live_streams", json(QJsonArray{stream(1234, 1, 5)}));
    clock.advance(1800s);
    ::waitFor(replays.annotateChannelsFromCache(channels, kProfile));
    EXPECT_TRUE(QTest::qWaitFor([&] { return replays.capabilitiesRevision() == 2; }, 5000));
}

TEST_F(XtreamReplayTest, FailedCapabilityLoadsWaitTwoMinutes)
{
    // The answer has status 200 but is an object where a list is expected, which counts as a
    // failed load.
    portal.answer("get_live_streams", json(QJsonObject{{QStringLiteral("error"), QStringLiteral("busy")}}));
    const QList<Channel> channels{channel(1234)};
    ::waitFor(replays.annotateChannelsFromCache(channels, kProfile));
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.callsOf("get_live_streams") == 1; }, 5000));
    settle();
    // 119 s after the failure a new call must not reach the portal; one more second makes the full
    // 120 s and the next call asks again.
    clock.advance(119s);
    ::waitFor(replays.annotateChannelsFromCache(channels, kProfile));
    settle();
    EXPECT_EQ(portal.callsOf("get_live_streams"), 1);
    clock.advance(1s);
    ::waitFor(replays.annotateChannelsFromCache(channels, kProfile));
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.callsOf("get_live_streams") == 2; }, 5000));
    // Neither failure counts as a change of capabilities.
    EXPECT_EQ(replays.capabilitiesRevision(), 0);
}

TEST_F(XtreamReplayTest, ListingsAreDecodedAndReadInThePortalZoneWithTheGuideOffset)
{
    const QDateTime start = hoursAgo(5);
    // This entry has neither epoch times nor an id, and its title is plain text. Its times mean
    // something only together with the portal's zone.
    QJsonObject wallOnly{{QStringLiteral("title"), QStringLiteral("Journal")},
                         {QStringLiteral("start"), QStringLiteral("2026-03-10 14:00:00")},
                         {QStringLiteral("end"), QStringLiteral("2026-03-10 15:00:00")}};
    QJsonObject withId = entry(start, start.addSecs(3600), QStringLiteral("Le film"));
    withId.insert(QStringLiteral("id"), QStringLiteral("881"));
    // Four of the seven entries must drop out: the one with archive 0, the one that ends when it
    // starts, the one without a title, and the one that runs until 20:30 while the clock says
    // 20:00.
    answerListing({withId, wallOnly, entry(hoursAgo(3), hoursAgo(2), QStringLiteral("Sans archive"), 0),
                   entry(hoursAgo(4), hoursAgo(3), QStringLiteral("Archivé"), 1),
                   entry(hoursAgo(2), hoursAgo(2), QStringLiteral("Vide")),
                   entry(hoursAgo(1), hoursAgo(1).addSecs(1800), QString()),
                   entry(hoursAgo(1), clock.now().addSecs(1800), QStringLiteral("En cours"))});

    const QList<Program> listing = ::waitFor(replays.load(channel(1234), kProfile));
    QStringList titles;
    for (const Program &programme : listing)
        titles << programme.title;
    // Newest first; the wall-clock entry reads 14:00 in Paris, 13:00 UTC.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Archivé"), QStringLiteral("Le film"), QStringLiteral("Journal")}));
    EXPECT_EQ(listing[2].start, QDateTime(QDate(2026, 3, 10), QTime(13, 0), Qt::UTC));
    // Without an id of its own, an entry takes its start in epoch seconds as one.
    EXPECT_EQ(listing[2].id, listing[2].start.toSecsSinceEpoch());
    EXPECT_EQ(listing[1].id, 881);
    EXPECT_EQ(listing[1].description, QStringLiteral("Résumé"));
    EXPECT_EQ(listing[0].hasArchive, true);
    // The entry's has_archive was null, which stays unknown and does not become false; such an
    // entry is still listed.
    EXPECT_EQ(listing[1].hasArchive, std::nullopt);
    EXPECT_EQ(listing[1].providerTimeZone, QStringLiteral("Europe/Paris"));
    EXPECT_EQ(listing[1].channelId, 10);

    // The guide offset moves the times by an hour, so the entry at 13:00 UTC now starts at 14:00.
    offsetMinutes = 60;
    const QList<Program> shifted = ::waitFor(replays.load(channel(1234), kProfile));
    ASSERT_EQ(shifted.size(), 3);
    EXPECT_EQ(shifted[2].start, listing[2].start.addSecs(3600));
    // The clock has not moved, yet the second load went to the portal: a listing read with another
    // offset is not reused.
    EXPECT_EQ(portal.callsOf("get_simple_data_table"), 2);

    // Without a zone from the portal, an entry with wall-clock times only has no time at all.
    portal.answer("", QStringLiteral("{}"));
    offsetMinutes = 0;
    // Goes past the two minutes for which a listing is cached.
    clock.advance(121s);
    const QList<Program> withoutZone = ::waitFor(replays.load(channel(1234), kProfile));
    // The entry with wall-clock times only is gone; the other two have epoch times and need no
    // zone.
    EXPECT_EQ(withoutZone.size(), 2);
}

TEST_F(XtreamReplayTest, AListingThatStartsWithAByteOrderMarkIsReadAlike)
{
    // The mark becomes three bytes in front of the opening brace when the body is written as
    // UTF-8.
    portal.answer("get_simple_data_table", QStringLiteral("\uFEFF")
                                               + json(QJsonObject{{QStringLiteral("epg_listings"),
                                                                   QJsonArray{entry(hoursAgo(3), hoursAgo(2), QStringLiteral("Archivé"), 1)}}}));
    const QList<Program> listing = ::waitFor(replays.load(channel(1234), kProfile));
    ASSERT_EQ(listing.size(), 1);
    EXPECT_EQ(listing[0].title, QStringLiteral("Archivé"));
}

TEST_F(XtreamReplayTest, ListingsAreCachedTwoMinutesAndSharedWhileLoading)
{
    answerListing({entry(hoursAgo(3), hoursAgo(2), QStringLiteral("Sport"))});
    // Both loads are started before either is awaited, so the second meets the first still under
    // way. Awaiting one after the other would only test the cache.
    const auto both = [&]() -> QCoro::Task<std::pair<QList<Program>, QList<Program>>> {
        QCoro::Task<QList<Program>> first = replays.load(channel(1234), kProfile);
        QCoro::Task<QList<Program>> second = replays.load(channel(1234), kProfile);
        QList<Program> a = co_await std::move(first);
        QList<Program> b = co_await std::move(second);
        co_return std::pair{a, b};
    };
    const auto [first, second] = ::waitFor(both());
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(second.size(), 1);
    // Two callers received the listing from one request.
    EXPECT_EQ(portal.callsOf("get_simple_data_table"), 1);
    // At 119 s the cached listing still serves; at exactly 120 s it has expired and the portal is
    // asked again.
    clock.advance(119s);
    EXPECT_EQ(::waitFor(replays.load(channel(1234), kProfile)).size(), 1);
    EXPECT_EQ(portal.callsOf("get_simple_data_table"), 1);
    clock.advance(1s);
    ::waitFor(replays.load(channel(1234), kProfile));
    EXPECT_EQ(portal.callsOf("get_simple_data_table"), 2);

    // A changed password leaves every cached answer behind.
    playlists[kPlaylist].password = QStringLiteral("new");
    ::waitFor(replays.load(channel(1234), kProfile));
    // No time has passed since the last load, so the new request comes from the password alone.
    EXPECT_EQ(portal.callsOf("get_simple_data_table"), 3);

    // A listing answer that is a list at the top reads as no listing, and is cached as such.
    portal.answer("get_simple_data_table", QStringLiteral("[1, 2]"));
    clock.advance(121s);
    EXPECT_TRUE(::waitFor(replays.load(channel(1234), kProfile)).isEmpty());
    // The second load is answered from the cache, so an empty listing is remembered like any other
    // and the count rises by only one.
    EXPECT_TRUE(::waitFor(replays.load(channel(1234), kProfile)).isEmpty());
    EXPECT_EQ(portal.callsOf("get_simple_data_table"), 4);
}

TEST_F(XtreamReplayTest, NothingIsAskedForWhatDoesNotQualify)
{
    answerListing({entry(hoursAgo(3), hoursAgo(2), QStringLiteral("Sport"))});
    Channel noStreamId = channel(1234);
    // The address ends in a word, so no stream id can be read from it.
    noStreamId.streamUrl = QStringLiteral("http://portal/live/news");
    Channel noCatchup = channel(1234);
    noCatchup.catchupDays.reset();
    EXPECT_TRUE(::waitFor(replays.load(channel(1234), 0)).isEmpty());
    EXPECT_TRUE(::waitFor(replays.load(noStreamId, kProfile)).isEmpty());
    EXPECT_TRUE(::waitFor(replays.load(noCatchup, kProfile)).isEmpty());
    EXPECT_EQ(::waitFor(replays.providerTimeZone(channel(1234), 0)), std::nullopt);

    const Playlist original = playlists[kPlaylist];
    // Each change breaks one condition: the playlist must be of the Xtream type, belong to the
    // asking profile and have a password.
    for (const auto &change : std::initializer_list<std::function<void(Playlist &)>>{
             [](Playlist &p) { p.type = QStringLiteral("M3U"); }, [](Playlist &p) { p.profileId = 99; },
             [](Playlist &p) { p.password = QString(); }}) {
        // Restored before each change, so that a case fails for its own reason and not for the
        // previous one's.
        playlists[kPlaylist] = original;
        change(playlists[kPlaylist]);
        EXPECT_TRUE(::waitFor(replays.load(channel(1234), kProfile)).isEmpty());
        EXPECT_EQ(::waitFor(replays.annotateChannelsFromCache({channel(1234)}, kProfile)),
                  QList<Channel>{channel(1234)});
    }
    // Annotation refreshes in the background, so a request that should not exist needs time to
    // arrive before the server is checked.
    settle();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(XtreamReplayTest, TheTimeZoneFallsBackToTheLastOneRememberedForTheSource)
{
    EXPECT_EQ(::waitFor(replays.providerTimeZone(channel(1234), kProfile)), QStringLiteral("Europe/Paris"));
    EXPECT_EQ(::waitFor(replays.providerTimeZone(channel(1234), kProfile)), QStringLiteral("Europe/Paris"));
    // The second question is answered from the cache.
    EXPECT_EQ(portal.callsOf(""), 1);
    // Ten hours later the zone is asked for again; the request fails with status 500 and the
    // remembered zone steps in.
    clock.advance(10h);
    portal.answer("", QStringLiteral("down"), 500);
    EXPECT_EQ(::waitFor(replays.providerTimeZone(channel(1234), kProfile)), QStringLiteral("Europe/Paris"));
    EXPECT_EQ(portal.callsOf(""), 2);
    // Another user agent makes it another source, which has no remembered zone, and the portal is
    // still failing.
    playlists[kPlaylist].userAgent = QStringLiteral("Other/1");
    EXPECT_EQ(::waitFor(replays.providerTimeZone(channel(1234), kProfile)), std::nullopt);
}

// Bodies above kWorkerDecodeThreshold are decoded away from the event loop. Both ways must give
// the same annotation.
TEST_F(XtreamReplayTest, LargeAnswersReadTheSameOffTheEventLoop)
{
    const auto annotateWith = [&](int padding) {
        // The stream under test comes first and the padding has no archive, so size is the only
        // difference between the two runs.
        QJsonArray streams{stream(1234, 1, 2)};
        for (int i = 0; i < padding; ++i)
            streams.append(stream(100000 + i, 0, 0));
        const QString body = json(streams);
        portal.answer("get_live_streams", body);
        // A new repository for each run starts with revision 0 and an empty cache, so the result
        // cannot come from the run before.
        XtreamReplayRepository fresh(
            client, [this](qint64 id) -> QCoro::Task<std::optional<Playlist>> { co_return playlists.value(id); },
            [](qint64, qint64) -> QCoro::Task<int> { co_return 0; }, nullptr, clock);
        ::waitFor(fresh.annotateChannelsFromCache({channel(1234)}, kProfile));
        EXPECT_TRUE(QTest::qWaitFor([&] { return fresh.capabilitiesRevision() == 1; }, 5000));
        return std::pair{body.size(), ::waitFor(fresh.annotateChannelsFromCache({channel(1234)}, kProfile))};
    };
    const auto [smallSize, small] = annotateWith(750);
    const auto [largeSize, large] = annotateWith(1300);
    // These two checks keep the test honest: if the threshold moved, both bodies could take the
    // same way unnoticed.
    EXPECT_LT(smallSize, XtreamReplayRepository::kWorkerDecodeThreshold);
    EXPECT_GT(largeSize, XtreamReplayRepository::kWorkerDecodeThreshold);
    EXPECT_EQ(small, large);
    EXPECT_EQ(large.front().catchupDays, 2);
}

TEST_F(XtreamReplayTest, AResolvedProgrammePlaysFromItsTimeshiftAddress)
{
    const QDateTime start(QDate(2026, 3, 10), QTime(18, 0), Qt::UTC);
    answerListing({entry(start, start.addSecs(2700), QStringLiteral("Magazine"), 1)});
    Program guide;
    guide.id = 77;
    guide.channelId = 10;
    guide.title = QStringLiteral("Magazine (guide)");
    guide.start = start;
    guide.end = start.addSecs(2700);
    // One second of difference in the end time is enough for a guide programme to match no archive
    // entry.
    Program offByASecond = guide;
    offByASecond.end = guide.end.addSecs(1);
    EXPECT_EQ(::waitFor(replays.resolve(channel(1234), offByASecond, kProfile)), std::nullopt);

    const std::optional<Program> resolved = ::waitFor(replays.resolve(channel(1234), guide, kProfile));
    ASSERT_TRUE(resolved);
    // The title comes from the guide, not from the portal's "Magazine"; archive state and zone are
    // added from the portal.
    EXPECT_EQ(resolved->title, guide.title);
    EXPECT_EQ(resolved->hasArchive, true);
    EXPECT_EQ(resolved->providerTimeZone, QStringLiteral("Europe/Paris"));

    // The builder writes the start in the portal's own wall-clock time: 19:00 in Paris.
    const std::optional<Channel> replay = CatchupUtils::replayChannel(channel(1234), *resolved, guide.title, clock);
    ASSERT_TRUE(replay);
    // This address needs no further preparation, so the channel comes back unchanged.
    const Channel played = ::waitFor(replays.preparePlayback(*replay));
    EXPECT_EQ(played, *replay);
    // The parts are the account, the length in minutes (2700 s / 60 = 45), the local start and the
    // stream id.
    const QString path = QStringLiteral("/timeshift/user/p&ss/45/2026-03-10:19-00/1234.ts");
    EXPECT_EQ(QUrl(played.streamUrl).path(), path);
    EXPECT_EQ(played.itemType, QStringLiteral("REPLAY"));
    EXPECT_EQ(played.replayStreamId(), QStringLiteral("1234"));

    // The clip is served at this one path, so playback can succeed only if the built address is
    // exactly right.
    serveMediaFile(server, path.toStdString(), MediaClips::shared().transportStream(), "video/mp2t");
    PlayerConfiguration configuration;
    configuration.headless = true;
    Player player(configuration);
    Media media;
    media.url = played.streamUrl;
    ::waitFor(player.open(media));
    // A position beyond 500 ms shows that media is really being played, which an opened address
    // alone would not.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state().playing && player.state().position > 500ms; }, 15000));
    EXPECT_FALSE(server.requestsTo(path.toStdString()).empty());
    ::waitFor(player.dispose());
}
