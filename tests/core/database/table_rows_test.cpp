/*
 * Exercises table rows end to end: companions carry the values to write, sessions store them
 * through SQLite, and records come back for comparison with expected values, texts or exceptions.
 * The fixture gives the tests a profile and a playlist, whose ids become foreign keys in the rows
 * written later. Database work runs inside callbacks given to db().read or db().write, and
 * ::waitFor blocks until the result or the exception is available. Expected row counts include
 * what the fixture has already inserted, so extra rows in SetUp would change them.
 */
#include "database_test_support.h"

#include "core/database/tables/downloads_table.h"
#include "core/database/tables/epg_sources_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/home_snapshots_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playlist_metadatas_table.h"
#include "core/database/tables/programs_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include <QJsonDocument>

namespace {
// Runs a write and returns the text of the InvalidDataException it raises, or an empty string if
// it raises none. This depends on ::waitFor handing the failure of a database callback on to its
// caller. Other exception types, such as SqliteException, are not caught here and fail the test
// that called it.
QString rejection(const std::function<void()> &write)
{
    try {
        write();
    } catch (const InvalidDataException &error) {
        return error.message();
    }
    return {};
}

// Holds the parent rows for the tests. GoogleTest builds a new fixture object for each test, so
// ids are not carried over from one test to the next.
class TableRowsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The profile has to come first, because its id is an argument for the playlist.
        profile = addProfile();
        playlist = addPlaylist(profile);
    }

    // Row ids, which are 0 until SetUp has filled them. Lambdas that use them need this in their
    // capture, since they are members and not locals.
    qint64 profile = 0;
    qint64 playlist = 0;
};
} // namespace

TEST_F(TableRowsTest, InsertsTakeTheColumnDefaults)
{
    // Taken before the insert and in whole seconds, the precision at which date columns are
    // stored. With milliseconds, a row created in the same second could seem older than this mark.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 channelId = addChannel(profile, playlist, QStringLiteral("News 24"));
    const ChannelRecord channel = *::waitFor(db().read(
        [=](DbSession &s) { return s.selectOne<ChannelsTable>(QStringLiteral("WHERE id = ?"), {channelId}); }));
    EXPECT_EQ(channel.group, QStringLiteral("News"));
    EXPECT_EQ(channel.duration, -1);
    EXPECT_FALSE(channel.isFavorite);
    EXPECT_GE(channel.createdAt.toSecsSinceEpoch(), before);
    EXPECT_EQ(channel.logo, std::nullopt);

    // The insert and the read share one write callback, so the id is used at once in the same
    // session. Defaults differ by table: a movie expects duration 0, where the channel above
    // expects -1.
    const Movie movie = ::waitFor(db().write([=, this](DbSession &s) {
        const qint64 id =
            s.insert(MoviesCompanion::insert(profile, playlist, QStringLiteral("Film"), QStringLiteral("u")));
        return *s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ?"), {id});
    }));
    EXPECT_EQ(movie.group, QStringLiteral("Uncategorized"));
    EXPECT_EQ(movie.duration, 0);
    EXPECT_FALSE(movie.isFavorite);
    EXPECT_EQ(movie.catalogV2ItemId, std::nullopt);

    const Profile stored = *::waitFor(db().read(
        [=, this](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {profile}); }));
    EXPECT_EQ(stored.syncVersion, 1);
    EXPECT_EQ(stored.pin, std::nullopt);
    EXPECT_EQ(stored.backendId, std::nullopt);
}

