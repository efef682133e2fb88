/*
 * Saves a played stream address for one film and looks it up again, checking how long an entry
 * lives, what makes it go, and which input is refused. Each call takes its time as an argument, so
 * the tests reach the edges of the one-day life by adding seconds to a fixed moment instead of
 * waiting. Lookups pass the source address along with the key and profile, and the row count then
 * tells a mere miss from a deletion.
 */
#include "features/player/data/playback_stream_cache_repository.h"

#include "core/database/tables/playback_stream_cache_entries_table.h"
#include "core/errors/format_exception.h"

#include "features/playlist/data/repository_database_fixture.h"

namespace {

const QString kSource = QStringLiteral("http://portal/movie/u/p/77.mkv");
const QString kPlayed = QStringLiteral("http://cdn.portal/stream/77.mkv");
const QDateTime kNow(QDate(2026, 1, 15), QTime(20, 0), Qt::UTC);

class PlaybackStreamCacheTest : public RepositoryDatabaseTest {
protected:
    void saveMovie(const QString &key = QStringLiteral("movie:tmdb:603"), const QDateTime &at = kNow,
                   const QString &played = kPlayed)
    {
        ::waitFor(cache.save(QStringLiteral("libmpv"), key,
                             {{QStringLiteral("User-Agent"), QStringLiteral("Orvik")},
                              {QStringLiteral("Cookie"), QStringLiteral("session=s3cr3t")}},
                             QStringLiteral("video/x-matroska"), at, played, true, profileId, kSource));
    }
    // Asks with the default key of saveMovie, so a row saved under another key is not found here.
    std::optional<CachedPlaybackStreamConfig> lookUp(const QDateTime &at = kNow, const QString &source = kSource)
    {
        return ::waitFor(cache.getValid(QStringLiteral("movie:tmdb:603"), at, profileId, source));
    }
    qint64 rowCount() { return count(QStringLiteral("SELECT COUNT(*) FROM playback_stream_cache_entries")); }

    PlaybackStreamCacheRepository cache{*db};
};

} // namespace

TEST_F(PlaybackStreamCacheTest, GivesBackWhatPlayedForADay)
{
    saveMovie();
    // 86399 seconds is one second short of a day, the last whole second at which the entry still
    // answers.
    const std::optional<CachedPlaybackStreamConfig> hit = lookUp(kNow.addSecs(86399));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->playbackUrl, kPlayed);
    EXPECT_EQ(hit->backend, QStringLiteral("libmpv"));
    EXPECT_TRUE(hit->preferSoftwareDecoder);
    EXPECT_EQ(hit->mimeType, QStringLiteral("video/x-matroska"));
    // Saved with User-Agent first and expected with Cookie first: the order in which headers are
    // saved must not matter.
    EXPECT_EQ(hit->headers, (PlaybackHeaders{{QStringLiteral("Cookie"), QStringLiteral("session=s3cr3t")},
                                             {QStringLiteral("User-Agent"), QStringLiteral("Orvik")}}));
    // Session cookies never lie in the file in clear.
    const SqlRows stored = rows(QStringLiteral("SELECT headers_json, is_live FROM playback_stream_cache_entries"));
    EXPECT_FALSE(stored.at(0).at(0).toText().contains(QLatin1String("s3cr3t")));
    EXPECT_EQ(stored.at(0).at(1).integer(), 0);
}

TEST_F(PlaybackStreamCacheTest, ExpiredOrMovedEntriesAreDeletedOnLookup)
{
    saveMovie();
    // At exactly 86400 seconds the entry is already too old, so the limit itself is outside its
    // life.
    EXPECT_EQ(lookUp(kNow.addSecs(86400)), std::nullopt);
    EXPECT_EQ(rowCount(), 0);
    // The lookup above removed the row, so the moved-source case needs a new one.
    saveMovie();
    EXPECT_EQ(lookUp(kNow, QStringLiteral("http://portal/movie/u/p/78.mkv")), std::nullopt);
    EXPECT_EQ(rowCount(), 0);
    // Profile 0 and a key of only blanks find nothing, and neither raises an error.
    EXPECT_EQ(::waitFor(cache.getValid(QStringLiteral("movie:tmdb:603"), kNow, 0, kSource)), std::nullopt);
    EXPECT_EQ(::waitFor(cache.getValid(QStringLiteral("  "), kNow, profileId, kSource)), std::nullopt);
}

TEST_F(PlaybackStreamCacheTest, ANewerSaveReplacesTheEntryAndIncompleteSavesWriteNothing)
{
    saveMovie();
    saveMovie(QStringLiteral("movie:tmdb:603"), kNow.addSecs(60), QStringLiteral("http://cdn2/77.mkv"));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(lookUp()->playbackUrl, QStringLiteral("http://cdn2/77.mkv"));
    // Each tuple spoils one value: a blank key, a blank played address, then profile 0.
    for (const auto &[key, played, profile] : {std::tuple{QStringLiteral(" "), kPlayed, profileId},
                                               std::tuple{QStringLiteral("k"), QStringLiteral(" "), profileId},
                                               std::tuple{QStringLiteral("k"), kPlayed, qint64(0)}})
        ::waitFor(cache.save(QStringLiteral("libmpv"), key, {}, std::nullopt, kNow, played, false, profile, kSource));
    EXPECT_EQ(rowCount(), 1);
    ::waitFor(cache.deleteEntry(QStringLiteral("movie:tmdb:603"), profileId));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(PlaybackStreamCacheTest, PurgesOnlyExpiredRows)
{
    EXPECT_EQ(::waitFor(cache.purgeExpired(kNow)), 0);
    saveMovie(QStringLiteral("movie:tmdb:1"), kNow.addDays(-2));
    // Exactly a day old counts as expired here as in a lookup, so this row and the two-day-old one
    // make up the 2 purged.
    saveMovie(QStringLiteral("movie:tmdb:2"), kNow.addSecs(-86400));
    saveMovie(QStringLiteral("movie:tmdb:3"), kNow);
    EXPECT_EQ(::waitFor(cache.purgeExpired(kNow)), 2);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(PlaybackStreamCacheTest, UnreadableHeadersFailOneLookupOnly)
{
    saveMovie();
    execute(QStringLiteral("UPDATE playback_stream_cache_entries SET headers_json = 'not json'"));
    // The first lookup reports the broken headers; the second is a plain miss, so one bad row
    // cannot fail a title again and again.
    EXPECT_THROW(lookUp(), FormatException);
    EXPECT_EQ(lookUp(), std::nullopt);
}
