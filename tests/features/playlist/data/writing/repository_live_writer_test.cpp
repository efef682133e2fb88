/*
 * Sends live channels and movies through their writers into a test database and checks which rows
 * appear or change. The writers share one CatalogKnownKeys, which remembers what a playlist
 * already holds, so a second write of the same item adds no row and at most completes the stored
 * one. Rows deleted directly in SQL go unnoticed until forget is called for the playlist.
 */
#include "features/playlist/data/writing/live_channel_writer.h"
#include "features/playlist/data/writing/movie_writer.h"

#include "features/playlist/data/repository_database_fixture.h"

namespace {

// Without the last two arguments the channel has no catchup days and a null catchup type, which
// the writer treats as still open to completion.
Channel live(const QString &name, const QString &url, std::optional<qint64> catchupDays = std::nullopt, const QString &catchupType = {})
{
    Channel channel;
    channel.name = name;
    channel.streamUrl = url;
    channel.catchupDays = catchupDays;
    channel.catchupType = catchupType;
    return channel;
}

class LiveWriterTest : public RepositoryDatabaseTest {
protected:
    LiveWriterTest() { playlistId = addPlaylist(QStringLiteral("XTREAM")); }

    void write(QList<Channel> channels, ChunkProgress progress = {})
    {
        ::waitFor(writer.insertLiveChannels(playlistId, profileId, ChannelRange::of(std::move(channels)), std::move(progress)));
    }

    // Members are built in the order of declaration and the writer takes the two above it, so it
    // has to stay last of the three.
    CatalogKnownKeys knownKeys{*db};
    PlaylistMetadataStore metadata{*db, clock};
    LiveChannelWriter writer{*db, knownKeys, metadata};
    qint64 playlistId = 0;
};

} // namespace

TEST_F(LiveWriterTest, WritesNewKeysInBatchesAndSkipsDuplicates)
{
    QList<Channel> channels;
    for (int i = 0; i < 3001; ++i)
        channels.append(live(QStringLiteral("C%1").arg(i), QStringLiteral("http://h/live/u/p/%1.ts").arg(i)));
    // Same id as entry 7, with another name and extension. It adds no row, so an item is
    // recognised by the id in its address and not by the whole address.
    channels.append(live(QStringLiteral("Same id"), QStringLiteral("http://h/live/u/p/7.m3u8")));
    QList<std::pair<qsizetype, qsizetype>> chunks;
    write(channels, [&](qsizetype batch, qsizetype batches) { chunks.append({batch, batches}); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 3001);
    // Progress arrives once per batch, as the batch number counted from 1 and the total.
    EXPECT_EQ(chunks, (QList<std::pair<qsizetype, qsizetype>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(count(QStringLiteral("SELECT channel_count FROM playlist_metadatas")), 3001);

    // Item 1 is known from the first call, so a new name does not add a row across calls either.
    write({live(QStringLiteral("C1 again"), QStringLiteral("http://h/live/u/p/1.ts"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 3001);
}

// Catchup days only grow, and the type is filled once. The days go 3, then 2 is ignored, then 7 is
// taken; the type goes from none to "append", and the later "shift" does not replace it.
TEST_F(LiveWriterTest, KnownChannelsOnlyCompleteTheirCatchup)
{
    write({live(QStringLiteral("A"), QStringLiteral("http://h/live/u/p/1.ts"), 3)});
    write({live(QStringLiteral("A"), QStringLiteral("http://h/live/u/p/1.ts"), 2, QStringLiteral("append"))});
    SqlRows stored = rows(QStringLiteral("SELECT catchup_days, catchup_type FROM channels"));
    EXPECT_EQ(stored.front().at(0).integer(), 3);
    EXPECT_EQ(stored.front().at(1).toText(), "append");
    write({live(QStringLiteral("A"), QStringLiteral("http://h/live/u/p/1.ts"), 7, QStringLiteral("shift"))});
    stored = rows(QStringLiteral("SELECT catchup_days, catchup_type FROM channels"));
    EXPECT_EQ(stored.front().at(0).integer(), 7);
    EXPECT_EQ(stored.front().at(1).toText(), "append");
}

TEST_F(LiveWriterTest, ClearedKeysAreReadAgainFromTheDatabase)
{
    write({live(QStringLiteral("A"), QStringLiteral("http://h/live/u/p/1.ts"))});
    // Deleted behind the back of knownKeys, which still lists item 1; the write that follows is
    // therefore skipped and the table stays empty.
    execute(QStringLiteral("DELETE FROM channels"));
    write({live(QStringLiteral("A"), QStringLiteral("http://h/live/u/p/1.ts"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
    // Drops the remembered keys of this playlist, so the next write looks at the table, finds it
    // empty and inserts the row.
    knownKeys.forget(playlistId);
    write({live(QStringLiteral("A"), QStringLiteral("http://h/live/u/p/1.ts"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 1);
}

TEST_F(LiveWriterTest, MoviesAreCutSkippedAndGetTheirAddedTimeCorrected)
{
    MovieWriter movies(*db, knownKeys, metadata);
    Channel longName = live(QString(600, QLatin1Char('x')), QStringLiteral("http://h/movie/u/p/10.mkv"));
    longName.duration = 100;
    // An address of blanks alone gives no item to store, so three entries make two rows.
    Channel noAddress = live(QStringLiteral("Nowhere"), QStringLiteral("  "));
    Channel dated = live(QStringLiteral("Heat"), QStringLiteral("http://h/movie/u/p/11.mkv"));
    dated.createdAt = QDateTime::fromSecsSinceEpoch(1000);
    ::waitFor(movies.insertMovies(playlistId, profileId, ChannelRange::of({longName, noAddress, dated})));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 2);
    // The id is the last part of the address without its extension, and the name of 600 characters
    // is cut to 500.
    EXPECT_EQ(count(QStringLiteral("SELECT LENGTH(name) FROM movies WHERE source_item_id = '10'")), 500);
    // The same movie with another added time: the known row is not inserted again, but its
    // added_at moves from 1000 to 5000 seconds.
    dated.createdAt = QDateTime::fromSecsSinceEpoch(5000);
    ::waitFor(movies.insertMovies(playlistId, profileId, ChannelRange::of({dated})));
    EXPECT_EQ(count(QStringLiteral("SELECT added_at FROM movies WHERE source_item_id = '11'")), 5000);
}
