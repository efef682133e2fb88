/*
 * Tests the guide's time offsets from three sides: how they shift programme queries, how a change
 * goes up to the account, and how a full sync merges the account's list. The repositories run over
 * a test database and a local HTTP server, starting from one channel with two half-hour
 * programmes. Results are read back through guide queries or the repository's getters, uploads
 * from the requests the server recorded. An upload may still run after a write has returned, so
 * the push test drains background work before it counts requests.
 */
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "core/utils/iso_time.h"
#include "features/epg/data/store/epg_repository.h"

#include "features/epg/epg_test_support.h"
#include "fake_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

namespace {

const QDateTime kNoon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

class EpgOffsetsTest : public EpgDatabaseTest {
protected:
    // First runs from 12:00 to 12:30 and Second from 12:30 to 13:00, both in UTC. The merge comes
    // last because it has to see both source programmes before a test queries the guide.
    EpgOffsetsTest()
    {
        tf1 = addChannel(QStringLiteral("TF1"), QStringLiteral("tf1.fr"));
        const qint64 source = addSource(0);
        addSourceProgram(source, tf1, kNoon, kNoon.addSecs(1800), QStringLiteral("First"));
        addSourceProgram(source, tf1, kNoon.addSecs(1800), kNoon.addSecs(3600), QStringLiteral("Second"));
        ::waitFor(guide.rebuildMergedPrograms(profileId));
    }
    // Uploads still running use the database, HTTP client and session, so they have to end before
    // those are destroyed after this body.
    ~EpgOffsetsTest() override { ::waitFor(offsets.drainBackgroundWork()); }

    // The title and start (HH:mm, UTC) of the programme the guide shows now at `at`.
    QString nowAt(const QDateTime &at)
    {
        const QHash<qint64, NowNextPair> pairs = ::waitFor(guide.getNowNextForChannels({tf1}, profileId, at));
        // A channel without an entry gives a default pair and so "none". Binding to a member of
        // the temporary that value() returns keeps the whole pair alive until the function ends.
        const std::optional<Program> &now = pairs.value(tf1).now;
        return now ? now->title + u'@' + now->start.toUTC().toString(QStringLiteral("HH:mm")) : QStringLiteral("none");
    }
    // Gives the profile and playlist the ids the account knows them by, which the upload and the
    // scope keys are built from. The updates have no WHERE clause, so they would give the same id
    // to further rows.
    void shareProfile()
    {
        execute(QStringLiteral("UPDATE profiles SET backend_id = 'bp-1'"));
        execute(QStringLiteral("UPDATE playlists SET backend_id = 'pl-1'"));
    }
    void execute(const QString &sql)
    {
        auto job = [sql](DbSession &s) { s.execute(sql); };
        ::waitFor(db->write(std::move(job)));
    }

    // Declaration order matters here: offsets takes references to the client and session above it,
    // and guide takes a pointer to offsets. Destruction runs the other way, so users go before
    // what they use.
    FakeHttpServer backendServer;
    HttpClient backend{std::make_shared<HttpTransport>(), loopbackBackendOptions(backendServer)};
    FixedSession session;
    HttpClient guideClient;
    EpgOffsetsRepository offsets{{.db = *db, .backend = backend, .session = session, .clock = clock}};
    EpgRepository guide{{.db = *db, .client = guideClient, .offsets = &offsets, .clock = clock}};
    qint64 tf1 = 0;
};

} // namespace

