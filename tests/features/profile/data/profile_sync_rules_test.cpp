// The profile sync against scripted backend answers: the forms of the sync answer, the version and
// date rules, matching by id and by name, the guards of a full snapshot, the fallbacks of the fetch, and
// a sync racing a creation of the same backend profile.
#include "core/config/storage_keys.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/settings/parental_protections_keeper.h"
#include "features/profile/data/profile_wire.h"

#include "features/profile/profile_fixture.h"

#include "core/network/network_test_support.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QTest>

#include <future>

namespace {

const std::string kSync = "/api/profiles/sync";

// Each test starts signed in as u1, and the helpers are tied to that account: the cursor key ends
// in u1, so a test that changes the user must not expect cursor() to follow.
class ProfileSyncTest : public ProfileStoreTest {
protected:
    ProfileSyncTest() { account.signIn(QStringLiteral("u1")); }

    // Gives what the sync task yields. The tests read true as "local rows changed"; false covers
    // both a sync that found nothing to change and one whose fetch failed, so a test that must
    // tell them apart also looks at the requests, the cursor or the log.
    bool sync() { return ::waitFor(repository->syncProfiles()); }
    std::optional<QString> cursor() { return preferences.getString(QStringLiteral("profiles_sync_cursor_u1")); }
    // A later call in the same test replaces the answer, which the tests with two rounds rely on.
    void serveSync(const std::string &body, int status = 200) { backendServer.respond("GET", kSync, status, body); }
    std::vector<RecordedRequest> syncRequests() { return backendServer.requestsTo(kSync); }
};

} // namespace

TEST(ProfileWire, VersionDateAndCursorRules)
{
    // The argument is raw JSON text pasted after the key, so 3 arrives as a number and "3" with
    // its quotes as a string. Going through the parser gives the value types a real answer would
    // have.
    const auto version = [](const char *json) {
        return ProfileWire::versionOf(QJsonDocument::fromJson(QByteArray("{\"version\":") + json + "}").object());
    };
    EXPECT_EQ(version("3"), 3);
    EXPECT_EQ(version("\"3\""), 3);
    // Zero, a negative number, text that is no number, a fraction and null all give 1 instead of
    // an error, so a malformed version never blocks the reading of a profile.
    for (const char *one : {"0", "-2", "\"x\"", "2.5", "null"})
        EXPECT_EQ(version(one), 1) << one;
    // The second overload takes the value itself instead of the object around it, and falls back
    // to 1 for a wrong type as well.
    EXPECT_EQ(ProfileWire::versionOf(QJsonValue(QJsonArray{})), 1);

    const auto date = [](const QString &text) { return ProfileWire::updatedAtOf(QJsonObject{{QStringLiteral("updatedAt"), text}}); };
    EXPECT_EQ(date(QStringLiteral("2026-01-15T12:00:00+02:00")), QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC));
    // The expected value is built from the machine's local time and then converted, so the check
    // holds in whatever time zone the test runs.
    EXPECT_EQ(date(QStringLiteral("2026-01-15T12:00:00")), QDateTime(QDate(2026, 1, 15), QTime(12, 0)).toUTC()) << "no zone: local";
    EXPECT_FALSE(date(QString()));
    EXPECT_FALSE(date(QStringLiteral("yesterday")));

    // Outer spaces are trimmed and the offset is moved to UTC: 12:00 at +01:00 becomes 11:00Z. All
    // six fraction digits must survive; QDateTime holds milliseconds, so a plain round trip
    // through it would cut .123456 down to .123.
    EXPECT_EQ(ProfileWire::normalizeServerCursor(QStringLiteral(" 2026-01-15T12:00:00.123456+01:00 ")),
              QStringLiteral("2026-01-15T11:00:00.123456Z"));
    // A cursor without a fraction gains .000, which is why the sync tests store 08:00:00Z and
    // expect 08:00:00.000Z.
    EXPECT_EQ(ProfileWire::normalizeServerCursor(QStringLiteral("2026-01-15T12:00:00Z")), QStringLiteral("2026-01-15T12:00:00.000Z"));
    EXPECT_FALSE(ProfileWire::normalizeServerCursor(QStringLiteral("cursor-7")));
    EXPECT_FALSE(ProfileWire::normalizeServerCursor(QStringLiteral("  ")));
}

