/*
 * Fills a few tables through the shared fixture, runs one of the two clearing calls and counts
 * what is left. The full clear must leave every catalogued table empty while the triggers and the
 * id sequence survive. The cache clear must empty four named tables and leave five others with the
 * one row SetUp gave them.
 */
#include "database_test_support.h"

#include "core/database/schema/schema_catalog.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/home_snapshots_table.h"
#include "core/database/tables/playlist_metadatas_table.h"
#include "core/database/tables/programs_table.h"

namespace {
class ClearDataTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        profile = addProfile();
        playlist = addPlaylist(profile, QStringLiteral("pw"));
        channel = addChannel(profile, playlist, QStringLiteral("Info"));
        ::waitFor(db().write([this](DbSession &s) {
            const QDateTime now = QDateTime::currentDateTime();
            s.insert(ProgramsCompanion::insert(profile, channel, now, now.addSecs(60), QStringLiteral("News")));
            s.insert(DownloadsCompanion::insert(
                profile, QStringLiteral("MOVIE"), QStringLiteral("tmdb:1"), QStringLiteral("http://x/1.mkv"),
                QStringLiteral("Film"), QStringLiteral("applicationSupport"),
                QStringLiteral("downloads/profile_1/movies"), QStringLiteral("film.mkv"), QStringLiteral("queued")));
            s.insert(HomeSnapshotsCompanion::insert(1, QStringLiteral("{}"), now));
            PlaylistMetadatasCompanion metadata;
            metadata.playlistId = playlist;
            s.upsert(metadata);
        }));
    }

    qint64 rows(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).integer(); }

    qint64 profile = 0;
    qint64 playlist = 0;
    qint64 channel = 0;
};
} // namespace

TEST_F(ClearDataTest, ClearingAllDataEmptiesEveryTableAndKeepsTheSchema)
{
    ::waitFor(db().clearAllData());
    for (const TableDescription *table : SchemaCatalog::tables())
        EXPECT_EQ(rows(table->name()), 0) << table->sqlName;
    // SetUp's channel is named Info, so an index entry that outlived its row would still be found
    // by this match.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'info'")).integer(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'")).integer(), 9);
    // With an id of 1 from SetUp, a sequence that started over would hand out 1 again and fail
    // here.
    EXPECT_GT(addProfile(), profile) << "ids are never reused";
}

TEST_F(ClearDataTest, ClearingCachesEmptiesOnlyTheRebuildableTables)
{
    ::waitFor(db().clearNonEssentialCacheData());
    for (const char *table : {"programs", "epg_source_programs", "tmdb_metadata", "playlist_metadatas"})
        EXPECT_EQ(rows(QLatin1String(table)), 0) << table;
    // The count is exactly 1 because SetUp adds one row to each of these; another insert there
    // changes what this loop must expect.
    for (const char *table : {"profiles", "playlists", "channels", "downloads", "home_snapshots"})
        EXPECT_EQ(rows(QLatin1String(table)), 1) << table;
}
