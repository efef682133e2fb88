// The skip-segment client against a loopback fake of the outside service, and the segment questions.
#include "features/player/data/skip_segments_service.h"

#include "fake_http_server.h"
#include "task_wait.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SkipSegmentsTest : public ::testing::Test {
protected:
    // Takes the episode before the season, so segments(2, 1, ...) asks for season 1, episode 2.
    QList<SegmentTimestamp> segments(std::optional<int> episode, std::optional<int> season, const QString &tmdbId,
                                     std::optional<milliseconds> duration = std::nullopt)
    {
        return ::waitFor(service.getSegments(episode, season, tmdbId, duration));
    }
    void answer(int status, const std::string &body) { server.respond("GET", "/v4/media", status, body); }

    // Must stand before the service, whose initialiser needs the server's address; members are
    // built in the order they are declared.
    FakeHttpServer server;
    SkipSegmentsService service{server.url(QString()).toString()};
};

QList<SegmentTimestamp> parse(const char *json, std::optional<milliseconds> duration = std::nullopt)
{
    // JSON that is no object, or cannot be parsed, arrives in parseSegments as an empty object.
    return SkipSegmentsService::parseSegments(QJsonDocument::fromJson(json).object(), duration);
}

} // namespace

TEST_F(SkipSegmentsTest, AsksWithTheTitleAndEpisodeAndAcceptsJson)
{
    answer(200, R"({"segments": {"intro": {"start_ms": 1000, "end_ms": 30000}}})");
    EXPECT_EQ(segments(2, 1, QStringLiteral("tv/1399"), 3300500ms).size(), 1);
    const RecordedRequest request = server.requestsTo("/v4/media").at(0);
    // Only the number of "tv/1399" is sent.
    EXPECT_EQ(request.params.find("tmdb_id")->second, "1399");
    EXPECT_EQ(request.params.find("season")->second, "1");
    EXPECT_EQ(request.params.find("episode")->second, "2");
    EXPECT_EQ(request.params.find("duration_ms")->second, "3300500");
    EXPECT_EQ(request.header("Accept"), "application/json");

    // Drops the first request, so that at(0) below is the film's.
    server.clearRequests();
    segments(std::nullopt, std::nullopt, QStringLiteral(" 603 "), 0ms);
    const RecordedRequest movie = server.requestsTo("/v4/media").at(0);
    // The id is the only parameter: with no season or episode, and a duration of zero, nothing
    // else is sent.
    EXPECT_EQ(movie.params.size(), 1u);
    EXPECT_EQ(movie.params.find("tmdb_id")->second, "603");
}

