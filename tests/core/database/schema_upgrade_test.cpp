#include "database_test_support.h"
#include "schema_dump.h"

#include "core/database/schema/fts_schema.h"
#include "core/database/schema/index_catalog.h"
#include "core/database/schema/migration_context.h"
#include "core/database/schema/schema_migrator.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/new_episodes_state_table.h"
#include "core/utils/source_login_address.h"
#include "test_locations.h"

namespace {
QStringList statementsOf(const QString &fixture)
{
    QFile file(QStringLiteral(ORVIK_TEST_DATA_DIR "/fixtures/database/") + fixture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList statements;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("--")))
            statements << line;
    }
    return statements;
}

class UpgradeTest : public DatabaseTest {
protected:
    // Writes a file of the first schema with its rows, then runs the upgrade steps up to `version`; the
    // steps that need the credential key get it.
    void buildFixture(int version, const std::function<void(SqliteConnection &)> &addRows = {})
    {
        QDir().mkpath(QFileInfo(databasePath()).absolutePath());
        SqliteConnection connection(databasePath());
        for (const QString &statement : statementsOf(QStringLiteral("schema_v1.sql")))
            connection.execute(statement);
        MigrationContext context(connection);
        context.cipher = cipher.get();
        if (version > 1)
            SchemaMigrator::upgrade(context, 1, version);
        ASSERT_EQ(SchemaMigrator::storedVersion(connection), version);
        if (addRows)
            addRows(connection);
    }

    QStringList newFileSchema()
    {
        QTemporaryDir other;
        {
            AppDatabase fresh({.cipher = cipher, .documentsDirectory = other.path()});
            ::waitFor(fresh.execute(QStringLiteral("SELECT 1")));
            ::waitFor(fresh.close());
        }
        SqliteConnection connection(other.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite")));
        return schemaLines(connection);
    }

    // Opens the file with the database object, then reads its schema as a file.
    QStringList upgradedSchema()
    {
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).integer(), AppDatabase::kSchemaVersion);
        closeDatabase();
        SqliteConnection connection(databasePath());
        return schemaLines(connection);
    }

    void expectSameSchema(const QStringList &actual, const QStringList &expected)
    {
        for (const QString &line : actual)
            EXPECT_TRUE(expected.contains(line)) << "not in a new file: " << line.toStdString();
        for (const QString &line : expected)
            EXPECT_TRUE(actual.contains(line)) << "missing: " << line.toStdString();
        EXPECT_EQ(actual.size(), expected.size());
    }

    // A history row of profile 7 at version 3.
    static void addHistoryRow(SqliteConnection &c, const char *type, const char *id, int position, int playedAt, const char *name = "x")
    {
        c.execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, "
                                 "last_played_at, updated_at, sync_version) VALUES (7, ?, ?, ?, ?, ?, ?, 3)"),
                  {QString::fromUtf8(type), QString::fromUtf8(id), QString::fromUtf8(name), position, playedAt, playedAt});
    }

    // A series of profile 7 with one season and one episode, which take the ids `seriesId + 10` and
    // `seriesId + 20`.
    static void addSeriesEpisode(SqliteConnection &c, int seriesId, int playlistId, const char *group, const char *episodeUrl)
    {
        c.execute(QStringLiteral("INSERT INTO series (id, profile_id, playlist_id, name, group_title) VALUES (?, 7, ?, 'Series', ?)"),
                  {seriesId, playlistId, QString::fromUtf8(group)});
        c.execute(QStringLiteral("INSERT INTO seasons (id, profile_id, series_id, name, season_number) VALUES (?, 7, ?, 'S1', 1)"),
                  {seriesId + 10, seriesId});
        c.execute(QStringLiteral("INSERT INTO episodes (id, profile_id, series_id, season_id, episode_number, name, stream_url) VALUES "
                                 "(?, 7, ?, ?, 1, 'E1', ?)"),
                  {seriesId + 20, seriesId, seriesId + 10, QString::fromUtf8(episodeUrl)});
    }

    QStringList rootPages()
    {
        SqliteConnection connection(databasePath());
        QStringList pages;
        for (const SqlRow &row :
             connection.query(QStringLiteral("SELECT name, rootpage FROM sqlite_master ORDER BY name")))
            pages << row.at(0).toText() + QLatin1Char('=') + row.at(1).toText();
        return pages;
    }
};
} // namespace

TEST_F(UpgradeTest, FromTheFirstSchemaKeepsTheRowsAndEndsLikeANewFile)
{
    buildFixture(1);
    const QStringList expected = newFileSchema();

    EXPECT_EQ(scalar(QStringLiteral("SELECT profile_id || '|' || last_sync || '|' || created_at || '|' || password "
                                    "FROM playlists WHERE id = 3"))
                  .toText(),
              QStringLiteral("7|1680674828|1672628645|hunter2"));
    const ChannelRecord live =
        *::waitFor(db().read([](DbSession &s) { return s.selectOne<ChannelsTable>(QStringLiteral("WHERE id = 11")); }));
    EXPECT_EQ(live.profileId, 7);
    EXPECT_TRUE(live.isFavorite);
    EXPECT_EQ(live.tvgId, QStringLiteral("info24.fr"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM channels")).integer(), 1)
        << "the film moved, the orphan went";

    const Movie film = *::waitFor(db().read([](DbSession &s) { return s.selectOne<MoviesTable>(QString()); }));
    EXPECT_EQ(film.name, QStringLiteral("Un Film"));
    EXPECT_EQ(film.profileId, 7);
    EXPECT_EQ(film.duration, 5400);
    EXPECT_EQ(film.group, QStringLiteral("Films"));
    EXPECT_EQ(film.addedAt.toSecsSinceEpoch(), 1700000000);

    EXPECT_EQ(scalar(QStringLiteral("SELECT profile_id || '|' || title FROM programs")).toText(),
              QStringLiteral("7|Journal"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(profile_id || ':' || item_id) FROM favorites")).toText(),
              QStringLiteral("7:tvg:info24.fr"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'info'")).integer(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM movies_fts WHERE movies_fts MATCH 'film'")).integer(), 1);

    EXPECT_EQ(::waitFor(db().migratePlaylistCredentialsAtRest()), 1);
    expectSameSchema(upgradedSchema(), expected);
    EXPECT_FALSE(fileBytes().contains("hunter2")) << "no copy of the plain password survives the rebuilds";
}

TEST_F(UpgradeTest, FromVersion30KeepsTheRowsAndEndsLikeANewFile)
{
    buildFixture(30, [](SqliteConnection &c) {
        c.execute(QStringLiteral(
            "INSERT INTO series (id, profile_id, playlist_id, name, group_title) VALUES (5, 7, 3, 'Série', 'Drame')"));
        c.execute(QStringLiteral(
            "INSERT INTO seasons (id, profile_id, series_id, name, season_number) VALUES (6, 7, 5, 'Saison 1', 1)"));
        c.execute(
            QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url) "
                           "VALUES (7, 5, 6, 1, 'Pilote', 'http://portal.test/series/1.mkv')"));
        c.execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position) "
                                 "VALUES (7, 'VOD', 'tmdb:1', 'Un Film', 300)"));
        c.execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name) VALUES "
                                 "(7, 'MOVIE', 'tmdb:1', 'Un Film')"));
    });
    const QStringList expected = newFileSchema();

    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT item_type || '|' || sync_version || '|' || (updated_at IS NOT NULL) FROM playback_progress"))
            .toText(),
        QStringLiteral("MOVIE|1|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM favorites")).integer(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM series_fts WHERE series_fts MATCH 'serie'")).integer(), 1);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT e.name FROM episodes e JOIN seasons s ON s.id = e.season_id WHERE s.series_id = 5"))
                  .toText(),
              QStringLiteral("Pilote"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT has_new_content FROM series")).integer(), 0);

    expectSameSchema(upgradedSchema(), expected);
}

