/*
 * Fills a real database with downloads, catalogue rows and watch progress, then checks the lists
 * the offline home shows: films, series, the episodes of one series and the titles to continue. A
 * download reaches a list when it belongs to the profile, is completed and has its file on disk; a
 * lock on sensitive content can hold it back. Progress is stored apart from downloads and is
 * joined to them by address, canonical id or catalogue episode, so the helpers build these from
 * the same strings. The lists are read after the rows are in place.
 */
#include "features/downloads/offline_home/offline_home_lists.h"

#include "features/downloads/download_manager_fixture.h"
#include "features/history/data/history_repository.h"

namespace {

class OfflineHomeListsTest : public DownloadManagerTest {
protected:
    // What a test can vary in a download row. The calls use designated initialisers, which must
    // follow the order of declaration, so moving a field breaks them.
    struct Download {
        QString itemType = QStringLiteral("MOVIE");
        QString canonicalId;
        QString title;
        std::optional<QString> seriesCanonicalId = std::nullopt;
        std::optional<QString> seriesTitle = std::nullopt;
        std::optional<qint64> season = std::nullopt;
        std::optional<qint64> episode = std::nullopt;
        DownloadStatus status = DownloadStatus::completed;
    };

    // A download row with its file on disk; its remote address is "http://p/<canonical id>".
    DownloadItem add(const Download &d)
    {
        // The row goes in first because the task id and the file name are both made from its id.
        const qint64 id = ::waitFor(repository.insertQueued(QueuedDownload{
            .profileId = profileId, .itemType = d.itemType, .canonicalId = d.canonicalId,
            .remoteUrl = remoteUrl(d.canonicalId), .title = d.title,
            .posterPath = QStringLiteral("http://img.test/") + d.canonicalId, .seriesCanonicalId = d.seriesCanonicalId,
            .seriesTitle = d.seriesTitle, .seasonNumber = d.season, .episodeNumber = d.episode,
            .relativeDirectory = QStringLiteral("downloads/profile_%1").arg(profileId), .filename = QStringLiteral("f.mkv")}));
        ::waitFor(repository.updateTaskId(id, DownloadManager::taskIdFor(id), DownloadManager::fileNameFor(QStringLiteral("f.mkv"), id)));
        ::waitFor(repository.updateStatus(id, d.status, std::nullopt, d.status == DownloadStatus::completed));
        // The row is read again, since the file's path depends on the name stored after the
        // insertion. A file is written whatever the status, so a paused download is left out for
        // its status and not for want of a file.
        return withFileOnDisk(*row(id));
    }
    static QString remoteUrl(const QString &canonicalId) { return QStringLiteral("http://p/") + canonicalId; }
    // The title doubles as the canonical id and so ends up in the address; episodes within a test
    // need distinct titles.
    DownloadItem episodeOf(const QString &key, const QString &title, std::optional<qint64> season, std::optional<qint64> episode,
                           std::optional<QString> seriesTitle = QStringLiteral("Dark"))
    {
        return add({.itemType = QStringLiteral("EPISODE"), .canonicalId = title, .title = title, .seriesCanonicalId = key,
                    .seriesTitle = seriesTitle, .season = season, .episode = episode});
    }
    // The item id may be the film's address or its canonical id. The time is in seconds since the
    // epoch, and the duration may be null.
    void movieProgress(const QString &itemId, qint64 position, std::optional<qint64> duration, qint64 playedAt)
    {
        execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, duration, "
                               "last_played_at) VALUES (?, 'MOVIE', ?, 'x', ?, ?, ?)"),
                {profileId, itemId, position, duration, playedAt});
    }
    // Keyed by the catalogue's episode id and not by an address, so the episode must have been
    // added to the catalogue first.
    void episodeProgress(qint64 episodeId, qint64 position, qint64 duration, qint64 playedAt)
    {
        execute(QStringLiteral("INSERT INTO episode_watch_progress (profile_id, episode_id, position, duration, last_played_at) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {profileId, episodeId, position, duration, playedAt});
    }

    // Keeps the order of the tiles, so comparing with a list of titles checks the sorting as well
    // as the content.
    template <typename Tile> static QStringList titles(const QList<Tile> &tiles)
    {
        QStringList out;
        for (const Tile &tile : tiles)
            out.append(tile.title);
        return out;
    }

    // Must stay above the lists, which are given it: members are initialised in the order of their
    // declaration.
    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
    // The lists learn through this callback whether a download's file is there, which leaves the
    // resolving of paths to the manager.
    OfflineHomeLists lists{{repository, *db, history,
                            [this](const DownloadItem &item) { return manager.existingFilePath(item).has_value(); }}};
};

} // namespace

