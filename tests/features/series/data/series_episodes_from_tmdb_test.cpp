// The series page's seasons over the real playlist layer and the TMDB stand-in: while TMDB is on, the
// episodes the page reads first already carry TMDB's titles and plots; with TMDB off nothing is asked.
#include "features/series/data/playlist_series_detail_catalog.h"

#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"
#include "features/series/data/series_lookups.h"
#include "features/tmdb/data/tmdb_details_loader.h"

#include "features/playlist/data/repository_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

// Stores one series with a TMDB id, one season and one plainly titled episode, then reads it the
// way the page does.
class SeriesEpisodesFromTmdbTest : public WithTmdbStandIn<RepositoryTest> {
protected:
    SeriesEpisodesFromTmdbTest()
    {
        // The locator shares a pointer to a member of this fixture, so the deleter does nothing:
        // the fixture keeps ownership, and a real delete would free the member wrongly.
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
        auto job = [this](DbSession &s) {
            const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Source"), QStringLiteral("http://provider.test/list.m3u"),
                                                                        QStringLiteral("M3U")));
            SeriesCompanion values = SeriesCompanion::insert(profileId, playlist, QStringLiteral("Signal Tones"));
            values.tmdbId = std::optional<QString>(QStringLiteral("900101"));
            const qint64 id = s.insert(values);
            const qint64 season = s.insert(SeasonsCompanion::insert(profileId, id, QStringLiteral("Season 1"), 1));
            s.insert(EpisodesCompanion::insert(profileId, id, season, 1, QStringLiteral("Episode 1"), QStringLiteral("http://vod.test/s1e1.mkv")));
            return id;
        };
        seriesId = ::waitFor(db->write(std::move(job)));
    }
    // The locator outlives each test, so it must let go of the preferences before the fixture that
    // owns them is destroyed.
    void TearDown() override { ::waitFor(serviceLocator().reset()); }

    // Every call loads a fresh state, so a second call can only show what the database or the
    // services kept, not what an earlier state remembered.
    std::vector<EpisodesData> shownEpisodes()
    {
        const std::optional<SeriesData> row = ::waitFor(lookups.getSeriesById(seriesId));
        SeriesDetailState state(lookups, catalog, SeriesDetailRequest{*row, profileId});
        ::waitFor(state.load());
        return state.episodes();
    }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository tmdb{*db, service, clock};
    TmdbDetailsLoader loader{tmdb};
    SeriesLookups lookups{*db};
    // The loader is handed over as a pointer to the member above, so it has to be declared before
    // the catalog.
    PlaylistSeriesDetailCatalog catalog{*repository, &loader};
    qint64 seriesId = 0;
};

} // namespace

TEST_F(SeriesEpisodesFromTmdbTest, TheFirstReadOfTheSeasonsShowsTmdbsEpisodeFacts)
{
    // A single load is enough: the facts must be there on the first read, not after a reopening.
    const std::vector<EpisodesData> episodes = shownEpisodes();
    ASSERT_EQ(episodes.size(), 1u);
    EXPECT_EQ(episodes.front().tmdbTitle, QStringLiteral("Épisode 1"));
    EXPECT_EQ(episodes.front().plotFr, QStringLiteral("Résumé de l'épisode 1."));

    // The number of requests the first load takes is left open; only its growth matters, so the
    // count is noted and compared after a second load.
    const int asked = service.stats().requestCount();
    shownEpisodes();
    EXPECT_EQ(service.stats().requestCount(), asked) << "an enriched series is not asked again";
}

TEST_F(SeriesEpisodesFromTmdbTest, WithTmdbOffTheEpisodesStayAsTheSourceGaveThem)
{
    // Set before the first load, because the stored series does have a TMDB id and would otherwise
    // be looked up.
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    const std::vector<EpisodesData> episodes = shownEpisodes();
    ASSERT_EQ(episodes.size(), 1u);
    // The TMDB title stays unset instead of being filled with the source's title.
    EXPECT_FALSE(episodes.front().tmdbTitle);
    EXPECT_EQ(service.stats().requestCount(), 0);
}
