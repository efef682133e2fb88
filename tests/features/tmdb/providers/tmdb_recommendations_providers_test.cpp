// The related titles a film or series page binds, as the page reads them from the container.
#include "features/tmdb/providers/tmdb_recommendations_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/tmdb/data/tmdb_popularity.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class TmdbRecommendationsProvidersTest : public WithTmdbStandIn<RegisteredStoresTest> {
protected:
    TmdbRecommendationsProvidersTest()
    {
        // The locator gets a pointer that deletes nothing, since popularity is a member of the
        // fixture.
        serviceLocator().registerSingleton<TmdbPopularity>(std::shared_ptr<TmdbPopularity>(&popularity, [](TmdbPopularity *) {}));
        playlist = addPlaylist();
    }
    void addFilm(const QString &name, const QString &tmdbId)
    {
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url, tmdb_id) VALUES (?, ?, ?, ?, ?)"),
                {profileId, playlist, name, QStringLiteral("http://vod.test/") + name, tmdbId});
    }
    // Waits up to 10 seconds for a loaded list with exactly these names in this order. Works for
    // film and series rows alike, as it reads nothing but the row's name.
    template <typename Row> static bool shows(const ProviderSubscription<AsyncValue<QList<Row>>> &holder, const QStringList &names)
    {
        return QTest::qWaitFor(
            [&] {
                // A holder may have a value while it loads a newer one, so a list seen during
                // loading is not compared.
                if (holder->isLoading() || !holder->value())
                    return false;
                QStringList shown;
                for (const Row &row : *holder->value())
                    shown << row.name;
                return shown == names;
            },
            10000);
    }

    // Each of these three is built on the one before it, so their order must be kept.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbPopularity popularity{repository};
    qint64 playlist = 0;
};

} // namespace

TEST_F(TmdbRecommendationsProvidersTest, APageSeesTheProfilesRecommendedTitles)
{
    // Both films belong to the profile, but the list for 900001 must hold the other one alone, not
    // the film whose page is open.
    addFilm(QStringLiteral("Colour Bars Forever"), QStringLiteral("900002"));
    addFilm(QStringLiteral("The Test Pattern"), QStringLiteral("900001"));
    const auto related = container->listen(localMovieRecommendationsProvider, TmdbRecommendationsKey{QStringLiteral("900001"), profileId});
    EXPECT_TRUE(shows(related, {QStringLiteral("Colour Bars Forever")}));
    // An id that is not a number must settle on an empty list; a holder left loading or without a
    // value would fail the wait.
    const auto none = container->listen(localMovieRecommendationsProvider, TmdbRecommendationsKey{QStringLiteral("abc"), profileId});
    EXPECT_TRUE(shows(none, {}));
    const auto series = container->listen(localSeriesRecommendationsProvider, TmdbRecommendationsKey{QStringLiteral("900101"), profileId});
    EXPECT_TRUE(shows(series, {})) << "the profile has no recommended series";
}