TEST_F(OfflineHomeListsTest, OnlyCompletedDownloadsWhoseFileIsOnDiskAreListedAndSeriesGroupByTheirKey)
{
    add({.canonicalId = QStringLiteral("tmdb:1"), .title = QStringLiteral("Dune")});
    // Completed like the first film, but its file is removed at once.
    QFile::remove(*manager.resolveFullPath(add({.canonicalId = QStringLiteral("tmdb:2"), .title = QStringLiteral("Gone")})));
    add({.canonicalId = QStringLiteral("tmdb:3"), .title = QStringLiteral("Paused"), .status = DownloadStatus::paused});
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Secrets"), 1, 1);
    // Stored with the episode suffix of older rows: the same series.
    episodeOf(QStringLiteral("series_tmdb:1399:S1E2"), QStringLiteral("Lies"), 1, 2);
    // No series title: the card takes the most recent episode's own title.
    episodeOf(QStringLiteral("series_xtream:7"), QStringLiteral("Pilot"), 1, 1, std::nullopt);
    episodeOf(QStringLiteral("series_xtream:7"), QStringLiteral("Aftermath"), 1, 2, std::nullopt);
    // The only episode of this series loses its file, so no card for "Alf" may appear, not even an
    // empty one.
    QFile::remove(*manager.resolveFullPath(episodeOf(QStringLiteral("series_tmdb:5"), QStringLiteral("Missing"), 1, 1, QStringLiteral("Alf"))));

    EXPECT_EQ(titles(::waitFor(lists.movies(profileId))), QStringList({"Dune"}));
    const QList<OfflineSeriesTile> series = ::waitFor(lists.series(profileId));
    ASSERT_EQ(series.size(), 2);
    // Without a series title the card is called "Aftermath", after the later episode, and it sorts
    // under that name, before "Dark".
    EXPECT_EQ(series.at(0).title, QStringLiteral("Aftermath"));
    EXPECT_EQ(series.at(0).seriesKey, QStringLiteral("series_xtream:7"));
    EXPECT_EQ(series.at(0).episodeCount, 2);
    EXPECT_EQ(series.at(1).title, QStringLiteral("Dark"));
    EXPECT_EQ(series.at(1).seriesKey, QStringLiteral("series_tmdb:1399"));
    // "Secrets" and "Lies" count together although one key carries ":S1E2". The poster comes from
    // "Lies", the later of the two.
    EXPECT_EQ(series.at(1).episodeCount, 2);
    EXPECT_EQ(series.at(1).posterPath, QStringLiteral("http://img.test/Lies"));

    EXPECT_TRUE(::waitFor(lists.movies(0)).isEmpty());
    EXPECT_TRUE(::waitFor(lists.series(0)).isEmpty());
    EXPECT_TRUE(::waitFor(lists.continueWatching(0)).isEmpty());
}

