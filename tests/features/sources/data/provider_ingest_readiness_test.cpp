// The backend's readiness answers: parsed by their rules (required fields, text that is no boolean,
// case-sensitive statuses, an order-free publication signature), stored per backend profile and
// dropped when the backend has no readiness endpoint; and the ingest retry's stable mutation id.
#include "core/errors/format_exception.h"
#include "core/network/http_client.h"
#include "core/storage/in_memory_preferences_store.h"
#include "fake_http_server.h"
#include "features/sources/data/provider_ingest_readiness_repository.h"

#include "json_text.h"
#include "signed_in_session.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One answer with many irregularities: a padded id, a lower-case type, a revision sent as text, a
// fractional version, counts sent as a list, and booleans sent as text. The second source also
// leaves out its versions.
const char *const kAnswer = R"({"serverNow":"2026-01-15T12:00:00Z","profileHasUsableVodCatalog":"true","sources":[
    {"providerSourceId":" b ","type":"xtream","ingestStatus":"running","requiresInitialPreparation":true,"publishedVersion":2,
     "publicationRevision":"3","currentVersion":4.9,"ingestGeneration":1,"counts":[1,2]},
    {"providerSourceId":"a","type":"M3U","ingestStatus":"FAILED","hasPublishedCatalog":"true"}]})";

} // namespace

// Checks field by field how irregular input is normalised, then the values derived from the whole
// snapshot, and lastly the input that must be refused.
TEST(ProviderReadiness, ParsesAnAnswerByItsRules)
{
    const ProviderReadinessSnapshot snapshot = ProviderReadinessSnapshot::fromJson(parsedJson(kAnswer));
    ASSERT_EQ(snapshot.sources.size(), 2);
    const ProviderSourceReadiness &b = snapshot.sources.at(0);
    EXPECT_EQ(b.providerSourceId, QStringLiteral("b"));
    EXPECT_EQ(b.type, QStringLiteral("XTREAM"));
    // 4.9 is cut to 4, not rounded to 5; the retry id in the repository test is built from this
    // value.
    EXPECT_EQ(b.currentVersion, 4);
    EXPECT_EQ(b.publicationRevision, 3);
    // The counts were a list where an object belongs; that gives zeros and does not reject the
    // source.
    EXPECT_EQ(b.counts.live, 0);
    EXPECT_TRUE(b.isWaiting());
    EXPECT_FALSE(snapshot.profileHasUsableVodCatalog) << "the text \"true\" is no boolean";
    const ProviderSourceReadiness &a = snapshot.sources.at(1);
    EXPECT_FALSE(a.hasPublishedCatalog);
    EXPECT_FALSE(a.hasFailedWithoutPublication()) << "\"FAILED\" is not \"failed\"";
    // A version that was not sent stays distinct from 0 here, although the signature below writes
    // both as 0.
    EXPECT_EQ(a.publishedVersion, std::nullopt);
    EXPECT_TRUE(snapshot.hasActiveIngest());
    // Source b asks for initial preparation and is running. The same snapshot gives no source when
    // the argument is true.
    EXPECT_EQ(snapshot.initialPreparationSource(false)->providerSourceId, QStringLiteral("b"));
    EXPECT_EQ(snapshot.initialPreparationSource(true), std::nullopt);
    // Sources are ordered by id and written as id|published version|publication revision, joined
    // by "::". Source a sent neither number and becomes a|0|0; b comes first in the answer but
    // second here, as b|2|3.
    EXPECT_EQ(snapshot.publicationSignature(), QStringLiteral("a|0|0::b|2|3"));

    // The same publication state in the opposite order, with an explicit version 0 for a. The
    // signature has to stay equal, or a mere reordering would look like a new publication.
    const ProviderReadinessSnapshot reordered = ProviderReadinessSnapshot::fromJson(parsedJson(
        R"({"serverNow":"2026-01-15T12:00:00Z","sources":[{"providerSourceId":"a","publishedVersion":0},{"providerSourceId":"b","publishedVersion":2,"publicationRevision":3}]})"));
    EXPECT_EQ(reordered.publicationSignature(), snapshot.publicationSignature());
    // A status that was not sent gets a fixed word and does not make the answer invalid.
    EXPECT_EQ(reordered.sources.at(0).ingestStatus, QStringLiteral("unknown"));

    // Each entry breaks one rule and names the message it must produce. An empty source list is
    // accepted in itself, so the second entry fails only for its missing time; an id of blanks
    // counts as missing because ids are trimmed.
    const std::pair<const char *, const char *> broken[] = {
        {R"([1])", "Invalid provider readiness response"},
        {R"({"sources":[]})", "Missing serverNow"},
        {R"({"serverNow":"2026-01-15T12:00:00Z"})", "Missing provider readiness sources"},
        {R"({"serverNow":"2026-01-15T12:00:00Z","sources":[3]})", "Invalid provider readiness source"},
        {R"({"serverNow":"2026-01-15T12:00:00Z","sources":[{"providerSourceId":"  "}]})", "Missing providerSourceId"},
    };
    for (const auto &[json, message] : broken) {
        SCOPED_TRACE(json);
        try {
            ProviderReadinessSnapshot::fromJson(parsedJson(json));
            // Reached only when parsing did not throw; without it, an accepted broken answer would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(message));
        }
    }
}

