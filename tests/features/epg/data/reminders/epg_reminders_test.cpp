/*
 * Tests programme reminders from the moment one is set to its exchange with the account. The
 * fixture's remind() writes a reminder relative to a fake clock, stored() reads the table back as
 * text lines, and lastUpload() reads the list the local server received last. The tests cover the
 * computed remind time, the bounds of the preferences, the uploaded form, the merge of the
 * account's answer, and status changes made while the server is slow. Status changes are uploaded
 * after the write returns, so their tests drain background work before they look at the upload.
 */
#include "features/epg/data/reminders/epg_reminders_repository.h"

#include "core/storage/in_memory_preferences_store.h"

#include "features/epg/epg_test_support.h"
#include "fake_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class EpgRemindersTest : public EpgDatabaseTest {
protected:
    EpgRemindersTest()
    {
        // The language is fixed because a blank title is replaced by a text that depends on it,
        // "TV program" in English.
        preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
        tf1 = addChannel(QStringLiteral("TF1"), QStringLiteral("tf1.fr"));
        // Uploads get an empty list as their answer unless a test sets its own.
        backendServer.respond("POST", "/api/epg-reminders/sync", 200, "[]", "application/json");
    }
    // Uploads still running use the members below, so they are waited for while those exist.
    ~EpgRemindersTest() override { ::waitFor(reminders.drainBackgroundWork()); }

    // Sets a reminder for a programme that starts the given minutes from the fake clock's now; a
    // negative number puts the start in the past. Exceptions of the repository pass through, which
    // the tests of refused input rely on.
    EpgReminder remind(qint64 startsInMinutes, int minutesBefore, const QString &title = QStringLiteral("News"),
                       const QString &action = QStringLiteral("watch"))
    {
        EpgRemindersRepository::ReminderRequest request;
        request.action = action;
        request.channelId = tf1;
        request.profileId = profileId;
        request.programStart = clock.now().addSecs(startsInMinutes * 60);
        request.remindBeforeMinutes = minutesBefore;
        request.title = title;
        return ::waitFor(reminders.upsertReminder(request));
    }
    // Until this has run the source has no backend id and its reminders are not uploaded;
    // afterwards the channel key begins with p:pl-1.
    void shareProfile()
    {
        auto job = [](DbSession &s) {
            s.execute(QStringLiteral("UPDATE profiles SET backend_id = 'bp-1'"));
            s.execute(QStringLiteral("UPDATE playlists SET backend_id = 'pl-1'"));
        };
        ::waitFor(db->write(std::move(job)));
    }
    // Gives the reminders of the latest request, or an empty array when none was sent. It does not
    // wait, so a caller must first let the upload finish.
    QJsonArray lastUpload() const
    {
        const auto uploads = backendServer.requestsTo("/api/epg-reminders/sync");
        return uploads.empty() ? QJsonArray()
                               : QJsonDocument::fromJson(QByteArray::fromStdString(uploads.back().body)).object().value(QStringLiteral("reminders")).toArray();
    }
    bool fullSync() { return ::waitFor(reminders.syncEpgReminders(QStringLiteral("bp-1"), QStringLiteral("access-1"))); }
    // One line per reminder as title|status|action, sorted by programme start so that whole lists
    // can be compared.
    QStringList stored()
    {
        QStringList lines;
        for (const SqlRow &row : rows(QStringLiteral("SELECT title, status, action FROM epg_reminders ORDER BY program_start")))
            lines << row.at(0).text() + u'|' + row.at(1).text() + u'|' + row.at(2).text();
        return lines;
    }

    // The repository takes references to the server's client and the session, so it is declared
    // after them and destroyed before them.
    FakeHttpServer backendServer;
    HttpClient backend{std::make_shared<HttpTransport>(), loopbackBackendOptions(backendServer)};
    FixedSession session;
    InMemoryPreferencesStore preferences;
    EpgRemindersRepository reminders{{.db = *db, .backend = backend, .session = session, .preferences = &preferences, .clock = clock}};
    qint64 tf1 = 0;
};

} // namespace

