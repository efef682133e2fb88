// The history's requests as the backend sees them, against a scripted loopback server: pushes and
// their conflicts, the removal queue's outcomes, paging of the pull and the merge of what it brings.
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/history_repository.h"

#include "features/history/history_catalog_fixture.h"
#include "fake_http_server.h"
#include "log_capture.h"
#include "signed_in_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// Text that isn't a JSON object parses to an empty object, so a check with value() then fails by
// comparison instead of crashing, while a contains() check expected to be false would pass. Pair
// such a check with one on a value that must be there.
QJsonObject bodyOf(const RecordedRequest &request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

std::string json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The position is a QJsonValue so that a test can also send one the merge must reject, such as
// 12.5. Both times lie two hours before the fixture's clock, yet the tests expect an entry to
// overwrite a local row written at 20:00 or later, so an older time alone must not make it lose.
QJsonObject entry(const QString &type, const QString &id, const QJsonValue &position, qint64 version = 1)
{
    return {{QStringLiteral("itemType"), type},           {QStringLiteral("itemId"), id},
            {QStringLiteral("itemName"), QStringLiteral("Film")}, {QStringLiteral("position"), position},
            {QStringLiteral("version"), version},         {QStringLiteral("lastPlayedAt"), QStringLiteral("2026-05-01T18:00:00.000Z")},
            {QStringLiteral("updatedAt"), QStringLiteral("2026-05-01T18:00:00.000Z")}};
}

class HistoryBackendProtocolTest : public HistoryCatalogTest {
protected:
    HistoryBackendProtocolTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }
    // This body runs before the members are destroyed, so background work still has the client,
    // the connection and the server it uses.
    ~HistoryBackendProtocolTest() override { ::waitFor(history.drainBackgroundWork()); }

    // Saves as the app would and returns only when the push this starts is over, so requests can
    // be counted right after it. The duration is left unset, which the push has to send as null.
    void save(const QString &itemId, qint64 position)
    {
        HistoryProgressWrite write;
        write.itemId = itemId;
        write.itemName = QStringLiteral("Film");
        write.itemType = QStringLiteral("MOVIE");
        write.positionSeconds = position;
        write.profileId = QString::number(profileId);
        ::waitFor(history.saveProgress(write));
        ::waitFor(history.drainBackgroundWork());
        // Saves in a row get different times: the first is at 20:00:00, the second at 20:00:01.
        clock.advance(1s);
    }
    // Writes straight to the table, past the repository, so no push starts and the backend never
    // hears of the row. save() is the way to get a row that was pushed.
    void addRow(const QString &itemId, qint64 position)
    {
        execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, last_played_at, "
                               "updated_at) VALUES (?, 'MOVIE', ?, 'Film', ?, ?, ?)"),
                {profileId, itemId, position, clock.now(), clock.now()});
    }
    // Puts the whole table in one string, such as "tmdb:1=10 tmdb:2=20", so that one comparison
    // also catches a surplus or missing row. The sort is by text, and an empty table gives an
    // empty string.
    QString positions()
    {
        QStringList lines;
        for (const SqlRow &row : rows(QStringLiteral("SELECT item_id, position FROM playback_progress ORDER BY item_id")))
            lines << row.at(0).toText() + u'=' + row.at(1).toText();
        return lines.join(u' ');
    }
    bool sync() { return ::waitFor(history.syncHistory(QStringLiteral("bp-1"))); }
    // The detour through QVariant lets one helper send either a bare array or an object, as
    // QJsonDocument has a separate constructor for each.
    void answerPull(const QJsonValue &answer)
    {
        server.respond("GET", "/api/history/bp-1/sync", 200, QJsonDocument::fromVariant(answer.toVariant()).toJson().toStdString());
    }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs the other way, so the repository goes first and the server last.
    FakeHttpServer server;
    HttpClient backend{std::make_shared<HttpTransport>(), loopbackBackendOptions(server)};
    FixedSession session;
    HistoryBackendClient client{backend, session};
    // The database is dereferenced here, while the fixture is being constructed, so the base class
    // must have opened it in its constructor; SetUp() would be too late.
    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock, .backend = &client}};
};

} // namespace