TEST_F(UpgradeTest, FromVersion58KeepsTheRowsAndEndsLikeANewFile)
{
    buildFixture(58, [](SqliteConnection &c) {
        for (int i = 0; i < 2; ++i)
            c.execute(QStringLiteral(
                          "INSERT INTO downloads (profile_id, item_type, canonical_id, remote_url, title, "
                          "base_directory, relative_directory, filename, status) VALUES (7, 'MOVIE', 'tmdb:1', "
                          "'http://portal.test/movie/2.mkv', ?, 'applicationSupport', 'downloads/profile_7/movies', "
                          "'film.mkv', 'queued')"),
                      {QStringLiteral("copy %1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO series (id, profile_id, playlist_id, name) VALUES (5, 7, 3, 'S')"));
        c.execute(QStringLiteral(
            "INSERT INTO new_episodes_state (profile_id, series_id, old_episode_count, new_episode_count, "
            "target_season) VALUES (7, 5, 8, 10, 2)"));
        c.execute(QStringLiteral("INSERT INTO epg_sources (profile_id, name, url, automatic_retry_blocked_reason) "
                                 "VALUES (7, 'Guide', 'http://epg.test/a.xml', 'EPG_DOWNLOAD_TOO_LARGE')"));
        c.execute(QStringLiteral("UPDATE profiles SET backend_id = 'b-7'"));
    });
    const QStringList expected = newFileSchema();

    const std::vector<DownloadRow> downloads =
        ::waitFor(db().read([](DbSession &s) { return s.select<DownloadsTable>(); }));
    ASSERT_EQ(downloads.size(), 1u) << "the unique index keeps the newest of two downloads of one item";
    EXPECT_EQ(downloads[0].title, QStringLiteral("copy 1"));
    const NewEpisodesStateData notice =
        *::waitFor(db().read([](DbSession &s) { return s.selectOne<NewEpisodesStateTable>(QString()); }));
    EXPECT_EQ(notice.targetSeason, 2);
    EXPECT_FALSE(notice.hasNewSeason);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT load_error FROM playlists")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT automatic_retry_blocked_reason FROM epg_sources")).toText(),
              QStringLiteral("EPG_DOWNLOAD_TOO_LARGE"));
    EXPECT_THROW(::waitFor(db().execute(
                     QStringLiteral("INSERT INTO profiles (user_id, name, backend_id) VALUES ('u1', 'Twin', 'b-7')"))),
                 SqliteException);

    expectSameSchema(upgradedSchema(), expected);
}

TEST_F(UpgradeTest, AnIndexOfAnOlderTokenizerIsMadeAgainAndKeepsEveryRow)
{
    const QString countAll = QStringLiteral("SELECT (SELECT COUNT(*) FROM channels) + (SELECT COUNT(*) FROM movies) "
                                            "+ (SELECT COUNT(*) FROM series)");
    qint64 rowsBefore = 0;
    buildFixture(59, [&](SqliteConnection &c) {
        // The full-text tables as earlier files hold them: two columns, accents of Latin letters alone folded.
        for (const QString &trigger : FtsSchema::allTriggerNames())
            c.execute(QLatin1String("DROP TRIGGER IF EXISTS ") + trigger);
        for (const char *table : {"channels", "movies", "series"}) {
            const QString fts = QLatin1String(table) + QLatin1String("_fts");
            const QString group = QLatin1String(table) == QLatin1String("series") ? QStringLiteral("group_title") : QStringLiteral("\"group\"");
            c.execute(QLatin1String("DROP TABLE IF EXISTS ") + fts);
            c.execute(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(name, %2, content='%3', content_rowid='id', "
                                     "tokenize='unicode61 remove_diacritics 2')")
                          .arg(fts, group, QLatin1String(table)));
        }
        c.execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url) VALUES (7, 3, 'TVP Łódź', 'http://a.test/1.ts')"));
        c.execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url, tmdb_title) "
                                 "VALUES (7, 3, 'La Ligne verte', 'http://a.test/2.mkv', 'The Green Mile')"));
        c.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name) VALUES (7, 3, 'Первый сезон')"));
        // The rows of the first schema's fixture that are still there, and the three above.
        rowsBefore = c.scalar(countAll).integer();
    });
    const auto matches = [&](const char *fts, const char *terms) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1 MATCH ?").arg(QLatin1String(fts)), {QString::fromUtf8(terms)}).integer();
    };
    EXPECT_EQ(matches("channels_fts", "\"lodz\"*"), 1);
    EXPECT_EQ(matches("channels_fts", "\"Łódź\""), 1);
    EXPECT_EQ(matches("movies_fts", "\"green\"* \"mile\"*"), 1);
    EXPECT_EQ(matches("series_fts", "\"первыи\"*"), 1);
    EXPECT_GE(rowsBefore, 3);
    EXPECT_EQ(scalar(countAll).integer(), rowsBefore);
    expectSameSchema(upgradedSchema(), newFileSchema());
}

// An index written before the words that an apostrophe joins were stored in their joined form too is
// written again: "oceans" then finds "Ocean's Eleven", and the index agrees with its rows again.
TEST_F(UpgradeTest, FromVersion64TheFullTextIndexesHoldTheWordsThatApostrophesJoin)
{
    buildFixture(64, [](SqliteConnection &c) {
        // The index as an open makes it, without its triggers: the row below is written into it by hand.
        c.execute(FtsSchema::forContentTable(QStringLiteral("movies"))->createSql());
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url) "
                                 "VALUES (41, 7, 3, 'Ocean''s Eleven', 'http://a.test/41.mkv')"));
        // What the index held for the title: its words split at the apostrophe, and no more.
        c.execute(QStringLiteral("INSERT INTO movies_fts (rowid, name) VALUES (41, 'Ocean s Eleven')"));
    });
    SqliteConnection connection(databasePath());
    const auto matches = [&](const char *terms) {
        return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM movies_fts WHERE movies_fts MATCH ?"), {QString::fromUtf8(terms)})
            .integer();
    };
    // Checked against the rows of the content table, not only within the index.
    const QString check = QStringLiteral("INSERT INTO movies_fts (movies_fts, rank) VALUES ('integrity-check', 1)");
    EXPECT_EQ(matches("\"oceans\"*"), 0);
    EXPECT_ANY_THROW(connection.execute(check));

    SchemaMigrator::upgrade(MigrationContext(connection), 64, AppDatabase::kSchemaVersion);
    EXPECT_EQ(matches("\"oceans\"* \"eleven\"*"), 1);
    EXPECT_EQ(matches("\"ocean\"* \"eleven\"*"), 1);
    EXPECT_NO_THROW(connection.execute(check));
}

TEST_F(UpgradeTest, AnUpgradedFileIsLeftAsItIsOnTheNextOpen)
{
    buildFixture(30);
    scalar(QStringLiteral("SELECT 1"));
    closeDatabase();
    const QStringList pages = rootPages();
    scalar(QStringLiteral("SELECT 1"));
    closeDatabase();
    EXPECT_EQ(rootPages(), pages);
}

TEST_F(UpgradeTest, AFailedStepLeavesItsVersionAndRunsAgainOnTheNextOpen)
{
    buildFixture(
        56, [](SqliteConnection &c) { c.execute(QStringLiteral("CREATE TABLE idx_replay_progress_playlist_id (x)")); });
    EXPECT_THROW(scalar(QStringLiteral("SELECT 1")), SqliteException);
    closeDatabase();
    {
        SqliteConnection file(databasePath());
        EXPECT_EQ(SchemaMigrator::storedVersion(file), 56);
        EXPECT_TRUE(file.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'replay_playback_progress'"))
                        .isNull());
        file.execute(QStringLiteral("DROP TABLE idx_replay_progress_playlist_id"));
    }
    const QStringList expected = newFileSchema();
    expectSameSchema(upgradedSchema(), expected);
}

