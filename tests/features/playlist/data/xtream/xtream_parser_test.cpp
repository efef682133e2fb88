/*
 * Drives XtreamParser over real HTTP against a fake portal and checks the requests it sends, the
 * values it reads and the errors it raises. A test stores an answer for each action and then waits
 * for a fetch; the server's handler looks the answer up when the request comes in, so answers can
 * be changed between two fetches. Tests of slow or refusing portals add their own paths, and build
 * their own parser where they need another clock or pace.
 */
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/startup/startup_gate.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "task_wait.h"
#include "test_locations.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>

#include <atomic>
#include <map>
#include <mutex>

#include <gtest/gtest.h>

namespace {

// Returns a test data file as text. A file that cannot be opened marks the test as failed but does
// not stop it; the text is then empty.
std::string fixture(const char *name)
{
    QFile file(QStringLiteral(ORVIK_TEST_DATA_DIR "/fixtures/playlist/xtream/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// Serves the stored answers under /portal and gives each test a parser with default limits.
class XtreamParserTest : public ::testing::Test {
protected:
    XtreamParserTest()
    {
        server.on("GET", "/portal/player_api.php", [this](const httplib::Request &request, httplib::Response &response) {
            std::lock_guard lock(answersLock);
            // A request without an action yields an empty string here, so the account request is
            // answered by the entry stored under "".
            const auto answer = answers.find(request.get_param_value("action"));
            // An action without a stored answer gets a 404, so a request the test did not prepare
            // for shows up as an error.
            if (answer == answers.end()) {
                response.status = 404;
                return;
            }
            // No type: the body goes out without a Content-Type header.
            if (answer->second.second.empty())
                response.body = answer->second.first;
            else
                response.set_content(answer->second.first, answer->second.second);
        });
    }
    // Replaces an earlier answer to the same action. An empty type means that no Content-Type is
    // sent.
    void answer(const std::string &action, const std::string &body, const std::string &type = "application/json")
    {
        std::lock_guard lock(answersLock);
        answers[action] = {body, type};
    }
    // The trailing slash, the space in the user name and the @ and & in the password are there on
    // purpose: the parser has to join paths without doubling the slash and to encode the rest.
    XtreamSource source(const QString &password = QStringLiteral("p@ss&word"))
    {
        return {server.url("/portal/").toString(), QStringLiteral("us er"), password, std::nullopt};
    }

    // Read by the server's threads, so set up before it starts and kept until it has stopped.
    std::mutex answersLock;
    // Maps an action to its body and content type.
    std::map<std::string, std::pair<std::string, std::string>> answers;
    FakeHttpServer server;
    // Shared, so a test can build a second parser with another clock or pace on the same
    // transport.
    std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>();
    XtreamParser parser{transport, nullptr};
};

} // namespace

TEST_F(XtreamParserTest, CredentialsAreEncodedIntoTheQuery)
{
    // Only two entries survive. The padded name is trimmed, the second 12 repeats an id already
    // taken, "abc" is no number, and a blank name or one of equals signs alone is no name. The
    // numeric name 2024 is turned into text.
    answer("get_live_categories", R"([{"category_id":"12","category_name":" Sport "},{"category_id":12.0,"category_name":"x"},
        {"category_id":"abc","category_name":"y"},{"category_id":3,"category_name":"   "},{"category_id":4,"category_name":"====="},
        {"category_id":5,"category_name":2024}])");
    const QList<XtreamCategory> categories = ::waitFor(parser.fetchLiveCategories(source()));
    EXPECT_EQ(categories, (QList<XtreamCategory>{{12, "Sport"}, {5, "2024"}}));

    const RecordedRequest request = server.requestsTo("/portal/player_api.php").front();
    // The server decodes the query, so equal values mean that the encoding lost nothing.
    EXPECT_EQ(request.params.find("username")->second, "us er");
    EXPECT_EQ(request.params.find("password")->second, "p@ss&word");
    // An unencoded & would end the password early and leave a parameter called "word".
    EXPECT_EQ(request.params.count("word"), 0u);
    EXPECT_EQ(request.header("User-Agent"), "IPTVSmartersPro");
}

// Portals label their JSON as they like: an answer is read by its body. A list or an object is read
// under any label; an empty body or the other kind of JSON is no list; a web page or a text stays
// refused as what it is.
TEST_F(XtreamParserTest, AnAnswerIsReadByItsBodyWhateverItsLabel)
{
    // What each body must lead to, whichever label it carries.
    enum class Outcome { read, noList, webPage, text };
    const std::pair<const char *, Outcome> bodies[] = {
        {R"( [{"category_id":1,"category_name":"A"}])", Outcome::read},
        {R"({"user_info":{"auth":1,"status":"Active"}})", Outcome::noList},
        {"", Outcome::noList},
        {"<!DOCTYPE html><html><body>Service unavailable</body></html>", Outcome::webPage},
        {"no such user", Outcome::text},
    };
    for (const char *label : {"application/json", "text/html", "text/plain; charset=utf-8", ""}) {
        for (const auto &[body, outcome] : bodies) {
            SCOPED_TRACE(std::string(label) + " | " + body);
            answer("get_live_categories", body, label);
            // The same body also answers the account request, which is checked at the end of the
            // round.
            answer("", body, label);
            for (const XtreamListAnswer mode : {XtreamListAnswer::lenient, XtreamListAnswer::complete}) {
                try {
                    const QList<XtreamCategory> categories = ::waitFor(parser.fetchLiveCategories(source(), mode));
                    EXPECT_EQ(categories.isEmpty(), outcome != Outcome::read);
                    // Reaching this point without an exception is right for a real list, and for
                    // an answer that is no list only in lenient mode, where it counts as an empty
                    // list.
                    EXPECT_TRUE(outcome == Outcome::read || (outcome == Outcome::noList && mode == XtreamListAnswer::lenient));
                } catch (const XtreamIncompleteListException &) {
                    // Complete mode refuses the same answer, so a caller cannot take it for a
                    // portal that has no entries.
                    EXPECT_TRUE(outcome == Outcome::noList && mode == XtreamListAnswer::complete);
                } catch (const XtreamNotAListException &error) {
                    EXPECT_TRUE(outcome == Outcome::webPage || outcome == Outcome::text);
                    EXPECT_EQ(error.form(), outcome == Outcome::webPage ? XtreamAnswerForm::webPage : XtreamAnswerForm::text);
                }
            }
            // Outside the try block, so bodies that are not an object must give no account here
            // and not an exception. For the empty body, body[0] is the terminating zero and
            // compares as not an object.
            const std::optional<XtreamAccountInfo> account = ::waitFor(parser.fetchAccountInfo(source()));
            EXPECT_EQ(account.has_value(), body[0] == '{');
        }
    }
}

// A portal behind a failing proxy, or whose account broke, answers a web page or a text where a list
// was asked: whichever way the caller takes lists, that fails with its cause, as an error status does.
TEST_F(XtreamParserTest, AListAnsweredByAWebPageOrATextFailsWithItsCause)
{
    // The second page starts with white space and is labelled as JSON, yet has to be recognised as
    // a web page.
    const std::pair<std::string, std::string> pages[] = {
        {"<!DOCTYPE html><html><body>Service unavailable</body></html>", "text/html"},
        {"\n  <html><body>Login</body></html>", "application/json"},
        {"Access denied", "text/plain"},
    };
    for (const auto &[body, type] : pages) {
        SCOPED_TRACE(body);
        // All the list actions get the same page, so it does not matter which of them a fetch asks
        // first.
        for (const char *action : {"get_live_categories", "get_vod_categories", "get_series_categories", "get_live_streams",
                                   "get_vod_streams", "get_series"})
            answer(action, body, type);
        // Only the plain text starts with an A; both pages start with a line break or a <.
        const XtreamAnswerForm form = body.front() == 'A' ? XtreamAnswerForm::text : XtreamAnswerForm::webPage;
        // Waits for the task and tells whether it failed as an answer that is no list. Any other
        // exception passes through and fails the test, and a task that succeeds gives false.
        const auto refusal = [&](auto &&task) {
            try {
                ::waitFor(std::move(task));
            } catch (const XtreamNotAListException &error) {
                EXPECT_EQ(error.form(), form);
                // The load error is derived from the exception in flight, so this has to be asked
                // inside the handler.
                EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::notPlaylist);
                return true;
            }
            return false;
        };
        for (const XtreamListAnswer mode : {XtreamListAnswer::lenient, XtreamListAnswer::complete}) {
            EXPECT_TRUE(refusal(parser.fetchLiveCategories(source(), mode)));
            EXPECT_TRUE(refusal(parser.fetchVodCategories(source(), mode)));
            EXPECT_TRUE(refusal(parser.fetchSeriesCategories(source(), mode)));
            EXPECT_TRUE(refusal(parser.fetchLiveChannels({{1, "A"}}, source(), 4, mode)));
            EXPECT_TRUE(refusal(parser.fetchVodMovies({}, source(), 4, XtreamFetchReason::manualFullImport, mode)));
            EXPECT_TRUE(refusal(parser.fetchSeries(source(), 4, XtreamFetchReason::manualFullImport, mode)));
        }
        // Takes no mode, so it is checked once per page.
        EXPECT_TRUE(refusal(parser.fetchLiveChannelsByCategory(1, "A", source(), 4, XtreamFetchReason::openCategory)));
    }
}

// Some portals start every answer with a UTF-8 byte order mark: it is skipped, as the JSON readers do.
TEST_F(XtreamParserTest, AnswersThatStartWithAByteOrderMarkAreReadAlike)
{
    // Put before lists, objects and fixture files alike, as each kind of answer has its own reader
    // to get past the mark.
    const std::string mark = "\xEF\xBB\xBF";
    answer("get_live_categories", mark + R"([{"category_id":"10","category_name":"News"}])");
    answer("get_live_streams", mark + fixture("live_streams.json"));
    answer("get_series", mark + R"([{"series_id":9,"name":"Show","category_id":"10"}])");
    answer("get_vod_info", mark + R"({"info":{"plot":"A plot","duration_secs":5400},"movie_data":{"stream_id":1}})");
    answer("get_series_info", mark + fixture("series_info.json"));
    answer("", mark + fixture("account.json"));

    // Complete mode turns an unreadable answer into an exception, whereas lenient mode could hide
    // it as an empty list.
    EXPECT_EQ(::waitFor(parser.fetchLiveCategories(source(), XtreamListAnswer::complete)), (QList<XtreamCategory>{{10, "News"}}));
    EXPECT_EQ(::waitFor(parser.fetchLiveChannels({}, source(), 4, XtreamListAnswer::complete)).size(), 4);
    EXPECT_EQ(::waitFor(parser.fetchSeries(source(), 4, XtreamFetchReason::manualFullImport, XtreamListAnswer::complete)).size(), 1);
    const std::optional<XtreamVodInfo> vod = ::waitFor(parser.fetchVodInfo(source(), "1"));
    ASSERT_TRUE(vod);
    EXPECT_EQ(vod->plot, "A plot");
    EXPECT_TRUE(::waitFor(parser.fetchSeriesInfo(source(), "9")).has_value());
    EXPECT_EQ(::waitFor(parser.fetchAccountInfo(source()))->status, "Active");
}

TEST_F(XtreamParserTest, AccountInformation)
{
    answer("", fixture("account.json"));
    const std::optional<XtreamAccountInfo> info = ::waitFor(parser.fetchAccountInfo(source()));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->auth, true);
    EXPECT_EQ(info->status, "Active");
    // The comparison is between instants, so it holds in any zone of the machine; the next check
    // asks separately for local time.
    EXPECT_EQ(info->expiresAt, QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(info->expiresAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(info->maxConnections, 2);
    EXPECT_EQ(info->activeConnections, 0);

    // A flag that is neither true nor false in a known form stays unset, and the text "null" is no
    // date. The account itself is still returned.
    answer("", R"({"user_info":{"auth":"yes","exp_date":"null"}})");
    const std::optional<XtreamAccountInfo> odd = ::waitFor(parser.fetchAccountInfo(source()));
    EXPECT_FALSE(odd->auth.has_value());
    EXPECT_FALSE(odd->expiresAt.isValid());

    // A list in place of the user object means that there is no account at all.
    answer("", R"({"user_info":[]})");
    EXPECT_FALSE(::waitFor(parser.fetchAccountInfo(source())).has_value());
}

TEST_F(XtreamParserTest, LiveEntries)
{
    answer("get_live_streams", fixture("live_streams.json"));
    // The fetch below passes no categories, so the group names come from this answer.
    answer("get_live_categories", R"([{"category_id":"10","category_name":"Généraliste"}])");
    const QList<Channel> channels = ::waitFor(parser.fetchLiveChannels({}, source(QStringLiteral("pw")), 4)).toList();
    ASSERT_EQ(channels.size(), 4);
    const QString base = server.url("/portal").toString();

    // The user name's space becomes %20 in the path, and the portal's trailing slash is not
    // doubled.
    EXPECT_EQ(channels[0].streamUrl, base + "/live/us%20er/pw/1234.ts");
    EXPECT_EQ(channels[0].group, "Généraliste");
    EXPECT_EQ(channels[0].originalName, "FR: TF1 HD");
    EXPECT_EQ(channels[0].tvgId, "tf1.fr");
    EXPECT_EQ(channels[0].epgChannelId, "tf1.fr");
    EXPECT_EQ(channels[0].catchupType, "xc");
    EXPECT_FALSE(channels[0].catchupDays.has_value());
    // The braces stay unencoded, since {duration} and {start} are placeholders to be filled in at
    // playback.
    EXPECT_EQ(channels[0].catchupSource, base + "/timeshift/us%20er/pw/{duration}/{start}/1234.ts");
    EXPECT_EQ(channels[0].duration, -1);

    EXPECT_EQ(channels[1].streamUrl, base + "/live/us%20er/pw/55.m3u8");
    // A channel whose category has no known name falls into this group.
    EXPECT_EQ(channels[1].group, "Uncategorized");
    EXPECT_EQ(channels[1].catchupDays, 7);

    // The catchup address may lie on another server, while the stream itself still comes from the
    // portal.
    EXPECT_EQ(channels[2].catchupSource, "https://archive.example:8443/timeshift/us%20er/pw/{duration}/{start}/56.ts");
    EXPECT_EQ(channels[2].streamUrl, base + "/live/us%20er/pw/56.ts");
    // An entry with a direct address keeps it instead of one built from the portal's, and gets no
    // catchup type.
    EXPECT_EQ(channels[3].streamUrl, "http://cdn.example/live.m3u8");
    EXPECT_TRUE(channels[3].catchupType.isNull());
}

// Movies take their group from the categories passed in, here 3 for "Films", and their file ending
// from the entry.
TEST_F(XtreamParserTest, MovieEntries)
{
    answer("get_vod_streams", fixture("vod_streams.json"));
    const QList<Channel> movies =
        ::waitFor(parser.fetchVodMovies({{3, "Films"}}, source(QStringLiteral("pw")), 4, XtreamFetchReason::openCategory)).toList();
    ASSERT_EQ(movies.size(), 4);
    EXPECT_EQ(movies[0].streamUrl, server.url("/portal").toString() + "/movie/us%20er/pw/700.mkv");
    EXPECT_EQ(movies[0].group, "Films");
    EXPECT_DOUBLE_EQ(*movies[0].rating, 8.4);
    EXPECT_EQ(movies[0].tmdbId, "123");
    EXPECT_EQ(movies[0].logo, "http://p/700.jpg");
    // Both entries have to end up at the same instant, kept in UTC.
    EXPECT_EQ(movies[0].createdAt, movies[1].createdAt);
    EXPECT_EQ(movies[0].createdAt.timeSpec(), Qt::UTC);
    EXPECT_DOUBLE_EQ(*movies[1].rating, 7.0);
    EXPECT_TRUE(movies[1].tmdbId.isNull());
    EXPECT_DOUBLE_EQ(*movies[2].rating, 7.5);
    EXPECT_EQ(movies[2].tmdbId, "603");
    // 5405 seconds are 1 hour, 30 minutes and 5 seconds: 3600 + 1800 + 5.
    EXPECT_EQ(movies[2].duration, 5405);
    // The expected value is built from local wall time and then converted, so the check holds in
    // whatever zone the test runs.
    EXPECT_EQ(movies[2].createdAt, QDateTime(QDate(2023, 11, 14), QTime(14, 13, 20), Qt::LocalTime).toUTC());
    EXPECT_FALSE(movies[3].rating.has_value());
    // Zero stands for an unknown movie length, whereas live channels carry -1.
    EXPECT_EQ(movies[3].duration, 0);
}

// A number too large to compute with is dropped alone: its entry stays, without that one value.
TEST_F(XtreamParserTest, OutOfRangeNumbersCountAsAbsent)
{
    // The first length would be 999999999999999999 * 3600 seconds, far above the qint64 limit of
    // about 9.2e18. In the second the minutes fit by themselves and overflow only when multiplied
    // by 60.
    answer("get_vod_streams", R"([{"stream_id":1,"name":"A","duration":"999999999999999999:0:0"},
        {"stream_id":2,"name":"B","duration":"1:-9223372036854775807:-9223372036854775807"}])");
    const QList<Channel> movies = ::waitFor(parser.fetchVodMovies({}, source(), 4, XtreamFetchReason::openCategory)).toList();
    ASSERT_EQ(movies.size(), 2);
    EXPECT_EQ(movies[0].duration, 0);
    EXPECT_EQ(movies[1].duration, 0);

    answer("get_live_categories", "[]");
    answer("get_live_streams", R"([{"stream_id":3,"name":"C","tv_archive":1,"tv_archive_duration":"9223372036854775807"}])");
    const QList<Channel> live = ::waitFor(parser.fetchLiveChannels({}, source(), 4)).toList();
    ASSERT_EQ(live.size(), 1);
    // Catchup stays on even though its number of days was refused.
    EXPECT_EQ(live[0].catchupType, "xc");
    EXPECT_FALSE(live[0].catchupDays.has_value());

    // The refused length leaves no minutes either, and the runtime of 5 beside it does not fill
    // them in.
    answer("get_vod_info", R"({"info":{"duration":"999999999999999999:0:0","runtime":"5"},"movie_data":{"stream_id":1}})");
    const std::optional<XtreamVodInfo> vod = ::waitFor(parser.fetchVodInfo(source(), "1"));
    ASSERT_TRUE(vod);
    EXPECT_FALSE(vod->runtimeMinutes.has_value());
    EXPECT_EQ(vod->durationSeconds, 0);
}

TEST_F(XtreamParserTest, AJsonNumberNoReaderHoldsDropsOnlyItsOwnEntry)
{
    // 18446744073709551616 is 2 to the power of 64, one more than an unsigned 64-bit integer
    // holds, and 1e400 lies beyond the largest double of about 1.8e308.
    for (const char *number : {"18446744073709551616", "1e400", "-1e400", "123456789012345678901234567890"}) {
        std::string body = "[";
        // Builds entries 1 to 5000, with the unreadable number in entry 2500 only. Entry i would
        // normally land at index i - 1.
        for (int i = 1; i <= 5000; ++i) {
            body += (i > 1 ? "," : "") + std::string(R"({"stream_id":)") + std::to_string(i) + R"(,"name":"M)" + std::to_string(i)
                + R"(","added":)" + (i == 2500 ? number : "1700000000") + "}";
        }
        // Complete mode would throw if the one bad entry made the whole list count as incomplete.
        answer("get_vod_streams", body + "]");
        const QList<Channel> movies =
            ::waitFor(parser.fetchVodMovies({}, source(), 4, XtreamFetchReason::openCategory, XtreamListAnswer::complete)).toList();
        ASSERT_EQ(movies.size(), 4999) << number;
        // M2499 and M2501 are now neighbours, so exactly the entry with the bad number is gone and
        // the order is kept.
        EXPECT_EQ(movies[2498].name, "M2499") << number;
        EXPECT_EQ(movies[2499].name, "M2501") << number;
    }
    // A list whose syntax is broken stays refused as a whole.
    answer("get_vod_streams", R"([{"stream_id":1,"name":"A"},{"stream_id":2,"name":}])");
    EXPECT_THROW(::waitFor(parser.fetchVodMovies({}, source(), 4, XtreamFetchReason::openCategory, XtreamListAnswer::complete)),
                 XtreamIncompleteListException);
}