TEST_F(HistoryBackendProtocolTest, APushNamesTheVersionItSawAndRetriesOnceWithTheOneAConflictNames)
{
    // The answer is written back to the local row: version 3 becomes its sync_version, and "The
    // Film" replaces the name "Film" that save() wrote.
    server.respond("POST", "/api/history", 200, R"({"version": 3, "updatedAt": "2026-05-01T19:00:00Z", "itemName": "The Film"})");
    save(QStringLiteral("tmdb:603"), 100);
    ASSERT_EQ(server.requestsTo("/api/history").size(), 1u);
    const QJsonObject first = bodyOf(server.requestsTo("/api/history").at(0));
    EXPECT_EQ(first.value(QStringLiteral("profileId")), QStringLiteral("bp-1"));
    EXPECT_EQ(first.value(QStringLiteral("itemId")), QStringLiteral("tmdb:603"));
    EXPECT_EQ(first.value(QStringLiteral("position")), 100);
    EXPECT_TRUE(first.value(QStringLiteral("duration")).isNull());
    EXPECT_FALSE(first.contains(QStringLiteral("expectedVersion"))) << "no row existed";
    EXPECT_EQ(server.requestsTo("/api/history").at(0).header("Authorization"), "Bearer access-1");
    EXPECT_EQ(positions(), "tmdb:603=100");
    EXPECT_EQ(count(QStringLiteral("SELECT sync_version FROM playback_progress")), 3);
    EXPECT_EQ(rows(QStringLiteral("SELECT item_name FROM playback_progress")).at(0).at(0).text(), QStringLiteral("The Film"));

    // Each request may come on another of the server's threads.
    std::atomic<int> calls = 0;
    server.on("POST", "/api/history", [&calls](const httplib::Request &, httplib::Response &response) {
        // The counter is read once per request, so status and body belong to the same call.
        const int call = ++calls;
        response.status = call == 1 ? 409 : 200;
        // The conflict names its version as a string, and the retry must still send it as the
        // number 7.
        response.set_content(call == 1 ? R"({"currentVersion": "7"})" : R"({"version": 8})", "application/json");
    });
    save(QStringLiteral("tmdb:603"), 200);
    const std::vector<RecordedRequest> pushes = server.requestsTo("/api/history");
    // One push from the first save and two from this one: the first names version 3 and gets the
    // conflict, the second names 7 and is answered with 8, which is then stored.
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(bodyOf(pushes.at(1)).value(QStringLiteral("expectedVersion")), 3);
    EXPECT_EQ(bodyOf(pushes.at(2)).value(QStringLiteral("expectedVersion")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT sync_version FROM playback_progress")), 8);

    // A conflict that names no usable version is not sent again: the full sync brings the backend's state.
    server.respond("POST", "/api/history", 409, R"({"currentVersion": 0})");
    // A bare array counts as a full history too. Its position 900 has to replace the 300 saved
    // next.
    answerPull(QJsonArray{entry(QStringLiteral("MOVIE"), QStringLiteral("tmdb:603"), 900, 9)});
    save(QStringLiteral("tmdb:603"), 300);
    ::waitFor(history.drainBackgroundWork());
    // Three pushes from before plus a single one for this save, so there was no retry.
    EXPECT_EQ(server.requestsTo("/api/history").size(), 4u);
    EXPECT_EQ(positions(), "tmdb:603=900");

    // Without a token nothing leaves.
    session.token.reset();
    save(QStringLiteral("tmdb:604"), 10);
    EXPECT_EQ(server.requestsTo("/api/history").size(), 4u);
}

TEST_F(HistoryBackendProtocolTest, QueuedRemovalsLeaveInOrderAndOnlyAnAnswerOfTheBackendEndsThem)
{
    server.respond("POST", "/api/history", 200, "{}");
    // The second id holds slashes and a space, so it has to survive being put into the path of a
    // request.
    for (const char *id : {"tmdb:1", "url:http://cdn.test/a b/1.mp4", "tmdb:3"})
        save(QString::fromUtf8(id), 10);
    // No answer is scripted for tmdb:3 yet, because the pass has to end at the 503 before it.
    server.respond("DELETE", "/api/history/bp-1/tmdb:1", 404, "{}");
    server.respond("DELETE", "/api/history/bp-1/url:http://cdn.test/a b/1.mp4", 503, "{}");
    ::waitFor(history.clearHistory(QString::number(profileId), QString()));
    ::waitFor(history.drainBackgroundWork());
    EXPECT_EQ(history.pendingRemovals(QStringLiteral("bp-1")),
              (QStringList{QStringLiteral("MOVIE::url:http://cdn.test/a b/1.mp4"), QStringLiteral("MOVIE::tmdb:3")}))
        << "404 is done; 503 stops the pass";
    const std::vector<RecordedRequest> removals = server.requests();
    ASSERT_FALSE(removals.empty());
    EXPECT_EQ(removals.back().params.find("itemType")->second, "MOVIE");

    // No answer at all keeps it too; once the backend answers, the queue empties.
    HttpClientOptions nowhere;
    // Nothing is expected to listen on port 1, so the connection fails and there is no status to
    // judge.
    nowhere.baseUrl = QStringLiteral("http://127.0.0.1:1/api");
    HttpClient unreachable(std::make_shared<HttpTransport>(), nowhere);
    HistoryBackendClient offline(unreachable, session);
    // A second repository over the same preferences finds the two removals the first one left, as
    // the queue is stored there and not held in the object.
    HistoryRepository offlineHistory({.db = *db, .preferences = preferences, .clock = clock, .backend = &offline});
    ::waitFor(offlineHistory.sendPendingRemovals(QStringLiteral("bp-1")));
    EXPECT_EQ(offlineHistory.pendingRemovals(QStringLiteral("bp-1")).size(), 2);

    server.respond("DELETE", "/api/history/bp-1/url:http://cdn.test/a b/1.mp4", 200, "{}");
    server.respond("DELETE", "/api/history/bp-1/tmdb:3", 200, "{}");
    ::waitFor(history.sendPendingRemovals(QStringLiteral("bp-1")));
    EXPECT_TRUE(history.pendingRemovals(QStringLiteral("bp-1")).isEmpty());
    // An emptied queue takes its key with it instead of leaving an empty list behind.
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("history_pending_removals_bp-1")));
}