TEST_F(UpgradeTest, HalfMadeStepsOfAnEarlierRunDoNotStopTheUpgrade)
{
    buildFixture(29, [](SqliteConnection &c) {
        c.execute(QStringLiteral("ALTER TABLE channels ADD COLUMN profile_id INTEGER"));
        c.execute(QStringLiteral("ALTER TABLE channels ADD COLUMN source_item_id TEXT"));
        c.execute(
            QStringLiteral("CREATE TABLE favorites_new (id INTEGER PRIMARY KEY AUTOINCREMENT, profile_id INTEGER)"));
        c.execute(QStringLiteral("CREATE INDEX idx_channels_profile_id ON channels(profile_id)"));
    });
    const QStringList expected = newFileSchema();
    EXPECT_EQ(scalar(QStringLiteral("SELECT profile_id FROM channels WHERE id = 11")).integer(), 7);
    expectSameSchema(upgradedSchema(), expected);
}

TEST_F(UpgradeTest, FromVersion59LeavesTheValidatorsOfStoredSourcesToBeCarriedOver)
{
    buildFixture(59, [](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type) VALUES (1, 7, 'Mine', 'http://p.test/a.m3u', 'M3U')"));
    });
    const QStringList expected = newFileSchema();

    EXPECT_EQ(scalar(QStringLiteral("SELECT validators_in_preferences FROM playlists WHERE id = 1")).integer(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = 1")).integer(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT content_etag FROM playlists WHERE id = 1")).isNull());
    expectSameSchema(upgradedSchema(), expected);
}

// An older version filed an M3U series under its first entry's group, so an adult entry could sit in a
// plain series: each M3U source holding series is loaded in full again; the rest keep their state.
TEST_F(UpgradeTest, FromVersion71TheM3uSourcesHoldingSeriesAreLoadedAgainInFull)
{
    buildFixture(71, [](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type, content_hash) VALUES "
                                 "(401, 7, 'Series', 'http://p.test/a.m3u', 'M3U', 'h1'), (402, 7, 'Live', 'http://p.test/b.m3u', 'M3U', 'h2'), "
                                 "(403, 7, 'Portal', 'http://p.test', 'XTREAM', NULL), (404, 7, 'Synced', 'http://p.test/c.m3u', 'm3u', 'h4')"));
        c.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title) VALUES "
                                 "(7, 401, 'Drama', 'Séries Drama'), (7, 403, 'Portal series', 'Séries'), (7, 404, 'Synced series', 'Séries')"));
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id || ':' || refresh_pending, ' ') FROM (SELECT * FROM playlists WHERE id > 400 ORDER BY id)"))
                  .toText(),
              QStringLiteral("401:1 402:0 403:0 404:1"))
        << "a source of any spelling of its type";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM series WHERE playlist_id > 400")).integer(), 3);
}

// The downloads stored so far take the category of the rows that still stand for them, which the locks
// judge them by once those rows go; one that no row stands for keeps none.
TEST_F(UpgradeTest, FromVersion72DownloadsTakeTheCategoryOfTheirRows)
{
    buildFixture(72, [](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url, \"group\") VALUES "
                                 "(501, 7, 3, 'Velvet Night', 'http://p.test/movie/1.mp4', 'Adultes +18')"));
        addSeriesEpisode(c, 502, 3, "XXX", "http://p.test/series/1.mp4");
        const auto download = [&c](const char *type, const char *remoteUrl) {
            c.execute(QStringLiteral("INSERT INTO downloads (profile_id, item_type, canonical_id, remote_url, title, base_directory, "
                                     "relative_directory, filename, status) VALUES (7, ?, ?, ?, 'x', 'applicationSupport', 'd', 'f.mkv', 'completed')"),
                      {QString::fromUtf8(type), QStringLiteral("url:") + QString::fromUtf8(remoteUrl), QString::fromUtf8(remoteUrl)});
        };
        download("MOVIE", "http://p.test/movie/1.mp4");
        download("EPISODE", "http://p.test/series/1.mp4");
        download("MOVIE", "http://p.test/movie/gone.mp4");
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || IFNULL(category, '-'), ' | ') FROM (SELECT * FROM downloads ORDER BY id)"))
                  .toText(),
              QStringLiteral("MOVIE Adultes +18 | EPISODE XXX | MOVIE -"));
}

// A file of version 73 carries catalogue indexes that no read uses and catalogue-mirror indexes over every
// row: the first go, the second keep only the rows the server catalogue filed, and each row is still found.
TEST_F(UpgradeTest, FromVersion73TheCatalogueKeepsOnlyTheIndexesItsReadsUseAndEveryRow)
{
    buildFixture(73, [](SqliteConnection &c) {
        // As version 73 made them: over every row.
        for (const IndexDescription *index : IndexCatalog::group(IndexGroup::catalogMirror)) {
            c.execute(index->dropSql());
            c.execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(QLatin1String(index->name), QLatin1String(index->table), QLatin1String(index->columns)));
        }
        c.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_channels_profile_favorite ON channels (profile_id, is_favorite)"));
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url, catalog_v2_item_id, catalog_v2_profile_id) VALUES "
                                 "(601, 7, 3, 'Heat', 'http://p.test/movie/1.mkv', NULL, NULL), "
                                 "(602, 7, 3, 'Dune', 'catalog-v2://stream/s2', 'movie:602', 'bp-1')"));
        addSeriesEpisode(c, 610, 3, "Drama", "http://p.test/series/1.mkv");
        addSeriesEpisode(c, 640, 3, "Drama", "catalog-v2://stream/e1");
        c.execute(QStringLiteral("UPDATE episodes SET catalog_v2_episode_id = 'ep-1', catalog_v2_profile_id = 'bp-1' WHERE id = 660"));
    });
    const QStringList expected = newFileSchema();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('idx_channels_favorite', "
                                    "'idx_channels_profile_favorite', 'idx_movies_name', 'idx_movies_favorite', 'idx_movies_added_at')"))
                  .integer(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%catalog_v2%' "
                                    "AND sql LIKE '% WHERE catalog_v2_% IS NOT NULL'"))
                  .integer(),
              7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id, ',') FROM (SELECT id FROM movies WHERE id > 600 ORDER BY id)")).toText(), QStringLiteral("601,602"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT id FROM movies WHERE catalog_v2_profile_id = 'bp-1' AND catalog_v2_item_id IN ('movie:602', 'movie:601')"))
                  .integer(),
              602);
    EXPECT_EQ(scalar(QStringLiteral("SELECT id FROM episodes WHERE catalog_v2_profile_id = 'bp-1' AND catalog_v2_episode_id = 'ep-1'")).integer(), 660);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM episodes WHERE id > 600")).integer(), 2);

    expectSameSchema(upgradedSchema(), expected);
}

TEST_F(UpgradeTest, FromVersion60HistoryIdsLoseTheirSourceCredentialsAndNoRowIsLost)
{
    buildFixture(60, [](SqliteConnection &c) {
        const auto row = [&c](const char *type, const char *id, int playedAt) {
            c.execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, "
                                     "last_played_at) VALUES (7, ?, ?, 'x', ?, ?)"),
                      {QString::fromUtf8(type), QString::fromUtf8(id), playedAt, playedAt});
        };
        row("MOVIE", "url:http://tv.test:8080/movie/alice/s3cret/881.mkv", 100);
        row("CHANNEL", "http://tv.test/alice/s3cret/12.ts", 100);
        // Two devices with other logins to one portal, and a row already in the new form.
        row("EPISODE", "url:http://tv.test/series/alice/s3cret/31.mp4", 300);
        row("EPISODE", "url:http://tv.test/series/bob/pa55/31.mp4", 200);
        row("SERIES", "url:http://tv.test/series/9.mp4", 50);
        row("SERIES", "url:http://tv.test/series/alice/s3cret/9.mp4", 60);
        row("MOVIE", "tmdb:603", 100);
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || item_id || ' ' || position, ' | ') FROM "
                                    "(SELECT * FROM playback_progress ORDER BY item_type, item_id)"))
                  .toText(),
              QStringLiteral("CHANNEL url:http://tv.test/alice/s3cret/12.ts 100 | EPISODE url:http://tv.test/series/31.mp4 300 | "
                             "MOVIE tmdb:603 100 | MOVIE url:http://tv.test:8080/movie/881.mkv 100 | "
                             "SERIES url:http://tv.test/series/9.mp4 60"));
}