TEST_F(EpgRemindersTest, TheRemindTimeIsTheStartLessTheMinutesButNeverBeforeNow)
{
    // All numbers are minutes from now. 30 less 5 gives 25; 2 less 5 gives -3, which is raised to
    // 0, now. Negative minutes before count as 0, so a start at 30 with -3 reminds at 30, not 33,
    // and a start at -10 is again raised to now.
    const struct {
        qint64 startsIn;
        int before;
        qint64 remindIn;
    } cases[] = {{30, 5, 25}, {2, 5, 0}, {-10, 5, 0}, {30, -3, 30}, {-10, -3, 0}};
    for (const auto &c : cases) {
        const EpgReminder reminder = remind(c.startsIn, c.before);
        EXPECT_EQ(reminder.remindAt, clock.now().addSecs(c.remindIn * 60)) << c.startsIn << " " << c.before;
    }
    const EpgReminder first = remind(30, 5);
    ::waitFor(reminders.updateReminderStatus(first.id, QStringLiteral("triggered"), clock.now()));
    // A second reminder for the same channel and start replaces the triggered one: it has a new
    // id, is scheduled again and has lost its trigger time. The blank title falls back to the
    // default text, and the action is trimmed and lower-cased.
    const EpgReminder again = remind(30, 10, QStringLiteral("  "), QStringLiteral(" LATER "));
    EXPECT_NE(again.id, first.id);
    EXPECT_EQ(again.status, "scheduled");
    EXPECT_FALSE(again.triggeredAt.has_value());
    EXPECT_EQ(again.title, "TV program");
    EXPECT_EQ(again.action, "later");
    // One row remains for this start, although the table above and the two calls since have set it
    // several times.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_reminders WHERE program_start = ?"), {again.programStart}), 1);
    // An unknown action and a title of 501 characters are refused; the type of exception is pinned
    // down for the action alone.
    EXPECT_THROW(remind(30, 5, QStringLiteral("News"), QStringLiteral("record")), std::invalid_argument);
    EXPECT_ANY_THROW(remind(40, 5, QString(501, u'x')));
}

TEST_F(EpgRemindersTest, TheDefaultsOfANewReminderStayWithinTheirBounds)
{
    // Zero and negative minutes fall back to 5, and 500 is cut to 120; 45 lies between the bounds
    // and stands.
    const struct {
        QVariant stored;
        int minutes;
    } minutes[] = {{0, 5}, {-3, 5}, {500, 120}, {45, 45}};
    for (const auto &c : minutes) {
        preferences.setInt(QStringLiteral("epg_reminder_minutes_before"), c.stored.toInt());
        EXPECT_EQ(EpgReminderPreferences::minutesBefore(preferences, profileId), c.minutes) << c.stored.toInt();
    }
    // "later" is accepted as the action of a single reminder, yet not as the default, so it gives
    // watch just as an empty value does. Case and surrounding blanks do not matter, as " IGNORE "
    // shows.
    const struct {
        QString stored;
        QString action;
    } actions[] = {{QStringLiteral("later"), QStringLiteral("watch")}, {QString(), QStringLiteral("watch")}, {QStringLiteral(" IGNORE "), QStringLiteral("ignore")}};
    for (const auto &c : actions) {
        preferences.setString(QStringLiteral("epg_reminder_default_action"), c.stored);
        EXPECT_EQ(EpgReminderPreferences::defaultAction(preferences, profileId), c.action) << c.stored.toStdString();
    }
}

