// The local mirror rows of catalogue series and episodes in a real database: one row per item, unknown
// sources and profiles refused, unchanged views left unwritten, and an episode found again across its
// versions under a season row made when missing.
#include "features/catalog_v2/data/catalog_series_mirror.h"

#include "core/database/tables/seasons_table.h"
#include "fake_clock.h"
#include "features/catalog_v2/data/catalog_mirror_fixture.h"

namespace {

// Series and episodes share one service and one clock. An episode is mirrored under the local id
// of a series row, so a test has to mirror the series first.
class CatalogSeriesMirrorTest : public CatalogMirrorFixture {
protected:
    // The stream id and the title follow from the item id, so two series with different ids have
    // no stream in common. The source is the second one unless a test names another.
    static CatalogV2SeriesView series(const QString &itemId, const QString &source = QStringLiteral("source-b"))
    {
        CatalogV2SeriesView view;
        view.catalogProfileId = kProfile;
        view.catalogItemId = itemId;
        view.title = QStringLiteral("Series ") + itemId;
        view.groupTitle = QStringLiteral("Drama");
        view.catalogStreamId = QStringLiteral("stream-") + itemId;
        view.catalogSourceId = source;
        view.poster = QStringLiteral("http://img.test/poster.jpg");
        view.overview = QStringLiteral("A plot");
        view.trailerKey = QStringLiteral("trailer-1");
        return view;
    }
    // Two calls with different arguments describe two versions of one episode: ep-42 of season 2
    // stays the same, and just the provider's id and the source change.
    static CatalogV2EpisodeView episode(const QString &provider, const QString &source)
    {
        CatalogV2EpisodeView view;
        view.catalogProfileId = kProfile;
        view.seriesItemId = QStringLiteral("series:7");
        view.catalogEpisodeId = QStringLiteral("ep-42");
        view.seasonNumber = 2;
        view.episodeNumber = 5;
        view.title = QStringLiteral("The fifth");
        view.providerEpisodeId = provider;
        view.sourceId = source;
        view.runningTimeSeconds = 2400;
        return view;
    }

    QList<CatalogSeriesMirrorOutcome> mirror(const QList<CatalogV2SeriesView> &views) { return ::waitFor(service.ensureSeriesMirrors(views)); }
    // Ordered by local id, so the first row is the one inserted first.
    std::vector<SeriesData> seriesRows()
    {
        return ::waitFor(db().read([](DbSession &s) { return s.select<SeriesTable>(QStringLiteral("ORDER BY id")); }));
    }
    std::vector<SeasonsData> seasonRows()
    {
        return ::waitFor(db().read([](DbSession &s) { return s.select<SeasonsTable>(QStringLiteral("ORDER BY id")); }));
    }

    FakeClock clock;
    CatalogSeriesMirror service{db(), clock};
};

} // namespace

TEST_F(CatalogSeriesMirrorTest, EachSeriesOnceUnderItsOwnSourceAndNothingWrittenWhenUnchanged)
{
    EXPECT_TRUE(mirror({}).isEmpty());
    CatalogV2SeriesView blank = series(QStringLiteral("series:3"));
    blank.catalogItemId = QStringLiteral(" ");
    // Five views cover the cases in order: a series, its duplicate, a blank id, an unknown source
    // and a series of the other source. The first two share a row and the next two are refused, so
    // two rows are stored.
    const QList<CatalogV2SeriesView> views{series(QStringLiteral("series:1")), series(QStringLiteral("series:1")), blank,
                                           series(QStringLiteral("series:4"), QStringLiteral("source-gone")),
                                           series(QStringLiteral("series:5"), QStringLiteral("source-a"))};
    const QList<CatalogSeriesMirrorOutcome> outcomes = mirror(views);
    ASSERT_EQ(outcomes.size(), 5);
    ASSERT_TRUE(outcomes.at(0).row && outcomes.at(1).row && outcomes.at(4).row);
    EXPECT_EQ(outcomes.at(0).row->id, outcomes.at(1).row->id);
    EXPECT_EQ(outcomes.at(0).row->playlistId, secondSource);
    EXPECT_EQ(outcomes.at(0).row->profileId, localProfile);
    EXPECT_EQ(outcomes.at(0).row->plot, QStringLiteral("A plot"));
    EXPECT_EQ(outcomes.at(4).row->playlistId, firstSource);
    // An outcome carries the view it belongs to, so a caller can pair the two without counting
    // positions.
    EXPECT_EQ(outcomes.at(4).view, views.at(4));
    EXPECT_EQ(errorOf(outcomes.at(2).error), QStringLiteral("Catalog V2 series mirror requires item and profile ids"));
    EXPECT_TRUE(errorOf(outcomes.at(3).error).contains(QStringLiteral("source-gone")));
    EXPECT_EQ(seriesRows().size(), 2u);

    const qint64 before = totalChanges();
    // An hour passes so that a refreshed sync time would show.
    clock.advance(std::chrono::hours(1));
    mirror(views);
    // The refused views are sent again as well, and they leave no trace in the database either.
    EXPECT_EQ(totalChanges(), before);
    EXPECT_EQ(seriesRows().front().catalogV2SyncedAt, outcomes.at(0).row->catalogV2SyncedAt);
}

