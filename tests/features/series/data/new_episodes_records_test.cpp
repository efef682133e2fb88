// How the detector reads the backend's notification records and places them on local series, against
// a loopback backend whose answers each test scripts: the lenient member forms, the choice of series
// when several could carry the news, a seen mark made here that the server has not yet taken, and
// the one second of tolerance of a seen record.
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/data/new_episodes/new_episodes_remote_repository.h"
#include "features/series/domain/new_episode_notification.h"

#include "features/series/series_library_fixture.h"

#include "fake_http_server.h"
#include "signed_in_session.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// The seen and the unseen list share this path and differ only in the "seen" query parameter. Its
// last segment is the backend profile that the fixture's resolver gives for any local profile.
const std::string kListPath = "/api/new-episodes/bp-1";

// Takes a time of day as HH:MM:SS and puts it on one fixed day in UTC, so at("09:00:00") is
// 2026-03-02T09:00:00Z and times compare by their clock part alone.
QDateTime at(const char *time)
{
    return QDateTime::fromString(QStringLiteral("2026-03-02T%1Z").arg(QLatin1String(time)), Qt::ISODate);
}

// The key comes from the same function the detector's side uses: id "100" gives "tmdb:100", while
// an empty id gives "name:" and the name. An absent seenAt leaves the member out altogether
// instead of sending null.
QJsonObject record(const QString &tmdbId, const QString &name, const char *detectedAt, std::optional<QString> seenAt = {})
{
    QJsonObject json{{"seriesTmdbId", tmdbId},
                     {"seriesName", name},
                     {"seriesKey", newEpisodesSeriesKey(tmdbId, name)},
                     {"detectedAt", at(detectedAt).toString(Qt::ISODate)},
                     {"newEpisodeCount", 8}};
    if (seenAt)
        json.insert("seenAt", *seenAt);
    return json;
}

class NewEpisodesRecordsTest : public SeriesLibraryTest {
protected:
    NewEpisodesRecordsTest()
    {
        // The clock stands still until a test moves it, so a mark made during a test carries a
        // known time.
        clock.setNow(at("12:00:00"));
        serve({}, {});
    }

    // Sets what the server lists from now on; a test calls it again to change the answer between
    // two pulls. Both bodies are turned into text here and captured by value, because the handler
    // runs long after the arrays passed in are gone.
    void serve(const QJsonArray &unseen, const QJsonArray &seen)
    {
        const std::string unseenBody = QJsonDocument(unseen).toJson().toStdString();
        const std::string seenBody = QJsonDocument(seen).toJson().toStdString();
        server.on("GET", kListPath, [=](const httplib::Request &request, httplib::Response &response) {
            // A request without the parameter reads as an empty string and so gets the unseen
            // list.
            response.set_content(request.get_param_value("seen") == "1" ? seenBody : unseenBody, "application/json");
        });
    }
    // A pull now, whatever the throttle says.
    void pull() { ::waitFor(detector.refreshFromServer(profileId, true)); }
    // Sorted by id, so a test can list its expected series in the order it added them, whatever
    // order the detector answers in.
    std::vector<qint64> litSeries()
    {
        std::vector<qint64> ids;
        for (const SeriesData &series : ::waitFor(detector.getSeriesWithNewContent(profileId)))
            ids.push_back(series.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Keeps only the POST requests, so the list reads that every pull makes do not count as marks.
    std::vector<std::string> seenMarksSent() const
    {
        std::vector<std::string> paths;
        for (const RecordedRequest &request : server.requests())
            if (request.method == "POST")
                paths.push_back(request.path);
        return paths;
    }

    FakeHttpServer server;
    FixedSession session;
    HttpClient client{std::make_shared<HttpTransport>(), loopbackBackendOptions(server)};
    // Members are built from top to bottom and each needs the ones above: the client takes the
    // server's address, the remote takes the client and session, and the detector takes the
    // remote. Keep that order when adding one.
    NewEpisodesRemoteRepository remote{client, session, [](qint64) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("bp-1"); }};
    NewEpisodesDetector detector{*db, nullptr, remote, clock};
};

} // namespace

