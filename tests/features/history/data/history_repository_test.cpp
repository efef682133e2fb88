#include "features/history/data/history_repository.h"

#include "core/errors/state_error.h"

#include "features/history/history_catalog_fixture.h"

using namespace std::chrono_literals;

namespace {

class HistoryRepositoryTest : public HistoryCatalogTest {
protected:
    HistoryRepositoryTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }

    QString profile() const { return QString::number(profileId); }

    HistoryProgressWrite progress(const QString &itemId, const QString &itemType, qint64 position,
                                  const QString &name = QStringLiteral("Title"))
    {
        HistoryProgressWrite write;
        write.itemId = itemId;
        write.itemName = name;
        write.itemType = itemType;
        write.positionSeconds = position;
        write.durationSeconds = 3600;
        write.profileId = profile();
        return write;
    }
    void save(const HistoryProgressWrite &write)
    {
        ::waitFor(history.saveProgress(write));
        clock.advance(1s);
    }
    // An older device's row of the item, written as the backend sync would.
    void addRow(const QString &itemType, const QString &itemId, qint64 syncVersion = 1)
    {
        execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, "
                               "sync_version, updated_at, last_played_at) VALUES (?, ?, ?, 'Old', 5, ?, ?, ?)"),
                {profileId, itemType, itemId, syncVersion, clock.now().addSecs(-600), clock.now().addSecs(-600)});
    }
    QStringList storedIds(const QString &itemType)
    {
        QStringList ids;
        for (const SqlRow &row : rows(QStringLiteral("SELECT item_id FROM playback_progress WHERE item_type = ? ORDER BY item_id"),
                                      {itemType}))
            ids.append(row.at(0).text());
        return ids;
    }
    QStringList queue() const { return history.pendingRemovals(QStringLiteral("bp-1")); }

    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
};

} // namespace

TEST_F(HistoryRepositoryTest, AMovieIsStoredOnceUnderItsCanonicalIdAndFoundUnderEveryAlias)
{
    const qint64 movie = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/movie/u/p/881.mkv"),
                                  QStringLiteral("603"), QStringLiteral("881"));
    // Rows under other forms of the same movie, left by older saves or other devices.
    addRow(QStringLiteral("MOVIE"), QString::number(movie), 4);
    addRow(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/movie/u/p/881.mkv"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("src:881"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:Another Film"));

    save(progress(QString::number(movie), QStringLiteral("movie"), 1200, QStringLiteral("The Matrix")));

    // A film matched to TMDB is kept under its TMDB id, whichever source plays it.
    const QString address = QStringLiteral("url:http://vod.test/movie/881.mkv");
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")), (QStringList{QStringLiteral("name:Another Film"), QStringLiteral("tmdb:603")}));
    const SqlRows stored =
        rows(QStringLiteral("SELECT position, sync_version, updated_at FROM playback_progress WHERE item_id = ?"), {QStringLiteral("tmdb:603")});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.at(0).at(0).integer(), 1200);
    EXPECT_EQ(stored.at(0).at(1).integer(), 4) << "the newest alias's version carries over";
    EXPECT_EQ(stored.at(0).at(2).integer(), clock.now().addSecs(-1).toSecsSinceEpoch());
    EXPECT_EQ(queue(), (QStringList{QStringLiteral("MOVIE::src:881"), QStringLiteral("MOVIE::") + address}))
        << "the backend forgets the other forms it holds, without their login, so that no device lists the film twice; a row id never went "
           "there";

    for (const QString &asked : {QString::number(movie), QStringLiteral("http://vod.test/movie/u/p/881.mkv"), address,
                                 QStringLiteral("tmdb:603"), QStringLiteral("src:881")}) {
        const std::optional<PlaybackProgressData> row = ::waitFor(history.getProgress(asked, QStringLiteral("MOVIE"), profile()));
        ASSERT_TRUE(row.has_value()) << asked.toStdString();
        EXPECT_EQ(row->position, 1200);
    }
    EXPECT_FALSE(::waitFor(history.getProgress(QStringLiteral("tmdb:603"), QStringLiteral("SERIES"), profile())));
}