TEST_F(CatalogSeriesMirrorTest, ARefreshClearsAnAbsentPlotButKeepsAKnownTrailer)
{
    mirror({series(QStringLiteral("series:1"))});
    CatalogV2SeriesView changed = series(QStringLiteral("series:1"));
    // An absent plot is taken as the new state and clears the stored one. The blank trailer key
    // below is treated as unknown and keeps "trailer-1", so the two fields must not be merged by
    // the same rule.
    changed.overview.reset();
    changed.trailerKey = QStringLiteral("  ");
    changed.title = QStringLiteral("Renamed");
    // The call for a single view gives the row itself instead of an outcome.
    const SeriesData row = ::waitFor(service.ensureSeriesMirror(changed));
    EXPECT_EQ(row.name, QStringLiteral("Renamed"));
    EXPECT_FALSE(row.plot);
    EXPECT_EQ(row.trailerKey, QStringLiteral("trailer-1"));
    EXPECT_EQ(seriesRows().size(), 1u);
}

TEST_F(CatalogSeriesMirrorTest, AnUnknownProfileFailsEverySeriesOfItsGroupOnly)
{
    CatalogV2SeriesView stranger = series(QStringLiteral("series:9"));
    stranger.catalogProfileId = QStringLiteral("nobody");
    // The unknown profile stands on both sides of the known one. Its two views fail together, the
    // one between them is stored, and each outcome still sits at the position of its view.
    const QList<CatalogSeriesMirrorOutcome> outcomes = mirror({stranger, series(QStringLiteral("series:1")), stranger});
    EXPECT_EQ(errorOf(outcomes.at(0).error), QStringLiteral("Catalog V2 mirror could not resolve local profile backendId=nobody"));
    EXPECT_TRUE(outcomes.at(2).error);
    EXPECT_TRUE(outcomes.at(1).row);
}

TEST_F(CatalogSeriesMirrorTest, AnEpisodeGetsItsSeasonAndKeepsItsRowAcrossVersions)
{
    // The episode calls below need the local id of this row, not the catalogue's id for the
    // series.
    const SeriesData owner = ::waitFor(service.ensureSeriesMirror(series(QStringLiteral("series:7"))));
    const EpisodesData first = ::waitFor(service.ensureEpisodeMirror(episode(QStringLiteral("p-1"), QStringLiteral("source-b")), owner.id));
    const std::vector<SeasonsData> seasons = seasonRows();
    ASSERT_EQ(seasons.size(), 1u);
    // No season was added beforehand: mirroring the episode made the row and named it after season
    // number 2.
    EXPECT_EQ(seasons.front().name, QStringLiteral("Season 2"));
    EXPECT_EQ(first.seasonId, seasons.front().id);
    EXPECT_EQ(first.profileId, localProfile);
    EXPECT_EQ(first.seriesId, owner.id);
    // The address is built from the episode's own id, not the provider's, so it stays valid when
    // another version takes over the row.
    EXPECT_EQ(first.streamUrl, QStringLiteral("catalog-v2://episode/ep-42"));
    EXPECT_EQ(first.duration, 2400);

    const qint64 before = totalChanges();
    // The same version again returns an equal row and writes nothing, neither to the episode nor
    // to its season.
    EXPECT_EQ(::waitFor(service.ensureEpisodeMirror(episode(QStringLiteral("p-1"), QStringLiteral("source-b")), owner.id)), first);
    EXPECT_EQ(totalChanges(), before);

    // The second version differs in provider id and source but is still ep-42, so it updates the
    // row found by that id. The provider id, the source and the stream id move to the new version,
    // while the local id and the single season row stay.
    const EpisodesData other = ::waitFor(service.ensureEpisodeMirror(episode(QStringLiteral("p-2"), QStringLiteral("source-a")), owner.id));
    EXPECT_EQ(other.id, first.id);
    EXPECT_EQ(other.catalogV2ProviderEpisodeId, QStringLiteral("p-2"));
    EXPECT_EQ(other.catalogV2SourceId, QStringLiteral("source-a"));
    EXPECT_EQ(other.streamId, QStringLiteral("p-2"));
    EXPECT_EQ(seasonRows().size(), 1u);

    CatalogV2EpisodeView anonymous = episode(QStringLiteral("p-1"), QStringLiteral("source-b"));
    // Without an episode id there is nothing to find the row by across versions, so the call is
    // refused, even though a row with the same series, season and number exists.
    anonymous.catalogEpisodeId.reset();
    EXPECT_THROW(::waitFor(service.ensureEpisodeMirror(anonymous, owner.id)), std::invalid_argument);
}
