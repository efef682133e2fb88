/*
 * Runs the offline lookup over the fixture's real database and checks which file on disk, if there
 * is one, a channel plays from. A channel is turned into a list of canonical ids, and a completed
 * download of the same profile stored under one of them gives the path. The tests add catalogue
 * rows and downloads first, then change one thing, such as the status, the file or the catalogue,
 * and ask again. The last test goes the other way round: it builds the channel from the download's
 * row, when the catalogue is empty.
 */
#include "features/downloads/data/offline_playback_lookup.h"

#include "features/downloads/data/offline_playback_launcher.h"
#include "features/downloads/download_manager_fixture.h"

namespace {

class OfflinePlaybackLookupTest : public DownloadManagerTest {
protected:
    static Channel movie(const QString &streamUrl, const QString &tmdbId = {})
    {
        Channel channel;
        channel.itemType = QStringLiteral("MOVIE");
        channel.streamUrl = streamUrl;
        channel.tmdbId = tmdbId;
        channel.duration = 0;
        return channel;
    }
    // Runs the asynchronous lookup to its end. Leaving out the profile means the fixture's own; a
    // profile of 0 is a value like another and is passed on as 0.
    std::optional<QString> lookup(const Channel &channel, std::optional<qint64> profile = std::nullopt)
    {
        return ::waitFor(offline.findOfflinePlaybackPath(channel, profile.value_or(profileId)));
    }

    // Hides the fixture's bool of the same name: in these tests "offline" is the lookup, while the
    // fixture's manager goes on reading the bool. The base class is built first, so the database,
    // repository and manager passed here exist already.
    OfflinePlaybackLookup offline{*db, repository, manager};
};

} // namespace

TEST_F(OfflinePlaybackLookupTest, OnlyACompletedDownloadOfTheProfileWhoseFileIsOnDiskIsPlayedFromDisk)
{
    const DownloadItem done = completedDownload(QStringLiteral("url:http://p/dune.mkv"));
    const QString path = *manager.resolveFullPath(done);
    EXPECT_EQ(lookup(movie(QStringLiteral("http://p/dune.mkv"))), path);
    EXPECT_EQ(lookup(movie(QStringLiteral("http://p/dune.mkv")), 0), std::nullopt);
    // Same address and profile, another item type: live television has no download to play.
    Channel live = movie(QStringLiteral("http://p/dune.mkv"));
    live.itemType = QStringLiteral("CHANNEL");
    EXPECT_EQ(lookup(live), std::nullopt);

    ::waitFor(repository.updateStatus(done.id, DownloadStatus::paused));
    // The file is still on disk here, so the status alone rules the download out.
    EXPECT_EQ(lookup(movie(QStringLiteral("http://p/dune.mkv"))), std::nullopt);
    ::waitFor(repository.updateStatus(done.id, DownloadStatus::completed));
    // The row is completed again before its file goes, which leaves the missing file as the one
    // reason for finding nothing. The row itself must survive the lookup.
    QFile::remove(path);
    EXPECT_EQ(lookup(movie(QStringLiteral("http://p/dune.mkv"))), std::nullopt);
    EXPECT_TRUE(row(done.id));
}

TEST_F(OfflinePlaybackLookupTest, AFilmDownloadedUnderItsSourceIdIsFoundAfterItGainedATmdbId)
{
    // Two catalogue films share one address. The candidates expected below carry 1234, the id of
    // the one added first, and not 9999.
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://a/dune.mkv"), std::nullopt, QStringLiteral("1234"));
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://a/dune.mkv"), std::nullopt, QStringLiteral("9999"));
    const DownloadItem done = completedDownload(QStringLiteral("xtream_movie:1234"));
    // Nothing is stored under tmdb:603, the first candidate, so the lookup has to go on to
    // xtream_movie:1234.
    EXPECT_EQ(lookup(movie(QStringLiteral("http://a/dune.mkv"), QStringLiteral("603"))), manager.resolveFullPath(done));
    EXPECT_EQ(::waitFor(offline.movieCandidates(movie(QStringLiteral("http://a/dune.mkv"), QStringLiteral("603")), profileId)),
              QStringList({"tmdb:603", "xtream_movie:1234", "url:http://a/dune.mkv"}));
}