TEST_F(HistoryRepositoryTest, CanonicalIdsOfItemsWithoutACatalogueRow)
{
    const qint64 channel = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"), QStringLiteral("france2.fr"));
    const qint64 bare = addChannel(QStringLiteral("Local TV"), QStringLiteral("http://live.test/9.ts"));
    const qint64 xtreamChannel = addChannel(QStringLiteral("Sport"), QStringLiteral("http://tv.test/live/alice/s3cret/12.ts"));
    const qint64 xtreamMovie = addMovie(QStringLiteral("Heat"), QStringLiteral("http://tv.test/movie/alice/s3cret/881.mkv"));
    const struct {
        QString itemId;
        const char *type;
        const char *name;
        const char *expected;
    } cases[] = {
        {QString::number(channel), "CHANNEL", "France 2", "tvg:france2.fr"},
        {QString::number(bare), "CHANNEL", "Local TV", "url:http://live.test/9.ts"},
        // A row id whose row is gone names nothing elsewhere: it stays as it is, on this device only.
        {QStringLiteral("9999"), "CHANNEL", "", "9999"},
        {QStringLiteral("9999"), "MOVIE", "Lost Film", "name:Lost Film"},
        {QStringLiteral("9998"), "SERIES", "", "9998"},
        {QStringLiteral("http://vod.test/a.mp4"), "MOVIE", "A", "url:http://vod.test/a.mp4"},
        {QStringLiteral("77"), "EPISODE", "E", "77"},
        // Xtream addresses hold the portal login: the id keeps the address without it.
        {QString::number(xtreamChannel), "CHANNEL", "Sport", "url:http://tv.test/live/12.ts"},
        {QString::number(xtreamMovie), "MOVIE", "Heat", "url:http://tv.test/movie/881.mkv"},
        {QStringLiteral("http://tv.test/movie/alice/s3cret/882.mkv"), "MOVIE", "B", "url:http://tv.test/movie/882.mkv"},
        {QStringLiteral("url:http://tv.test/series/alice/s3cret/31.mp4"), "EPISODE", "E", "url:http://tv.test/series/31.mp4"},
        {QStringLiteral("http://tv.test/get.php?username=alice&password=s3cret&id=4"), "CHANNEL", "", "url:http://tv.test/get.php?id=4"},
    };
    for (const auto &c : cases) {
        save(progress(c.itemId, QString::fromUtf8(c.type), 60, QString::fromUtf8(c.name)));
        EXPECT_TRUE(storedIds(QString::fromUtf8(c.type)).contains(QString::fromUtf8(c.expected))) << c.expected;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE item_id LIKE '%s3cret%'")), 0);
    // The player asks with the address it plays, login included, and finds the row.
    EXPECT_EQ(::waitFor(history.getProgress(QStringLiteral("http://tv.test/movie/alice/s3cret/882.mkv"), QStringLiteral("MOVIE"),
                                            profile()))->itemId,
              QStringLiteral("url:http://tv.test/movie/882.mkv"));
}

TEST_F(HistoryRepositoryTest, AbandonedIdFormsAreQueuedForTheBackendUntilTheItemIsSavedAgain)
{
    addRow(QStringLiteral("EPISODE"), QStringLiteral("http://vod.test/series/u/p/31.mkv"));
    addRow(QStringLiteral("EPISODE"), QStringLiteral("legacy-31"));
    HistoryProgressWrite write = progress(QStringLiteral("url:catalog-v2://episode/31"), QStringLiteral("EPISODE"), 300);
    write.replacesItemIds = {QStringLiteral(" http://vod.test/series/u/p/31.mkv "), QStringLiteral("legacy-31"),
                             QStringLiteral("never-stored"), QStringLiteral("")};
    save(write);
    EXPECT_EQ(storedIds(QStringLiteral("EPISODE")), QStringList{QStringLiteral("url:catalog-v2://episode/31")});
    EXPECT_EQ(queue(), (QStringList{QStringLiteral("EPISODE::http://vod.test/series/31.mkv"), QStringLiteral("EPISODE::legacy-31")}))
        << "a removal sent to the backend carries no source login";

    // Removing the item queues it; saving it again takes it back out of the queue.
    EXPECT_EQ(::waitFor(history.removeFromHistory(QStringLiteral("url:catalog-v2://episode/31"), QStringLiteral("EPISODE"), profile())), 1);
    EXPECT_TRUE(queue().contains(QStringLiteral("EPISODE::url:catalog-v2://episode/31")));
    save(progress(QStringLiteral("url:catalog-v2://episode/31"), QStringLiteral("EPISODE"), 310));
    EXPECT_FALSE(queue().contains(QStringLiteral("EPISODE::url:catalog-v2://episode/31")));
    EXPECT_EQ(queue().size(), 2);
}

TEST_F(HistoryRepositoryTest, ProfilesAreResolvedFromTheirTextForm)
{
    HistoryProgressWrite noProfile = progress(QStringLiteral("1"), QStringLiteral("MOVIE"), 1);
    noProfile.profileId = QStringLiteral("default");
    EXPECT_THROW(::waitFor(history.saveProgress(noProfile)), StateError);
    noProfile.profileId = QStringLiteral("unknown-backend-profile");
    EXPECT_THROW(::waitFor(history.saveProgress(noProfile)), StateError);
    EXPECT_EQ(::waitFor(history.getProgress(QStringLiteral("1"), QStringLiteral("MOVIE"), QStringLiteral("default"))), std::nullopt);
    EXPECT_TRUE(::waitFor(history.getRecentChannels(QStringLiteral("default"), 50)).empty());
    EXPECT_EQ(::waitFor(history.clearHistory(QStringLiteral("default"), QStringLiteral("CHANNEL"))), 0);

    // The backend's id of the profile reaches the same rows; a profile without one queues nothing.
    HistoryProgressWrite byBackendId = progress(QStringLiteral("tmdb:5"), QStringLiteral("MOVIE"), 50);
    byBackendId.profileId = QStringLiteral("bp-1");
    save(byBackendId);
    EXPECT_EQ(::waitFor(history.getProgress(QStringLiteral("tmdb:5"), QStringLiteral("MOVIE"), profile()))->position, 50);
    execute(QStringLiteral("UPDATE profiles SET backend_id = NULL"));
    EXPECT_EQ(::waitFor(history.removeFromHistory(QStringLiteral("tmdb:5"), QStringLiteral("MOVIE"), profile())), 1);
    EXPECT_TRUE(queue().isEmpty());
}

TEST_F(HistoryRepositoryTest, ReadsAndRemovalsByKindOfItem)
{
    const qint64 series = addSeries(QStringLiteral("Dark"));
    const qint64 season = addSeason(series, 1);
    const qint64 first = addEpisode(series, season, 1, QStringLiteral("http://vod.test/series/u/p/1.mkv"));
    addEpisode(series, season, 2, QStringLiteral("http://vod.test/series/u/p/2.mkv"));
    save(progress(QString::number(first), QStringLiteral("EPISODE"), 100));
    addRow(QStringLiteral("EPISODE"), QStringLiteral("http://vod.test/series/u/p/2.mkv"));
    addRow(QStringLiteral("EPISODE"), QStringLiteral("other-series-episode"));
    for (int channel = 1; channel <= 3; ++channel)
        save(progress(QStringLiteral("tvg:ch%1").arg(channel), QStringLiteral("CHANNEL"), 0));
    HistoryProgressWrite watched = progress(QStringLiteral("tmdb:9"), QStringLiteral("MOVIE"), 3500);
    watched.isWatched = true;
    save(watched);

    const auto ids = [](const std::vector<PlaybackProgressData> &rows) {
        QStringList list;
        for (const PlaybackProgressData &row : rows)
            list.append(row.itemId);
        return list;
    };
    EXPECT_EQ(ids(::waitFor(history.getRecentChannels(profile(), 2))), (QStringList{QStringLiteral("tvg:ch3"), QStringLiteral("tvg:ch2")}));
    for (const std::optional<int> limit : {std::optional<int>(), std::optional<int>(0), std::optional<int>(-1)})
        EXPECT_EQ(::waitFor(history.getContinueWatching(profile(), limit)).size(), 6u) << "everything but the watched movie";
    EXPECT_EQ(ids(::waitFor(history.getContinueWatching(profile(), 1))), QStringList{QStringLiteral("tvg:ch3")});

    // Every episode row of the series goes, under its id or its stream address; other rows stay.
    ::waitFor(history.removeSeriesEpisodesFromProgress(profile(), series));
    EXPECT_EQ(storedIds(QStringLiteral("EPISODE")), QStringList{QStringLiteral("other-series-episode")});
    const QStringList queued = queue();
    EXPECT_EQ(QSet<QString>(queued.begin(), queued.end()),
              (QSet<QString>{QStringLiteral("EPISODE::url:http://vod.test/series/1.mkv"), QStringLiteral("EPISODE::http://vod.test/series/2.mkv"),
                             QStringLiteral("EPISODE::url:http://vod.test/series/2.mkv")}))
        << "each form the backend may hold, without the login";

    // Without a type only the exact id goes, of any type.
    addRow(QStringLiteral("MOVIE"), QStringLiteral("other-series-episode"));
    EXPECT_EQ(::waitFor(history.removeFromHistory(QStringLiteral(" other-series-episode "), QString(), profile())), 2);
    EXPECT_EQ(::waitFor(history.removeFromHistory(QStringLiteral("  "), QStringLiteral("MOVIE"), profile())), 0);
    EXPECT_THROW(::waitFor(history.removeFromHistory(QStringLiteral("x"), QStringLiteral("MOVIE"), QStringLiteral("default"))), StateError);

    EXPECT_EQ(::waitFor(history.clearHistory(profile(), QStringLiteral("channel"))), 3);
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")), QStringList{QStringLiteral("tmdb:9")});
    EXPECT_EQ(::waitFor(history.clearHistory(profile(), QString())), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress")), 0);
    EXPECT_TRUE(queue().contains(QStringLiteral("CHANNEL::tvg:ch1")));
    EXPECT_TRUE(queue().contains(QStringLiteral("MOVIE::tmdb:9")));
}

TEST_F(HistoryRepositoryTest, AHistoryOfFiftyThousandRowsIsReadFoldedAndCleared)
{
    execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                           "INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, last_played_at) "
                           "SELECT ?, 'EPISODE', 'legacy-' || i, 'E', i, i FROM n"),
            {profileId});
    EXPECT_EQ(::waitFor(history.getContinueWatching(profile())).size(), 50000u);

    // One save that abandons every old form of the item, far past SQLite's limit on bound values.
    HistoryProgressWrite write = progress(QStringLiteral("url:catalog-v2://episode/1"), QStringLiteral("EPISODE"), 10);
    for (int i = 1; i <= 40000; ++i)
        write.replacesItemIds.append(QStringLiteral("legacy-%1").arg(i));
    save(write);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress")), 10001);
    EXPECT_EQ(queue().size(), 40000);

    EXPECT_EQ(::waitFor(history.clearHistory(profile(), QString())), 10001);
    EXPECT_EQ(queue().size(), 50001);
}