// Checks length limits from both sides. A rejected write must give the full message, and a value
// exactly at the limit must pass.
TEST_F(TableRowsTest, RefusesBadWritesBeforeAnySqlRuns)
{
    const struct {
        QString name;
        QString type;
        // An empty expected text means that the write has to succeed. A name of 256 characters is
        // refused while 255 is accepted, and a type of 51 is refused while 50 is accepted.
        QString expected;
    } cases[] = {
        {QString(), QStringLiteral("M3U"), QStringLiteral("• name: Must at least be 1 characters long.\n")},
        {QString(256, QLatin1Char('n')), QStringLiteral("M3U"),
         QStringLiteral("• name: Must at most be 255 characters long.\n")},
        {QStringLiteral("ok"), QString(51, QLatin1Char('t')),
         QStringLiteral("• type: Must at most be 50 characters long.\n")},
        {QString(255, QLatin1Char('n')), QString(50, QLatin1Char('t')), QString()},
        {QStringLiteral("x"), QStringLiteral("XTREAM"), QString()},
    };
    for (const auto &entry : cases) {
        // Capturing by reference is sound here because ::waitFor does not return until the write
        // has finished, so entry outlives the callback.
        const QString message = rejection([&] {
            ::waitFor(db().write([&](DbSession &s) {
                PlaylistsCompanion values;
                values.profileId = profile;
                values.name = entry.name;
                values.url = QStringLiteral("http://u");
                values.type = entry.type;
                values.password = QStringLiteral("pw");
                s.insert(values);
            }));
        });
        if (entry.expected.isEmpty()) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        } else {
            EXPECT_TRUE(message.startsWith(QLatin1String("Sorry, PlaylistsCompanion(id: Value.absent(), ")));
            // Only the start and the end of the message are compared, since the middle lists the
            // column values. The reason lines come last, after the fixed phrase.
            EXPECT_TRUE(message.endsWith(QLatin1String(" cannot be used for that because: \n") + entry.expected))
                << message.toStdString();
            // The message prints the whole companion, so the password must appear masked. The
            // second check searches for the value with the closing bracket that would follow it in
            // the Value(...) form.
            EXPECT_TRUE(message.contains(QLatin1String("password: Value(***)")));
            EXPECT_FALSE(message.contains(QLatin1String("pw)")));
        }
    }
    // One playlist from SetUp plus the two accepted cases makes 3. The three refused cases must
    // have left no row behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM playlists")).integer(), 3);
}

// An absent column means different things by operation: on insert a required column must have a
// value, while on update an absent column is simply not changed.
TEST_F(TableRowsTest, MissingRequiredColumnsFailOnInsertButNotOnUpdate)
{
    MoviesCompanion withoutStream;
    withoutStream.profileId = profile;
    withoutStream.playlistId = playlist;
    withoutStream.name = QStringLiteral("Film");
    const QString message = rejection([&] { ::waitFor(db().write([&](DbSession &s) { s.insert(withoutStream); })); });
    EXPECT_TRUE(message.endsWith(QStringLiteral("• streamUrl: This value was required, but isn't present\n")))
        << message.toStdString();
    // No row has id -1, so the update reports 0 changed rows. What matters is that it gets that
    // far without being refused for the absent streamUrl.
    EXPECT_EQ(::waitFor(db().write([&](DbSession &s) { return s.update(withoutStream, QStringLiteral("id = -1")); })),
              0);

    const QString name501 = rejection([&] {
        ::waitFor(db().write([&](DbSession &s) {
            s.insert(ChannelsCompanion::insert(profile, playlist, QString(501, QLatin1Char('c')), QStringLiteral("u")));
        }));
    });
    EXPECT_TRUE(name501.endsWith(QStringLiteral("• name: Must at most be 500 characters long.\n")));
    EXPECT_TRUE(rejection([&] { addChannel(profile, playlist, QString(500, QLatin1Char('c'))); }).isEmpty());
}