TEST_F(OfflineHomeListsTest, WhileSensitiveContentIsLockedNoDownloadOfASensitiveCategoryIsListed)
{
    add({.canonicalId = QStringLiteral("tmdb:1"), .title = QStringLiteral("Dune")});
    add({.canonicalId = QStringLiteral("tmdb:2"), .title = QStringLiteral("Night")});
    // The catalogue film has the download's remote address, and this is how the download gets its
    // category. "Dune" has no catalogue row and stays listed while locked.
    const qint64 night = addMovie(QStringLiteral("Night"), remoteUrl(QStringLiteral("tmdb:2")));
    execute(QStringLiteral("UPDATE movies SET \"group\" = 'XXX' WHERE id = ?"), {night});
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Secrets"), 1, 1);
    // No episode is added under this row: the download leads to it through the 1399 in its series
    // key.
    const qint64 dark = addSeries(QStringLiteral("Dark"), QStringLiteral("1399"));
    execute(QStringLiteral("UPDATE series SET group_title = 'Adultes +18' WHERE id = ?"), {dark});
    episodeOf(QStringLiteral("series_xtream:7"), QStringLiteral("Pilot"), 1, 1, QStringLiteral("Lost"));

    // Captured by reference and asked again by later calls, so the same object lists everything
    // once the flag is cleared.
    bool locked = true;
    OfflineHomeLists guarded{{repository, *db, history, [this](const DownloadItem &item) { return manager.existingFilePath(item).has_value(); },
                              [&locked] { return locked; }}};
    EXPECT_EQ(titles(::waitFor(guarded.movies(profileId))), QStringList{QStringLiteral("Dune")}) << "the film's row is in XXX";
    EXPECT_EQ(titles(::waitFor(guarded.series(profileId))), QStringList{QStringLiteral("Lost")}) << "the series is found by its TMDB id";
    locked = false;
    EXPECT_EQ(::waitFor(guarded.movies(profileId)).size(), 2);
    EXPECT_EQ(::waitFor(guarded.series(profileId)).size(), 2);
}

TEST_F(OfflineHomeListsTest, SeriesTitlesSortByCodeUnits)
{
    for (const QString &title : QStringList({"dark", "Ébène", "Zorro", "Alf"}))
        episodeOf(QStringLiteral("series_name:") + title, title + QStringLiteral(" 1"), 1, 1, title);
    // Capitals come before small letters and accented ones after both: A is 65, Z 90, d 100 and É
    // 201. A sort that follows the language would put "dark" before "Zorro".
    EXPECT_EQ(titles(::waitFor(lists.series(profileId))), QStringList({"Alf", "Zorro", "dark", "Ébène"}));
}

TEST_F(OfflineHomeListsTest, EpisodesOfASeriesSortBySeasonThenEpisodeAndUnnumberedOnesComeFirst)
{
    // Added out of order on purpose, so the expected order cannot be that of insertion.
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Two one"), 2, 1);
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("One ten"), 1, 10);
    episodeOf(QStringLiteral("series_tmdb:1399:S1E3"), QStringLiteral("One three"), 1, 3);
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Bonus"), std::nullopt, std::nullopt);
    episodeOf(QStringLiteral("series_tmdb:80"), QStringLiteral("Elsewhere"), 1, 1);

    const QList<OfflineEpisodeTile> episodes = ::waitFor(lists.episodesOf(profileId, QStringLiteral("series_tmdb:1399")));
    // Numbers are compared as numbers: episode 3 goes before 10, which a comparison of texts would
    // reverse. The episode without numbers counts as season 0, episode 0, and "Elsewhere" belongs
    // to another series.
    EXPECT_EQ(titles(episodes), QStringList({"Bonus", "One three", "One ten", "Two one"}));
    QStringList labels;
    for (const OfflineEpisodeTile &tile : episodes)
        labels.append(tile.seasonEpisodeLabel());
    // Labels are padded to two digits, unlike the S1E3 form inside canonical ids.
    EXPECT_EQ(labels, QStringList({"S00E00", "S01E03", "S01E10", "S02E01"}));
}

