/*
 * Checks which source, season and episode a series page stands at after it loads, after a choice
 * and after a change of source. The fixture fills a database with two sources of one series, and
 * SeriesDetailState reads them through SeriesLookups and through RowsCatalog, which can add
 * seasons during a load or hold that load back. Most tests get a loaded state from open(); those
 * that watch a load under way or name a source in the request build the state themselves. Rows
 * written later go straight to the database, so a test then selects a source or searches again
 * before it looks for them.
 */
#include "features/series/providers/series_detail_state.h"

#include "core/database/tables/playback_progress_table.h"
#include "features/series/data/series_lookups.h"

#include "features/home/spotlight/perf_tracing.h"
#include "features/series/series_library_fixture.h"
#include "log_capture.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

namespace {

// The playlist layer over the test's rows: sources by TMDB id; an Xtream source gets its seasons on
// its first load; the load of a held source waits for release().
class RowsCatalog final : public QObject, public SeriesDetailCatalog {
    Q_OBJECT

public:
    // Keeps only a reference, so the database has to outlive the catalog.
    explicit RowsCatalog(AppDatabase &db) : m_db(db) {}

    // The parameters are taken by value because the coroutine may be suspended after its caller's
    // arguments are gone. Ordering by id puts the sources in the order the test added them, on
    // which the labels Source 1 and Source 2 rest.
    QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, QString) override
    {
        auto job = [=](DbSession &s) {
            return s.select<SeriesTable>(QStringLiteral("WHERE tmdb_id = ? AND profile_id = ? ORDER BY id"), {tmdbId, profileId});
        };
        co_return co_await m_db.read(std::move(job));
    }
    QCoro::Task<> ensureSeriesInfoLoaded(qint64 seriesId) override
    {
        // take() removes the hook, so it runs on the first load only; for a series without one it
        // gives an empty function, which tests as false.
        if (const auto load = onFirstLoad.take(seriesId))
            load();
        // An empty held equals no id, so without a hold the load ends here at once.
        if (held == seriesId)
            co_await qCoro(this, &RowsCatalog::released);
    }
    // Does nothing, so the episodes stay exactly as the test wrote them.
    QCoro::Task<> enrichEpisodes(qint64) override { co_return; }
    void release()
    {
        // Cleared before the signal: a load started while the waiting one resumes would otherwise
        // wait for a signal already sent.
        held.reset();
        emit released();
    }

    // Keyed by series id; a hook has to be inserted before the state loads that series.
    QHash<qint64, std::function<void()>> onFirstLoad;
    // Holds one series at a time. A test that sets it must call release(), or the load of that
    // series does not end.
    std::optional<qint64> held;

signals:
    void released();

private:
    AppDatabase &m_db;
};

class SeriesDetailStateTest : public SeriesLibraryTest {
protected:
    // Two sources of one series: A has seasons 1 (episodes 1–3) and 2 (1–2); B has season 1 (1–2) only.
    SeriesDetailStateTest()
    {
        sourceA = addSeries({.name = QStringLiteral("Dark"), .tmdbId = QStringLiteral("70523")});
        sourceB = addSeries({.name = QStringLiteral("Dark (HD)"), .tmdbId = QStringLiteral("70523")});
        a1 = addSeason(sourceA, 1);
        a2 = addSeason(sourceA, 2);
        for (int n = 1; n <= 3; ++n)
            a1Episodes.append(addEpisode(sourceA, a1, n));
        // A braced list is evaluated from left to right, so index 0 is episode 1 here as in the
        // loop above.
        a2Episodes = {addEpisode(sourceA, a2, 1), addEpisode(sourceA, a2, 2)};
        b1 = addSeason(sourceB, 1);
        b1Episodes = {addEpisode(sourceB, b1, 1), addEpisode(sourceB, b1, 2)};
    }

