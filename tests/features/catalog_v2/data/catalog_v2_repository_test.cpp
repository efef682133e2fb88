// The catalogue client against the development backend and its demo Xtream portal: readiness until
// the source is published, paging, categories, a series' episodes, similar items, play addresses with
// their headers and expiry, the capabilities cache, single flight and profile ownership.
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include "core/errors/unsupported_operation_error.h"
#include "core/network/http_error.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "task_wait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Registration sends these two values, and the play address test expects them back as path
// segments, so both sides read the same constants.
const QString kPortalUser = QStringLiteral("orvik-demo");
const QString kPortalPassword = QStringLiteral("Orvik-Portal-2024");

// One backend process serves the whole suite, while googletest builds a fresh fixture object for
// each test. Each test therefore has an account, profile, source and repository of its own, so
// exact expectations such as two films hold whatever ran before it. The backend's log is shared,
// however, so request counts need a baseline or a path that belongs to one test.
class CatalogV2RepositoryTest : public testing::Test {
protected:
    // Runs once before the first test. The constructor below dereferences the pointer, so the
    // backend has to exist before a fixture object is built.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    // The order matters: the account has to exist before it can make calls, the playlist needs the
    // profile's id, and the client needs the account's access token.
    CatalogV2RepositoryTest()
        : account(*s_backend)
    {
        profileId = account.call("POST", QStringLiteral("/profiles"), {{"name", "Salon"}}).toObject().value("id").toString();
        // The portal's address is the backend's own origin, so one process plays both the API and
        // the Xtream portal. The id in the answer is the one that listed items later carry as
        // their source id.
        sourceId = account
                       .call("POST", QStringLiteral("/playlists"),
                             {{"profileId", profileId}, {"name", "Demo portal"}, {"url", s_backend->origin()}, {"type", "XTREAM"},
                              {"username", kPortalUser}, {"password", kPortalPassword}})
                       .toObject()
                       .value("id")
                       .toString();
        HttpClientOptions options;
        options.baseUrl = s_backend->apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        // The repository acts as this account for its whole life. The last test relies on that
        // when it asks for a profile that another account created.
        options.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + account.accessToken);
        client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        repository = std::make_unique<CatalogV2Repository>(*client, clock);
    }

    // Waits for one page of this test's profile. An empty cursor asks for the first page, and the
    // default limit of 50 is well above the demo portal's two films and one series, so a call
    // without a limit gets all of them at once.
    CatalogV2ItemsPage list(CatalogV2ContentType type, int limit = 50, const QString &cursor = {})
    {
        CatalogV2ItemsQuery query;
        query.profileId = profileId;
        query.type = type;
        query.limit = limit;
        query.cursor = cursor;
        // The leading :: names the global helper. An unqualified call with a QCoro::Task argument
        // could also find QCoro::waitFor through argument-dependent lookup.
        return ::waitFor(repository->listItems(query));
    }
    // Asks the backend through the account and not through the repository, so no client-side cache
    // can stand between the test and the backend's present state. Index 0 is enough because the
    // constructor gives the profile a single source.
    QJsonObject readinessOfSource()
    {
        const QJsonObject readiness = account.call("GET", QStringLiteral("/provider-sources/readiness?profileId=") + profileId).toObject();
        return readiness.value("sources").toArray().at(0).toObject();
    }
    // Counts log entries of the form " GET /api/capabilities ". The closing space keeps a longer
    // path that merely begins the same way out of the count. Passing both values to one arg() call
    // replaces them in a single pass, so a percent sequence inside the path is not taken for a
    // placeholder.
    qsizetype requestsTo(const QString &method, const QString &path) const
    {
        return s_backend->log().count(QStringLiteral(" %1 /api%2 ").arg(method, path));
    }

    static inline DevBackendProcess *s_backend = nullptr;
    DevBackendAccount account;
    QString profileId;
    QString sourceId;
    // Tests move this clock by hand to age the repository's cached answers without waiting. It has
    // no effect on the backend process, which keeps real time.
    FakeClock clock;
    // Members are destroyed in reverse order of declaration, so the repository goes first, then
    // the client and the clock it was built with. Keep the repository last.
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CatalogV2Repository> repository;
};