// Date columns drop the fraction of a second, which affects both the value read back and the
// uniqueness of program starts.
TEST_F(TableRowsTest, DateTimesKeepWholeSecondsAndReadBackLocal)
{
    // The 999 milliseconds tell truncation from rounding: 12:00:00.999 must come back as 12:00:00,
    // whereas rounding would give 12:00:01.
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0, 0, 999), Qt::UTC);
    const qint64 channel = addChannel(profile, playlist, QStringLiteral("C"));
    const ProgramRecord program = ::waitFor(db().write([&](DbSession &s) {
        s.insert(ProgramsCompanion::insert(profile, channel, noon, noon.addSecs(3600), QStringLiteral("Show")));
        return *s.selectOne<ProgramsTable>(QString());
    }));
    EXPECT_EQ(program.start.toMSecsSinceEpoch(), noon.toMSecsSinceEpoch() - 999);
    EXPECT_EQ(program.start.timeSpec(), Qt::LocalTime);
    EXPECT_THROW(
        ::waitFor(db().write([&](DbSession &s) {
            // 500 ms before 12:00:00.999 is 12:00:00.499, which is cut to the same 12:00:00
            // already stored for this channel. The values differ in memory but clash in the table.
            s.insert(ProgramsCompanion::insert(profile, channel, noon.addMSecs(-500), noon, QStringLiteral("Clash")));
        })),
        SqliteException)
        << "two starts within one second collide on the unique key";
}

// Covers how a result row becomes a record: values are converted to the field type, columns are
// found by name with an optional prefix, and a required column that is absent is an error.
TEST_F(TableRowsTest, MapsStoredValuesByTheirColumnType)
{
    const qint64 channel = addChannel(profile, playlist, QStringLiteral("C"));
    ::waitFor(db().execute(
        QStringLiteral("UPDATE channels SET is_favorite = 1, duration = 12.9, catchup_days = '7' WHERE id = ?"),
        {channel}));
    const ChannelRecord read = ::waitFor(db().read([=](DbSession &s) {
        // The aliased t.id and t.profile_id surround the plain columns, so mapping without a
        // prefix has to pick columns by exact name and not by position or by the part after the
        // dot.
        const auto row = s.queryOne(
            QStringLiteral("SELECT c.id AS \"t.id\", c.* , c.profile_id AS \"t.profile_id\" FROM channels c"));
        return s.map<ChannelsTable>(*row);
    }));
    EXPECT_TRUE(read.isFavorite);
    // The stored 12.9 loses its fraction on the way into an integer field and gives 12, not 13.
    EXPECT_EQ(read.duration, 12);
    EXPECT_EQ(read.catchupDays, 7);

    // The row is copied out of the query result within this statement, while the temporary result
    // still exists. Nullable columns such as logo are not selected, so the mapping below also
    // shows that they may be missing.
    const SqlRow prefixed =
        *::waitFor(
             db().query(QStringLiteral(
                 "SELECT name AS \"t.name\", id AS \"t.id\", profile_id AS \"t.profile_id\", playlist_id AS "
                 "\"t.playlist_id\", stream_url AS \"t.stream_url\", \"group\" AS \"t.group\", duration AS "
                 "\"t.duration\", is_favorite AS \"t.is_favorite\", created_at AS \"t.created_at\" FROM channels")))
             .begin();
    const ChannelRecord mapped =
        ::waitFor(db().read([=](DbSession &s) { return s.map<ChannelsTable>(prefixed, u"t"); }));
    EXPECT_EQ(mapped.name, QStringLiteral("C"));

    // With only id selected, required columns such as name are missing, and the mapping must throw
    // instead of filling in empty values.
    const SqlRow withoutName = *::waitFor(db().query(QStringLiteral("SELECT id FROM channels"))).begin();
    EXPECT_THROW(::waitFor(db().read([=](DbSession &s) { return s.map<ChannelsTable>(withoutName); })),
                 RowMappingException);
}

