/*
 * Checks which episode a series page offers to play next, from progress rows written under the
 * different keys a player may have used. Each test stores progress for some episodes and then asks
 * for the resume episode; with none to offer, the first episode is a separate question. What
 * counts is whether an episode was finished and how recently it was played.
 */
#include "features/series/data/series_lookups.h"

#include "core/database/tables/playback_progress_table.h"

#include "features/series/series_library_fixture.h"

namespace {

class SeriesResumeTest : public SeriesLibraryTest {
protected:
    SeriesResumeTest()
    {
        // Five episodes in season 1 and one in season 2. The lists count from zero, so s1[2] is
        // episode 3.
        series = addSeries({.name = QStringLiteral("Dark")});
        const qint64 first = addSeason(series, 1);
        const qint64 second = addSeason(series, 2);
        for (int number = 1; number <= 5; ++number)
            s1.append(addEpisode(series, first, number));
        s2.append(addEpisode(series, second, 1));
    }

    // `how` is how the player keyed the progress: by its shared id, by address, "url:" and address, or
    // episode id as older versions did.
    void progress(qint64 episodeId, bool watched, int minutesAgo, const QString &how = QStringLiteral("url"))
    {
        auto job = [=, this](DbSession &s) {
            const SqlValue stream = s.scalar(QStringLiteral("SELECT stream_url FROM episodes WHERE id = ?"), {episodeId});
            // Any word not named here, such as "bare", falls through to the plain address.
            const QString itemId = how == QLatin1String("id")    ? QString::number(episodeId)
                                   : how == QLatin1String("url") ? QStringLiteral("url:") + stream.toText()
                                   : how.startsWith(u"tmdb:")    ? how
                                                                 : stream.toText();
            PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("EPISODE"), itemId, QStringLiteral("Dark"), 100);
            row.isWatched = watched;
            // Counts back from a fixed noon, so a smaller minutesAgo means played more recently.
            row.lastPlayedAt = QDateTime(QDate(2026, 12, 1), QTime(12, 0)).addSecs(-60 * minutesAgo);
            return s.insert(row);
        };
        ::waitFor(db->write(std::move(job)));
    }
    std::optional<qint64> resumeId()
    {
        const std::optional<EpisodesData> episode = ::waitFor(lookups.getResumeEpisode(series, profileId));
        return episode ? std::optional<qint64>(episode->id) : std::nullopt;
    }

    SeriesLookups lookups{*db};
    qint64 series = 0;
    QList<qint64> s1;
    QList<qint64> s2;
};

} // namespace

TEST_F(SeriesResumeTest, NothingWatchedMeansNoResumeButAFirstEpisode)
{
    EXPECT_EQ(resumeId(), std::nullopt);
    EXPECT_EQ(::waitFor(lookups.getFirstEpisode(series))->id, s1[0]);
}

TEST_F(SeriesResumeTest, AnEpisodeInProgressComesBeforeALaterWatchedOne)
{
    // Episode 2, left unfinished 30 minutes ago, wins over episode 4, finished 5 minutes ago.
    progress(s1[1], false, 30, QStringLiteral("id"));
    progress(s1[3], true, 5);
    EXPECT_EQ(resumeId(), s1[1]);
}

TEST_F(SeriesResumeTest, GoesOnAfterTheLastWatchedSkippingWatchedOnes)
{
    // Episode 3 was watched last, so the search starts after it; episode 4 was watched earlier and
    // is skipped, which leaves episode 5.
    progress(s1[2], true, 5, QStringLiteral("bare"));
    progress(s1[3], true, 50, QStringLiteral("id"));
    EXPECT_EQ(resumeId(), s1[4]);

    // With season 1 watched to its end, the search crosses into season 2.
    progress(s1[4], true, 1);
    EXPECT_EQ(resumeId(), s2[0]);

    // After the last episode there is nothing to resume, even though episodes 1 and 2 were never
    // watched: the search does not wrap round.
    progress(s2[0], true, 0);
    EXPECT_EQ(resumeId(), std::nullopt);
}

TEST_F(SeriesResumeTest, ProgressKeptUnderTheSeriesTmdbNumberingIsFound)
{
    // The series row needs this id, as the keys below name the series by it and the episode by
    // season and number.
    auto job = [this](DbSession &s) { s.execute(QStringLiteral("UPDATE series SET tmdb_id = '70523' WHERE id = ?"), {series}); };
    ::waitFor(db->write(std::move(job)));
    // S1E3 is s1[2], so its finished mark leads on to s1[3]; the unfinished S1E2 then takes over.
    progress(s1[2], true, 5, QStringLiteral("tmdb:70523:S1E3"));
    EXPECT_EQ(resumeId(), s1[3]);
    progress(s1[1], false, 1, QStringLiteral("tmdb:70523:S1E2"));
    EXPECT_EQ(resumeId(), s1[1]);
}

TEST_F(SeriesResumeTest, SpecialsAndEmptyFirstSeasonsAreNoStart)
{
    const qint64 specialsOnly = addSeries({.name = QStringLiteral("Extras")});
    // Season 0 is its only season, and it does not count as a start.
    addEpisode(specialsOnly, addSeason(specialsOnly, 0), 1);
    EXPECT_FALSE(::waitFor(lookups.getFirstEpisode(specialsOnly)));

    const qint64 late = addSeries({.name = QStringLiteral("Late")});
    // Season 1 exists but is empty, and the lookup does not move on to season 2 for a first
    // episode.
    addSeason(late, 1);
    addEpisode(late, addSeason(late, 2), 1);
    EXPECT_FALSE(::waitFor(lookups.getFirstEpisode(late)));
}