TEST_F(CatalogV2RepositoryTest, PublishesTheSourceAndPagesThroughItsFilms)
{
    // Readiness has to be read before the first listing: the same call after the films were listed
    // reports the source as published.
    EXPECT_FALSE(readinessOfSource().value("hasPublishedCatalog").toBool());
    EXPECT_EQ(readinessOfSource().value("counts").toObject().value("movie").toInt(), 0);
    EXPECT_TRUE(::waitFor(repository->isCatalogAvailable()));

    // A limit of 1 over two films forces a second page. The total of 2 counts the whole result and
    // not the page, and hasMore goes from true to false between the two pages.
    const CatalogV2ItemsPage first = list(CatalogV2ContentType::movie, 1);
    ASSERT_EQ(first.items.size(), 1);
    EXPECT_TRUE(first.page.hasMore);
    EXPECT_EQ(first.page.totalCount, 2);
    // The cursor is optional and is dereferenced for the next page, so its absence has to end the
    // test here.
    ASSERT_TRUE(first.page.nextCursor);
    const CatalogV2ItemsPage second = list(CatalogV2ContentType::movie, 1, *first.page.nextCursor);
    ASSERT_EQ(second.items.size(), 1);
    EXPECT_FALSE(second.page.hasMore);
    // Different ids prove that the cursor moved on and did not serve the first page again.
    EXPECT_NE(first.items.first().id, second.items.first().id);

    const CatalogV2Item &film = first.items.first();
    EXPECT_EQ(film.title, QStringLiteral("The Test Pattern (2021)"));
    EXPECT_EQ(film.categoryName, QStringLiteral("Demo Movies"));
    EXPECT_EQ(film.source.id, sourceId);
    EXPECT_EQ(CatalogV2Ids::decodeCatalogV2Id(film.id)->kind, QStringLiteral("movie"));
    const QJsonObject published = readinessOfSource();
    EXPECT_TRUE(published.value("hasPublishedCatalog").toBool());
    // The counts follow what was published.
    const QJsonObject counts = published.value("counts").toObject();
    // Two films agrees with the total count of the paged listing. For live channels the test asks
    // just for more than none, so it does not depend on their exact number.
    EXPECT_EQ(counts.value("movie").toInt(), 2);
    EXPECT_EQ(counts.value("series").toInt(), 1);
    EXPECT_GT(counts.value("live").toInt(), 0);
    const QJsonObject contents =
        account.call("GET", QStringLiteral("/provider-sources/content-counts?profileId=") + profileId).toObject().value("sources").toArray().at(0).toObject();
    EXPECT_TRUE(contents.value("hasPublishedCatalog").toBool());
    // Whole objects are compared, so a count that appears in one answer and not in the other fails
    // too, beyond the three kinds checked above.
    EXPECT_EQ(contents.value("counts").toObject(), counts);
}