TEST_F(UpgradeTest, FromVersion61FavouritesMoveToStableIdsWithoutLoginsAndNoneIsLost)
{
    buildFixture(61, [](SqliteConnection &c) {
        // Ids apart from the first schema's rows (channel 11 and its favourite tvg:info24.fr are still there).
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type) VALUES (1, 7, 'Mine', 'http://p.test/a.m3u', 'M3U')"));
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url, tvg_id) VALUES "
                                 "(111, 7, 1, 'Arte', 'http://tv.test/alice/s3cret/111.ts', NULL), (112, 7, 1, 'TF1', 'http://tv.test/112.ts', 'tf1.fr')"));
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url, tmdb_id) VALUES "
                                 "(21, 7, 1, 'Dune', 'http://tv.test/movie/alice/s3cret/21.mkv', ' 438631 ')"));
        const auto favorite = [&c](const char *type, const char *id) {
            c.execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name) VALUES (7, ?, ?, 'x')"),
                      {QString::fromUtf8(type), QString::fromUtf8(id)});
        };
        favorite("CHANNEL", "111");
        favorite("CHANNEL", "tvg:tf1.fr");
        favorite("CHANNEL", "112");
        favorite("MOVIE", "21");
        favorite("MOVIE", "url:http://tv.test/movie/bob/pa55/30.mkv");
        favorite("SERIES", "99");
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || item_id, ' | ') FROM "
                                    "(SELECT * FROM favorites ORDER BY item_type, item_id)"))
                  .toText(),
              QStringLiteral("CHANNEL tvg:info24.fr | CHANNEL tvg:tf1.fr | CHANNEL url:http://tv.test/alice/s3cret/111.ts | MOVIE tmdb:438631 | "
                             "MOVIE url:http://tv.test/movie/30.mkv | SERIES 99"));
}

// Each step adds its category index to a file that lacks it, and the rows stay as they were, the blanks
// around a series' TMDB id too.
TEST_F(UpgradeTest, FromVersions62And63TitlesGainTheirCategoryIndexByTheStepAloneAndKeepTheirRows)
{
    struct Case {
        int version;
        const char *index;
        const char *rows;
        const char *names;
        const char *expected;
    };
    const Case cases[] = {
        {62, "idx_movies_profile_group_tmdb_id",
         "INSERT INTO movies (id, profile_id, playlist_id, name, stream_url, \"group\", tmdb_id) VALUES "
         "(21, 7, 1, 'Dune', 'http://p.test/21.mkv', 'SF', '438631'), (22, 7, 1, 'Heat', 'http://p.test/22.mkv', 'Crime', NULL)",
         "SELECT group_concat(name, ',') FROM (SELECT name FROM movies WHERE id IN (21, 22) ORDER BY id)", "Dune,Heat"},
        {63, "idx_series_profile_group_tmdb_id",
         "INSERT INTO series (id, profile_id, playlist_id, name, group_title, tmdb_id) VALUES "
         "(31, 7, 1, 'Lost', 'Drama', ' 4607 '), (32, 7, 1, 'Fargo', 'Crime', NULL)",
         "SELECT group_concat(name || '=' || IFNULL(tmdb_id, '-'), ',') FROM (SELECT name, tmdb_id FROM series WHERE id IN (31, 32) ORDER BY id)",
         "Lost= 4607 ,Fargo=-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(databasePath() + suffix);
        // The fixture's step 53 lays every performance index of today's catalogue, this one too; a file
        // of that version written before the index existed lacks it.
        buildFixture(c.version, [&](SqliteConnection &connection) {
            connection.execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(c.index)));
            connection.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type) VALUES (1, 7, 'Mine', 'http://p.test/a.m3u', 'M3U')"));
            connection.execute(QString::fromLatin1(c.rows));
        });
        SqliteConnection connection(databasePath());
        const QString indexCount = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'").arg(QLatin1String(c.index));
        SchemaMigrator::upgrade(MigrationContext(connection), c.version, AppDatabase::kSchemaVersion);

        EXPECT_EQ(connection.scalar(indexCount).integer(), 1);
        EXPECT_EQ(connection.scalar(QString::fromLatin1(c.names)).toText(), QString::fromLatin1(c.expected));
    }
}

// History ids move to the ids every device shares: row ids, TMDB ids taken for row ids and addresses
// cut by the older address rule go; the rows that met under one id join at the furthest position and
// the latest play, and the old forms wait for the account to forget them.
TEST_F(UpgradeTest, FromVersion64HistoryIdsMoveToSharedIdsJoiningTheirDuplicatesAndNoEntryIsLost)
{
    buildFixture(64, [](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type) VALUES (1, 7, 'Mine', 'http://p.test/a.m3u', 'M3U')"));
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url, tmdb_id) VALUES "
                                 "(21, 7, 1, 'Action', 'http://vod.test/films/action/12.mp4', NULL), "
                                 "(22, 7, 1, 'Drama', 'http://vod.test/films/drama/12.mp4', '21'), "
                                 "(23, 7, 1, 'Matrix', 'http://tv.test/movie/alice/s3cret/881.mkv', ' 603 ')"));
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url) VALUES "
                                 "(31, 7, 1, 'TF1', 'http://tv.test/chaines/tf1/1.ts')"));
        c.execute(QStringLiteral("INSERT INTO series (id, profile_id, playlist_id, name, tmdb_id) VALUES (41, 7, 1, 'Dark', '70523'), "
                                 "(42, 7, 1, 'Local', NULL)"));
        c.execute(QStringLiteral("INSERT INTO seasons (id, profile_id, series_id, name, season_number) VALUES (51, 7, 41, 'S1', 1), "
                                 "(52, 7, 42, 'S1', 1)"));
        c.execute(QStringLiteral("INSERT INTO episodes (id, profile_id, series_id, season_id, episode_number, name, stream_url) VALUES "
                                 "(61, 7, 41, 51, 1, 'E1', 'http://tv.test/series/alice/s3cret/31.mkv'), "
                                 "(62, 7, 41, 51, 2, 'E2', 'http://tv.test/series/alice/s3cret/32.mkv'), "
                                 "(63, 7, 42, 52, 1, 'E1', 'http://vod.test/shows/local/1.mkv')"));
        c.execute(QStringLiteral("INSERT INTO episode_watch_progress (profile_id, episode_id, position, last_played_at) VALUES "
                                 "(7, 61, 1500, 90), (7, 63, 40, 90)"));
        const auto row = [&c](const char *type, const char *id, int position, int playedAt) { addHistoryRow(c, type, id, position, playedAt); };
        // Both films of the older form "/12.mp4": it cannot tell them apart, so it stays.
        row("MOVIE", "url:http://vod.test/12.mp4", 10, 10);
        row("MOVIE", "21", 100, 20);
        // The film whose TMDB id is another film's row id keeps its TMDB id.
        row("MOVIE", "tmdb:21", 200, 30);
        row("MOVIE", "tmdb:603", 900, 50);
        row("MOVIE", "url:http://tv.test/movie/881.mkv", 300, 80);
        row("CHANNEL", "url:http://tv.test/1.ts", 0, 40);
        row("EPISODE", "61", 1500, 60);
        row("EPISODE", "url:http://tv.test/series/31.mkv", 1000, 70);
        // Received from another device: its row id is another episode here, so it stays as it is.
        row("EPISODE", "62", 700, 65);
        row("EPISODE", "url:http://tv.test/series/99.mkv", 5, 5);
        for (const char *favourite : {"'CHANNEL', 'url:http://tv.test/1.ts'", "'MOVIE', 'url:http://vod.test/12.mp4'"})
            c.execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name) VALUES (7, %1, 'x')")
                          .arg(QLatin1String(favourite)));
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || item_id || ' ' || position || ' ' || last_played_at, ' | ') "
                                    "FROM (SELECT * FROM playback_progress ORDER BY item_type, item_id)"))
                  .toText()
                  .toStdString(),
              QStringLiteral("CHANNEL url:http://tv.test/chaines/tf1/1.ts 0 40 | EPISODE 62 700 65 | EPISODE tmdb:70523:S1E1 1500 70 | "
                             "EPISODE url:http://tv.test/series/99.mkv 5 5 | MOVIE tmdb:21 200 30 | MOVIE tmdb:603 900 80 | "
                             "MOVIE url:http://vod.test/12.mp4 10 10 | MOVIE url:http://vod.test/films/action/12.mp4 100 20")
                  .toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(store || ' ' || item_type || ' ' || item_id || ' ' || IFNULL(episode_id, '-'), ' | ') "
                                    "FROM (SELECT * FROM retired_sync_ids ORDER BY store, item_type, item_id)"))
                  .toText()
                  .toStdString(),
              QStringLiteral("episode_progress EPISODE url:http://vod.test/1.mkv 63 | history CHANNEL url:http://tv.test/1.ts - | "
                             "history EPISODE 61 - | history EPISODE url:http://tv.test/series/31.mkv - | history MOVIE 21 - | "
                             "history MOVIE url:http://tv.test/movie/881.mkv -")
                  .toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT sync_version FROM playback_progress WHERE item_id = 'tmdb:603'")).integer(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || item_id, ' | ') FROM (SELECT * FROM favorites "
                                    "WHERE profile_id = 7 AND item_id LIKE 'url:%' ORDER BY item_type, item_id)"))
                  .toText()
                  .toStdString(),
              "CHANNEL url:http://tv.test/chaines/tf1/1.ts | MOVIE url:http://vod.test/12.mp4")
        << "a favourite follows its row; the older form of two films stays";
}

