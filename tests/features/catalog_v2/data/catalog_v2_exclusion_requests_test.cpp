// How list requests carry their excluded categories: the digest of the published hidden set, the
// plain query, the POST body past the URL budget, and the fall-backs when the backend refuses one of
// those forms, for a bounded time only.
#include "features/catalog_v2/data/catalog_stored_hidden_categories.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/categories/domain/hidden_categories_digest.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The "/api" prefix is part of this path because the fixture's base URL ends in it. Adding
// "/query" gives the path of the POST form, so both forms are scripted from this one constant.
const std::string kItems = "/api/catalog/v2/P/items";
const std::string kEmptyPage = R"({"items":[],"page":{"hasMore":false}})";

// Collects the repeated excludeGroups parameter in the order the recorded map holds it. An absent
// parameter gives an empty vector, so an empty result means that no category was named in the URL;
// it says nothing about a POST body.
std::vector<std::string> groupsOf(const RecordedRequest &request)
{
    std::vector<std::string> groups;
    const auto [first, last] = request.params.equal_range("excludeGroups");
    for (auto it = first; it != last; ++it)
        groups.push_back(it->second);
    return groups;
}

// Runs a real repository and HTTP client against a local scripted server. Profile P has a
// published hidden set and Q has none, so the same exclusions can be sent with or without a
// digest. The repository is declared last and so destroyed first, while the client and the clock
// it was built from still exist. Time moves by clock.advance alone, which lets the retry periods
// be tested without waiting.
class CatalogV2ExclusionTest : public testing::Test {
protected:
    CatalogV2ExclusionTest()
    {
        HttpClientOptions options;
        options.baseUrl = server.url(QStringLiteral("/api")).toString();
        client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        repository = std::make_unique<CatalogV2Repository>(*client, clock);
        server.respond("GET", kItems, 200, kEmptyPage);
        server.respond("GET", "/api/catalog/v2/Q/items", 200, kEmptyPage);
        // The published set is static state shared by the whole process, not part of the
        // repository. Here one of P's two sets holds Adult and the other, the series set, is
        // empty.
        CatalogStoredHiddenCategories::publish(QStringLiteral("P"), {QStringLiteral("Adult")}, {});
    }
    // Overwrites the shared set with an empty profile and empty sets; without this, P's Adult
    // entry would still be published when the next test starts.
    ~CatalogV2ExclusionTest() override { CatalogStoredHiddenCategories::publish(QString(), {}, {}); }

    // Blocks until the list has finished, including any resend after a refusal, so the recorded
    // requests are complete when it returns. An exception from the repository reaches the caller.
    void list(const QStringList &excluded, const QString &profile = QStringLiteral("P"))
    {
        CatalogV2ItemsQuery query;
        query.profileId = profile;
        query.excludeGroups = excluded;
        ::waitFor(repository->listItems(query));
    }
    // Needs at least one recorded request, since back() on an empty list is undefined. After a
    // fall-back this is the resend, not the refused attempt; use requests().front() to look at the
    // first one.
    RecordedRequest last() const { return server.requests().back(); }

    FakeHttpServer server;
    FakeClock clock;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CatalogV2Repository> repository;
};

TEST_F(CatalogV2ExclusionTest, QueryOrderAndNormalisedGroups)
{
    CatalogV2ItemsQuery query;
    query.profileId = QStringLiteral("P");
    query.type = CatalogV2ContentType::series;
    // A TMDB id of zero and a blank search text count as not given, so neither parameter may
    // appear in the URL.
    query.tmdbId = 0;
    query.query = QStringLiteral("  ");
    query.cursor = QStringLiteral(" c2 ");
    query.sort = CatalogV2Sort::recentlyAdded;
    // The four entries become two: both spellings of News trim to the same name, the empty one is
    // dropped, and the rest is sorted, giving Kids, News.
    query.excludeGroups = {QStringLiteral("News"), QStringLiteral(" News "), QString(), QStringLiteral("Kids")};
    ::waitFor(repository->listItems(query));
    const RecordedRequest request = last();
    EXPECT_EQ(request.params.count("tmdbId"), 0u);
    EXPECT_EQ(request.params.count("q"), 0u);
    EXPECT_EQ(request.params.find("limit")->second, "50");
    EXPECT_EQ(request.params.find("cursor")->second, "c2");
    EXPECT_EQ(request.params.find("sort")->second, "recentlyAdded");
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(groupsOf(request), (std::vector<std::string>{"Kids", "News"}));
    EXPECT_EQ(request.params.count("hiddenCategoriesDigest"), 0u) << "the series hidden set is empty";
}

// A digest can replace names only when the request excludes the entire published set of that
// profile. Whatever is excluded beyond that set is still named one by one.
TEST_F(CatalogV2ExclusionTest, DigestStandsForThePublishedHiddenSet)
{
    const std::string digest = hiddenCategoriesDigest({QStringLiteral("Adult")}).toStdString();
    // The published set is {Adult}, so the digest covers Adult and Kids remains as the one named
    // group.
    list({QStringLiteral("Adult"), QStringLiteral("Kids")});
    EXPECT_EQ(last().params.find("hiddenCategoriesDigest")->second, digest);
    EXPECT_EQ(groupsOf(last()), std::vector<std::string>{"Kids"});

    list({QStringLiteral("Adult")});
    EXPECT_EQ(last().params.count("hiddenCategoriesDigest"), 1u);
    EXPECT_TRUE(groupsOf(last()).empty());

    // Adult is hidden but not excluded by this request. Sending the digest would remove Adult's
    // items as well, so the plain form is needed.
    list({QStringLiteral("Kids")});
    EXPECT_EQ(last().params.count("hiddenCategoriesDigest"), 0u);
    // The set was published for P, so it says nothing about Q and Adult must be named.
    list({QStringLiteral("Adult")}, QStringLiteral("Q"));
    EXPECT_EQ(last().params.count("hiddenCategoriesDigest"), 0u);
    EXPECT_EQ(groupsOf(last()), std::vector<std::string>{"Adult"});
}