TEST(ProviderReadiness, ThePublishedCatalogIsUsedOnlyForTheProfileItWasFetchedFor)
{
    // Pairs a snapshot with the profile it was fetched for, so that an answer arriving around a
    // profile switch can be told from one for the current profile.
    ActiveProviderReadiness readiness{QStringLiteral("p1"), ProviderReadinessSnapshot::fromJson(parsedJson(
                                                                 R"({"serverNow":"2026-01-15T12:00:00Z","sources":[{"providerSourceId":"x","type":"XTREAM","hasPublishedCatalog":true,"ingestStatus":"running"}]})"))};
    // The ingest is running, but a catalogue is already published and no initial preparation is
    // asked for, so there is no source to wait on.
    EXPECT_EQ(readiness.snapshot.initialPreparationSource(false), std::nullopt);
    EXPECT_TRUE(canUsePublishedXtreamCatalog(readiness, QStringLiteral("p1")));
    EXPECT_FALSE(canUsePublishedXtreamCatalog(readiness, QStringLiteral("p2")));
    // An empty profile id must not match, just as a missing readiness answer must not.
    EXPECT_FALSE(canUsePublishedXtreamCatalog(readiness, QString()));
    EXPECT_FALSE(canUsePublishedXtreamCatalog(std::nullopt, QStringLiteral("p1")));
}

TEST(ProviderReadiness, TheGateHoldsOnlyAnXtreamProfileWithNothingToBrowse)
{
    // Builds an answer with one Xtream source that asks for preparation. The published flag goes
    // in without quotes, since the text "true" would be read as false and the published cases
    // would test nothing.
    const auto snapshotWith = [](const char *status, bool published) {
        const QString json = QStringLiteral(R"({"serverNow":"2026-01-15T12:00:00Z","sources":[{"providerSourceId":"x","type":"XTREAM",)"
                                            R"("requiresInitialPreparation":true,"ingestStatus":"%1","hasPublishedCatalog":%2}]})")
                                 .arg(QString::fromLatin1(status), published ? QStringLiteral("true") : QStringLiteral("false"));
        return ProviderReadinessSnapshot::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
    };
    // The starting point of every case: an Xtream source and no answer yet, which on its own means
    // preparing. Each case changes only what its description says.
    CatalogGateInputs waiting;
    waiting.hasXtreamSource = true;
    struct Case {
        const char *what;
        std::function<void(CatalogGateInputs &)> change;
        CatalogGateDecision expected;
    };
    // Any sign of something to browse, or of a backend that cannot answer, lets the user through.
    // A running ingest holds only while nothing is published, and a failed one leads to its own
    // error state.
    const Case cases[] = {
        {"first answer still awaited", [](CatalogGateInputs &) {}, CatalogGateDecision::preparing},
        {"no Xtream source", [](CatalogGateInputs &i) { i.hasXtreamSource = false; }, CatalogGateDecision::passThrough},
        {"backend without readiness", [](CatalogGateInputs &i) { i.readinessUnsupported = true; }, CatalogGateDecision::passThrough},
        {"local movies or series", [](CatalogGateInputs &i) { i.hasLocalVod = true; }, CatalogGateDecision::passThrough},
        {"usable local catalogue", [](CatalogGateInputs &i) { i.hasUsableLocalCatalog = true; }, CatalogGateDecision::passThrough},
        {"live opened meanwhile", [](CatalogGateInputs &i) { i.liveOpenedDuringPreparation = true; }, CatalogGateDecision::passThrough},
        {"running ingest", [&](CatalogGateInputs &i) { i.snapshot = snapshotWith("running", false); }, CatalogGateDecision::preparing},
        {"published catalogue", [&](CatalogGateInputs &i) { i.snapshot = snapshotWith("running", true); }, CatalogGateDecision::passThrough},
        {"failed ingest", [&](CatalogGateInputs &i) { i.snapshot = snapshotWith("failed", false); }, CatalogGateDecision::ingestFailure},
        {"readiness failed", [](CatalogGateInputs &i) { i.readinessFailed = true; }, CatalogGateDecision::readinessError},
        {"readiness failed after a published answer",
         [&](CatalogGateInputs &i) {
             // A failed request alone gives a readiness error, as in the case before. With an
             // earlier snapshot that shows a published catalogue, the failure must not lock the
             // user out.
             i.readinessFailed = true;
             i.snapshot = snapshotWith("completed", true);
         },
         CatalogGateDecision::passThrough},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one case's change does not carry over into the next.
        CatalogGateInputs inputs = waiting;
        c.change(inputs);
        EXPECT_EQ(resolveCatalogGateDecision(inputs), c.expected);
    }
}