// Pins the exact text of toString. Companions tell an absent column from a given one, while
// records print plain values, with null for empty optionals.
TEST_F(TableRowsTest, TextFormsFollowTheRowNames)
{
    PlaylistMetadatasCompanion metadata;
    metadata.playlistId = 4;
    EXPECT_EQ(
        metadata.toString(),
        QStringLiteral("PlaylistMetadatasCompanion(playlistId: Value(4), channelCount: Value.absent(), "
                       "movieCount: Value.absent(), seriesCount: Value.absent(), moviesTmdbCount: Value.absent(), "
                       "seriesTmdbCount: Value.absent(), lastRefresh: Value.absent(), modelVersion: Value.absent())"));
    const PlaylistMetadata row{.playlistId = 4, .channelCount = 120, .modelVersion = 3};
    EXPECT_EQ(row.toString(),
              QStringLiteral("PlaylistMetadata(playlistId: 4, channelCount: 120, movieCount: 0, "
                             "seriesCount: 0, moviesTmdbCount: 0, seriesTmdbCount: 0, lastRefresh: null, "
                             "modelVersion: 3)"));

    // A pin is set here, yet the expected text has no pin entry at all. That differs from the
    // playlist password further down, which stays listed but masked.
    const Profile kids{.id = 3,
                       .userId = QStringLiteral("u1"),
                       .name = QStringLiteral("Kids"),
                       .pin = QStringLiteral("4321"),
                       .syncVersion = 1,
                       .createdAt = QDateTime(QDate(2024, 5, 1), QTime(10, 0))};
    EXPECT_EQ(kids.toString(), QStringLiteral("Profile(id: 3, backendId: null, userId: u1, name: Kids, avatar: null, "
                                              "syncVersion: 1, updatedAt: null, createdAt: 2024-05-01 10:00:00.000)"));
    // The pin has seven characters against a limit of six. The refusal must name the column and
    // the limit without repeating the rejected value.
    const QString tooLongPin = rejection([&] {
        ::waitFor(db().write([&](DbSession &s) {
            ProfilesCompanion values;
            values.userId = QStringLiteral("u1");
            values.name = QStringLiteral("Kids");
            values.pin = QStringLiteral("7654321");
            s.insert(values);
        }));
    });
    EXPECT_TRUE(tooLongPin.endsWith(QStringLiteral("• pin: Must at most be 6 characters long.\n")));
    EXPECT_FALSE(tooLongPin.contains(QLatin1String("7654321")));

    const PlaylistRecord playlistRow{.name = QStringLiteral("P"), .password = QStringLiteral("hunter2")};
    // The printed name is Playlist although the type is PlaylistRecord, so the text cannot be
    // derived from the C++ type name.
    EXPECT_TRUE(playlistRow.toString().startsWith(QLatin1String("Playlist(id: 0, profileId: 0")));
    EXPECT_TRUE(playlistRow.toString().contains(QLatin1String("password: ***")));
    EXPECT_FALSE(playlistRow.toString().contains(QLatin1String("hunter2")));

    SeriesData series;
    // A whole number in a floating-point column keeps its decimal part when printed: 7 becomes
    // 7.0.
    series.rating = 7;
    EXPECT_TRUE(series.toString().contains(QLatin1String("rating: 7.0")));
}