    // Returns once load() has finished, with the sources read and a selection made. The id must
    // belong to an existing row, since the lookup's result is dereferenced unchecked.
    std::unique_ptr<SeriesDetailState> open(qint64 seriesId, std::optional<qint64> initialSeason = {})
    {
        const std::optional<SeriesData> row = ::waitFor(lookups.getSeriesById(seriesId));
        auto state = std::make_unique<SeriesDetailState>(lookups, catalog, SeriesDetailRequest{*row, profileId, initialSeason});
        ::waitFor(state->load());
        return state;
    }
    // Writes the progress row past any open state. It therefore has to come before open(), or
    // before a selection that reads the progress again.
    void watched(qint64 episodeId)
    {
        auto job = [=, this](DbSession &s) {
            PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("EPISODE"), QString::number(episodeId),
                                                                              QStringLiteral("Dark"), 100);
            row.isWatched = true;
            return s.insert(row);
        };
        ::waitFor(db->write(std::move(job)));
    }

    // States keep working with these two, so a test's state must end before the fixture; as a
    // local of the test body it does.
    SeriesLookups lookups{*db};
    RowsCatalog catalog{*db};
    qint64 sourceA = 0, sourceB = 0, a1 = 0, a2 = 0, b1 = 0;
    QList<qint64> a1Episodes, a2Episodes, b1Episodes;
};

} // namespace

TEST_F(SeriesDetailStateTest, OpensAtTheFirstEpisodeWithLabelledSources)
{
    const auto state = open(sourceA);
    EXPECT_EQ(state->activeSeriesId(), sourceA);
    ASSERT_EQ(state->sources().size(), 2u);
    EXPECT_EQ(state->sourceLabels().value(sourceA), "Source 1");
    EXPECT_EQ(state->sourceLabels().value(sourceB), "Source 2");
    EXPECT_EQ(state->selectedSeasonId(), a1);
    EXPECT_EQ(state->selectedEpisodeId(), a1Episodes[0]);
    // Nothing has been watched, so there is no episode to resume and the first of season 1 is
    // chosen.
    EXPECT_FALSE(state->resumeEpisode());

    ::waitFor(state->selectSeason(a2));
    // Choosing a season also moves the selection to its first episode; the second is then chosen
    // by hand, which gives S2E2 in the channel's name.
    EXPECT_EQ(state->selectedEpisodeId(), a2Episodes[0]);
    state->selectEpisode(a2Episodes[1]);
    const std::optional<Channel> channel = state->playChannel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, "Dark - S2E2");
    EXPECT_EQ(channel->episodeId, a2Episodes[1]);
    EXPECT_EQ(channel->seriesId, sourceA);
    EXPECT_EQ(channel->itemType, "EPISODE");
}

TEST_F(SeriesDetailStateTest, ListsTheEpisodesShownBeforeTheOtherSourcesAreCounted)
{
    // Holding the second source keeps load() from finishing, so what is seen before release() was
    // shown during the load.
    catalog.held = sourceB;
    const std::optional<SeriesData> row = ::waitFor(lookups.getSeriesById(sourceA));
    SeriesDetailState state(lookups, catalog, SeriesDetailRequest{*row, profileId});
    // Started but not awaited; the state is declared first and so outlives the task.
    QCoro::Task<> loading = state.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.sources().size() == 2; }));
    EXPECT_EQ(state.selectedSeasonId(), a1);
    EXPECT_EQ(state.episodes().size(), 3u);
    // The three episodes of season 1 are listed although the load is still waiting for source B.
    EXPECT_FALSE(loading.isReady());
    catalog.release();
    ::waitFor(std::move(loading));
    EXPECT_EQ(state.activeSeriesId(), sourceA);
}

TEST_F(SeriesDetailStateTest, OpensAtTheNextUnwatchedEpisode)
{
    // With all three episodes of season 1 watched, the next unwatched one is the first of season
    // 2, so the resume has to cross into another season.
    watched(a1Episodes[0]);
    watched(a1Episodes[1]);
    watched(a1Episodes[2]);
    const auto state = open(sourceA);
    ASSERT_TRUE(state->resumeEpisode());
    EXPECT_EQ(state->resumeEpisode()->id, a2Episodes[0]);
    EXPECT_EQ(state->selectedSeasonId(), a2);
    EXPECT_EQ(state->selectedEpisodeId(), a2Episodes[0]);
}

