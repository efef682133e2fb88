/*
 * Checks when the hydrator declines to fetch a series: an unusable TMDB id, a profile without a
 * backend id, or absent catalogue services. Each case must give nullopt, and the loopback server
 * or the series table shows that nothing happened behind it.
 */
#include "features/series/data/new_episodes/catalog_v2_new_episodes_series_hydrator.h"

#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include "features/series/series_library_fixture.h"

#include "fake_http_server.h"
#include "signed_in_session.h"

namespace {

// The hydrator over a loopback catalogue that records every request.
class HydratorTest : public SeriesLibraryTest {
protected:
    // Inserts a profile with only a user and a name, and returns its new row id.
    qint64 profileWithoutBackendId()
    {
        auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Guest"))); };
        return ::waitFor(db->write(std::move(job)));
    }

    // Members are built in this order: the client takes its options from the server, and the
    // repository needs the client.
    FakeHttpServer catalogue;
    HttpClient client{std::make_shared<HttpTransport>(), loopbackBackendOptions(catalogue)};
    CatalogV2Repository repository{client, clock};
    CatalogSeriesMirror mirror{*db, clock};
    CatalogV2NewEpisodesSeriesHydrator hydrator{*db, [this] { return &repository; }, [this] { return &mirror; }};
};

} // namespace

TEST_F(HydratorTest, OnlyAPositiveTmdbIdOfAProfileKnownToTheBackendReachesTheCatalogue)
{
    // "12x" starts with a valid number, so a parser that stops at the first bad character would
    // let it through.
    for (const char *tmdbId : {"0", "-3", "abc", " ", "12x"})
        EXPECT_EQ(::waitFor(hydrator.hydrate(profileId, QString::fromLatin1(tmdbId))), std::nullopt) << tmdbId;
    EXPECT_EQ(::waitFor(hydrator.hydrate(profileWithoutBackendId(), QStringLiteral("70523"))), std::nullopt);
    EXPECT_TRUE(catalogue.requests().empty());
}

TEST_F(HydratorTest, NothingIsMirroredWithoutTheCatalogueServices)
{
    CatalogV2NewEpisodesSeriesHydrator withoutServices{*db, [] { return nullptr; }, [] { return nullptr; }};
    EXPECT_EQ(::waitFor(withoutServices.hydrate(profileId, QStringLiteral("70523"))), std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series")), 0);
}