// Covers conversion to JSON and back, then which departures from the written form the reader
// accepts and which it refuses.
TEST_F(TableRowsTest, SeriesRowsRoundTripThroughJson)
{
    const SeriesData stored = ::waitFor(db().write([=, this](DbSession &s) {
        auto values = SeriesCompanion::insert(profile, playlist, QStringLiteral("Show"));
        values.releaseDate = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        values.rating = 8.5;
        const qint64 id = s.insert(values);
        return *s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {id});
    }));
    const QJsonObject json = stored.toJson();
    // Dates are written as epoch milliseconds, but the stored value has whole seconds, so the last
    // three digits must be zero.
    EXPECT_EQ(json.value(QStringLiteral("addedAt")).toInteger() % 1000, 0);
    EXPECT_TRUE(json.value(QStringLiteral("tmdbId")).isNull());
    EXPECT_EQ(seriesDataFromJson(json), stored);
    // Going through serialized text as well shows that nothing depends on the in-memory form of
    // the JSON values.
    EXPECT_EQ(seriesDataFromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), stored);

    // The reader is more lenient than the writer: it takes an integer for a floating-point field,
    // an ISO date string in place of milliseconds, and a missing key for a nullable field.
    QJsonObject whole = json;
    whole.insert(QStringLiteral("rating"), 7);
    whole.insert(QStringLiteral("addedAt"), QStringLiteral("2024-05-01T10:00:00Z"));
    whole.remove(QStringLiteral("tmdbId"));
    const SeriesData read = seriesDataFromJson(whole);
    EXPECT_EQ(read.rating, 7.0);
    // QDateTime equality compares instants, so the check holds whichever time zone the reader
    // returns.
    EXPECT_EQ(read.addedAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));

    for (const auto &[key, value] : {std::pair{QStringLiteral("groupTitle"), QJsonValue()},
                                     std::pair{QStringLiteral("hasNewContent"), QJsonValue(1)},
                                     std::pair{QStringLiteral("name"), QJsonValue(5)}}) {
        QJsonObject broken = json;
        // A null value in the list is a marker for removing the key. The other entries replace it
        // with the wrong JSON type: the number 1 is not accepted as a boolean, nor 5 as text.
        if (value.isNull())
            broken.remove(key);
        else
            broken.insert(key, value);
        EXPECT_THROW(seriesDataFromJson(broken), RowMappingException) << key.toStdString();
    }
}