// A portal's M3U export lists live channels as "http://host/<user>/<password>/<id>.ts": the ids, episode
// keys, favourites and home cards of that form lose the login of a stored source (from its list address
// or its own enciphered fields), the entries that meet join, and the same shape without a login stays.
TEST_F(UpgradeTest, FromVersion67BareExportAddressesLoseTheStoredSourcesLoginsAndNoEntryIsLost)
{
    const QString enciphered = cipher->encrypt(QStringLiteral("pa55"));
    buildFixture(67, [&](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type, username, password) VALUES "
                                 "(1, 7, 'Export', 'http://tv.test/get.php?username=alice&password=s3cret&type=m3u_plus', 'M3U', NULL, NULL), "
                                 "(2, 7, 'Portal', 'http://tv.test', 'XTREAM', 'bob', ?)"),
                  {enciphered});
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url) VALUES "
                                 "(31, 7, 1, 'M6', 'http://tv.test/alice/s3cret/9.ts'), (32, 7, 1, 'TF1', 'http://tv.test/chaines/tf1/1.ts')"));
        addSeriesEpisode(c, 41, 1, "Local", "http://tv.test/alice/s3cret/77.mkv");
        c.execute(QStringLiteral("INSERT INTO episode_watch_progress (profile_id, episode_id, position, last_played_at) VALUES (7, 61, 40, 90)"));
        const auto row = [&c](const char *type, const char *id, int position, int playedAt) { addHistoryRow(c, type, id, position, playedAt); };
        // One channel of one portal under its two logins.
        row("CHANNEL", "url:http://tv.test/alice/s3cret/9.ts", 20, 40);
        row("CHANNEL", "url:http://tv.test/bob/pa55/9.ts", 10, 50);
        row("CHANNEL", "url:http://tv.test/chaines/tf1/1.ts", 0, 30);
        row("EPISODE", "url:http://tv.test/alice/s3cret/77.mkv", 40, 90);
        for (const char *favourite : {"url:http://tv.test/alice/s3cret/9.ts", "url:http://tv.test/bob/pa55/12.ts", "url:http://tv.test/chaines/tf1/1.ts"})
            c.execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name) VALUES (7, 'CHANNEL', ?, 'x')"),
                      {QString::fromUtf8(favourite)});
        c.execute(QStringLiteral("INSERT INTO home_snapshots (profile_id, snapshot_version, payload_json, updated_at) VALUES (7, 1, ?, 90)"),
                  {QStringLiteral(R"({"rails":[{"items":[{"channel":{"streamUrl":"http://tv.test/alice/s3cret/9.ts","catchupSource":null}},)"
                                  R"({"channel":{"streamUrl":"http://tv.test/chaines/tf1/1.ts"}}]}]})")});
    });

    const auto listed = [this](const char *sql) { return scalar(QString::fromUtf8(sql)).toText().toStdString(); };
    EXPECT_EQ(listed("SELECT group_concat(item_type || ' ' || item_id || ' ' || position || ' ' || last_played_at, ' | ') "
                     "FROM (SELECT * FROM playback_progress ORDER BY item_type, item_id)"),
              "CHANNEL url:http://tv.test/9.ts 20 50 | CHANNEL url:http://tv.test/chaines/tf1/1.ts 0 30 | "
              "EPISODE url:http://tv.test/77.mkv 40 90");
    // Forms that hold a login are not kept to be withdrawn: they would carry the password once more.
    EXPECT_EQ(listed("SELECT COUNT(*) FROM retired_sync_ids"), "0");
    EXPECT_EQ(listed("SELECT group_concat(item_id, ' | ') FROM (SELECT * FROM favorites WHERE item_id LIKE 'url:%' ORDER BY item_id)"),
              "url:http://tv.test/12.ts | url:http://tv.test/9.ts | url:http://tv.test/chaines/tf1/1.ts");
    EXPECT_EQ(listed("SELECT payload_json FROM home_snapshots"),
              R"({"rails":[{"items":[{"channel":{"catchupSource":null,"streamUrl":"http://tv.test/9.ts"}},)"
              R"({"channel":{"streamUrl":"http://tv.test/chaines/tf1/1.ts"}}]}]})");
}

// Download addresses and address identities lose the portal's login; an identity that would meet
// another download of the item takes its row id, so that no download is lost.
TEST_F(UpgradeTest, FromVersion64DownloadsLoseTheirSourceCredentialsAndNoneIsLost)
{
    buildFixture(64, [](SqliteConnection &c) {
        const auto download = [&c](const char *type, const char *canonicalId, const char *remoteUrl) {
            c.execute(QStringLiteral("INSERT INTO downloads (profile_id, item_type, canonical_id, remote_url, title, base_directory, "
                                     "relative_directory, filename, status) VALUES (7, ?, ?, ?, 'x', 'applicationSupport', 'd', 'f.mkv', 'completed')"),
                      {QString::fromUtf8(type), QString::fromUtf8(canonicalId), QString::fromUtf8(remoteUrl)});
        };
        download("MOVIE", "tmdb:603", "http://tv.test:8080/movie/alice/s3cret/881.mkv");
        download("MOVIE", "url:http://tv.test/movie/alice/s3cret/21.mkv", "http://tv.test/movie/alice/s3cret/21.mkv");
        // Two logins to one portal: the second identity would meet the first one's.
        download("EPISODE", "url:http://tv.test/series/alice/s3cret/31.mp4", "http://tv.test/series/alice/s3cret/31.mp4");
        download("EPISODE", "url:http://tv.test/series/bob/pa55/31.mp4", "http://tv.test/series/bob/pa55/31.mp4");
        download("EPISODE", "series_tmdb:1399:S1E2", "catalog-v2://episode/e1");
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || canonical_id || ' ' || remote_url, ' | ') FROM "
                                    "(SELECT * FROM downloads ORDER BY id)"))
                  .toText(),
              QStringLiteral("MOVIE tmdb:603 http://tv.test:8080/movie/881.mkv | "
                             "MOVIE url:http://tv.test/movie/21.mkv http://tv.test/movie/21.mkv | "
                             "EPISODE url:http://tv.test/series/31.mp4 http://tv.test/series/31.mp4 | "
                             "EPISODE url:http://tv.test/series/31.mp4#%1 http://tv.test/series/31.mp4 | "
                             "EPISODE series_tmdb:1399:S1E2 catalog-v2://episode/e1")
                  .arg(scalar(QStringLiteral("SELECT id FROM downloads WHERE remote_url LIKE '%bob%' OR canonical_id LIKE '%#%'")).integer()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM downloads WHERE replaced_by IS NULL")).integer(), 5);
}

// Addresses stored before held the sources' passwords in clear, in every form a login takes: after the
// upgrade no copy of any password is left in the file or its journal, the logins that M3U links carried
// live enciphered with their sources, every address still leaves with its password, a download kept
// without any login takes its address back, and the keys user data is stored under stay as they were.
TEST_F(UpgradeTest, FromVersion68NoPasswordStaysInTheFileOrItsJournalAndEveryAddressLeavesWithIt)
{
    const QStringList passwords{QStringLiteral("s3cret"), QStringLiteral("pa55"), QStringLiteral("c4r0l"), QStringLiteral("d4ve"),
                                QStringLiteral("hunter2"), QStringLiteral("3r1n")};
    const QString portalPassword = cipher->encrypt(QStringLiteral("pa55"));
    const QStringList addresses{
        QStringLiteral("http://tv.test/alice/s3cret/9.ts"),
        QStringLiteral("http://portal.test/live/bob/pa55/12.ts"),
        QStringLiteral("http://portal.test/timeshift/bob/pa55/{duration}/{start}/12.ts"),
        QStringLiteral("http://path.test/carol/c4r0l/3.ts"),
        QStringLiteral("http://dave:d4ve@ui.test/4.ts"),
        QStringLiteral("http://portal.test/movie/bob/pa55/881.mkv"),
        QStringLiteral("http://tv.test/play.php?username=alice&password=s3cret&id=5"),
        QStringLiteral("http://portal.test/series/bob/pa55/31.mp4"),
    };
    buildFixture(68, [&](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type, username, password, epg_url) VALUES "
                                 "(101, 7, 'Export', 'http://tv.test/get.php?username=alice&password=s3cret&type=m3u_plus', 'M3U', NULL, NULL, "
                                 "'http://tv.test/xmltv.php?username=alice&password=s3cret'), "
                                 "(102, 7, 'Portal', 'http://portal.test', 'XTREAM', 'bob', ?, 'http://portal.test/xmltv.php?username=bob&password=pa55'), "
                                 "(103, 7, 'Path', 'http://path.test/playlist/carol/c4r0l/m3u_plus', 'M3U', NULL, NULL, NULL), "
                                 "(104, 7, 'User part', 'http://dave:d4ve@ui.test/list.m3u', 'M3U', NULL, NULL, NULL), "
                                 "(105, 7, 'Never read', 'http://fail.test/playlist/erin/3r1n/m3u_plus', 'M3U', NULL, NULL, NULL)"),
                  {portalPassword});
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url, catchup_source) VALUES "
                                 "(131, 7, 101, 'M6', ?, NULL), (132, 7, 102, 'TF1', ?, ?), (133, 7, 103, 'W9', ?, NULL), (134, 7, 104, 'TMC', ?, NULL), "
                                 "(135, 7, 102, 'Arte', 'http://cdn.test/arte.m3u8?token=t0ken', NULL)"),
                  {addresses[0], addresses[1], addresses[2], addresses[3], addresses[4]});
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url) VALUES (121, 7, 102, 'Dune', ?), (122, 7, 101, 'Heat', ?)"),
                  {addresses[5], addresses[6]});
        c.execute(QStringLiteral("INSERT INTO series (id, profile_id, playlist_id, name) VALUES (141, 7, 102, 'Dark')"));
        c.execute(QStringLiteral("INSERT INTO seasons (id, profile_id, series_id, name, season_number) VALUES (151, 7, 141, 'S1', 1)"));
        c.execute(QStringLiteral("INSERT INTO episodes (id, profile_id, series_id, season_id, episode_number, name, stream_url) VALUES "
                                 "(161, 7, 141, 151, 1, 'E1', ?)"),
                  {addresses[7]});
        c.execute(QStringLiteral("INSERT INTO epg_sources (profile_id, name, url) VALUES (7, 'Guide', 'http://portal.test/xmltv.php?username=bob&password=pa55')"));
        const auto download = [&c](const char *canonicalId, const QString &remoteUrl) {
            c.execute(QStringLiteral("INSERT INTO downloads (profile_id, item_type, canonical_id, remote_url, title, base_directory, "
                                     "relative_directory, filename, status) VALUES (7, 'MOVIE', ?, ?, 'x', 'applicationSupport', 'd', 'f.mkv', 'paused')"),
                      {QString::fromUtf8(canonicalId), remoteUrl});
        };
        // Kept without any login by an older version: found again in the catalogue.
        download("url:http://portal.test/movie/881.mkv", QStringLiteral("http://portal.test/movie/881.mkv"));
        download("url:http://tv.test/play.php?id=5", QStringLiteral("http://tv.test/play.php?id=5"));
        download("url:http://portal.test/series/31.mp4", addresses[7]);
        c.execute(QStringLiteral("INSERT INTO playback_stream_cache_entries (profile_id, cache_key, source_url_hash, playback_url, backend, "
                                 "created_at, expires_at) VALUES (7, 'k', 'h', ?, 'mpv', 1, 2)"),
                  {addresses[1]});
        addHistoryRow(c, "CHANNEL", "url:http://path.test/carol/c4r0l/3.ts", 20, 40);
        addHistoryRow(c, "CHANNEL", "url:http://tv.test/9.ts", 30, 50);
        c.execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name) VALUES (7, 'MOVIE', 'url:http://portal.test/movie/881.mkv', 'x')"));
    });

    const auto column = [this](const QString &sql) {
        QStringList values;
        for (const SqlRow &row : ::waitFor(db().read([sql](DbSession &s) { return s.query(sql); })))
            values.append(row.at(0).toText());
        return values;
    };
    const QStringList stored = column(QStringLiteral("SELECT stream_url FROM channels WHERE id BETWEEN 131 AND 134 ORDER BY id"))
                             + column(QStringLiteral("SELECT catchup_source FROM channels WHERE id = 132"))
                             + column(QStringLiteral("SELECT stream_url FROM movies WHERE id > 120 ORDER BY id")) + column(QStringLiteral("SELECT stream_url FROM episodes WHERE id = 161"));
    QStringList given;
    for (const QString &address : stored)
        given.append(QUrl(SourceLoginAddress::withLogins(address)).toString(QUrl::FullyDecoded));
    QStringList expected;
    for (const QString &address : {addresses[0], addresses[1], addresses[3], addresses[4], addresses[2], addresses[5], addresses[6], addresses[7]})
        expected.append(QUrl(address).toString(QUrl::FullyDecoded));
    EXPECT_EQ(given, expected);
    EXPECT_EQ(column(QStringLiteral("SELECT stream_url FROM channels WHERE id = 135")), QStringList{QStringLiteral("http://cdn.test/arte.m3u8?token=t0ken")});
    QStringList downloads;
    for (const QString &address : column(QStringLiteral("SELECT remote_url FROM downloads ORDER BY id")))
        downloads.append(QUrl(SourceLoginAddress::withLogins(address)).toString(QUrl::FullyDecoded));
    EXPECT_EQ(downloads, (QStringList{QUrl(addresses[5]).toString(QUrl::FullyDecoded), QUrl(addresses[6]).toString(QUrl::FullyDecoded),
                                      QUrl(addresses[7]).toString(QUrl::FullyDecoded)}));
    const std::vector<PlaylistRecord> sources = ::waitFor(db().read([](DbSession &s) { return s.select<PlaylistsTable>(QStringLiteral("WHERE id > 100 ORDER BY id")); }));
    ASSERT_EQ(sources.size(), 5u);
    QStringList logins;
    for (const PlaylistRecord &source : {sources[0], sources[2], sources[3], sources[4]})
        logins.append(source.username.value_or(QString()) + u'/' + source.password.value_or(QString()));
    EXPECT_EQ(logins, (QStringList{QStringLiteral("alice/s3cret"), QStringLiteral("carol/c4r0l"), QStringLiteral("dave/d4ve"), QStringLiteral("erin/3r1n")}));
    EXPECT_EQ(QUrl(SourceLoginAddress::withLogins(sources[2].url)), QUrl(QStringLiteral("http://path.test/playlist/carol/c4r0l/m3u_plus")));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM playback_stream_cache_entries")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(column(QStringLiteral("SELECT item_id FROM playback_progress WHERE profile_id = 7 AND item_type = 'CHANNEL' ORDER BY item_id")),
              (QStringList{QStringLiteral("url:http://path.test/3.ts"), QStringLiteral("url:http://tv.test/9.ts")}));
    EXPECT_EQ(column(QStringLiteral("SELECT item_id FROM favorites WHERE item_type = 'MOVIE' AND profile_id = 7")), QStringList{QStringLiteral("url:http://portal.test/movie/881.mkv")});
    EXPECT_EQ(column(QStringLiteral("SELECT canonical_id FROM downloads ORDER BY id")),
              (QStringList{QStringLiteral("url:http://portal.test/movie/881.mkv"), QStringLiteral("url:http://tv.test/play.php?id=5"),
                           QStringLiteral("url:http://portal.test/series/31.mp4")}));

    // As at every start, the passwords stored before encryption existed are enciphered too.
    ::waitFor(db().migratePlaylistCredentialsAtRest());
    const QByteArray bytes = fileBytes();
    for (const QString &password : passwords)
        EXPECT_FALSE(bytes.contains(password.toUtf8())) << password.toStdString();
    closeDatabase();
    const QByteArray closed = fileBytes();
    for (const QString &password : passwords)
        EXPECT_FALSE(closed.contains(password.toUtf8())) << password.toStdString();
}