// Feeds one value to three members at once, since each reads it by its own rule: a count falls
// back to 0, a season to none, and a flag to false.
TEST(NewEpisodeNotificationTest, ReadsEachMemberInItsAcceptedForms)
{
    struct Case {
        QJsonValue value;
        qint64 count;
        std::optional<qint64> season;
        bool newSeason;
    };
    // Halves round away from zero, so 2.5 reads as 3 and -2.5 as -3. The number 0 is a real season
    // 0, whereas "twelve" and null give no season. A number other than 0 sets the flag, but the
    // text " 12 " does not, as it is none of the accepted words.
    for (const Case &c : {Case{QStringLiteral(" 12 "), 12, 12, false}, Case{12.0, 12, 12, true}, Case{2.5, 3, 3, true},
                          Case{-2.5, -3, -3, true}, Case{QStringLiteral("twelve"), 0, std::nullopt, false}, Case{0, 0, 0, false},
                          Case{QJsonValue(), 0, std::nullopt, false}}) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        const NewEpisodeNotification read =
            NewEpisodeNotification::fromJson({{"newEpisodeCount", c.value}, {"targetSeason", c.value}, {"hasNewSeason", c.value}});
        EXPECT_EQ(read.newEpisodeCount, c.count);
        EXPECT_EQ(read.targetSeason, c.season);
        EXPECT_EQ(read.hasNewSeason, c.newSeason);
    }
    // Words for the flag are trimmed and compared without regard to case.
    for (const char *yes : {"YES", " true ", "1"})
        EXPECT_TRUE(NewEpisodeNotification::fromJson({{"hasNewSeason", yes}}).hasNewSeason) << yes;
    for (const char *no : {"no", "0", ""})
        EXPECT_FALSE(NewEpisodeNotification::fromJson({{"hasNewSeason", no}}).hasNewSeason) << no;

    // An id sent as a number becomes its text form, and an unreadable date leaves the time unset
    // instead of failing the whole record.
    const NewEpisodeNotification numeric = NewEpisodeNotification::fromJson({{"seriesTmdbId", 1399}, {"detectedAt", "not a date"}});
    EXPECT_EQ(numeric.seriesTmdbId, QStringLiteral("1399"));
    EXPECT_FALSE(numeric.detectedAt);
    // A trimmed id wins over the name; an id of blanks only counts as missing, and the trimmed
    // name takes its place.
    EXPECT_EQ(newEpisodesSeriesKey(QStringLiteral(" 1399 "), QStringLiteral("Lost")), QStringLiteral("tmdb:1399"));
    EXPECT_EQ(newEpisodesSeriesKey(QStringLiteral("  "), QStringLiteral(" Lost ")), QStringLiteral("name:Lost"));
}

TEST_F(NewEpisodesRecordsTest, NewsLandsOnTheCatalogueMirrorElseTheOldestCopyElseTheSeriesOfExactlyThatName)
{
    // The mirror is added after a plain copy with the same id, so picking the oldest row would
    // light the wrong one.
    addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("100")});
    const qint64 mirror = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("100"), .catalogItemId = QStringLiteral("series:7")});
    const qint64 oldestCopy = addSeries({.name = QStringLiteral("Dark"), .tmdbId = QStringLiteral("200")});
    addSeries({.name = QStringLiteral("Dark"), .tmdbId = QStringLiteral("200")});
    // The lower-case namesake comes first, so a match that ignores case would land on it instead
    // of on "The Office".
    addSeries({.name = QStringLiteral("the office")});
    const qint64 office = addSeries({.name = QStringLiteral("The Office")});
    serve({record(QStringLiteral("100"), QStringLiteral("Lost"), "09:00:00"), record(QStringLiteral("200"), QString(), "09:00:00"),
           record(QString(), QStringLiteral("The Office"), "09:00:00"), record(QString(), QStringLiteral("Nobody Here"), "09:00:00")},
          {});
    pull();
    // Four records light three series: the one named "Nobody Here" fits no row and is dropped.
    EXPECT_EQ(litSeries(), (std::vector<qint64>{mirror, oldestCopy, office}));
    EXPECT_EQ(detector.changeCounter(), 3);
}