// Unlike a 503, neither a 409 nor a 400 ends the pass. The 409 keeps its removal for a later pass,
// the 400 gives it up and logs that.
TEST_F(HistoryBackendProtocolTest, AConflictingRemovalStaysQueuedWithoutHoldingUpTheOthersAndAMalformedOneIsDroppedWithAReason)
{
    server.respond("POST", "/api/history", 200, "{}");
    for (const char *id : {"tmdb:1", "tmdb:2", "tmdb:3"})
        save(QString::fromUtf8(id), 10);
    server.respond("DELETE", "/api/history/bp-1/tmdb:1", 409, R"({"statusCode": 409, "message": "changed meanwhile"})");
    // The message is a list here and a plain string in the conflict above, so both shapes come up.
    server.respond("DELETE", "/api/history/bp-1/tmdb:2", 400, R"({"statusCode": 400, "message": ["itemType must be one of"]})");
    server.respond("DELETE", "/api/history/bp-1/tmdb:3", 200, "{}");
    // Must exist before the removals are sent, or the line about the dropped one is missed.
    LogCapture log;
    ::waitFor(history.clearHistory(QString::number(profileId), QString()));
    ::waitFor(history.drainBackgroundWork());
    EXPECT_EQ(history.pendingRemovals(QStringLiteral("bp-1")), QStringList{QStringLiteral("MOVIE::tmdb:1")});
    EXPECT_EQ(server.requestsTo("/api/history/bp-1/tmdb:3").size(), 1u) << "the conflict held up no other removal";
    EXPECT_FALSE(log.linesContaining(QStringLiteral("refuses as malformed")).isEmpty());

    server.respond("DELETE", "/api/history/bp-1/tmdb:1", 200, "{}");
    ::waitFor(history.sendPendingRemovals(QStringLiteral("bp-1")));
    EXPECT_TRUE(history.pendingRemovals(QStringLiteral("bp-1")).isEmpty());
}