// Every earlier form of one item joins its entry where one catalogue item carries it alone: a matched
// film's addresses in two sources, its title and source id and row id under its TMDB id; a channel's
// source id and title under its guide id; an episode's bare row id (named as the entry names it) and
// address under its series' TMDB numbering. What no item carries alone stays as it was.
TEST_F(UpgradeTest, FromVersion68EveryEarlierFormOfOneItemJoinsItsEntryAndNothingUntiedIsDeleted)
{
    buildFixture(68, [](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type) VALUES (1, 7, 'Mine', 'http://p.test/a.m3u', 'M3U'), "
                                 "(2, 7, 'Other', 'http://q.test/b.m3u', 'M3U')"));
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url, tmdb_id, source_item_id) VALUES "
                                 "(21, 7, 1, 'Inception', 'http://vod.test/inception.mkv', '27205', 'v-27'), "
                                 "(22, 7, 2, 'Inception (HD)', 'http://hd.test/inception.mkv', '27205', NULL), "
                                 "(23, 7, 1, 'Heat', 'http://vod.test/heat.mkv', NULL, NULL), (24, 7, 2, 'Heat', 'http://hd.test/heat.mkv', NULL, NULL)"));
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url, tvg_id, source_item_id) VALUES "
                                 "(31, 7, 1, 'TF1', 'http://tv.test/tf1.ts', 'tf1.fr', 'c-1')"));
        c.execute(QStringLiteral("INSERT INTO series (id, profile_id, playlist_id, name, tmdb_id) VALUES (41, 7, 1, 'Dark', '70523')"));
        c.execute(QStringLiteral("INSERT INTO seasons (id, profile_id, series_id, name, season_number) VALUES (51, 7, 41, 'S1', 1)"));
        c.execute(QStringLiteral("INSERT INTO episodes (id, profile_id, series_id, season_id, episode_number, name, stream_url) VALUES "
                                 "(61, 7, 41, 51, 1, 'E1', 'http://tv.test/series/dark/1.mkv'), (62, 7, 41, 51, 2, 'E2', 'http://tv.test/series/dark/2.mkv')"));
        const auto row = [&c](const char *type, const char *id, const char *name, int position, int playedAt) {
            addHistoryRow(c, type, id, position, playedAt, name);
        };
        row("MOVIE", "url:http://vod.test/inception.mkv", "Inception", 100, 10);
        row("MOVIE", "url:http://hd.test/inception.mkv", "Inception", 2000, 20);
        row("MOVIE", "name:Inception (HD)", "Inception", 300, 30);
        row("MOVIE", "src:v-27", "Inception", 400, 40);
        row("MOVIE", "21", "Inception", 500, 50);
        row("MOVIE", "tmdb:27205", "Inception", 600, 60);
        // Two films are called Heat: the title ties neither.
        row("MOVIE", "name:Heat", "Heat", 70, 70);
        row("MOVIE", "name:Unknown", "Unknown", 5, 5);
        row("CHANNEL", "src:c-1", "TF1", 10, 11);
        row("CHANNEL", "name:TF1", "TF1", 20, 12);
        row("CHANNEL", "tvg:tf1.fr", "TF1", 30, 13);
        // This home's row id of an episode that has no progress row here, named as the player names it.
        row("EPISODE", "61", "Dark - S01E01 - Secrets", 900, 80);
        row("EPISODE", "url:http://tv.test/series/dark/1.mkv", "Dark - S01E01 - Secrets", 800, 90);
        // Another home's row id: what it names here is another episode.
        row("EPISODE", "62", "Lost - S03E07", 40, 85);
    });

    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || item_id || ' ' || position || ' ' || last_played_at, ' | ') "
                                    "FROM (SELECT * FROM playback_progress ORDER BY item_type, item_id)"))
                  .toText()
                  .toStdString(),
              "CHANNEL tvg:tf1.fr 30 13 | EPISODE 62 40 85 | EPISODE tmdb:70523:S1E1 900 90 | MOVIE name:Heat 70 70 | "
              "MOVIE name:Unknown 5 5 | MOVIE tmdb:27205 2000 60");
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(item_type || ' ' || item_id, ' | ') FROM (SELECT * FROM retired_sync_ids "
                                    "WHERE store = 'history' ORDER BY item_type, item_id)"))
                  .toText()
                  .toStdString(),
              "CHANNEL name:TF1 | CHANNEL src:c-1 | EPISODE 61 | EPISODE url:http://tv.test/series/dark/1.mkv | MOVIE 21 | "
              "MOVIE name:Inception (HD) | MOVIE src:v-27 | MOVIE url:http://hd.test/inception.mkv | MOVIE url:http://vod.test/inception.mkv");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE sync_item_id IS NOT NULL")).integer(), 0);
}