// Follows one repository through a good answer, a malformed one, a missing endpoint and two
// retries. The order matters, since each step relies on what the one before left stored.
TEST(ProviderReadiness, TheRepositoryStoresAnswersForgetsThemOn404AndRetriesWithAStableId)
{
    FakeHttpServer backend;
    backend.respond("GET", "/provider-sources/readiness", 200, kAnswer);
    HttpClient http;
    http.options().baseUrl = backend.url(QStringLiteral("/")).toString();
    FixedSession session;
    InMemoryPreferencesStore preferences;
    ProviderIngestReadinessRepository repository(http, session, &preferences);

    const ProviderReadinessProbe probe = ::waitFor(repository.fetch(QStringLiteral("p1")));
    ASSERT_TRUE(std::holds_alternative<ProviderReadinessSnapshot>(probe));
    // Requests are recorded per path; the first must carry both the profile as a query parameter
    // and the session's token.
    EXPECT_EQ(backend.requestsTo("/provider-sources/readiness").at(0).params.find("profileId")->second, "p1");
    EXPECT_EQ(backend.requestsTo("/provider-sources/readiness").at(0).header("Authorization"), "Bearer access-1");
    ASSERT_TRUE(repository.lastKnown(QStringLiteral("p1")));
    EXPECT_EQ(repository.lastKnown(QStringLiteral("p1"))->sources.size(), 2);

    // Replaces the reply for the same path. It has sources but no serverNow, so parsing throws;
    // parsing must therefore come before storing, or the good answer would be lost.
    backend.respond("GET", "/provider-sources/readiness", 200, R"({"sources":[]})");
    EXPECT_THROW(::waitFor(repository.fetch(QStringLiteral("p1"))), FormatException);
    EXPECT_TRUE(repository.lastKnown(QStringLiteral("p1"))) << "a malformed answer leaves the stored one";

    // A 404 means that the backend has no such endpoint, which is a result and not an exception.
    // The stored answer is dropped with it, since it can no longer be refreshed.
    backend.respond("GET", "/provider-sources/readiness", 404, R"({"statusCode":404})");
    EXPECT_TRUE(std::holds_alternative<ProviderReadinessUnsupported>(::waitFor(repository.fetch(QStringLiteral("p1")))));
    EXPECT_FALSE(repository.lastKnown(QStringLiteral("p1")));

    backend.respond("POST", "/provider-sources/b/ingest", 202, "{}");
    // Taken from the first probe, which the test still holds although the repository has dropped
    // its stored copy.
    const ProviderSourceReadiness source = std::get<ProviderReadinessSnapshot>(probe).sources.at(0);
    ::waitFor(repository.retry(source));
    ::waitFor(repository.retry(source));
    const auto retries = backend.requestsTo("/provider-sources/b/ingest");
    ASSERT_EQ(retries.size(), 2u);
    // The id joins source id, current version and ingest generation: b, 4 (cut from 4.9) and 1.
    // With no random or time part, a repeated retry of the same state sends the same id and the
    // backend can recognise it.
    EXPECT_EQ(retries.at(0).body, R"({"clientMutationId":"retry:b:4:1"})");
    EXPECT_EQ(retries.at(1).body, retries.at(0).body);
}