// Builds rows at several depths below one playlist, then deletes only the playlist. Episodes and
// programs have to disappear through their own parents.
TEST_F(TableRowsTest, DeletingAParentCascadesThroughTheCatalogue)
{
    const qint64 channel = addChannel(profile, playlist, QStringLiteral("C"));
    ::waitFor(db().write([=, this](DbSession &s) {
        // Parents are inserted before children because the returned ids are needed as foreign
        // keys: the series id goes into the season, and both go into the episode.
        const qint64 seriesId = s.insert(SeriesCompanion::insert(profile, playlist, QStringLiteral("S")));
        const qint64 seasonId = s.insert(SeasonsCompanion::insert(profile, seriesId, QStringLiteral("Saison 1"), 1));
        s.insert(EpisodesCompanion::insert(profile, seriesId, seasonId, 1, QString(), QStringLiteral("u")));
        s.insert(ProgramsCompanion::insert(profile, channel, QDateTime::currentDateTime(),
                                           QDateTime::currentDateTime().addSecs(60), QStringLiteral("P")));
        s.insert(MoviesCompanion::insert(profile, playlist, QStringLiteral("M"), QStringLiteral("u")));
        PlaylistMetadatasCompanion metadata;
        metadata.playlistId = playlist;
        metadata.modelVersion = 3;
        s.upsert(metadata);
        // The second upsert meets the row written by the first, as playlistId is the same, and
        // must update it instead of failing. The combined text 9/3 confirms both columns.
        metadata.channelCount = 9;
        s.upsert(metadata);
    }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT channel_count || '/' || model_version FROM playlist_metadatas")).toText(),
              QStringLiteral("9/3"));

    ::waitFor(db().write([=, this](DbSession &s) { s.remove<PlaylistsTable>(QStringLiteral("id = ?"), {playlist}); }));
    for (const char *table : {"channels", "programs", "movies", "series", "seasons", "episodes", "playlist_metadatas"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).integer(), 0) << table;
    // The profile still exists, but the playlist id now refers to nothing, so the foreign key has
    // to refuse the channel.
    EXPECT_THROW(addChannel(profile, playlist, QStringLiteral("Orphan")), SqliteException);
}

// Covers replacement on unique keys, then two different delete rules: removing a playlist only
// unlinks a guide source, while removing the profile deletes the rows that belong to it.
TEST_F(TableRowsTest, UserStateGoesWithItsProfileAndReplacesByItsKeys)
{
    // Only the title varies between calls, so two downloads made here collide on their key and the
    // title shows which one survived.
    const auto download = [this](const QString &title) {
        return DownloadsCompanion::insert(profile, QStringLiteral("MOVIE"), QStringLiteral("tmdb:1"),
                                          QStringLiteral("http://x"), title, QStringLiteral("applicationSupport"),
                                          QStringLiteral("downloads"), QStringLiteral("f.mkv"),
                                          QStringLiteral("queued"));
    };
    ::waitFor(db().write([&](DbSession &s) {
        const qint64 first = s.insert(download(QStringLiteral("first")));
        // Replacing deletes the old row and inserts a new one, hence the larger id. Code that kept
        // the first id would no longer find the download.
        EXPECT_GT(s.insert(download(QStringLiteral("second")), OnConflict::replace), first);
        FavoritesCompanion favorite;
        favorite.profileId = profile;
        favorite.itemType = QStringLiteral("CHANNEL");
        favorite.itemId = QStringLiteral("tvg:a");
        favorite.itemName = QStringLiteral("A");
        s.insert(favorite, OnConflict::replace);
        s.insert(favorite, OnConflict::replace);
        s.upsert(HomeSnapshotsCompanion::insert(1, QStringLiteral("{\"v\":1}"), QDateTime::currentDateTime()));
        auto snapshot = HomeSnapshotsCompanion::insert(1, QStringLiteral("{\"v\":2}"), QDateTime::currentDateTime());
        snapshot.profileId = profile;
        s.upsert(snapshot);
        auto guide = EpgSourcesCompanion::insert(profile, QStringLiteral("Guide"), QString());
        guide.linkedPlaylistId = playlist;
        // The backend id is stored next to the local link so that it can outlast the playlist row,
        // as checked after the delete below.
        guide.linkedPlaylistBackendId = QStringLiteral("pb-1");
        s.insert(guide);
    }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(title) FROM downloads")).toText(), QStringLiteral("second"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM favorites")).integer(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT payload_json FROM home_snapshots")).toText(), QStringLiteral("{\"v\":2}"));
    const EpgSourceRecord guide =
        *::waitFor(db().read([](DbSession &s) { return s.selectOne<EpgSourcesTable>(QString()); }));
    EXPECT_TRUE(guide.enabled);
    EXPECT_EQ(guide.originType, QStringLiteral("manual"));
    EXPECT_TRUE(guide.toString().startsWith(QLatin1String("EpgSource(id: ")));

    ::waitFor(db().write([this](DbSession &s) { s.remove<PlaylistsTable>(QStringLiteral("id = ?"), {playlist}); }));
    // COALESCE is needed because joining NULL to text in SQLite gives NULL for the whole
    // expression. The result none|pb-1 means that the local link was cleared and the backend id
    // kept.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COALESCE(linked_playlist_id, 'none') || '|' || linked_playlist_backend_id FROM "
                              "epg_sources"))
            .toText(),
        QStringLiteral("none|pb-1"));

    ::waitFor(db().write([this](DbSession &s) { s.remove<ProfilesTable>(QStringLiteral("id = ?"), {profile}); }));
    for (const char *table : {"downloads", "favorites", "home_snapshots", "epg_sources"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).integer(), 0) << table;
}