TEST_F(OfflineHomeListsTest, ContinueWatchingFindsMovieProgressUnderTheAddressOrTheCanonicalIdAndEpisodesThroughTheCatalogue)
{
    add({.canonicalId = QStringLiteral("tmdb:1"), .title = QStringLiteral("By address")});
    movieProgress(remoteUrl(QStringLiteral("tmdb:1")), 30, 120, 1000);
    add({.canonicalId = QStringLiteral("tmdb:2"), .title = QStringLiteral("By canonical id")});
    // The position lies beyond the duration, 200 of 100, which must give a share of 1 and not 2.
    movieProgress(QStringLiteral("tmdb:2"), 200, 100, 3000);
    add({.canonicalId = QStringLiteral("tmdb:3"), .title = QStringLiteral("Never played")});

    const qint64 series = addSeries(QStringLiteral("Dark"));
    const qint64 season = addSeason(series, 1);
    // The catalogue episode has the address of the download added next; through it the download
    // finds the progress stored under the episode's id.
    const qint64 episode = addEpisode(series, season, 1, remoteUrl(QStringLiteral("Secrets")));
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Secrets"), 1, 1);
    episodeProgress(episode, 10, 40, 2000);
    // Its catalogue row is gone: listed in the series, not in the rail.
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Removed"), 1, 2);

    const QList<OfflineContinueTile> tiles = ::waitFor(lists.continueWatching(profileId));
    // Latest first: played at 3000, 2000 and 1000. "Never played" has no progress and is left out.
    // The shares of the last two are 10 of 40 and 30 of 120, both 0.25.
    EXPECT_EQ(titles(tiles), QStringList({"By canonical id", "Secrets", "By address"}));
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_DOUBLE_EQ(tiles.at(0).progress(), 1.0) << "a finished title shows with a full bar";
    EXPECT_DOUBLE_EQ(tiles.at(1).progress(), 0.25);
    EXPECT_DOUBLE_EQ(tiles.at(2).progress(), 0.25);
    EXPECT_EQ(::waitFor(lists.episodesOf(profileId, QStringLiteral("series_tmdb:1399"))).size(), 2);
}

TEST_F(OfflineHomeListsTest, ContinueWatchingKeepsTheTenMostRecentlyPlayed)
{
    for (int i = 1; i <= 12; ++i) {
        const QString id = QStringLiteral("tmdb:%1").arg(i);
        add({.canonicalId = id, .title = QString::number(i)});
        // 7 and 12 have no common factor, so the twelve titles get the times 1000 to 1011, each
        // once and out of order: the first gets 1007, the second 1002, the twelfth 1000.
        movieProgress(id, 1, std::nullopt, 1000 + (i * 7) % 12);
    }
    const QList<OfflineContinueTile> tiles = ::waitFor(lists.continueWatching(profileId));
    ASSERT_EQ(tiles.size(), 10);
    for (int i = 1; i < tiles.size(); ++i)
        EXPECT_GT(tiles.at(i - 1).lastPlayedAt, tiles.at(i).lastPlayedAt);
    // Ten of the twelve remain, 1011 down to 1002; the two oldest, 1001 and 1000, are dropped.
    EXPECT_EQ(tiles.back().lastPlayedAt.toSecsSinceEpoch(), 1002);
    EXPECT_DOUBLE_EQ(tiles.front().progress(), 0.0) << "no duration, no share";
}

// An episode played last where only its history went along (its own progress is behind, or was never
// stored here) shows the history's resume point, as the player resumes from it.
TEST_F(OfflineHomeListsTest, AnEpisodeShowsTheLaterOfItsOwnProgressAndTheHistorys)
{
    const qint64 series = addSeries(QStringLiteral("Dark"));
    const qint64 season = addSeason(series, 1);
    const qint64 behind = addEpisode(series, season, 1, remoteUrl(QStringLiteral("Secrets")));
    addEpisode(series, season, 2, remoteUrl(QStringLiteral("Lies")));
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Secrets"), 1, 1);
    episodeOf(QStringLiteral("series_tmdb:1399"), QStringLiteral("Lies"), 1, 2);
    // Only "Secrets" gets progress of its own, 1500 of 3000 seconds; "Lies" has none.
    episodeProgress(behind, 1500, 3000, 1000);
    for (const QString &title : {QStringLiteral("Secrets"), QStringLiteral("Lies")}) {
        HistoryProgressWrite write;
        // The history knows an episode by its address, where the episode's own progress uses the
        // catalogue id. The lists have to bring both together for one download.
        write.itemId = remoteUrl(title);
        write.itemName = title;
        write.itemType = QStringLiteral("EPISODE");
        write.positionSeconds = 2500;
        write.durationSeconds = 3000;
        write.profileId = QString::number(profileId);
        write.syncToBackend = false;
        ::waitFor(history.saveProgress(write));
    }

    const QList<OfflineContinueTile> tiles = ::waitFor(lists.continueWatching(profileId));
    ASSERT_EQ(titles(tiles).size(), 2);
    // For "Secrets" the history's 2500 replaces the older 1500, and for "Lies" it is the only
    // position there is.
    for (const OfflineContinueTile &tile : tiles)
        EXPECT_EQ(tile.position, 2500) << tile.title.toStdString();
}