TEST_F(OfflinePlaybackLookupTest, EpisodeCandidatesComeFromTheCatalogueRows)
{
    const qint64 series = addSeries(QStringLiteral("Dark"), QStringLiteral("1399"));
    const qint64 season = addSeason(series, 2);
    const qint64 episode = addEpisode(series, season, 5, QStringLiteral("http://a/e25.mkv"));
    Channel channel;
    channel.itemType = QStringLiteral("EPISODE");
    channel.streamUrl = QStringLiteral("http://other/e25.mkv");
    // Without an episode id there is no catalogue row to start from, and the channel's own address
    // is the sole candidate.
    EXPECT_EQ(::waitFor(offline.episodeCandidates(channel, profileId)), QStringList({"url:http://other/e25.mkv"}));

    channel.episodeId = episode;
    EXPECT_EQ(::waitFor(offline.episodeCandidates(channel, profileId)),
              QStringList({"series_tmdb:1399:S2E5", "url:http://a/e25.mkv"}));

    const DownloadItem done = completedDownload(QStringLiteral("series_tmdb:1399:S2E5"), QStringLiteral("EPISODE"));
    EXPECT_EQ(lookup(channel), manager.resolveFullPath(done));
}

// The offline home and the downloads page play what they list: a film stored under its source id and an
// episode stored under its series' provider id, after the source dropped both from the catalogue.
TEST_F(OfflinePlaybackLookupTest, EveryListedDownloadPlaysFromItsFileAfterItsCatalogueRowIsGone)
{
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://a/dune.mkv"), std::nullopt, QStringLiteral("1234"));
    const qint64 series = addSeries(QStringLiteral("Dark"), std::nullopt);
    addEpisode(series, addSeason(series, 1), 2, QStringLiteral("http://a/e12.mkv"));
    const struct {
        const char *canonicalId;
        const char *itemType;
        const char *remoteUrl;
    } cases[] = {
        {"xtream_movie:1234", "MOVIE", "http://a/dune.mkv"},
        {"series_xtream:77:S1E2", "EPISODE", "http://a/e12.mkv"},
    };
    QList<DownloadItem> listed;
    for (const auto &c : cases) {
        const DownloadItem done = completedDownload(QString::fromLatin1(c.canonicalId), QString::fromLatin1(c.itemType));
        // Replaces the address made up by the fixture with the catalogue's. The row is then read
        // again, as the item returned before still holds the old one.
        execute(QStringLiteral("UPDATE downloads SET remote_url = ? WHERE id = ?"), {QString::fromLatin1(c.remoteUrl), done.id});
        listed.append(*row(done.id));
    }
    // From here on no candidate can come from a catalogue row; what the lookup needs must be in
    // the record built from the download.
    execute(QStringLiteral("DELETE FROM movies"));
    execute(QStringLiteral("DELETE FROM series"));

    for (const DownloadItem &download : std::as_const(listed)) {
        SCOPED_TRACE(download.canonicalId.toStdString());
        const Channel record = ::waitFor(OfflinePlaybackLauncher::buildChannel(*db, download, profileId));
        EXPECT_EQ(lookup(record), manager.resolveFullPath(download));
        EXPECT_EQ(lookup(record, profileId + 1), std::nullopt) << "another profile's record plays nothing of this one";
        EXPECT_FALSE(::waitFor(offline.isMissingDownload(record, profileId)));

        // Removed behind the player's back: the record has nothing to stream in its place.
        QFile::remove(*manager.resolveFullPath(download));
        EXPECT_EQ(lookup(record), std::nullopt);
        EXPECT_TRUE(::waitFor(offline.isMissingDownload(record, profileId)));
        EXPECT_FALSE(::waitFor(offline.isMissingDownload(record, profileId + 1)));
    }
    Channel placeholder = movie(QString());
    // This download's file was removed in the loop, so a match on the negative id alone would make
    // isMissingDownload true.
    placeholder.id = -listed.first().id;
    EXPECT_EQ(lookup(placeholder), std::nullopt) << "a favourite's placeholder, which shares the negative ids, plays nothing";
    EXPECT_FALSE(::waitFor(offline.isMissingDownload(placeholder, profileId)));
    EXPECT_FALSE(::waitFor(offline.isMissingDownload(movie(QStringLiteral("http://a/dune.mkv")), profileId)))
        << "a catalogue film plays from the network";
}