// Rows of several shapes (columns given or left to their defaults), in runs longer and shorter than one
// shared statement takes: written together they are stored as one by one, with ids in the same order.
TEST_F(TableRowsTest, RowsInsertedTogetherAreStoredAsRowsInsertedOneByOne)
{
    const qint64 together = addPlaylist(profile);
    std::vector<ChannelsCompanion> rows;
    for (int i = 0; i < 300; ++i) {
        ChannelsCompanion row = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Channel %1").arg(i),
                                                          QStringLiteral("http://p.test/live/u/p/%1.ts").arg(i));
        // The conditions overlap to mix column sets. Row 3 gets Group 3 and a logo address; row
        // 101 gets neither; row 210 gets Group 2, a logo explicitly set to null and catchupDays 0.
        if (i % 3 == 0)
            row.group = QStringLiteral("Group %1").arg(i % 4);
        // Even rows assign an empty optional, which makes the column present with a null value.
        // That is a different shape from leaving logo unassigned, though both should read back as
        // null.
        if (i < 100 || i % 5 == 0)
            row.logo = i % 2 ? std::optional<QString>(QStringLiteral("http://p.test/%1.png").arg(i)) : std::nullopt;
        if (i >= 200)
            row.catchupDays = std::optional<qint64>(i % 7);
        rows.push_back(row);
    }
    ::waitFor(db().write([&](DbSession &s) {
        for (const ChannelsCompanion &row : rows)
            s.insert(row);
    }));
    // The same companions are reused with only the playlist changed, so a difference in the stored
    // rows can come only from the way they were inserted.
    for (ChannelsCompanion &row : rows)
        row.playlistId = together;
    const qint64 inserted = ::waitFor(db().write([&](DbSession &s) { return s.insertAll(std::span<const ChannelsCompanion>(rows)); }));
    EXPECT_EQ(inserted, qint64(rows.size()));

    // Turns the rows of one playlist into comparable lines, in id order. The playlist id is left
    // out because it is meant to differ.
    const auto stored = [&](qint64 playlistId) {
        return ::waitFor(db().read([playlistId](DbSession &s) {
            QStringList lines;
            qint64 firstId = 0;
            for (const ChannelRecord &row : s.select<ChannelsTable>(QStringLiteral("WHERE playlist_id = ? ORDER BY id"), {playlistId})) {
                // Ids are made relative to the first row, since the second batch starts at a
                // higher id. Ids 301, 302 and 303 become 0, 1 and 2, so gaps or a changed order
                // would show. Zero serves as the mark for not yet set.
                firstId = firstId ? firstId : row.id;
                lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                             .arg(row.id - firstId)
                             .arg(row.name, row.streamUrl, row.group, row.logo.value_or(QStringLiteral("-")))
                             .arg(row.duration)
                             .arg(row.catchupDays ? QString::number(*row.catchupDays) : QStringLiteral("-"));
            }
            return lines;
        }));
    };
    const QStringList oneByOne = stored(playlist);
    // Stops the test if rows are missing, because two empty lists would otherwise compare as
    // equal.
    ASSERT_EQ(oneByOne.size(), 300);
    EXPECT_EQ(stored(together), oneByOne);
}

// A batch succeeds or fails as a whole, whether the fault is found by the value checks or by the
// database.
TEST_F(TableRowsTest, RowsInsertedTogetherAreCheckedAndFailTogether)
{
    std::vector<ChannelsCompanion> rows;
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two"), QString(), QStringLiteral("Four")})
        rows.push_back(ChannelsCompanion::insert(profile, playlist, name, QStringLiteral("http://p.test/1.ts")));
    // Only the third row is invalid, because of its empty name. Valid rows around it must not hide
    // the refusal.
    EXPECT_NE(rejection([&] { ::waitFor(db().write([&](DbSession &s) { s.insertAll(std::span<const ChannelsCompanion>(rows)); })); }), QString());
    rows[2].name = QStringLiteral("Three");
    // With the name repaired, the batch passes the length checks. The last row now points to a
    // playlist that does not exist, so the failure comes from the foreign key instead.
    rows[3].playlistId = playlist + 1000;
    EXPECT_THROW(::waitFor(db().write([&](DbSession &s) { s.insertAll(std::span<const ChannelsCompanion>(rows)); })), std::exception);
    // Zero shows that the valid rows ahead of the bad one were not kept in either attempt.
    const qint64 stored = ::waitFor(db().read([](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM channels")).integer(); }));
    EXPECT_EQ(stored, 0);
}