TEST_F(EpgRemindersTest, EveryWriteUploadsTheShareableRemindersInUtc)
{
    remind(30, 5);
    EXPECT_TRUE(backendServer.requestsTo("/api/epg-reminders/sync").empty()) << "a source without backend id stays local";

    shareProfile();
    const EpgReminder reminder = remind(60, 5);
    // An upload carries the whole list, so the reminder set before the profile was shared goes up
    // as well. It is read without draining: the test relies on an upsert that returns after its
    // upload, unlike the dismissal below.
    const QJsonArray uploaded = lastUpload();
    ASSERT_EQ(uploaded.size(), 2);
    const QJsonObject entry = uploaded.at(1).toObject();
    EXPECT_EQ(entry.value(QStringLiteral("channelKey")).toString(), "p:pl-1|tvg:tf1.fr");
    EXPECT_EQ(entry.value(QStringLiteral("programStart")).toString(), reminder.programStart.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
    // Qt gives an undefined value for a missing key, and isNull() is false for that, so the field
    // must be present as an explicit null.
    EXPECT_TRUE(entry.value(QStringLiteral("triggeredAt")).isNull());

    ::waitFor(reminders.dismissReminder(reminder.id));
    ::waitFor(reminders.drainBackgroundWork());
    EXPECT_EQ(lastUpload().at(1).toObject().value(QStringLiteral("status")).toString(), "dismissed");
}

TEST_F(EpgRemindersTest, AFullSyncAdoptsTheBackendsRemindersUnlessItsAnswerIsBroken)
{
    shareProfile();
    const EpgReminder reminder = remind(60, 5);
    // The start and remind time are sent back exactly as stored, so the answers below describe
    // this very reminder and differ from it only in title or status.
    const QString start = reminder.programStart.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    const QString remindAt = reminder.remindAt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    // Builds an answer with one reminder; an empty status leaves the field out altogether.
    const auto answer = [&](const QString &title, const QString &status) {
        return QStringLiteral(R"([{"channelKey":"p:pl-1|tvg:tf1.fr","title":"%1","programStart":"%2","remindAt":"%3"%4}])")
            .arg(title, start, remindAt, status.isEmpty() ? QString() : QStringLiteral(R"(,"status":")") + status + u'"')
            .toStdString();
    };

    // The answer has no status, and that does not count as a difference from "scheduled". The
    // title is ignored in the comparison, so the stored one stays.
    backendServer.respond("POST", "/api/epg-reminders/sync", 200, answer(QStringLiteral("Renamed"), QString()), "application/json");
    EXPECT_FALSE(fullSync()) << "other titles only: no change";
    EXPECT_EQ(stored(), QStringList{QStringLiteral("News|scheduled|watch")});

    // One answer is a list with an unknown status, the other an object in place of a list. Either
    // must leave the stored reminder alone instead of removing it as absent from the account.
    for (const std::string &broken : {answer(QStringLiteral("News"), QStringLiteral("expired")), std::string(R"({"reminders":[]})")}) {
        backendServer.respond("POST", "/api/epg-reminders/sync", 200, broken, "application/json");
        EXPECT_FALSE(fullSync()) << broken;
        EXPECT_EQ(stored(), QStringList{QStringLiteral("News|scheduled|watch")}) << broken;
    }

    backendServer.respond("POST", "/api/epg-reminders/sync", 200, answer(QStringLiteral("News"), QStringLiteral("cancelled")), "application/json");
    EXPECT_TRUE(fullSync());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("News|cancelled|watch")});
}

TEST_F(EpgRemindersTest, AStatusIsWrittenAtOnceAndUploadedAfterwardsWhileTheBackendHangs)
{
    shareProfile();
    const EpgReminder first = remind(60, 5, QStringLiteral("First"));
    const EpgReminder second = remind(90, 5, QStringLiteral("Second"));
    // Shared with the server's thread, where a held upload may still run after an assertion ends the test.
    struct Backend {
        std::atomic<bool> released = false;
        std::atomic<bool> gaveUp = false;
        std::atomic<int> uploads = 0;
    };
    const auto backend = std::make_shared<Backend>();
    std::atomic<bool> &released = backend->released;
    std::atomic<bool> &gaveUp = backend->gaveUp;
    std::atomic<int> &uploads = backend->uploads;
    // Set after the two reminders were made, so their uploads got the fixture's quick answer and
    // the counter starts at 0 for the status changes. The handler holds its own share of the
    // state.
    backendServer.on("POST", "/api/epg-reminders/sync", [backend](const httplib::Request &, httplib::Response &response) {
        ++backend->uploads;
        // The wait is bounded so that a test that ends early does not leave the server's thread
        // waiting for good.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!backend->released && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A write that waited for its upload would return only after these five seconds, with
        // gaveUp already true by the time the test checks it.
        backend->gaveUp = !backend->released;
        response.set_content("[]", "application/json");
    });

    ::waitFor(reminders.updateReminderStatus(first.id, EpgRemindersRepository::kTriggered, clock.now()));
    ::waitFor(reminders.updateReminderStatus(second.id, EpgRemindersRepository::kTriggered, clock.now()));
    EXPECT_FALSE(gaveUp) << "neither write waited for the upload";
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("First|triggered|watch"), QStringLiteral("Second|triggered|watch")}));

    // Waiting runs the event loop, which lets the first upload go out. The count stays at 1
    // because the second is not sent while the first is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads == 1; }, 20000));
    released = true;
    ::waitFor(reminders.drainBackgroundWork());
    EXPECT_EQ(uploads.load(), 2) << "uploads go one after the other";
    // The last upload was made after both writes, so its second entry, the programme at 90
    // minutes, is triggered too.
    const QJsonArray uploaded = lastUpload();
    ASSERT_EQ(uploaded.size(), 2);
    EXPECT_EQ(uploaded.at(1).toObject().value(QStringLiteral("status")).toString(), "triggered");
}