TEST_F(EpgOffsetsTest, OffsetsShiftTheQueriedTimesAndAChannelsOwnOffsetWinsEvenAtZero)
{
    // Signed out, so the offsets set below stay on this device, which the last check confirms.
    session.token.reset();
    EXPECT_EQ(nowAt(kNoon.addSecs(600)), "First@12:00");

    ::waitFor(offsets.setOffsetMinutes(60, profileId, playlistId, QStringLiteral(" source ")));
    // The padded lower-case " source " is accepted as SOURCE. Sixty minutes move First to 13:00
    // and Second to 13:30.
    EXPECT_EQ(nowAt(kNoon.addSecs(600)), "none") << "an hour later, nothing has started yet at 12:10";
    EXPECT_EQ(nowAt(kNoon.addSecs(3600 + 600)), "First@13:00");
    EXPECT_EQ(::waitFor(offsets.getEffectiveOffsetForChannel(tf1, profileId)), 60);

    ::waitFor(offsets.setOffsetMinutes(-30, profileId, tf1, QStringLiteral("Channel")));
    // The channel's -30 replaces the source's 60 instead of adding to it: Second moves from 12:30
    // to 12:00 and covers 12:10. The sum, +30, would start First at 12:30 and show nothing.
    EXPECT_EQ(nowAt(kNoon.addSecs(600)), "Second@12:00");
    // The sign is dropped for the maximum: of the source's 60 and the channel's -30, 60 is the
    // larger.
    EXPECT_EQ(::waitFor(offsets.getMaxAbsoluteOffsetMinutes(profileId)), 60);

    ::waitFor(offsets.setOffsetMinutes(0, profileId, tf1, QStringLiteral("CHANNEL")));
    EXPECT_EQ(nowAt(kNoon.addSecs(600)), "First@12:00") << "a removed channel offset keeps 0, not its source's hour";
    // A channel whose effective offset is 0 is left out of the result, so callers must read a
    // missing entry as no shift.
    EXPECT_TRUE(::waitFor(offsets.getEffectiveOffsetsForChannels({tf1}, profileId)).isEmpty());
    EXPECT_EQ(::waitFor(offsets.getEffectiveOffsetsForChannels({tf1}, profileId + 1)).size(), 0) << "another profile's channel";

    // A scope other than SOURCE or CHANNEL, and a profile id of 0, are refused with an exception.
    EXPECT_THROW(::waitFor(offsets.setOffsetMinutes(5, profileId, tf1, QStringLiteral("GROUP"))), std::invalid_argument);
    EXPECT_THROW(::waitFor(offsets.setOffsetMinutes(5, 0, tf1, QStringLiteral("CHANNEL"))), std::invalid_argument);
    EXPECT_TRUE(backendServer.requestsTo("/api/epg-offsets/sync").empty()) << "nothing goes up while signed out";
}

TEST_F(EpgOffsetsTest, PushesOfAProfileGoUpOneAfterTheOtherWithTheRemovedOffsetAsZero)
{
    shareProfile();
    // The handler runs on the server's threads, hence the atomics. It captures them by reference,
    // so the drain below must finish before the test ends.
    std::atomic<int> inFlight = 0;
    std::atomic<int> overlapping = 0;
    backendServer.on("POST", "/api/epg-offsets/sync", [&](const httplib::Request &, httplib::Response &response) {
        if (++inFlight > 1)
            ++overlapping;
        // Holding the answer back widens the window in which a second upload sent too early would
        // find inFlight already at 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        --inFlight;
        response.set_content("[]", "application/json");
    });
    ::waitFor(offsets.setOffsetMinutes(45, profileId, playlistId, QStringLiteral("SOURCE")));
    ::waitFor(offsets.setOffsetMinutes(0, profileId, playlistId, QStringLiteral("SOURCE")));
    ::waitFor(offsets.drainBackgroundWork());

    const auto uploads = backendServer.requestsTo("/api/epg-offsets/sync");
    // Two writes give two uploads; the 45 is not dropped in favour of the 0 that follows. The
    // check also guards back() below.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(overlapping, 0) << "the second upload waits for the first";
    const QJsonObject last = QJsonDocument::fromJson(QByteArray::fromStdString(uploads.back().body)).object();
    EXPECT_EQ(last.value(QStringLiteral("profileId")).toString(), "bp-1");
    const QJsonObject entry = last.value(QStringLiteral("offsets")).toArray().at(0).toObject();
    EXPECT_EQ(entry.value(QStringLiteral("scopeKey")).toString(), "pl-1");
    // The default of -1 tells a missing or non-numeric value from a real 0, so the zero must have
    // been sent explicitly.
    EXPECT_EQ(entry.value(QStringLiteral("offsetMinutes")).toInt(-1), 0);
    // Stamped in UTC: devices in other zones, or after a change of summer time, compare the same instant.
    const QString stamp = entry.value(QStringLiteral("updatedAt")).toString();
    EXPECT_TRUE(stamp.endsWith(u'Z')) << stamp.toStdString();
    // The fake clock does not advance in this test, so the stamp must give back exactly the
    // current instant after the way through UTC.
    EXPECT_EQ(IsoTime::parseToLocal(stamp), clock.now()) << stamp.toStdString();
    EXPECT_EQ(uploads.back().header("Authorization"), "Bearer access-1");
}