TEST_F(HistoryBackendProtocolTest, ThePullFollowsItsPagesAndRefusesBrokenPaging)
{
    // The stored count of 1 matches the single row added below, and the pull is expected to ask
    // only for changes since c0.
    preferences.setString(QStringLiteral("history_sync_cursor_bp-1"), QStringLiteral("c0"));
    preferences.setInt(QStringLiteral("history_sync_count_bp-1"), 1);
    addRow(QStringLiteral("tmdb:1"), 5);
    server.on("GET", "/api/history/bp-1/sync", [](const httplib::Request &request, httplib::Response &response) {
        const bool second = request.has_param("cursor");
        // The type arrives in lower case with a trailing space and has to be matched to MOVIE: the
        // first page then moves the existing tmdb:1 from 5 to 10 instead of adding a second row.
        QJsonObject page{{QStringLiteral("history"), QJsonArray{entry(QStringLiteral("movie "), second ? QStringLiteral("2") : QStringLiteral("tmdb:1"), second ? 20 : 10, 2)}},
                         {QStringLiteral("deleted"), QJsonArray{}},
                         {QStringLiteral("hasMore"), !second}};
        if (!second) {
            // The two cursors differ in use: p2 fetches the next page of this pull, c1 is stored
            // as the start of the next sync. Only the first page names c1, so it must be kept
            // while the second is read.
            page.insert(QStringLiteral("nextCursor"), QStringLiteral("p2"));
            page.insert(QStringLiteral("serverCursor"), QStringLiteral("c1"));
        }
        response.set_content(json(page), "application/json");
    });
    EXPECT_TRUE(sync());
    const std::vector<RecordedRequest> pages = server.requestsTo("/api/history/bp-1/sync");
    ASSERT_EQ(pages.size(), 2u);
    for (const RecordedRequest &page : pages) {
        EXPECT_EQ(page.params.find("since")->second, "c0");
        EXPECT_EQ(page.params.find("limit")->second, "500");
    }
    EXPECT_EQ(pages.at(1).params.find("cursor")->second, "p2");
    EXPECT_EQ(positions(), "tmdb:1=10 tmdb:2=20") << "an id without a prefix takes its stable form";
    EXPECT_EQ(preferences.getString(QStringLiteral("history_sync_cursor_bp-1")), QStringLiteral("c1"));
    EXPECT_EQ(preferences.getInt(QStringLiteral("history_sync_count_bp-1")), 2);

    // More pages are announced but the cursor to fetch them is empty. The sync has to fail and
    // leave c1 in place, or the next one would skip what was never read.
    answerPull(QJsonObject{{QStringLiteral("history"), QJsonArray{}}, {QStringLiteral("hasMore"), true}, {QStringLiteral("nextCursor"), QString()}});
    EXPECT_FALSE(sync());
    EXPECT_EQ(preferences.getString(QStringLiteral("history_sync_cursor_bp-1")), QStringLiteral("c1"));
}