// The player opens its file (and upgrades it) before the cipher's key loads from the secure store: the
// addresses are rewritten all the same once the key is there, and the file is at the latest version then.
TEST_F(UpgradeTest, FromVersion68TheAddressesLoseTheirPasswordsOnceTheKeyLoadsAfterTheFileOpened)
{
    const QString portalPassword = cipher->encrypt(QStringLiteral("pa55"));
    buildFixture(68, [&](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type, username, password, epg_url) VALUES "
                                 "(101, 7, 'Export', 'http://tv.test/get.php?username=alice&password=s3cret&type=m3u_plus', 'M3U', NULL, NULL, NULL), "
                                 "(102, 7, 'Portal', 'http://portal.test', 'XTREAM', 'bob', ?, 'http://portal.test/xmltv.php?username=bob&password=pa55')"),
                  {portalPassword});
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url) VALUES "
                                 "(131, 7, 101, 'M6', 'http://tv.test/alice/s3cret/9.ts'), (132, 7, 102, 'TF1', 'http://portal.test/live/bob/pa55/12.ts')"));
    });

    // As the player starts: the file opens with a cipher still without its key.
    auto late = std::make_shared<PlaylistCredentialCipher>();
    auto database = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = late, .documentsDirectory = folder.path()});
    ::waitFor(database->query(QStringLiteral("SELECT 1")));
    ::waitFor(late->initialize(secureStore, true));
    ::waitFor(database->migratePlaylistCredentialsAtRest());

    const auto streams = ::waitFor(database->read([](DbSession &s) { return s.query(QStringLiteral("SELECT stream_url FROM channels WHERE id > 100 ORDER BY id")); }));
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_FALSE(streams[0].at(0).toText().contains(QLatin1String("s3cret"))) << streams[0].at(0).toText().toStdString();
    EXPECT_FALSE(streams[1].at(0).toText().contains(QLatin1String("pa55"))) << streams[1].at(0).toText().toStdString();
    EXPECT_EQ(QUrl(SourceLoginAddress::withLogins(streams[0].at(0).toText())), QUrl(QStringLiteral("http://tv.test/alice/s3cret/9.ts")));
    EXPECT_EQ(QUrl(SourceLoginAddress::withLogins(streams[1].at(0).toText())), QUrl(QStringLiteral("http://portal.test/live/bob/pa55/12.ts")));
    EXPECT_EQ(::waitFor(database->read([](DbSession &s) { return s.scalar(QStringLiteral("PRAGMA user_version")); })).integer(),
              AppDatabase::kSchemaVersion);
    // While the file is open, and once it is closed.
    for (const bool open : {true, false}) {
        if (!open)
            ::waitFor(database->close());
        const QByteArray bytes = fileBytes();
        for (const char *password : {"s3cret", "pa55"})
            EXPECT_FALSE(bytes.contains(password)) << password << (open ? " while open" : " once closed");
    }
}