TEST_F(NewEpisodesRecordsTest, ASeenMarkMadeHereIsSentAgainUntilNewerNewsArrives)
{
    // Without a TMDB id the key is built from the name, whose spaces and accents must survive the
    // trip through the URL.
    const QString name = QStringLiteral("Le Bureau des légendes");
    const qint64 series = addSeries({.name = name});
    serve({record(QString(), name, "09:00:00")}, {});
    pull();
    ASSERT_EQ(litSeries(), std::vector<qint64>{series});

    // The mark falls between the 09:00 news and the 11:00 news served later, which is what decides
    // both outcomes below.
    clock.setNow(at("10:00:00"));
    ::waitFor(detector.markNewContentAsSeen(profileId, series));
    // The key travels as one path segment (the server reads it decoded).
    const std::string seenPath = kListPath + "/name:Le Bureau des légendes/seen";
    EXPECT_EQ(seenMarksSent(), std::vector<std::string>{seenPath});

    // The server has not taken the mark: it lists the 09:00 news as unseen still.
    server.clearRequests();
    // With the earlier requests cleared, the single path expected below can only come from this
    // pull sending the mark again.
    pull();
    EXPECT_TRUE(litSeries().empty());
    EXPECT_EQ(seenMarksSent(), std::vector<std::string>{seenPath});

    // News from 11:00 is later than the 10:00 mark, so the mark no longer covers it and the series
    // lights up again.
    serve({record(QString(), name, "11:00:00")}, {});
    pull();
    EXPECT_EQ(litSeries(), std::vector<qint64>{series});
}

TEST_F(NewEpisodesRecordsTest, ASeenRecordMarksSeenNewsDetectedUpToOneSecondAfterIt)
{
    const qint64 withinTolerance = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("1")});
    const qint64 newer = addSeries({.name = QStringLiteral("Dark"), .tmdbId = QStringLiteral("2")});
    serve({record(QStringLiteral("1"), QString(), "10:00:00"), record(QStringLiteral("2"), QString(), "10:00:00")}, {});
    pull();
    ASSERT_EQ(litSeries().size(), 2u);

    const QString seenAt = at("10:05:00").toString(Qt::ISODate);
    // Against local news from 10:00:00, the first record is one second older and still marks it
    // seen; the second is two seconds older, so its series stays lit.
    serve({}, {record(QStringLiteral("1"), QString(), "09:59:59", seenAt), record(QStringLiteral("2"), QString(), "09:59:58", seenAt)});
    pull();
    EXPECT_EQ(litSeries(), std::vector<qint64>{newer});
    const std::optional<NewEpisodesStateData> seen = ::waitFor(detector.getNewEpisodesInfo(profileId, withinTolerance));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->isSeen);
    // The time is the one in the server's record, not the fixture clock's noon.
    EXPECT_EQ(seen->seenAt, at("10:05:00"));
}

TEST_F(NewEpisodesRecordsTest, AListThatIsNotAnArrayIsEmptyAndAFailedOneIsNone)
{
    // Valid JSON of the wrong shape counts as an empty list, while an error status gives none, so
    // a caller can tell "no news" from "no answer".
    server.respond("GET", kListPath, 200, R"({"items": []})");
    EXPECT_EQ(::waitFor(remote.fetchNewEpisodes(profileId, false)), std::optional<QList<QJsonObject>>(QList<QJsonObject>()));
    server.respond("GET", kListPath, 404, R"({"error": "no such profile"})");
    EXPECT_EQ(::waitFor(remote.fetchNewEpisodes(profileId, false)), std::nullopt);
}

TEST_F(NewEpisodesRecordsTest, AnyFailureOfTheBackendProfileIsNoneOrSwallowedWhateverItThrows)
{
    // What is thrown is a QString, not a std::exception, so a handler for standard exceptions
    // alone would let it through. The co_return after it is never reached, but it makes the lambda
    // a coroutine, and the exception then surfaces when the task is awaited.
    NewEpisodesRemoteRepository failing{client, session, [](qint64) -> QCoro::Task<std::optional<QString>> {
                                            throw QStringLiteral("keyring locked");
                                            co_return std::nullopt;
                                        }};
    // The two calls after this one need no expectation: an exception escaping from either would
    // fail the test.
    EXPECT_EQ(::waitFor(failing.fetchNewEpisodes(profileId, false)), std::nullopt);
    ::waitFor(failing.markSeen(profileId, QStringLiteral("tmdb:1")));
    ::waitFor(failing.clearAll(profileId));
}