TEST_F(CatalogV2RepositoryTest, FilmAndSeriesListsGiveViewsOfThePublishedCatalogue)
{
    // The film and series lists are thin views over the same repository, so paging and ids should
    // behave as in the test before, now through CatalogListRequest.
    CatalogV2RepositoryMovies movies(*repository);
    CatalogListRequest request;
    request.limit = 1;
    request.backendProfileId = profileId;
    // With a limit of 1 the sort decides which film is first, and the title expected below depends
    // on it.
    request.sort = ChannelSortOption::original;
    const CatalogPage<MovieItem> first = ::waitFor(movies.listMovies(request));
    ASSERT_EQ(first.items.size(), 1);
    EXPECT_TRUE(first.hasMore);
    EXPECT_EQ(first.totalCount, 2);
    ASSERT_TRUE(first.nextCursor);
    const MovieItem &film = first.items.first();
    EXPECT_EQ(film.name, QStringLiteral("The Test Pattern (2021)"));
    EXPECT_EQ(film.group, QStringLiteral("Demo Movies"));
    // The address is built from the item's stream and not from its own id; the part after the
    // prefix is the stream id.
    EXPECT_TRUE(film.streamUrl.startsWith(QStringLiteral("catalog-v2://stream/")));
    EXPECT_EQ(film.catalogV2ProfileId, profileId);
    EXPECT_EQ(film.catalogV2SourceId, sourceId);
    // Just the cursor changes. Limit, profile and sort stay as they were, so the second page
    // continues the same listing.
    request.cursor = first.nextCursor;
    const CatalogPage<MovieItem> second = ::waitFor(movies.listMovies(request));
    ASSERT_EQ(second.items.size(), 1);
    EXPECT_NE(second.items.first().id, film.id);
    EXPECT_EQ(::waitFor(movies.listMovieGroups(profileId)), QStringList{QStringLiteral("Demo Movies")});

    CatalogV2RepositorySeries series(*repository);
    // Starts from a clean request: otherwise the cursor and the limit of 1 from the film listing
    // would be carried into the series listing.
    request = {};
    request.backendProfileId = profileId;
    const CatalogPage<CatalogV2SeriesView> shows = ::waitFor(series.listSeries(request));
    ASSERT_EQ(shows.items.size(), 1);
    EXPECT_EQ(shows.items.first().catalogProfileId, profileId);
    EXPECT_EQ(shows.items.first().groupTitle, QStringLiteral("Demo Series"));
    // What the portal says of the series comes with it.
    EXPECT_EQ(shows.items.first().overview, QStringLiteral("Tones of the demo signal, one per episode."));
    EXPECT_EQ(shows.items.first().genres, QStringList{QStringLiteral("Demo")});
    ASSERT_TRUE(shows.items.first().releaseDate);
    EXPECT_EQ(shows.items.first().releaseDate->date().year(), 2024);
    EXPECT_FALSE(shows.hasMore);
    EXPECT_EQ(::waitFor(series.listSeriesGroups(profileId)), QStringList{QStringLiteral("Demo Series")});
}

// A title is found typed with or without its apostrophe, straight or typographic, as on local search.
TEST_F(CatalogV2RepositoryTest, ATitleIsFoundTypedWithOrWithoutItsApostrophe)
{
    // A portal of its own, because the test needs titles with both kinds of apostrophe and one
    // title that must not match.
    FakeHttpServer portal;
    // The playlist is registered with the address ending in /portal/, and the backend asks for
    // player_api.php below it. A request without an action, or with one not listed here, gets the
    // login answer.
    portal.on("GET", "/portal/player_api.php", [](const httplib::Request &request, httplib::Response &response) {
        const std::string action = request.get_param_value("action");
        std::string body = R"({"user_info":{"auth":1,"status":"Active"},"server_info":{}})";
        if (action == "get_vod_categories" || action == "get_series_categories")
            body = R"([{"category_id":"1","category_name":"Films"}])";
        else if (action == "get_vod_streams")
            body = R"([{"stream_id":1,"name":"Ocean's Eleven","category_id":"1"},{"stream_id":2,"name":"Ocean\u2019s Twelve","category_id":"1"},
                       {"stream_id":3,"name":"Open Water","category_id":"1"}])";
        else if (action == "get_series")
            body = R"([{"series_id":5,"name":"Grey's Anatomy","category_id":"1"}])";
        else if (action == "get_live_streams")
            body = "[]";
        response.set_content(body, "application/json");
    });
    // A second profile keeps these titles apart from the demo films, which belong to the fixture's
    // profile.
    const QString films = account.call("POST", QStringLiteral("/profiles"), {{"name", "Films"}}).toObject().value("id").toString();
    account.call("POST", QStringLiteral("/playlists"),
                 {{"profileId", films}, {"name", "Portal"}, {"url", portal.url("/portal/").toString()}, {"type", "XTREAM"},
                  {"username", "u"}, {"password", "p"}});
    // Returns the titles found for one typed text. Alphabetical order makes the lists comparable
    // as they are: "Ocean's Eleven" comes before "Ocean’s Twelve".
    const auto found = [&](CatalogV2ContentType type, const char *typed) {
        CatalogV2ItemsQuery query;
        query.profileId = films;
        query.type = type;
        query.query = QString::fromUtf8(typed);
        query.sort = CatalogV2Sort::alphabetical;
        QStringList titles;
        for (const CatalogV2Item &item : ::waitFor(repository->listItems(query)).items)
            titles << item.title;
        return titles;
    };
    const QStringList oceans{QStringLiteral("Ocean's Eleven"), QStringLiteral("Ocean\u2019s Twelve")};
    // Without an apostrophe, with a straight one, with a typographic one and in capitals: each
    // spelling finds both films, however their own titles are written.
    for (const char *typed : {"oceans", "Ocean's", "ocean\u2019s", "OCEANS"})
        EXPECT_EQ(found(CatalogV2ContentType::movie, typed), oceans) << typed;
    // A second word narrows the result to one film. The next check types a straight apostrophe and
    // finds the title stored with a typographic one.
    EXPECT_EQ(found(CatalogV2ContentType::movie, "oceans eleven"), QStringList{QStringLiteral("Ocean's Eleven")});
    EXPECT_EQ(found(CatalogV2ContentType::movie, "ocean's twelve"), QStringList{QStringLiteral("Ocean\u2019s Twelve")});
    for (const char *typed : {"greys anatomy", "Grey's Anatomy", "grey\u2019s"})
        EXPECT_EQ(found(CatalogV2ContentType::series, typed), QStringList{QStringLiteral("Grey's Anatomy")}) << typed;
}