TEST_F(HistoryBackendProtocolTest, AFullSnapshotKeepsRowsOnlyThisDeviceHasAndOneBrokenEntryHoldsBackNoOther)
{
    for (int i = 1; i <= 201; ++i)
        addRow(QStringLiteral("name:Local %1").arg(i, 3, 10, QLatin1Char('0')), i);
    addRow(QStringLiteral("tmdb:42"), 7);
    addRow(QStringLiteral("tmdb:50"), 7);
    // No cursor is stored, so this answer is a full snapshot. The fractional position 12.5 makes
    // the first entry unusable, and the deletion names its item without the prefix, as "42".
    answerPull(QJsonObject{{QStringLiteral("history"), QJsonArray{entry(QStringLiteral("MOVIE"), QStringLiteral("tmdb:50"), 12.5),
                                                                  entry(QStringLiteral("MOVIE"), QStringLiteral("tmdb:51"), 51)}},
                           {QStringLiteral("deleted"), QJsonArray{QJsonObject{{QStringLiteral("itemType"), QStringLiteral("MOVIE")},
                                                                              {QStringLiteral("itemId"), QStringLiteral("42")}}}},
                           {QStringLiteral("serverCursor"), QStringLiteral("c9")}});
    server.respond("POST", "/api/history/bp-1/batch", 200, "{}");

    EXPECT_TRUE(sync());
    const std::vector<RecordedRequest> batches = server.requestsTo("/api/history/bp-1/batch");
    // Only the 201 local names are offered, as 200 and 1. tmdb:42 is not, being deleted, nor is
    // tmdb:50, which the snapshot does name even though its entry is broken.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(bodyOf(batches.at(0)).value(QStringLiteral("inserts")).toArray().size(), 200);
    EXPECT_EQ(bodyOf(batches.at(1)).value(QStringLiteral("inserts")).toArray().size(), 1);
    // An empty list has to be sent; a missing field would not compare equal to it.
    EXPECT_EQ(bodyOf(batches.at(1)).value(QStringLiteral("deletes")), QJsonArray());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE item_id LIKE 'name:Local%'")), 201);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE item_id = 'tmdb:42'")), 0) << "deleted elsewhere";
    EXPECT_EQ(count(QStringLiteral("SELECT position FROM playback_progress WHERE item_id = 'tmdb:50'")), 7) << "the broken entry is left out";
    EXPECT_EQ(count(QStringLiteral("SELECT position FROM playback_progress WHERE item_id = 'tmdb:51'")), 51) << "the next one is merged";
    EXPECT_EQ(preferences.getString(QStringLiteral("history_sync_cursor_bp-1")), QStringLiteral("c9"));

    // When the backend did not take the local rows, the cursor stays unset: the next sync offers them again.
    preferences.remove(QStringLiteral("history_sync_cursor_bp-1"));
    addRow(QStringLiteral("name:Offline"), 1);
    server.respond("POST", "/api/history/bp-1/batch", 503, "{}");
    // The result is left unchecked, as what counts here is the cursor and the row that stays.
    sync();
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("history_sync_cursor_bp-1")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE item_id = 'name:Offline'")), 1);
}

TEST_F(HistoryBackendProtocolTest, ARemovalStillQueuedKeepsTheBackendsCopyFromComingBack)
{
    server.respond("POST", "/api/history", 200, "{}");
    // The 503 keeps the removal in the queue, so it is still pending when the snapshot below
    // brings the item back.
    server.respond("DELETE", "/api/history/bp-1/tmdb:7", 503, "{}");
    save(QStringLiteral("tmdb:7"), 70);
    ::waitFor(history.removeFromHistory(QStringLiteral("tmdb:7"), QStringLiteral("MOVIE"), QString::number(profileId)));
    answerPull(QJsonArray{entry(QStringLiteral("MOVIE"), QStringLiteral("tmdb:7"), 70, 5)});
    // The sync doesn't count as done while the backend refuses the removal, but the merge must
    // leave the item out all the same.
    EXPECT_FALSE(sync());
    EXPECT_EQ(positions(), "");
}