TEST_F(CatalogV2ExclusionTest, OutOfSyncDigestIsResentInFullAndSkippedForTenMinutes)
{
    // Replaces the fixture's fixed answer with one that depends on the request: the digest form
    // fails and the plain form succeeds, so one call to list can show both the refusal and the
    // resend.
    server.on("GET", kItems, [](const httplib::Request &request, httplib::Response &response) {
        if (request.has_param("hiddenCategoriesDigest")) {
            response.status = 409;
            response.set_content(R"({"code":"HIDDEN_CATEGORIES_OUT_OF_SYNC"})", "application/json");
            return;
        }
        response.set_content(kEmptyPage, "application/json");
    });
    list({QStringLiteral("Adult")});
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(groupsOf(last()), std::vector<std::string>{"Adult"});

    server.clearRequests();
    // The block began at the refusal and the fake clock has not moved since, so 599 seconds is
    // still inside the 600.
    clock.advance(std::chrono::seconds(599));
    list({QStringLiteral("Adult")});
    EXPECT_EQ(server.requests().size(), 1u);
    // Now 601 seconds have passed. The digest is sent, refused and followed by the full form,
    // which adds two requests to the one already counted: three in all, as the list was not
    // cleared in between.
    clock.advance(std::chrono::seconds(2));
    list({QStringLiteral("Adult")});
    EXPECT_EQ(server.requests().size(), 3u) << "the digest is tried again once the block has passed";
}

// Here the backend rejects the parameter itself with a 400, not its value with a 409. The caller
// still gets its list through a second, plain request, and later lists leave the digest out until
// kRefusedRouteRetry has passed.
TEST_F(CatalogV2ExclusionTest, RefusedDigestIsLeftAloneForABoundedTime)
{
    server.on("GET", kItems, [](const httplib::Request &request, httplib::Response &response) {
        if (request.has_param("hiddenCategoriesDigest")) {
            response.status = 400;
            response.set_content(R"({"statusCode":400,"message":["property hiddenCategoriesDigest should not exist"]})", "application/json");
            return;
        }
        response.set_content(kEmptyPage, "application/json");
    });
    list({QStringLiteral("Adult")});
    EXPECT_EQ(server.requests().size(), 2u);
    server.clearRequests();
    list({QStringLiteral("Adult")});
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(last().params.count("hiddenCategoriesDigest"), 0u);

    // Advancing by exactly the retry period is enough, so the limit itself already counts as
    // passed. The server still refuses the digest, which is why the check below looks at the first
    // request and not the last.
    clock.advance(CatalogV2ExclusionRequests::kRefusedRouteRetry);
    server.clearRequests();
    list({QStringLiteral("Adult")});
    EXPECT_EQ(server.requests().front().params.count("hiddenCategoriesDigest"), 1u);
}

TEST_F(CatalogV2ExclusionTest, LongExclusionsGoToAPostBodyUntilTheRouteIsFoundMissing)
{
    QStringList groups;
    for (int i = 0; i < 300; ++i)
        groups << QStringLiteral("Group%1").arg(i, 5, 10, QLatin1Char('0'));
    // Each name has 10 characters that need no escaping, and "&excludeGroups=" adds 15, so one
    // group costs 25 bytes and 300 groups cost 7500.
    EXPECT_EQ(CatalogV2ExclusionRequests::urlBytes(groups), 300 * 25);

    server.respond("POST", kItems + "/query", 200, kEmptyPage);
    list(groups);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(last().body)).object();
    EXPECT_EQ(last().method, "POST");
    // The body carries limit as the string "50", the same text as in the URL form, not as a JSON
    // number.
    EXPECT_EQ(body.value("limit"), QJsonValue(QStringLiteral("50")));
    EXPECT_EQ(body.value("excludeGroups").toArray().size(), 300);

    // A 404 without a "code" field is read as a route the backend does not have. The list is then
    // asked for again by GET with all 300 names, however long the URL becomes.
    server.respond("POST", kItems + "/query", 404, R"({"statusCode":404})");
    server.clearRequests();
    list(groups);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(groupsOf(last()).size(), 300u);

    server.clearRequests();
    list(groups);
    EXPECT_EQ(server.requests().size(), 1u) << "the missing route is not asked again at once";
    clock.advance(CatalogV2ExclusionRequests::kRefusedRouteRetry);
    server.clearRequests();
    // The route still answers 404, so this list again ends in a GET; the first request shows that
    // the POST was tried once more.
    list(groups);
    EXPECT_EQ(server.requests().front().method, "POST");
}

// The "code" field shows that the route exists and that the backend itself answered. Falling back
// to GET would hide that error, so it must reach the caller as HttpError after a single request.
TEST_F(CatalogV2ExclusionTest, A404WithACodeIsAFailureNotAMissingRoute)
{
    QStringList groups;
    for (int i = 0; i < 300; ++i)
        groups << QStringLiteral("Group%1").arg(i, 5, 10, QLatin1Char('0'));
    server.respond("POST", kItems + "/query", 404, R"({"code":"PROFILE_NOT_FOUND"})");
    CatalogV2ItemsQuery query;
    query.profileId = QStringLiteral("P");
    query.excludeGroups = groups;
    EXPECT_THROW(::waitFor(repository->listItems(query)), HttpError);
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