TEST_F(SeriesDetailStateTest, AnotherSourceKeepsTheSeasonAndEpisode)
{
    const auto state = open(sourceA);
    state->selectEpisode(a1Episodes[1]);
    EXPECT_TRUE(::waitFor(state->selectSourceForEpisode(sourceB)));
    EXPECT_EQ(state->activeSeriesId(), sourceB);
    EXPECT_EQ(state->selectedSeasonId(), b1);
    // The ids differ between sources, so the episode is matched by its numbers: S1E2 of A becomes
    // S1E2 of B, at index 1.
    EXPECT_EQ(state->selectedEpisodeId(), b1Episodes[1]);
    EXPECT_EQ(state->playChannel()->name, "Dark - S1E2");
    EXPECT_EQ(state->playChannel()->seriesId, sourceB);
}

TEST_F(SeriesDetailStateTest, ASourceWithoutTheEpisodeSaysSoAndKeepsTheCurrentOne)
{
    const auto state = open(sourceA);
    // Episode 3 of season 1 exists in A only, as B ends at episode 2.
    state->selectEpisode(a1Episodes[2]);
    QSignalSpy notices(state.get(), &SeriesDetailState::sourceLacksEpisode);
    EXPECT_FALSE(::waitFor(state->selectSourceForEpisode(sourceB)));
    // One notice, carrying the id and the label of the source that was refused.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toLongLong(), sourceB);
    EXPECT_EQ(notices.at(0).at(1).toString(), "Source 2");
    EXPECT_EQ(state->activeSeriesId(), sourceA);
    EXPECT_EQ(state->selectedEpisodeId(), a1Episodes[2]);

    ::waitFor(state->selectSeason(a2));
    // This time B lacks the whole season, not just an episode; the answer is the same and season 2
    // of A stays selected.
    EXPECT_FALSE(::waitFor(state->selectSourceForEpisode(sourceB)));
    EXPECT_EQ(state->selectedSeasonId(), a2);
}

// The source button is no play: a source that numbers its seasons otherwise is shown all the same, at
// the season the page opens a source at, and nothing is refused.
TEST_F(SeriesDetailStateTest, TheSourceButtonShowsASourceWithoutTheChosenSeasonAtItsOwnSeason)
{
    const auto state = open(sourceA);
    ::waitFor(state->selectSeason(a2));
    QSignalSpy notices(state.get(), &SeriesDetailState::sourceLacksEpisode);
    EXPECT_TRUE(::waitFor(state->selectSource(sourceB)));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(state->activeSeriesId(), sourceB);
    EXPECT_EQ(state->selectedSeasonId(), b1);
    EXPECT_EQ(state->selectedEpisodeId(), b1Episodes[0]);

    // Back on the first source, the chosen season is not kept either: the episode to resume decides.
    watched(a1Episodes[0]);
    // Episode 1 was marked while B was shown, and the switch back already counts it: A opens at
    // S1E2, not at the season 2 chosen earlier.
    EXPECT_TRUE(::waitFor(state->selectSource(sourceA)));
    EXPECT_EQ(state->selectedSeasonId(), a1);
    EXPECT_EQ(state->selectedEpisodeId(), a1Episodes[1]);
}

TEST_F(SeriesDetailStateTest, ReadAgainItShowsTheSourceShownBeforeWhileItIsOneOfTheSeries)
{
    const std::optional<SeriesData> row = ::waitFor(lookups.getSeriesById(sourceA));
    // Each pair is the source asked for and the one expected. B belongs to the series and is
    // shown; 999999 matches no source, so the page falls back to the opened row, A.
    for (const auto &[before, shown] : {std::pair<qint64, qint64>{sourceB, sourceB}, {999999, sourceA}}) {
        SCOPED_TRACE(before);
        SeriesDetailState state(lookups, catalog, SeriesDetailRequest{.opened = *row, .profileId = profileId, .sourceId = before});
        ::waitFor(state.load());
        EXPECT_EQ(state.activeSeriesId(), shown);
        EXPECT_EQ(state.playChannel()->seriesId, shown);
    }
}