// Two sources of one user name on one host shared the mark an earlier version made of the user name and
// the host, so each request of one left with the other's password: every stored address takes the mark of
// its own source's login, a download that of the catalogue entry it was made from.
TEST_F(UpgradeTest, FromVersion70TwoSourcesOfOneUserNameOnOneHostEachTakeTheirOwnMark)
{
    const QString former = cipher->formerAddressMark(QStringLiteral("alice"), QStringLiteral("portal.test"));
    const QString address = QStringLiteral("http://portal.test/%1/alice/") + former + QStringLiteral("/%2");
    buildFixture(70, [&](SqliteConnection &c) {
        c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type, username, password) VALUES "
                                 "(201, 7, 'Old', 'http://portal.test', 'XTREAM', 'alice', ?), (202, 7, 'New', 'http://portal.test', 'XTREAM', 'alice', ?)"),
                  {cipher->encrypt(QStringLiteral("first")), cipher->encrypt(QStringLiteral("second"))});
        c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url) VALUES (231, 7, 201, 'A', ?), (232, 7, 202, 'B', ?)"),
                  {address.arg(QStringLiteral("live"), QStringLiteral("1.ts")), address.arg(QStringLiteral("live"), QStringLiteral("2.ts"))});
        c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url) VALUES (221, 7, 201, 'Heat', ?), (222, 7, 202, 'Dune', ?)"),
                  {address.arg(QStringLiteral("movie"), QStringLiteral("880.mkv")), address.arg(QStringLiteral("movie"), QStringLiteral("881.mkv"))});
        c.execute(QStringLiteral("INSERT INTO downloads (profile_id, item_type, canonical_id, remote_url, title, base_directory, relative_directory, "
                                 "filename, status) VALUES (7, 'MOVIE', 'tmdb:1', ?, 'Dune', 'applicationSupport', 'd', 'f.mkv', 'paused')"),
                  {address.arg(QStringLiteral("movie"), QStringLiteral("881.mkv"))});
        c.execute(QStringLiteral("INSERT INTO epg_sources (profile_id, name, url, linked_playlist_id) VALUES (7, 'Guide', ?, 202)"),
                  {QStringLiteral("http://portal.test/xmltv.php?username=alice&password=") + former});
    });

    const auto given = [this](const QString &sql) {
        return SourceLoginAddress::withLogins(scalar(sql).toText());
    };
    EXPECT_EQ(given(QStringLiteral("SELECT stream_url FROM channels WHERE id = 231")), QStringLiteral("http://portal.test/live/alice/first/1.ts"));
    EXPECT_EQ(given(QStringLiteral("SELECT stream_url FROM channels WHERE id = 232")), QStringLiteral("http://portal.test/live/alice/second/2.ts"));
    EXPECT_EQ(given(QStringLiteral("SELECT stream_url FROM movies WHERE id = 221")), QStringLiteral("http://portal.test/movie/alice/first/880.mkv"));
    EXPECT_EQ(given(QStringLiteral("SELECT remote_url FROM downloads")), QStringLiteral("http://portal.test/movie/alice/second/881.mkv"));
    EXPECT_EQ(given(QStringLiteral("SELECT url FROM epg_sources")), QStringLiteral("http://portal.test/xmltv.php?username=alice&password=second"));
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).integer(), AppDatabase::kSchemaVersion);
}

// A file restored beside a reset keyring, or a password entered again (which makes a new key): the upgrade
// runs with a key that cannot read a source's password. Whether the file comes before the addresses kept
// marks or after an earlier version upgraded it so, no address, id or history entry keeps that password in
// clear: they are marked with the login they hold, the source asks for its password again, and once it is
// given every address leaves with it.
TEST_F(UpgradeTest, AnUpgradeWithAKeyThatCannotReadAPasswordLeavesItInClearNowhere)
{
    InMemorySecureStore otherStore;
    PlaylistCredentialCipher other;
    ::waitFor(other.initialize(otherStore));
    const QString password = QStringLiteral("Lost-Pass-9");
    for (const int version : {68, 70}) {
        SCOPED_TRACE(version);
        closeDatabase();
        QFile::remove(databasePath());
        QFile::remove(databasePath() + QStringLiteral("-wal"));
        buildFixture(version, [&](SqliteConnection &c) {
            c.execute(QStringLiteral("INSERT INTO playlists (id, profile_id, name, url, type, username, password) VALUES "
                                     "(301, 7, 'Lost', 'http://lost.test', 'XTREAM', 'alice', ?)"),
                      {other.encrypt(password)});
            c.execute(QStringLiteral("INSERT INTO channels (id, profile_id, playlist_id, name, stream_url) VALUES "
                                     "(331, 7, 301, 'A', 'http://lost.test/live/alice/Lost-Pass-9/1.ts'), "
                                     "(332, 7, 301, 'B', 'http://lost.test/alice/Lost-Pass-9/2.ts')"));
            c.execute(QStringLiteral("INSERT INTO movies (id, profile_id, playlist_id, name, stream_url) VALUES "
                                     "(321, 7, 301, 'Dune', 'http://lost.test/movie/alice/Lost-Pass-9/881.mkv')"));
            c.execute(QStringLiteral("INSERT INTO epg_sources (profile_id, name, url, linked_playlist_id) VALUES "
                                     "(7, 'Guide', 'http://lost.test/xmltv.php?username=alice&password=Lost-Pass-9', 301)"));
            addHistoryRow(c, "CHANNEL", "url:http://lost.test/alice/Lost-Pass-9/2.ts", 20, 40);
        });
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).integer(), AppDatabase::kSchemaVersion);
        ::waitFor(db().migratePlaylistCredentialsAtRest());
        closeDatabase();
        EXPECT_FALSE(fileBytes().contains(password.toUtf8()));

        const auto source = ::waitFor(db().read([](DbSession &s) { return s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = 301")); }));
        ASSERT_TRUE(source);
        EXPECT_EQ(source->password, std::nullopt) << "the source asks for its password again";
        ::waitFor(db().write([password](DbSession &s) {
            PlaylistsCompanion values;
            values.password = std::optional<QString>(password);
            s.update(values, QStringLiteral("id = 301"));
        }));
        EXPECT_EQ(SourceLoginAddress::withLogins(scalar(QStringLiteral("SELECT stream_url FROM channels WHERE id = 331")).toText()),
                  QStringLiteral("http://lost.test/live/alice/Lost-Pass-9/1.ts"));
        EXPECT_EQ(SourceLoginAddress::withLogins(scalar(QStringLiteral("SELECT stream_url FROM channels WHERE id = 332")).toText()),
                  QStringLiteral("http://lost.test/alice/Lost-Pass-9/2.ts"));
        EXPECT_EQ(SourceLoginAddress::withLogins(scalar(QStringLiteral("SELECT url FROM epg_sources")).toText()),
                  QStringLiteral("http://lost.test/xmltv.php?username=alice&password=Lost-Pass-9"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT item_id FROM playback_progress WHERE item_type = 'CHANNEL'")).toText(),
                  QStringLiteral("url:http://lost.test/2.ts"));
    }
}
