// Paging through the development backend's catalogue into the local mirror while the backend fails in
// the middle: the films mirrored from earlier pages stay, a broken page writes no row, and the paging
// goes on once the backend answers again.
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"

#include "backend_fault_proxy.h"
#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "fake_clock.h"
#include "features/catalog_v2/data/catalog_mirror_fixture.h"

namespace {

// One backend process serves the whole suite, while each test has its own account, proxy and
// mirror service. The catalogue client reaches the backend through the proxy, so a test can break
// its answers without stopping the process.
class CatalogMirrorPagingTest : public CatalogMirrorFixture {
protected:
    // Runs before a fixture is constructed, which matters because account and proxy are
    // initialised from s_backend.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    CatalogMirrorPagingTest()
        : account(*s_backend)
    {
        // The id is chosen by the backend, so it is kept for the page requests and for the local
        // profile row.
        backendProfile = account.call("POST", QStringLiteral("/profiles"), {{"name", "Salon"}}).toObject().value("id").toString();
        const QString backendSource = account
                                          .call("POST", QStringLiteral("/playlists"),
                                                {{"profileId", backendProfile}, {"name", "Demo portal"}, {"url", s_backend->origin()},
                                                 {"type", "XTREAM"}, {"username", "orvik-demo"}, {"password", "Orvik-Portal-2024"}})
                                          .toObject()
                                          .value("id")
                                          .toString();
        ::waitFor(db().write([this, backendSource](DbSession &s) {
            // Replaces the backend ids set by the base fixture, "backend-profile" and "source-a",
            // with those just created. Without this the mirror could not match the listed films to
            // localProfile and firstSource. The second source keeps "source-b".
            ProfilesCompanion profile;
            profile.backendId = std::optional<QString>(backendProfile);
            s.update(profile, QStringLiteral("id = ?"), {localProfile});
            PlaylistsCompanion source;
            source.backendId = std::optional<QString>(backendSource);
            s.update(source, QStringLiteral("id = ?"), {firstSource});
        }));
        HttpClientOptions options;
        options.baseUrl = proxy.apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        options.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + account.accessToken);
        // Each object is built on the one before it, and the members are declared in the same
        // order, so they are destroyed the other way round.
        client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        catalog = std::make_unique<CatalogV2Repository>(*client, clock);
        movies = std::make_unique<CatalogV2RepositoryMovies>(*catalog);
    }

    // Asks for one film at a time, so that the catalogue spans several pages. No cursor means the
    // first page, and a failed request comes out as an exception.
    CatalogPage<MovieItem> page(const std::optional<QString> &cursor)
    {
        CatalogListRequest request;
        request.limit = 1;
        request.backendProfileId = backendProfile;
        request.cursor = cursor;
        return ::waitFor(movies->listMovies(request));
    }
    // Counts just the rows that carry a catalogue item id, leaving out films stored in another
    // way.
    qint64 mirroredRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM movies WHERE catalog_v2_item_id IS NOT NULL")).integer(); }

    static inline DevBackendProcess *s_backend = nullptr;
    DevBackendAccount account;
    BackendFaultProxy proxy{s_backend->port()};
    QString backendProfile;
    FakeClock clock;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CatalogV2Repository> catalog;
    std::unique_ptr<CatalogV2RepositoryMovies> movies;
    CatalogMirrorService mirror{db(), clock};
};

TEST_F(CatalogMirrorPagingTest, ABackendFailingMidwayKeepsWhatWasMirroredAndWritesNothingHalf)
{
    const CatalogPage<MovieItem> first = page(std::nullopt);
    ASSERT_EQ(first.items.size(), 1);
    ASSERT_TRUE(first.nextCursor);
    for (const CatalogMovieMirrorResult &result : ::waitFor(mirror.ensureMovieMirrors(first.items)))
        ASSERT_TRUE(result.row) << errorOf(result.error).toStdString();
    ASSERT_EQ(mirroredRows(), 1);
    // Taken after the first page is stored, so a later write of any row would raise the total.
    const qint64 changes = totalChanges();

    // The answer breaks off in the middle of its first film, then the backend fails outright.
    const std::string items = ".*/catalog/v2/.*/items";
    // The status is 200 and the JSON stops inside a title, so the failure has to come from reading
    // the body. The id movie:broken is there to be searched for afterwards.
    proxy.fail("GET", items, 200, R"({"items":[{"id":"movie:broken","title":"Half a fil)");
    EXPECT_ANY_THROW(page(first.nextCursor));
    // Clears the cut-off answer before the next one is set, so the second attempt meets the 500.
    proxy.heal();
    proxy.fail("GET", items, 500, R"({"message":"internal error"})");
    EXPECT_ANY_THROW(page(first.nextCursor));
    EXPECT_EQ(mirroredRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM movies WHERE catalog_v2_item_id = 'movie:broken'")).integer(), 0);
    // The film mirrored before is still whole: mirroring it again changes nothing.
    ::waitFor(mirror.ensureMovieMirrors(first.items));
    // Covers both failed pages and the repeated mirroring, since the total was read before all
    // three.
    EXPECT_EQ(totalChanges(), changes);

    proxy.heal();
    // The cursor from the first page is used a third time: two failed attempts have not used it
    // up.
    const CatalogPage<MovieItem> second = page(first.nextCursor);
    ASSERT_EQ(second.items.size(), 1);
    ::waitFor(mirror.ensureMovieMirrors(second.items));
    EXPECT_EQ(mirroredRows(), 2);
}

} // namespace