// A bare array has no place for a server cursor, so the sync stores the one it sent, in its
// normalized form. bp-1 is matched by id and takes version 4 from the text "4", while bp-2 matches
// nothing and becomes a new row.
TEST_F(ProfileSyncTest, ABareArrayIsAFullSnapshotThatKeepsTheSentCursor)
{
    insertProfile(QStringLiteral("Linked"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-1"));
    preferences.setString(QStringLiteral("profiles_sync_cursor_u1"), QStringLiteral("2026-01-10T08:00:00Z"));
    serveSync(R"([{"id":"bp-1","name":"Linked","version":"4"},{"id":"bp-2","name":"New"}])");
    EXPECT_TRUE(sync());
    ASSERT_EQ(syncRequests().size(), 1u);
    EXPECT_EQ(syncRequests().front().params.find("since")->second, "2026-01-10T08:00:00.000Z");
    EXPECT_EQ(cursor(), QStringLiteral("2026-01-10T08:00:00.000Z"));
    EXPECT_EQ(preferences.getInt(QStringLiteral("profiles_sync_count_u1")), 2);
    const auto rows = rowsOf(QStringLiteral("u1"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).syncVersion, 4);
    EXPECT_EQ(rows.at(1).backendId, QStringLiteral("bp-2"));
}

// The answer carries no serverCursor, so nothing replaces the unreadable stored value once it is
// dropped, and the key ends up absent. The missing version counts as 1 and the name is the same,
// so the merge has nothing to write and the sync yields false.
TEST_F(ProfileSyncTest, AnObjectWithoutCursorKeepsTheStoredOneAndAnInvalidStoredCursorIsDropped)
{
    insertProfile(QStringLiteral("Linked"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-1"));
    preferences.setString(QStringLiteral("profiles_sync_cursor_u1"), QStringLiteral("not-a-time"));
    serveSync(R"({"profiles":[{"id":"bp-1","name":"Linked"}],"deleted":[]})");
    EXPECT_FALSE(sync()) << "the row already holds what the backend sent";
    EXPECT_FALSE(syncRequests().front().params.count("since")) << "an unreadable cursor is not sent";
    EXPECT_FALSE(cursor());
}

// Name matching ignores case and outer spaces: "kids" meets "Kids", and " Salon" meets "salon ". A
// remote profile takes one local row, so bp-1 goes to the first "Kids" and the second is left
// without a partner.
TEST_F(ProfileSyncTest, NamesMatchUnlinkedRowsOnceAndBlankNamesStillCountAsSeen)
{
    const qint64 first = insertProfile(QStringLiteral("Kids"));
    const qint64 second = insertProfile(QStringLiteral("Kids"));
    const qint64 spaced = insertProfile(QStringLiteral("salon "));
    // This row is already linked, and the answer lists its id with a blank name. The id must still
    // count as seen: the request had no cursor, so the answer is a full snapshot, and a linked row
    // missing from it would be removed. The blank name itself is not copied over the local one.
    const qint64 linked = insertProfile(QStringLiteral("Nameless"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-9"));
    // Answers the push of the row that found no partner; its new id, bp-new, shows which row was
    // sent.
    backendServer.respond("POST", "/api/profiles", 201, R"({"id":"bp-new","name":"Kids","version":1})");
    serveSync(R"({"profiles":[{"id":"bp-1","name":"kids"},{"id":"bp-2","name":" Salon"},{"id":"bp-9","name":"  "}],"deleted":[],"serverCursor":"2026-01-15T12:00:00Z"})");
    EXPECT_TRUE(sync());
    EXPECT_EQ(row(first)->backendId, QStringLiteral("bp-1"));
    EXPECT_EQ(row(first)->name, QStringLiteral("kids"));
    EXPECT_EQ(row(spaced)->backendId, QStringLiteral("bp-2"));
    EXPECT_EQ(row(second)->backendId, QStringLiteral("bp-new")) << "the second row of the name is pushed";
    // Requests are counted by path, whatever their method. One in total means that the push went
    // straight to the POST without listing first, and that the "salon " row was linked and not
    // sent as a new profile.
    EXPECT_EQ(backendServer.requestsTo("/api/profiles").size(), 1u);
    EXPECT_TRUE(row(linked).has_value()) << "a remote profile with a blank name keeps its local row";
    EXPECT_EQ(row(linked)->name, QStringLiteral("Nameless"));
}

// An empty list alone is not read as "everything was deleted", so both rows stay. As soon as the
// answer names one deletion, the same empty list is believed: bp-a goes because it is named, and
// bp-b because it is not listed.
TEST_F(ProfileSyncTest, AnEmptyFullSnapshotDeletesNothingUnlessItListsADeletion)
{
    const qint64 a = insertProfile(QStringLiteral("A"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-a"));
    const qint64 b = insertProfile(QStringLiteral("B"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-b"));
    serveSync(R"({"profiles":[],"deleted":[]})");
    EXPECT_FALSE(sync());
    EXPECT_TRUE(row(a) && row(b));

    // The first answer brought no cursor, so this request has none either and its answer is a full
    // snapshot again. With a cursor it would be a partial answer, and the absence of bp-b would
    // prove nothing.
    serveSync(R"({"profiles":[],"deleted":[{"profileId":"bp-a"}]})");
    EXPECT_TRUE(sync());
    EXPECT_FALSE(row(a));
    EXPECT_FALSE(row(b)) << "a full snapshot with a deletion removes every linked row it does not list";
}

// A profile the backend no longer has, whether it names it deleted or leaves it out of a full
// snapshot, takes its downloads and its preferences along as a deletion by hand does.
TEST_F(ProfileSyncTest, AProfileGoneFromTheBackendTakesItsDownloadsAndPreferencesAlong)
{
    // The three rows cover the three cases: bp-a is named as deleted, bp-b is merely left out, and
    // bp-c is still listed and must keep everything.
    const qint64 named = insertProfile(QStringLiteral("A"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-a"));
    const qint64 omitted = insertProfile(QStringLiteral("B"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-b"));
    const qint64 kept = insertProfile(QStringLiteral("C"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-c"));
    // Keeps the download's id under its profile's id, so that the removed downloads can be
    // compared exactly below.
    QHash<qint64, qint64> downloadOf;
    for (const qint64 profile : {named, omitted, kept}) {
        downloadOf.insert(profile, ::waitFor(db->write([profile](DbSession &s) {
            return s.insert(DownloadsCompanion::insert(profile, QStringLiteral("MOVIE"), QStringLiteral("tmdb:1"),
                                                       QStringLiteral("http://x/1.mkv"), QStringLiteral("Film"),
                                                       QStringLiteral("applicationSupport"), QStringLiteral("downloads"),
                                                       QStringLiteral("film.mkv"), QStringLiteral("completed")));
        })));
        // This preference is keyed by the local id, while the history cursor set below is keyed by
        // the backend id. A cleanup that knew only one of the two ids would leave the other key
        // behind.
        preferences.setString(StorageKeys::activePlaylistId(profile), QStringLiteral("1"));
    }
    for (const char *backendProfile : {"bp-a", "bp-b", "bp-c"})
        preferences.setString(StorageKeys::historySyncCursor(QLatin1String(backendProfile)), QStringLiteral("c1"));

    serveSync(R"({"profiles":[{"id":"bp-c","name":"C"}],"deleted":[{"profileId":"bp-a"}]})");
    EXPECT_TRUE(sync());

    ASSERT_FALSE(row(named) || row(omitted));
    // The order of removal is not part of the rule, so a sorted copy is compared. The expected
    // list is already ascending, because the download of the first profile was inserted first.
    QList<qint64> removed = removedDownloads;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (QList<qint64>{downloadOf.value(named), downloadOf.value(omitted)}));
    for (const qint64 profile : {named, omitted})
        EXPECT_FALSE(preferences.containsKey(StorageKeys::activePlaylistId(profile)));
    EXPECT_FALSE(preferences.containsKey(StorageKeys::historySyncCursor(QStringLiteral("bp-a"))));
    EXPECT_FALSE(preferences.containsKey(StorageKeys::historySyncCursor(QStringLiteral("bp-b"))));
    // The surviving profile is the control: without these two checks, a cleanup that wiped the
    // keys of every profile would pass.
    EXPECT_TRUE(preferences.containsKey(StorageKeys::activePlaylistId(kept)));
    EXPECT_TRUE(preferences.containsKey(StorageKeys::historySyncCursor(QStringLiteral("bp-c"))));
}

// A deletion made locally stays on a pending list until the backend accepts it. Meanwhile the
// backend still lists the profile, so the merge has to skip that id or the deleted profile would
// come back as a new row.
TEST_F(ProfileSyncTest, APendingDeletionHidesTheBackendsCopyUntilItIsSent)
{
    preferences.setStringList(QStringLiteral("profiles_pending_delete_backend_ids_u1"), {QStringLiteral("bp-gone")});
    const qint64 kept = insertProfile(QStringLiteral("Kept"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-kept"));
    // The sync sends the pending deletion, and a 503 leaves the id on the list for the next try.
    backendServer.respond("DELETE", "/api/profiles/bp-gone", 503, "{}");
    serveSync(R"({"profiles":[{"id":"bp-kept","name":"Kept"},{"id":"bp-gone","name":"Gone"}],"deleted":[]})");
    sync();
    EXPECT_EQ(rowsOf(QStringLiteral("u1")).size(), 1u) << "the pending id is neither inserted nor counted";
    EXPECT_TRUE(row(kept));
    EXPECT_EQ(preferences.getStringList(QStringLiteral("profiles_pending_delete_backend_ids_u1")), QStringList{QStringLiteral("bp-gone")});

    // The backend says the profile is already gone, which is what the deletion wanted. The last
    // pending id leaves and the key is removed altogether, not stored as an empty list.
    backendServer.respond("DELETE", "/api/profiles/bp-gone", 404, "{}");
    sync();
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("profiles_pending_delete_backend_ids_u1"))) << "404 counts as done";
}

// A failed PUT does not undo the local edit: updateProfile still yields true and notes which
// fields are unsent. The next sync sends them before it merges. In the other order, the backend's
// older null would overwrite the PIN before it was ever sent.
TEST_F(ProfileSyncTest, AnEditTheBackendDidNotReceiveIsKeptAndSentBeforeTheNextMerge)
{
    const qint64 id = insertProfile(QStringLiteral("Salon"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-1"));
    const QString unsentKey = QStringLiteral("profiles_unsent_edit_%1").arg(id);
    backendServer.respond("PUT", "/api/profiles/bp-1", 503, "{}");
    ProfileEdit edit;
    edit.pin = QStringLiteral("4321");
    EXPECT_TRUE(::waitFor(repository->updateProfile(id, edit)));
    // The value 4321 stays in the profile's row, and the resend takes it from there; the
    // preference holds just the word "pin".
    EXPECT_EQ(preferences.getStringList(unsentKey), QStringList{QStringLiteral("pin")}) << "only the field's name is kept aside";

    // The backend still holds the profile without PIN; the edit is sent again first and fails again.
    serveSync(R"({"profiles":[{"id":"bp-1","name":"Salon","pin":null,"version":1}],"deleted":[]})");
    sync();
    EXPECT_EQ(row(id)->pin, QStringLiteral("4321")) << "the merge does not take parental control away";
    // One PUT came from the edit itself and one from the resend at the start of the sync.
    EXPECT_EQ(backendServer.requestsTo("/api/profiles/bp-1").size(), 2u);

    backendServer.respond("PUT", "/api/profiles/bp-1", 200, R"({"id":"bp-1","name":"Salon","pin":"4321","version":2})");
    serveSync(R"({"profiles":[{"id":"bp-1","name":"Salon","pin":"4321","version":2}],"deleted":[]})");
    sync();
    // The last PUT is the accepted one. It carries the version the row held before, 1, as
    // expectedVersion; the answer then moves the row to version 2, and the mark for the unsent
    // field is cleared.
    const QJsonObject sent = bodyOf(backendServer.requestsTo("/api/profiles/bp-1").back());
    EXPECT_EQ(sent.value(QStringLiteral("pin")).toString(), QStringLiteral("4321"));
    EXPECT_EQ(sent.value(QStringLiteral("expectedVersion")).toInt(), 1);
    EXPECT_EQ(row(id)->pin, QStringLiteral("4321"));
    EXPECT_EQ(row(id)->syncVersion, 2);
    EXPECT_FALSE(preferences.containsKey(unsentKey));
}

TEST_F(ProfileSyncTest, TheFetchRetriesWithoutARejectedCursorAndFallsBackToTheList)
{
    insertProfile(QStringLiteral("Linked"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-1"));
    preferences.setString(QStringLiteral("profiles_sync_cursor_u1"), QStringLiteral("2026-01-10T08:00:00Z"));
    // The handler refuses a request that has a cursor and accepts one without. Exactly two
    // requests therefore mean one refusal and one retry, and the cursor of the second answer
    // replaces the refused one.
    backendServer.on("GET", kSync, [](const httplib::Request &request, httplib::Response &response) {
        response.status = request.has_param("since") ? 400 : 200;
        response.set_content(R"({"profiles":[{"id":"bp-1","name":"Linked"}],"serverCursor":"2026-01-15T12:00:00Z"})", "application/json");
    });
    sync();
    ASSERT_EQ(syncRequests().size(), 2u);
    EXPECT_EQ(cursor(), QStringLiteral("2026-01-15T12:00:00.000Z"));

    // Forgets the two earlier requests, so that the counts below start from zero.
    backendServer.clearRequests();
    preferences.remove(QStringLiteral("profiles_sync_cursor_u1"));
    // With the cursor removed there is nothing to drop from the request. A retry would send the
    // same thing again, so the sync gives up after one request.
    serveSync(R"({"message":"bad"})", 400);
    EXPECT_FALSE(sync()) << "400 without a cursor is not retried";
    EXPECT_EQ(syncRequests().size(), 1u);

    // A 404 on the sync path sends the fetch to the plain profile list. That list holds just bp-2,
    // so the linked bp-1 row is removed and bp-2 is inserted, which leaves one row.
    serveSync("{}", 404);
    backendServer.respond("GET", "/api/profiles", 200, R"([{"id":"bp-2","name":"Listed"}])");
    EXPECT_TRUE(sync());
    EXPECT_EQ(rowsOf(QStringLiteral("u1")).size(), 1u) << "the list is a full snapshot";
    EXPECT_EQ(rowsOf(QStringLiteral("u1")).front().backendId, QStringLiteral("bp-2"));
}

TEST_F(ProfileSyncTest, AFailedSyncLogsTheAnswerWithoutItsPins)
{
    serveSync(R"({"profiles":[{"id":"bp-1","name":"Kids","pin":"7391"}]})", 500);
    // Must exist before the sync starts, or the lines of the failure would not be captured.
    LogCapture log;
    EXPECT_FALSE(sync());
    // The answer has to appear in the log at all; otherwise the missing PIN in the next check
    // would prove nothing.
    EXPECT_FALSE(log.linesContaining(QStringLiteral("Response data:")).isEmpty());
    EXPECT_FALSE(log.text().contains(QStringLiteral("7391")));
}

// ensureBackendId first looks for the profile's name in the backend's list and creates the profile
// there if it is not found. Calls that overlap for the same profile must share that work, or each
// would see no match and post its own copy.
TEST_F(ProfileSyncTest, OneBackendIdOperationPerProfileAtATime)
{
    const qint64 id = insertProfile(QStringLiteral("Salon"));
    // "Chambre" does not match "Salon", so the lookup goes on to the POST. The delay keeps the
    // first call waiting while the second one starts.
    backendServer.respondAfter(std::chrono::milliseconds(200), "GET", "/api/profiles", 200, R"([{"id":"bp-other","name":"Chambre"}])");
    backendServer.respond("POST", "/api/profiles", 201, R"({"id":"bp-7","version":2,"updatedAt":"2026-01-15T12:00:00Z"})");
    // A QCoro task runs as soon as it is called, so both operations are under way before the first
    // waitFor below.
    QCoro::Task<std::optional<QString>> first = repository->ensureBackendId(id);
    QCoro::Task<std::optional<QString>> second = repository->ensureBackendId(id);
    EXPECT_EQ(::waitFor(std::move(first)), QStringLiteral("bp-7"));
    EXPECT_EQ(::waitFor(std::move(second)), QStringLiteral("bp-7"));
    EXPECT_EQ(backendServer.requestsTo("/api/profiles").size(), 2u) << "one GET and one POST";
    EXPECT_EQ(::waitFor(repository->ensureBackendId(id)), QStringLiteral("bp-7"));
    EXPECT_EQ(backendServer.requestsTo("/api/profiles").size(), 2u) << "a stored id needs no request";
    EXPECT_EQ(row(id)->syncVersion, 2);

    const qint64 numbered = insertProfile(QStringLiteral("Numbered"));
    // The name matches regardless of case, but the id is a number. The call then yields nothing,
    // instead of the bp-7 that the POST scripted above would still give.
    backendServer.respond("GET", "/api/profiles", 200, R"([{"id":42,"name":"numbered"}])");
    EXPECT_FALSE(::waitFor(repository->ensureBackendId(numbered))) << "a backend id must be text";
    account.signOut();
    EXPECT_FALSE(::waitFor(repository->ensureBackendId(insertProfile(QStringLiteral("Offline")))));
}

// The local row does not depend on the backend: a successful POST links it at once, and a failed
// one leaves it without a backend id, as an unlinked row that a later sync can match by name or
// push.
TEST_F(ProfileSyncTest, CreationLinksAtOnceOrLeavesTheProfileToTheNextSync)
{
    backendServer.respond("POST", "/api/profiles", 201, R"({"id":"bp-1","version":1,"updatedAt":"2026-01-15T12:00:00Z"})");
    const qint64 linked = ::waitFor(repository->createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, QStringLiteral("u1")));
    EXPECT_EQ(row(linked)->backendId, QStringLiteral("bp-1"));
    // A missing avatar and PIN are sent as explicit nulls, not left out of the body.
    EXPECT_EQ(bodyOf(backendServer.requestsTo("/api/profiles").back()),
              (QJsonObject{{"name", "Salon"}, {"avatar", QJsonValue::Null}, {"pin", QJsonValue::Null}}));

    backendServer.respond("POST", "/api/profiles", 503, "{}");
    const qint64 unlinked = ::waitFor(repository->createProfile(QStringLiteral("Kids"), std::nullopt, std::nullopt, QStringLiteral("u1")));
    EXPECT_FALSE(row(unlinked)->backendId);

    // The session remains but its user is gone. The repository tries once to restore the user and,
    // when that brings none, refuses the creation with an exception, which settle hands back for
    // inspection.
    account.user.reset();
    const auto refused = settle(repository->createProfile(QStringLiteral("Other"), std::nullopt, std::nullopt, QStringLiteral("u1")));
    EXPECT_EQ(refused.errorAs<AppException>().message(),
              QStringLiteral("Session utilisateur invalide: utilisateur introuvable alors que la session est authentifiee."));
    EXPECT_EQ(account.restores, 1) << "the user is asked of the backend first";
}

namespace {

// Wraps the shared task in an ordinary one that waitFor can take. The parameter is passed by
// value, so the coroutine holds its own handle for as long as it runs.
QCoro::Task<bool> finishedSync(SharedTask<bool> sync)
{
    co_return co_await sync;
}

// Holds a scripted answer back until the test lets it go (or a limit a loaded machine still meets).
struct AnswerGate {
    std::promise<void> opened;
    std::shared_future<void> gate = opened.get_future().share();
    ~AnswerGate() { open(); }
    // The test opens the gate and the destructor calls this again. A second set_value on the same
    // promise would throw, hence the check first.
    void open()
    {
        if (gate.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            opened.set_value();
    }
    // The outcome of the wait is ignored: after 60 seconds the answer goes out anyway, so a server
    // thread cannot hang for good on a test that stopped early.
    void wait() const { gate.wait_for(std::chrono::seconds(60)); }
};

} // namespace

// The backend already lists the new profile (edited meanwhile elsewhere: version 2) when the sync
// fetches, and the creation's own answer (version 1) arrives before or after the sync writes: either way
// one row holds the backend id, with the newer state, and the creation gives that row.
TEST_F(ProfileSyncTest, ASyncAndACreationOfTheSameBackendProfileLeaveOneRow)
{
    LogCapture log;
    for (const bool creationWritesFirst : {true, false}) {
        SCOPED_TRACE(creationWritesFirst ? "the creation writes first" : "the sync writes first");
        ::waitFor(db->execute(QStringLiteral("DELETE FROM profiles")));
        // The server's threads may still answer a request after this round ended: the answers and the
        // gate live as long as the handlers that use them.
        const auto held = std::make_shared<AnswerGate>();
        // The two answers differ on purpose. The list has version 2 and the avatar, the creation's
        // answer has version 1 and no avatar, so the final row shows whether the older state ever
        // overwrote the newer one.
        const std::string listed = R"([{"id":"bp-1","name":"Salon","avatar":"fox","version":2}])";
        const std::string created = R"({"id":"bp-1","name":"Salon","version":1})";
        // The waits below look for exactly one request, so those of the first round must be gone.
        backendServer.clearRequests();
        backendServer.on("GET", kSync, [held, listed, creationWritesFirst](const httplib::Request &, httplib::Response &answer) {
            if (creationWritesFirst)
                held->wait();
            answer.set_content(listed, "application/json");
        });
        backendServer.on("POST", "/api/profiles", [held, created, creationWritesFirst](const httplib::Request &, httplib::Response &answer) {
            if (!creationWritesFirst)
                held->wait();
            answer.status = 201;
            answer.set_content(created, "application/json");
        });

        qint64 createdId = 0;
        if (creationWritesFirst) {
            const SharedTask<bool> sync = repository->syncProfilesFor(std::nullopt);
            // Once the request has reached the server, the sync is held at the gate. The creation
            // then writes its row with version 1, and the sync has to recognise bp-1 on it and
            // raise it to version 2.
            ASSERT_TRUE(eventually([&] { return syncRequests().size() == 1; }));
            createdId = ::waitFor(repository->createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, QStringLiteral("u1")));
            held->open();
            ::waitFor(finishedSync(sync));
        } else {
            QCoro::Task<qint64> creation = repository->createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, QStringLiteral("u1"));
            // The creation's POST is now held at the gate, so the sync below runs to its end first
            // and is the one that writes bp-1. The late answer must then lead the creation to that
            // row, without a second one and without going back to version 1.
            ASSERT_TRUE(eventually([&] { return backendServer.requestsTo("/api/profiles").size() == 1; }));
            EXPECT_TRUE(sync());
            held->open();
            createdId = ::waitFor(std::move(creation));
        }

        const std::vector<Profile> rows = rowsOf(QStringLiteral("u1"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().id, createdId);
        EXPECT_EQ(rows.front().backendId, QStringLiteral("bp-1"));
        EXPECT_EQ(rows.front().syncVersion, 2);
        EXPECT_EQ(rows.front().avatar, QStringLiteral("fox"));
        // In the round where the creation writes first, the sync's own result is not checked; an
        // error there would show in the log.
        EXPECT_TRUE(log.linesContaining(QStringLiteral("Profile sync error")).isEmpty()) << log.text().toStdString();
    }
}

// The locks and PIN kept through a sign-out go back to the profile of that backend id as soon as the
// sync brings it, under whatever local id it gets; a profile linked by name gets its own back too.
TEST_F(ProfileSyncTest, TheLocksKeptThroughASignOutReturnToTheProfileTheSyncBringsBack)
{
    ParentalProtectionsKeeper keeper(preferences, secureStore);
    // The local ids 3 and 4 stand for the profiles as they were before the sign-out; no rows are
    // inserted for them. The keeper is called once per profile for the same user, so the second
    // call must add to what the first one kept, not replace it.
    for (const auto &[localId, backendId] : {std::pair{3, "bp-kids"}, std::pair{4, "bp-teen"}}) {
        ParentalControlSettingsService::writeScopeSetting(preferences, localId, ParentalControlScope::settings, true);
        ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), localId));
        QList<ParentalProtectionsKeeper::LinkedProfile> profiles{{localId, QString::fromLatin1(backendId)}};
        ::waitFor(keeper.keep(QStringLiteral("u1"), std::move(profiles)));
    }
    // Watches from before the sync, as the signal is sent while the sync runs.
    QSignalSpy restored(repository.get(), &ProfileRepository::protectionsRestored);
    // Just bp-kids comes back, so one signal is expected, and what was kept for bp-teen has to
    // wait for its own profile.
    serveSync(R"([{"id":"bp-kids","name":"Kids"}])");
    ASSERT_TRUE(sync());
    const std::vector<Profile> rows = rowsOf(QStringLiteral("u1"));
    ASSERT_EQ(rows.size(), 1u);
    const qint64 kids = rows.front().id;
    EXPECT_TRUE(ParentalControlSettingsService::readSettings(preferences, kids).lockSettings);
    EXPECT_EQ(::waitFor(ParentalControlSettingsService::readDedicatedPin(preferences, secureStore, kids)), QStringLiteral("2468"));
    EXPECT_EQ(restored.count(), 1);

    // A profile made here, linked to the backend's profile of its name.
    const qint64 teen = insertProfile(QStringLiteral("Teen"));
    // The list holds a profile of the same name, so ensureBackendId links the row to bp-teen. This
    // path involves no sync and must give the locks back by itself, with a second signal.
    backendServer.respond("GET", "/api/profiles", 200, R"([{"id":"bp-teen","name":"Teen"}])");
    EXPECT_EQ(::waitFor(repository->ensureBackendId(teen)), QStringLiteral("bp-teen"));
    EXPECT_TRUE(ParentalControlSettingsService::readSettings(preferences, teen).lockSettings);
    EXPECT_EQ(restored.count(), 2);
}