TEST_F(CatalogV2RepositoryTest, CategoriesEpisodesAndSimilarItems)
{
    const QList<CatalogV2Category> categories = ::waitFor(repository->listCategories(profileId, CatalogV2ContentType::series));
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first().name, QStringLiteral("Demo Series"));

    const CatalogV2ItemsPage series = list(CatalogV2ContentType::series);
    ASSERT_EQ(series.items.size(), 1);
    // The full id with its kind prefix. Further down the same series is looked up by the part
    // after the prefix.
    const QString seriesId = series.items.first().id;
    const CatalogV2SeriesEpisodesPage episodes = ::waitFor(repository->listSeriesEpisodes(seriesId, {}, profileId));
    ASSERT_EQ(episodes.seasons.size(), 2);
    EXPECT_EQ(episodes.seasons.first().seasonNumber, 1);
    ASSERT_EQ(episodes.seasons.first().episodes.size(), 3);
    EXPECT_EQ(episodes.seasons.last().seasonNumber, 2);
    const CatalogV2Episode &opening = episodes.seasons.first().episodes.first();
    ASSERT_EQ(opening.streams.size(), 1);
    // An episode's stream refers back to the series' primary stream, which ties the episode to the
    // source it came from.
    EXPECT_EQ(opening.streams.first().parentStreamId, series.items.first().primaryStreamId());
    // The pair holds the episode first and the season second: season 2 is the last one listed, so
    // the result is its episode 1. It comes from the listing fetched above, which has to run
    // first.
    EXPECT_EQ(repository->lastListedEpisode(seriesId, profileId), (CatalogV2EpisodeNumber{1, 2}));
    // The bare id names the same series, so the listing is found without a request.
    const QString bare = CatalogV2Ids::decodeCatalogV2Id(seriesId)->id;
    EXPECT_TRUE(repository->listedSeriesEpisodes(bare, {}, profileId));
    // The second argument is part of what identifies a listing. Asking with "Kids" finds nothing,
    // although the same series is held for the empty list.
    EXPECT_FALSE(repository->listedSeriesEpisodes(bare, {QStringLiteral("Kids")}, profileId));

    const CatalogV2ItemsPage films = list(CatalogV2ContentType::movie);
    ASSERT_EQ(films.items.size(), 2);
    // Both films share one category, so the second is similar to the first, and the film asked
    // about is left out of its own result.
    const QList<CatalogV2Item> similar = ::waitFor(repository->listSimilarItems({}, films.items.first().id, profileId));
    ASSERT_EQ(similar.size(), 1);
    EXPECT_EQ(similar.first().id, films.items.at(1).id);
    // The first argument names categories to leave out. Both films are in "Demo Movies", so
    // nothing remains.
    EXPECT_TRUE(::waitFor(repository->listSimilarItems({QStringLiteral("Demo Movies")}, films.items.first().id, profileId)).isEmpty());
    // An episode id gives an empty list and no exception, so callers need not check the kind
    // beforehand.
    EXPECT_TRUE(::waitFor(repository->listSimilarItems({}, QStringLiteral("episode:1"), profileId)).isEmpty());
}