TEST_F(XtreamParserTest, SeriesListTakesTheRequestedCategory)
{
    // The two entries use different keys for the same facts: series_id or id, releaseDate or
    // release_date. The third has no id and is dropped.
    answer("get_series", R"([{"series_id":9,"name":"A","releaseDate":"2019","category_id":"1"},
        {"id":"10","name":"B","release_date":"2019-03-15","rating":"7,5","tmdb":42},{"name":"no id"}])");
    const QList<XtreamSeriesItem> items =
        ::waitFor(parser.fetchSeriesByCategory(8, source(), 4, XtreamFetchReason::openCategory));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].seriesId, "9");
    // The entry names category 1, but the caller asked for 8 and the requested one wins.
    EXPECT_EQ(items[0].categoryId, 8);
    // A year alone becomes midnight on 1 January, local time.
    EXPECT_EQ(items[0].releaseDate, QDateTime(QDate(2019, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(items[1].releaseDate.date(), QDate(2019, 3, 15));
    // The comma in "7,5" is read as a decimal point.
    EXPECT_DOUBLE_EQ(*items[1].rating, 7.5);
    EXPECT_EQ(items[1].tmdbId, "42");
}

TEST_F(XtreamParserTest, SeriesDetails)
{
    answer("get_series_info", fixture("series_info.json"));
    const std::optional<XtreamSeriesInfo> series = ::waitFor(parser.fetchSeriesInfo(source(QStringLiteral("pw")), "9"));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->name, "Une Série");
    EXPECT_DOUBLE_EQ(*series->rating, 8.5);
    EXPECT_EQ(series->tmdbId, "4242");
    ASSERT_EQ(series->seasons.size(), 2);
    EXPECT_EQ(series->seasons[1].name, "Season 2");
    // Episodes of all seasons share one flat list; seasonNumber tells which season each belongs
    // to.
    ASSERT_EQ(series->episodes.size(), 5);
    EXPECT_EQ(series->episodes[0].streamUrl, server.url("/portal").toString() + "/series/us%20er/pw/77.mkv");
    // 2530 seconds are 42 minutes and 10 seconds.
    EXPECT_EQ(series->episodes[0].durationSeconds, 2530);
    EXPECT_EQ(series->episodes[0].resolution, "FHD");
    // Zero is a valid episode or season number and must not be taken for an absent one.
    EXPECT_EQ(series->episodes[1].episodeNumber, 0);
    EXPECT_EQ(series->episodes[1].title, "Episode 0");
    EXPECT_EQ(series->episodes[2].seasonNumber, 0);
    EXPECT_EQ(series->episodes[2].title, "Episode 3");
    EXPECT_EQ(series->episodes[3].seasonNumber, 2);
    // An episode with a direct address keeps it, as live channels do.
    EXPECT_EQ(series->episodes[4].streamUrl, "http://cdn/81.mp4");
    EXPECT_EQ(series->resolution, "FHD");
}

TEST_F(XtreamParserTest, MovieDetails)
{
    answer("get_vod_info", fixture("vod_info.json"));
    const std::optional<XtreamVodInfo> vod = ::waitFor(parser.fetchVodInfo(source(), "700"));
    ASSERT_TRUE(vod);
    EXPECT_DOUBLE_EQ(*vod->rating, 6.8);
    EXPECT_EQ(vod->runtimeMinutes, 96);
    EXPECT_EQ(vod->durationSeconds, 5710);
    EXPECT_EQ(vod->genresJson, R"(["Action","Drama"])");
    // Each cast member is written with one "name" key, so counting the keys counts the members.
    EXPECT_EQ(vod->castJson->count("\"name\""), 10);
    // Unknown details are written as null, so each member has the same keys.
    EXPECT_TRUE(vod->castJson->startsWith(R"([{"name":"A","character":null,"profilePath":null})"));
    EXPECT_EQ(vod->backdropPath, "http://b/1.jpg");
    EXPECT_EQ(vod->resolution, "4K");
    EXPECT_FALSE(vod->tmdbId.has_value());
    EXPECT_EQ(vod->cover, "http://p/cover.jpg");
    EXPECT_EQ(vod->releaseDate.date(), QDate(2001, 4, 25));

    // A list in place of the info object means that the portal has no details for the movie.
    answer("get_vod_info", R"({"info":[]})");
    EXPECT_FALSE(::waitFor(parser.fetchVodInfo(source(), "1")).has_value());
}

TEST_F(XtreamParserTest, WrongPasswordAndSilentPortal)
{
    // The body is a readable account answer, but the 401 status decides: the fetch throws instead
    // of returning an account with auth unset or zero.
    server.on("GET", "/denied/player_api.php", [](const httplib::Request &, httplib::Response &response) {
        response.status = 401;
        response.set_content(R"({"user_info":{"auth":0}})", "application/json");
    });
    XtreamSource denied{server.url("/denied").toString(), "u", "bad", std::nullopt};
    try {
        ::waitFor(parser.fetchAccountInfo(denied));
        // FAIL returns from the test without throwing, so the catch below does not swallow it.
        FAIL() << "a refused login was accepted";
    } catch (...) {
        EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::accessRefused);
    }

    answer("", fixture("account.json"));
    FakeClock clock;
    // Takes the fake clock, so its deadline passes when the test advances the clock and not with
    // real time.
    XtreamParser slowParser(transport, nullptr, clock);
    server.on("GET", "/silent/player_api.php", [](const httplib::Request &, httplib::Response &response) {
        // Holds the answer back for 300 ms of real time, long enough for the deadline to come
        // first.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content("{}", "application/json");
    });
    XtreamSource silent{server.url("/silent").toString(), "u", "p", std::nullopt};
    // A QCoro task starts running when it is called, so the request is under way before the clock
    // moves. Advancing first would leave the deadline in the future.
    QCoro::Task<std::optional<XtreamAccountInfo>> pending = slowParser.fetchAccountInfo(silent);
    clock.advance(XtreamParser::kDeadline);
    EXPECT_THROW(::waitFor(std::move(pending)), PlaylistProviderTimeoutException);
}