TEST_F(EpgOffsetsTest, AFullSyncAdoptsTheBackendsListButNeverAnAnswerThatIsNoList)
{
    shareProfile();
    ::waitFor(offsets.setOffsetMinutes(30, profileId, playlistId, QStringLiteral("SOURCE")));
    ::waitFor(offsets.drainBackgroundWork());

    // The status is 200 but the body is an object, not a list. It must not count as an empty list,
    // which would wipe the 30 set above.
    backendServer.respond("POST", "/api/epg-offsets/sync", 200, R"({"error":"busy"})", "application/json");
    EXPECT_FALSE(::waitFor(offsets.syncEpgOffsets(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    EXPECT_EQ(::waitFor(offsets.getOffsetMinutes(profileId, playlistId, QStringLiteral("SOURCE"))), 30);

    // Same scope, key and minutes as stored, with a different time stamp: the sync reports no
    // change.
    backendServer.respond("POST", "/api/epg-offsets/sync", 200,
                          R"([{"scopeType":"SOURCE","scopeKey":"pl-1","offsetMinutes":30,"updatedAt":"2020-01-01T00:00:00.000"}])",
                          "application/json");
    EXPECT_FALSE(::waitFor(offsets.syncEpgOffsets(QStringLiteral("bp-1"), QStringLiteral("access-1")))) << "time stamps take no part";

    // The entries probe the reading of values: a lower-case scope type and the text "15" are
    // accepted, and -20.9 is cut towards zero to -20. The unreadable "soon" comes after it under
    // the same key and must be skipped, or it would replace the -20. The GROUP entry has an
    // unknown scope and is ignored.
    backendServer.respond("POST", "/api/epg-offsets/sync", 200,
                          R"([{"scopeType":"source","scopeKey":"pl-1","offsetMinutes":"15"},)"
                          R"({"scopeType":"CHANNEL","scopeKey":"p:pl-1|tvg:tf1.fr","offsetMinutes":-20.9},)"
                          R"({"scopeType":"CHANNEL","scopeKey":"p:pl-1|tvg:tf1.fr","offsetMinutes":"soon"},)"
                          R"({"scopeType":"GROUP","scopeKey":"x","offsetMinutes":5}])",
                          "application/json");
    EXPECT_TRUE(::waitFor(offsets.syncEpgOffsets(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    EXPECT_EQ(::waitFor(offsets.getOffsetMinutes(profileId, playlistId, QStringLiteral("SOURCE"))), 15);
    EXPECT_EQ(::waitFor(offsets.getOffsetMinutes(profileId, tf1, QStringLiteral("CHANNEL"))), -20);
}

// A channel known by its address alone is keyed by the address without its login; an offset the account
// keeps under the key an earlier version made of the address with its password is the channel's, and goes
// up again under the key without the login.
TEST_F(EpgOffsetsTest, AnOffsetKeptUnderAChannelsFormerKeyIsMovedToItsKeyWithoutLogin)
{
    shareProfile();
    ::waitFor(db->write([this](DbSession &s) {
        PlaylistsCompanion login;
        login.username = std::optional<QString>(QStringLiteral("alice"));
        login.password = std::optional<QString>(QStringLiteral("S3cret"));
        s.update(login, QStringLiteral("id = ?"), {playlistId});
    }));
    // The channel gets no tvg id, so its address has to serve as its key. The address holds the
    // playlist's login as path segments: without alice and S3cret, provider.test/9.ts remains.
    const qint64 news = ::waitFor(db->write([this](DbSession &s) {
        return s.insert(ChannelsCompanion::insert(profileId, playlistId, QStringLiteral("News"), QStringLiteral("http://provider.test/alice/S3cret/9.ts")));
    }));
    backendServer.respond("GET", "/api/epg-offsets/bp-1", 200,
                          R"([{"scopeType":"CHANNEL","scopeKey":"p:pl-1|url:provider.test/alice/s3cret/9.ts","offsetMinutes":25,)"
                          R"("updatedAt":"2026-01-01T00:00:00.000"}])",
                          "application/json");
    // The upload is answered with an empty list, so the 25 read below can come only from the list
    // fetched before it.
    backendServer.respond("POST", "/api/epg-offsets/sync", 200, "[]", "application/json");

    EXPECT_TRUE(::waitFor(offsets.syncEpgOffsets(QStringLiteral("bp-1"), QStringLiteral("access-1"))));
    EXPECT_EQ(::waitFor(offsets.getOffsetMinutes(profileId, news, QStringLiteral("CHANNEL"))), 25);
    const std::vector<RecordedRequest> uploads = backendServer.requestsTo("/api/epg-offsets/sync");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(QByteArray::fromStdString(uploads.front().body).contains("p:pl-1|url:provider.test/9.ts")) << uploads.front().body;
    // The body is lower-cased first, so the password is found in its own spelling as well as in
    // the lower-case form of the former key.
    EXPECT_FALSE(QByteArray::fromStdString(uploads.front().body).toLower().contains("s3cret")) << uploads.front().body;
}