TEST_F(CatalogV2RepositoryTest, PlayAddressesCarryHeadersAndExpiry)
{
    // Copied by value, since the page it comes from is a temporary that is gone after this
    // statement.
    const CatalogV2Item film = list(CatalogV2ContentType::movie).items.first();
    const CatalogV2PlayUrl movie = ::waitFor(repository->resolvePlayUrl(film.id, profileId));
    EXPECT_EQ(movie.playUrl, s_backend->origin() + QStringLiteral("/movie/%1/%2/4.mp4").arg(kPortalUser, kPortalPassword));
    EXPECT_EQ(movie.headers.value(QStringLiteral("Referer")), s_backend->origin() + QLatin1Char('/'));
    EXPECT_FALSE(movie.headers.value(QStringLiteral("User-Agent")).isEmpty());
    ASSERT_TRUE(movie.expiresAt);
    // Compared with the real time, because the backend sets the expiry and knows nothing of the
    // fake clock. The address has to stay valid for more than an hour.
    EXPECT_GT(*movie.expiresAt, QDateTime::currentDateTime().addSecs(3600));

    // A stream address, as the film list hands out, has to lead to the same play address as the
    // item id.
    const CatalogV2PlayUrl byStream =
        ::waitFor(repository->resolvePlayUrl(CatalogV2Ids::catalogV2StreamUrl(*film.primaryStreamId()), profileId));
    EXPECT_EQ(byStream.playUrl, movie.playUrl);

    const CatalogV2Item series = list(CatalogV2ContentType::series).items.first();
    const CatalogV2SeriesEpisodesPage episodes = ::waitFor(repository->listSeriesEpisodes(series.id, {}, profileId));
    // The second episode of the first season; the portal knows it as 7, hence the 7.mp4 expected
    // below.
    const CatalogV2Episode second = episodes.seasons.first().episodes.at(1);
    const CatalogV2PlayUrl episode = ::waitFor(repository->resolvePlayUrl(CatalogV2Ids::catalogV2EpisodeUrl(second.episodeId), profileId));
    EXPECT_EQ(episode.playUrl, s_backend->origin() + QStringLiteral("/series/%1/%2/7.mp4").arg(kPortalUser, kPortalPassword));
    // A series has no address of its own, one of its episodes has to be chosen. The failure is a
    // distinct error type and not an empty address.
    EXPECT_THROW(::waitFor(repository->resolvePlayUrl(series.id, profileId)), UnsupportedOperationError);
}