// A portal that trickles its answer a byte at a time keeps no request waiting on its deadline: past the
// grace of the pace, a rate below the floor stops it as too slow. An answer that keeps the pace is read.
TEST_F(XtreamParserTest, APortalThatTricklesItsAnswerIsStoppedByThePace)
{
    // The deadline of a minute is far off, so a stop within seconds can only come from the pace:
    // after 300 ms of grace, less than 1024 bytes per second is too slow.
    const DownloadPaceLimits pace{.grace = std::chrono::milliseconds(300), .minBytesPerSecond = 1024,
                                  .deadline = std::chrono::minutes(1), .checkEvery = std::chrono::milliseconds(50)};
    XtreamParser pacedParser(transport, nullptr, Clock::system(), pace);
    // Shared with the handler, because the server may still call it after the test body has ended.
    auto released = std::make_shared<std::atomic<bool>>(false);
    server.on("GET", "/trickle/player_api.php", [released](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("application/json", [released](size_t offset, httplib::DataSink &sink) {
            // The first byte goes out at once, so the answer has begun. After that, one byte per
            // 100 ms makes about 10 bytes per second, a hundredth of the floor.
            if (offset > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // An opening bracket and then blanks is the start of a valid list that never ends, so
            // the reader has no syntax error to stop at.
            const char byte = offset == 0 ? '[' : ' ';
            return !*released && sink.write(&byte, 1);
        });
    });
    // Makes the provider return false, which ends the response. Without it the server would go on
    // trickling after the test has left, on whichever path.
    const auto release = qScopeGuard([released] { *released = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        ::waitFor(pacedParser.fetchLiveCategories({server.url("/trickle").toString(), "u", "p", std::nullopt}));
        FAIL() << "a trickled answer was waited for";
    } catch (const SourceTooSlowException &) {
        EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::tooSlow);
    }
    // Well below the minute of the deadline, with room for a slow machine.
    EXPECT_LT(elapsed.elapsed(), 10000);

    // The same parser reads a prompt answer, so the limit does not hit requests that keep the
    // pace.
    answer("get_live_categories", R"([{"category_id":1,"category_name":"A"}])");
    EXPECT_EQ(::waitFor(pacedParser.fetchLiveCategories(source())).size(), 1);
}

// While start-up blocks, background fetches of a whole portal list are refused according to their
// reason, and the refusal comes before anything is sent.
TEST_F(XtreamParserTest, WholePortalListsWaitWhileStartUpBlocks)
{
    answer("get_vod_streams", R"([{"stream_id":1,"name":"Film","category_id":"7","container_extension":"mkv"}])");
    StartupGateRuntime::applyState({.isBlocking = true, .headline = QStringLiteral("Loading")});
    // The gate's state belongs to the whole process, so it has to be released even when a check
    // ends the test early, or later tests would find it blocked.
    const auto released = qScopeGuard([] { StartupGateRuntime::applyState(StartupGateState::released()); });

    EXPECT_THROW(::waitFor(parser.fetchVodMovies({}, source(), 3, XtreamFetchReason::startupLiteSeed)),
                 XtreamFullFetchBlocked);
    EXPECT_THROW(::waitFor(parser.fetchSeries(source(), 3, XtreamFetchReason::searchWarmup)), XtreamFullFetchBlocked);
    // Both refused fetches must have thrown without reaching the portal.
    EXPECT_TRUE(server.requests().empty());

    // One category, or a download the user asked for, still goes out.
    EXPECT_EQ(::waitFor(parser.fetchVodMoviesByCategory(7, "Films", source(), 3, XtreamFetchReason::openCategory)).size(), 1);
    EXPECT_EQ(::waitFor(parser.fetchVodMovies({}, source(), 3, XtreamFetchReason::manualFullImport)).size(), 1);
    // One request for each of the two fetches that were let through.
    EXPECT_EQ(server.requests().size(), 2u);

    StartupGateRuntime::applyState(StartupGateState::released());
    // The reason refused above passes once the gate is released, so the refusal depended on the
    // gate and not on the reason alone.
    EXPECT_EQ(::waitFor(parser.fetchVodMovies({}, source(), 3, XtreamFetchReason::startupLiteSeed)).size(), 1);
}
