// The home's featured film over the TMDB stand-in: while TMDB is on, the profile's film highest in TMDB's
// popular list comes before the newest one.
#include "features/home/data/home_featured_content.h"

#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"
#include "features/history/data/history_repository.h"
#include "features/tmdb/data/tmdb_popularity.h"

#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

using namespace std::chrono_literals;

namespace {

class HomeFeaturedContentTmdbTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    HomeFeaturedContentTmdbTest()
    {
        // The preferences belong to the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object it does not own.
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
    }
    // Empties the locator while the preferences it points to are still alive.
    void TearDown() override { ::waitFor(serviceLocator().reset()); }

    // Gives 0 when nothing is featured, so a missing film shows up as a failed comparison and not
    // as an empty optional read.
    qint64 featuredId()
    {
        const std::optional<Channel> featured = ::waitFor(content.resolve(profileId, {}, {}));
        return featured ? featured->id : 0;
    }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbPopularity popularity{repository, 0ms};
    HistoryRepository history{{*db, preferences, clock}};
    HomeFeaturedContent content{*db, history, &popularity};
};

} // namespace

TEST_F(HomeFeaturedContentTmdbTest, ThePopularFilmIsFeaturedWhileTmdbIsOn)
{
    // Stored before Dune, so this film can only win through the popular list and never as the
    // newest.
    const qint64 popular = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mkv"), QStringLiteral("900001"));
    const qint64 newest = addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/2.mkv"));
    EXPECT_EQ(featuredId(), newest) << "no popular list at hand yet";

    ::waitFor(popularity.primePopularCaches());
    EXPECT_EQ(featuredId(), popular);

    // The list is still primed; the setting alone brings the newest film back, and it is read at
    // each resolution.
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    EXPECT_EQ(featuredId(), newest);
}