TEST_F(CatalogV2RepositoryTest, CapabilitiesAndItemsShareOneRequest)
{
    // Other tests may already have asked for the capabilities in the shared log, so the checks
    // count from here.
    const qsizetype capabilitiesBefore = requestsTo("GET", "/capabilities");
    // A QCoro::Task starts running when it is created, so both calls are under way before either
    // is awaited, and the second has to join the first one's request. The third call comes after
    // the answer and is served from the cache: three calls, one request.
    QCoro::Task<CatalogV2Capabilities> a = repository->getCapabilities();
    QCoro::Task<CatalogV2Capabilities> b = repository->getCapabilities();
    ::waitFor(std::move(a));
    ::waitFor(std::move(b));
    ::waitFor(repository->getCapabilities());
    EXPECT_EQ(requestsTo("GET", "/capabilities"), capabilitiesBefore + 1);
    // Advancing by exactly the reuse time tests the boundary: an entry of that age is already too
    // old.
    clock.advance(CatalogV2Repository::kCapabilitiesReuse);
    ::waitFor(repository->getCapabilities());
    EXPECT_EQ(requestsTo("GET", "/capabilities"), capabilitiesBefore + 2);

    const CatalogV2Item film = list(CatalogV2ContentType::movie).items.first();
    // The request path takes the id without its kind, which the movies segment expresses instead.
    // The profile id belongs to this test alone, so the counts below can be absolute.
    const QString path = QStringLiteral("/catalog/v2/%1/movies/%2").arg(profileId, CatalogV2Ids::decodeCatalogV2Id(film.id)->id);
    QCoro::Task<CatalogV2Item> first = repository->getItem(profileId, film.id);
    QCoro::Task<CatalogV2Item> second = repository->getItem(profileId, film.id);
    EXPECT_EQ(::waitFor(std::move(first)).title, film.title);
    EXPECT_EQ(::waitFor(std::move(second)).title, film.title);
    EXPECT_EQ(requestsTo("GET", path), 1);
    // The held item is now 30 seconds old. A caller that accepts 60 seconds gets it without a
    // request, one that accepts 10 seconds causes a second request.
    clock.advance(std::chrono::seconds(30));
    ::waitFor(repository->getItem(profileId, film.id, std::chrono::seconds(60)));
    EXPECT_EQ(requestsTo("GET", path), 1);
    ::waitFor(repository->getItem(profileId, film.id, std::chrono::seconds(10)));
    EXPECT_EQ(requestsTo("GET", path), 2);
}

TEST_F(CatalogV2RepositoryTest, MissingItemsAndOtherAccountsProfiles)
{
    // Well formed and naming the real source, so the failure comes from the unknown number 999 and
    // not from an id that cannot be read.
    const QString missing = QStringLiteral("movie:") + sourceId + QStringLiteral(":999");
    EXPECT_THROW(::waitFor(repository->getItem(profileId, missing)), CatalogItemNotFoundException);
    const QString path = CatalogV2Repository::itemPath(profileId, missing);
    // Taken after the first failure, so it already includes that request. The path is decoded
    // because itemPath returns it escaped, while the log is searched for the plain form.
    const qsizetype asked = requestsTo("GET", QUrl::fromPercentEncoding(path.toUtf8()));
    EXPECT_THROW(::waitFor(repository->getItem(profileId, missing)), CatalogItemNotFoundException);
    EXPECT_EQ(requestsTo("GET", QUrl::fromPercentEncoding(path.toUtf8())), asked) << "known missing: no request";
    // As with the capabilities, an entry exactly as old as the reuse time no longer counts.
    clock.advance(CatalogV2Repository::kNotFoundReuse);
    EXPECT_THROW(::waitFor(repository->getItem(profileId, missing)), CatalogItemNotFoundException);
    EXPECT_EQ(requestsTo("GET", QUrl::fromPercentEncoding(path.toUtf8())), asked + 1) << "asked again once the entry is old";

    // A second account on the same backend. The profile is its own, but the repository still sends
    // the first account's token.
    DevBackendAccount stranger(*s_backend);
    const QString strangersProfile = stranger.call("POST", QStringLiteral("/profiles"), {{"name", "Other"}}).toObject().value("id").toString();
    CatalogV2ItemsQuery query;
    query.profileId = strangersProfile;
    // Caught by hand instead of with EXPECT_THROW, because the status inside the error matters
    // too.
    try {
        ::waitFor(repository->listItems(query));
        ADD_FAILURE() << "another account's profile was served";
    } catch (const HttpError &error) {
        // The response is optional and has to be checked before its status is read. The status is
        // that of something not found, and not a refusal.
        ASSERT_TRUE(error.response());
        EXPECT_EQ(error.response()->status, 404);
    }
}

} // namespace
