// The backend's content counts: parsed by their rules (entries keyed by the local source's backend id,
// those without one left out, text that is no boolean, numbers as text), refused when malformed, and
// none from a backend that keeps no counts.
#include "core/errors/format_exception.h"
#include "fake_http_server.h"
#include "features/sources/data/source_content_counts_repository.h"

#include "json_text.h"
#include "signed_in_session.h"
#include "task_wait.h"

#include <gtest/gtest.h>

// Four entries become two: p2 has no local id, and p1 and p4 share the key b1 once the blanks
// around " b1 " are trimmed.
TEST(SourceContentCounts, ParsesEntriesByTheBackendIdOfTheLocalSource)
{
    const SourceContentCountsMap map = SourceContentCountsRepository::parse(parsedJson(R"({"sources":[
        {"providerSourceId":"p1","legacyPlaylistId":" b1 ","type":"xtream","hasPublishedCatalog":true,
         "counts":{"live":"12","movie":3.7,"series":2},"tmdbMatched":{"movie":1,"series":"x"}},
        {"providerSourceId":"p2","hasPublishedCatalog":true,"counts":{"live":5}},
        {"providerSourceId":"p3","legacyPlaylistId":"b3","hasPublishedCatalog":"true","counts":[1],"tmdbMatched":null},
        {"providerSourceId":"p4","legacyPlaylistId":"b1","hasPublishedCatalog":true,"counts":{"live":40}}]})"));
    ASSERT_EQ(map.size(), 2) << "an entry without legacyPlaylistId is left out";
    const SourceContentCounts b1 = map.value(QStringLiteral("b1"));
    EXPECT_EQ(b1.providerSourceId, QStringLiteral("p4")) << "a later entry replaces an earlier one";
    // The later entry replaces the earlier one as a whole: live is 40, neither 12 nor the sum 52.
    EXPECT_EQ(b1.liveCount, 40);
    const SourceContentCounts b3 = map.value(QStringLiteral("b3"));
    // Ill-typed optional fields fall back and do not reject the entry: the text "true" reads as
    // false, a list of counts as zeros, and an absent type stays unset.
    EXPECT_FALSE(b3.hasPublishedCatalog);
    EXPECT_EQ(b3.liveCount, 0);
    EXPECT_EQ(b3.type, std::nullopt);

    // Parsed again on its own, because in the map above this entry was replaced by p4 and its
    // values could not be seen.
    const SourceContentCounts first =
        SourceContentCountsRepository::parse(parsedJson(R"({"sources":[{"providerSourceId":"p1","legacyPlaylistId":"b1","type":"xtream",)"
                                                    R"("counts":{"live":"12","movie":3.7,"series":2},"tmdbMatched":{"movie":1,"series":"x"}}]})"))
            .value(QStringLiteral("b1"));
    EXPECT_EQ(first.type, QStringLiteral("XTREAM"));
    // Numbers may arrive as text, so "12" is 12. Fractions are cut, making 3.7 movies 3, and text
    // that is no number, such as "x", counts as 0.
    EXPECT_EQ(first.liveCount, 12);
    EXPECT_EQ(first.movieCount, 3);
    EXPECT_EQ(first.seriesCount, 2);
    EXPECT_EQ(first.tmdbMatchedMovieCount, 1);
    EXPECT_EQ(first.tmdbMatchedSeriesCount, 0);

    // A wrong outer shape and a wrong entry have different messages. The last entry lacks the
    // local id too, yet it is refused and not left out, so the provider id has to be checked
    // first.
    const std::pair<const char *, const char *> broken[] = {
        {R"([1])", "Missing source content counts"},
        {R"({})", "Missing source content counts"},
        {R"({"sources":{}})", "Missing source content counts"},
        {R"({"sources":[2]})", "Invalid source content counts"},
        {R"({"sources":[{"providerSourceId":" "}]})", "Missing providerSourceId"},
    };
    for (const auto &[json, message] : broken) {
        SCOPED_TRACE(json);
        try {
            SourceContentCountsRepository::parse(parsedJson(json));
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(message));
        }
    }
}

// Separates three outcomes that callers must not confuse: counts, a backend without counts, and a
// request that failed.
TEST(SourceContentCounts, FetchesForTheProfileAndTreatsAMissingEndpointAsNoCounts)
{
    FakeHttpServer backend;
    backend.respond("GET", "/provider-sources/content-counts", 200, R"({"sources":[{"providerSourceId":"p1","legacyPlaylistId":"b1"}]})");
    HttpClient http;
    http.options().baseUrl = backend.url(QStringLiteral("/")).toString();
    FixedSession session;
    SourceContentCountsRepository repository(http, session);

    const std::optional<SourceContentCountsMap> counts = ::waitFor(repository.fetch(QStringLiteral("bp1")));
    ASSERT_TRUE(counts);
    EXPECT_TRUE(counts->contains(QStringLiteral("b1")));
    const RecordedRequest request = backend.requestsTo("/provider-sources/content-counts").at(0);
    // The id given to fetch() is sent as a query parameter, next to the session's token in the
    // header.
    EXPECT_EQ(request.params.find("profileId")->second, "bp1");
    EXPECT_EQ(request.header("Authorization"), "Bearer access-1");

    // Gives no value at all, which differs from an empty map, the answer of a backend that does
    // keep counts but has none.
    backend.respond("GET", "/provider-sources/content-counts", 404, "{}");
    EXPECT_EQ(::waitFor(repository.fetch(QStringLiteral("bp1"))), std::nullopt);
    // Only a missing endpoint may be read as "no counts". A server error has to reach the caller,
    // or a passing fault would look like a backend without the feature.
    backend.respond("GET", "/provider-sources/content-counts", 500, "{}");
    EXPECT_ANY_THROW(::waitFor(repository.fetch(QStringLiteral("bp1"))));
}