TEST_F(SeriesDetailStateTest, OpensAtTheSeasonOfTheNewsForEverySourceKind)
{
    // An Xtream source whose seasons arrive with its first load, opened for news of season 2.
    const qint64 portal = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("4607")});
    // Stays 0 until the hook below runs inside open(), since the portal has no seasons before its
    // first load.
    qint64 portalSeason2 = 0;
    catalog.onFirstLoad.insert(portal, [&, this] {
        addEpisode(portal, addSeason(portal, 1), 1);
        portalSeason2 = addSeason(portal, 2);
        addEpisode(portal, portalSeason2, 1);
    });
    EXPECT_EQ(open(portal, 2)->selectedSeasonId(), portalSeason2);
    // The 2 passed to open() is a season number, not an id: it leads to another row for each
    // source.
    EXPECT_EQ(open(sourceA, 2)->selectedSeasonId(), a2);
    // A season the source does not have opens at the first one.
    EXPECT_EQ(open(sourceB, 2)->selectedSeasonId(), b1);
}

TEST_F(SeriesDetailStateTest, SwitchesByItselfToASourceWithEpisodes)
{
    // Both rows share a TMDB id and so are sources of one series, but this one gets no seasons.
    const qint64 empty = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("4607")});
    const qint64 full = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("4607")});
    const qint64 season = addSeason(full, 1);
    const qint64 pilot = addEpisode(full, season, 1);
    // Tracing and capture both have to be in place before open(), because the lines checked below
    // are written during the load.
    const PerfTracing tracing;
    const LogCapture log;
    const auto state = open(empty);
    EXPECT_EQ(state->activeSeriesId(), full);
    EXPECT_EQ(state->selectedEpisodeId(), pilot);
    const QStringList switches = log.linesContaining(QStringLiteral("[DETAIL.SERIES][autoSelectPlayableVariant] SWITCH"));
    ASSERT_FALSE(switches.isEmpty());
    EXPECT_TRUE(switches.first().contains(QStringLiteral("owner=detail_shell fromSeriesId=%1 toSeriesId=%2").arg(empty).arg(full)))
        << switches.first().toStdString();
    const QStringList loads = log.linesContaining(QStringLiteral("[DETAIL.SERIES][loadSeriesVariants] END"));
    ASSERT_FALSE(loads.isEmpty());
    // Counts both sources, the empty one included.
    EXPECT_TRUE(loads.first().contains(QStringLiteral("variantCount=2"))) << loads.first().toStdString();
}

TEST_F(SeriesDetailStateTest, APlayLooksAgainForTheSourcesOfASeriesThatHadOne)
{
    const qint64 first = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("4607")});
    addEpisode(first, addSeason(first, 1), 1);
    const auto state = open(first);
    // Nothing has been added yet, so the search reports no change and the single source stays.
    EXPECT_FALSE(::waitFor(state->findSourcesAgain()));
    EXPECT_EQ(state->sources().size(), 1u);

    // A source that came since the page opened.
    const qint64 later = addSeries({.name = QStringLiteral("Lost"), .tmdbId = QStringLiteral("4607")});
    // The spy starts after the first search, so its count covers the second one alone: one signal
    // for the source found.
    QSignalSpy changes(state.get(), &SeriesDetailState::changed);
    EXPECT_TRUE(::waitFor(state->findSourcesAgain()));
    ASSERT_EQ(state->sources().size(), 2u);
    EXPECT_EQ(state->sourceLabels().value(later), "Source 2");
    // The new source joins the list as the second one, but the page stays at the source it was
    // showing.
    EXPECT_EQ(state->activeSeriesId(), first);
    EXPECT_EQ(changes.size(), 1);

    // Without a TMDB id a series has no other sources, however many rows share its title.
    const qint64 untracked = addSeries({.name = QStringLiteral("Fargo")});
    addSeries({.name = QStringLiteral("Fargo")});
    addEpisode(untracked, addSeason(untracked, 1), 1);
    // Two rows named Fargo exist, yet the search finds nothing, as sources are tied together by
    // TMDB id and not by name.
    EXPECT_FALSE(::waitFor(open(untracked)->findSourcesAgain()));
}

#include "series_detail_state_test.moc"
