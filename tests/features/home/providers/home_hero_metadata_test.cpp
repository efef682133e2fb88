// The home's featured item and its TMDB record over a real database and the TMDB stand-in: a series
// (by item type or by its duration) is looked up among the series, anything else among the films.
#include "features/home/providers/home_hero_metadata.h"

#include "features/tmdb/data/tmdb_enriched_metadata.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

// Every case reads the rows inserted here: one film and two series, each carrying a TMDB id, with
// the profile already entered.
class HomeHeroMetadataTest : public WithTmdbStandIn<RegisteredStoresTest> {
protected:
    HomeHeroMetadataTest()
    {
        // The locator gets a shared pointer with an empty deleter, because enriched is a member of
        // the fixture: a normal deleter would free it a second time.
        serviceLocator().registerSingleton<TmdbEnrichedMetadata>(std::shared_ptr<TmdbEnrichedMetadata>(&enriched, [](TmdbEnrichedMetadata *) {}));
        const qint64 playlist = addPlaylist();
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, tmdb_id) VALUES (?, ?, ?, ?, ?, ?)"),
                {profileId, playlist, QStringLiteral("The Test Pattern"), QStringLiteral("Films"), QStringLiteral("http://vod.test/1.mkv"),
                 QStringLiteral("900001")});
        // Two rows push the highest series id past the single film's. With tables numbering from
        // 1, the film is 1 and the series are 1 and 2, so id 2 exists only among the series.
        for (int copy = 0; copy < 2; ++copy)
            execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title, tmdb_id) VALUES (?, ?, ?, ?, ?)"),
                    {profileId, playlist, QStringLiteral("Signal Tones"), QStringLiteral("Séries"), QStringLiteral("900101")});
        enter(profileId);
    }

    // Declaration order matters: repository takes service and enriched takes repository, and all
    // three are built before the constructor body takes the address of enriched.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbEnrichedMetadata enriched{repository};
};

} // namespace

TEST_F(HomeHeroMetadataTest, TheFeaturedItemsKindChoosesWhereItsRecordIsLookedFor)
{
    const qint64 filmId = count(QStringLiteral("SELECT id FROM movies"));
    const qint64 seriesOnlyId = count(QStringLiteral("SELECT MAX(id) FROM series"));
    // If the ids were equal, the last case would find the film and prove nothing.
    ASSERT_NE(filmId, seriesOnlyId);
    struct Case {
        const char *what;
        qint64 id;
        QString itemType;
        int duration;
        bool found;
    };
    // The third case has no item type, so only the duration of -2 can mark it as a series. The
    // fourth gives a series id with the film type: no film has that id, so nothing is found.
    for (const Case &c : {Case{"a film", filmId, QStringLiteral("MOVIE"), 0, true},
                          Case{"a series by its type", seriesOnlyId, QStringLiteral("series"), 0, true},
                          Case{"a series by its duration", seriesOnlyId, QString(), -2, true},
                          Case{"a series id taken for a film", seriesOnlyId, QStringLiteral("MOVIE"), 0, false}}) {
        SCOPED_TRACE(c.what);
        Channel featured;
        featured.id = c.id;
        featured.itemType = c.itemType;
        featured.duration = c.duration;
        EXPECT_EQ(::waitFor(homeHeroMetadataFound(*container, clock, featured)), c.found);
    }
}