TEST_F(SkipSegmentsTest, SendsNothingWithoutATitleOrWithHalfAnEpisode)
{
    // The server has a good answer ready, so an empty result below comes from the input and not
    // from the reply.
    answer(200, R"({"segments": {"intro": {"start_ms": 1000, "end_ms": 30000}}})");
    EXPECT_TRUE(segments(std::nullopt, std::nullopt, QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(segments(std::nullopt, std::nullopt, QStringLiteral("abc")).isEmpty());
    // A season without its episode, and next a negative episode, are turned away before any
    // request.
    EXPECT_TRUE(segments(std::nullopt, 1, QStringLiteral("1399")).isEmpty());
    EXPECT_TRUE(segments(-1, 1, QStringLiteral("1399")).isEmpty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SkipSegmentsTest, RefusalsAndServerErrorsGiveNoSegments)
{
    // The 404 and 429 bodies hold a segment, so it is the status that empties the result; the last
    // two have a good status but no JSON object.
    for (const auto &[status, body] :
         {std::pair{404, std::string(R"({"intro": {"end_ms": 5}})")}, std::pair{204, std::string()},
          std::pair{429, std::string(R"({"intro": {"end_ms": 5}})")}, std::pair{503, std::string("busy")},
          std::pair{200, std::string("[1]")}, std::pair{200, std::string("not json")}}) {
        answer(status, body);
        EXPECT_TRUE(segments(std::nullopt, std::nullopt, QStringLiteral("603")).isEmpty()) << status;
    }
    // A connection that fails gives an empty list too, not an exception.
    SkipSegmentsService closed(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_TRUE(
        ::waitFor(closed.getSegments(std::nullopt, std::nullopt, QStringLiteral("603"), std::nullopt)).isEmpty());
}

TEST(SkipSegments, ReadsEverySegmentShapeTheServiceSends)
{
    const QList<SegmentTimestamp> nested = parse(R"({"data": {"segments": {
        "credits": [{"start_ms": 3000000}],
        "intro": {"start_sec": 12.3456, "end_sec": 80},
        "recap": [{"start_ms": 500, "end_ms": 9000, "submission_count": 0}, {"end_ms": 45000}],
        "preview": {"start_ms": 100, "end_ms": 50}}}})",
                                                 3300000ms);
    // Three of the four kinds remain, because the preview ends at 50, before its start at 100.
    // They come ordered by start (0, 12346, 3000000), not as listed in the JSON.
    ASSERT_EQ(nested.size(), 3);
    EXPECT_EQ(nested[0].type(), SegmentType::recap);
    // Taken from the second recap entry, whose missing start reads as 0; the first, with no
    // submissions, would have given 500.
    EXPECT_EQ(nested[0].start(), 0ms);
    EXPECT_EQ(nested[0].showFrom(), 0ms);
    EXPECT_EQ(nested[1].type(), SegmentType::intro);
    // 12.3456 seconds are 12345.6 ms, rounded to the nearest millisecond.
    EXPECT_EQ(nested[1].start(), 12346ms);
    EXPECT_EQ(nested[1].end(), 80000ms);
    // The prompt comes five seconds ahead: 12346 - 5000 = 7346. For the recap at 0 the same step
    // is held at 0.
    EXPECT_EQ(nested[1].showFrom(), 7346ms);
    EXPECT_EQ(nested[1].promptEnd(), 80000ms);
    EXPECT_EQ(nested[2].type(), SegmentType::credits);
    EXPECT_TRUE(nested[2].runsToMediaEnd());
    // Credits without an end take the media duration passed to parse.
    EXPECT_EQ(nested[2].end(), 3300000ms);
    EXPECT_EQ(nested[2].promptEnd(), std::nullopt);
    // Credits get no five-second lead; their prompt starts with them.
    EXPECT_EQ(nested[2].showFrom(), 3000000ms);
    EXPECT_EQ(nested[1].toString(), QStringLiteral("SegmentTimestamp(type: SegmentType.intro, start: 12s, end: 80s)"));

    // "outro" is read as credits, and a "data" that is no object leaves the top level to be read.
    const QList<SegmentTimestamp> plain = parse(R"({"outro": {"start_ms": 3000000}, "data": 3})");
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].type(), SegmentType::credits);
    EXPECT_EQ(plain[0].end(), std::nullopt);
    // With no duration at parse time the end stays open until one is supplied here.
    EXPECT_EQ(plain[0].resolveEnd(3310000ms), 3310000ms);
    EXPECT_EQ(plain[0].toString(),
              QStringLiteral("SegmentTimestamp(type: SegmentType.credits, start: 3000s, end: nulls)"));
    // Unlike the recap, credits without a start are dropped.
    EXPECT_TRUE(parse(R"({"credits": {"end_ms": 5000}})").isEmpty());
}

TEST(SkipSegments, AnswersWhereThePositionAndThePromptStand)
{
    const SegmentTimestamp intro(SegmentType::intro, 20000ms, 80000ms, false);
    // Both ends belong to the segment; one millisecond outside either is no longer in it.
    EXPECT_TRUE(intro.containsPosition(20000ms, std::nullopt));
    EXPECT_TRUE(intro.containsPosition(80000ms, std::nullopt));
    EXPECT_FALSE(intro.containsPosition(80001ms, std::nullopt));
    EXPECT_FALSE(intro.containsPosition(19999ms, std::nullopt));
    EXPECT_FALSE(intro.shouldShowPrompt(14999ms));
    // 20000 - 5000 = 15000 is the first moment of the prompt.
    EXPECT_TRUE(intro.shouldShowPrompt(15000ms));
    EXPECT_FALSE(intro.shouldShowPrompt(80001ms));
    // Five seconds before 3000 would be negative, so the prompt shows from 0.
    EXPECT_TRUE(SegmentTimestamp(SegmentType::intro, 3000ms, 9000ms, false).shouldShowPrompt(0ms));

    const SegmentTimestamp credits(SegmentType::credits, 3000000ms, std::nullopt, true);
    // With neither an end nor a duration, a position far past the start still counts as inside.
    EXPECT_TRUE(credits.containsPosition(9000000ms, std::nullopt));
    EXPECT_FALSE(credits.containsPosition(3400000ms, 3300000ms) && credits.resolveEnd(3300000ms) < 3400000ms);
    EXPECT_TRUE(credits.shouldShowPrompt(5000000ms));
    EXPECT_FALSE(credits.shouldShowPrompt(2999999ms));
}
