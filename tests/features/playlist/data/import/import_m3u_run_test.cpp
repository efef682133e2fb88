/*
 * Runs the M3U import against a test database, with a scripted reader in place of the download,
 * and checks what is left in the tables, in the progress lines and in the request sent to the
 * reader. A test sets the reader's body or outcome, runs the import once or several times on the
 * same source, and reads the result back with SQL. What one run stores, such as the validators and
 * the row ids, is the starting point of the next, so the order of the runs within a test matters.
 */
#include "features/epg/data/account/epg_channel_sync_keys.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/import/m3u_import_run.h"

#include "features/playlist/data/import/refresh_mark.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/writing/catalog_shrink_guard.h"
#include "features/playlist/data/repository_database_fixture.h"
#include "write_fault_budget.h"

#include <stdexcept>

namespace {

// Parses the body it holds as the download worker would, or fails, or answers "not modified".
class ScriptedReader final : public M3uPlaylistReader {
public:
    QCoro::Task<M3UParseResult> read(M3uReadRequest request) override
    {
        // Recorded before an outcome is chosen, so a read that fails leaves its request behind
        // too.
        requests.push_back(request);
        // Checked first, so a failure wins over notModified when both are set.
        if (failure)
            throw std::runtime_error("download failed: status=404");
        // The body is ignored here. The answer carries a hash but no etag, which lets a test tell
        // a validator that was kept from one that was replaced.
        if (notModified) {
            M3UParseResult result;
            result.notModified = true;
            result.contentHash = QStringLiteral("cafe0001");
            co_return result;
        }
        // The real parser with the rules the run asked for, so the entries are sorted into kinds
        // as in a real import.
        M3uBodyParser parser(request.playlistId, request.cleanRules);
        parser.addBytes(body.toUtf8());
        M3UParseResult result = parser.finish(M3uBodyEnd::announced);
        // The quotes are part of the value, as in an HTTP ETag header. Every full read gives the
        // same one.
        result.etag = QStringLiteral("\"v1\"");
        result.servedFrom = servedFrom;
        co_return result;
    }

    QString body;
    // Where the link led, when it was redirected.
    QString servedFrom;
    bool failure = false;
    bool notModified = false;
    std::vector<M3uReadRequest> requests;
};

// Three channels, one film and one series of two episodes. The guide address in the header is
// expected in the source's row.
const QString kFirstBody = QStringLiteral(
    "#EXTM3U x-tvg-url=\"http://guide.test/epg.xml\"\n"
    "#EXTINF:-1 tvg-id=\"tf1.fr\" group-title=\"News\",TF1\nhttp://p.test/live/u/p/101.ts\n"
    "#EXTINF:-1 tvg-id=\"fr2.fr\" group-title=\"News\",France 2\nhttp://p.test/live/u/p/102.ts\n"
    "#EXTINF:-1 group-title=\"Sport\",Old Sport\nhttp://p.test/live/u/p/103.ts\n"
    "#EXTINF:7200 group-title=\"Films\",Inception\nhttp://p.test/movie/u/p/201.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Breaking Bad S01E01\nhttp://p.test/series/u/p/301.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Breaking Bad S01E02\nhttp://p.test/series/u/p/302.mkv\n");

// Set against the first body: 101.ts keeps its address and tvg-id but changes name and group,
// 103.ts gives way to 104.ts, and episode 302.mkv gives way to 303.mkv. France 2, the film and the
// first episode stay as they were.
const QString kSecondBody = QStringLiteral(
    "#EXTM3U\n"
    "#EXTINF:-1 tvg-id=\"tf1.fr\" group-title=\"Infos\",TF1 Info\nhttp://p.test/live/u/p/101.ts\n"
    "#EXTINF:-1 tvg-id=\"fr2.fr\" group-title=\"News\",France 2\nhttp://p.test/live/u/p/102.ts\n"
    "#EXTINF:-1 group-title=\"News\",New Channel\nhttp://p.test/live/u/p/104.ts\n"
    "#EXTINF:7200 group-title=\"Films\",Inception\nhttp://p.test/movie/u/p/201.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Breaking Bad S01E01\nhttp://p.test/series/u/p/301.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Breaking Bad S01E03\nhttp://p.test/series/u/p/303.mkv\n");

// The import with its collaborators built by hand over the fixture's database. Members are
// initialised in the order they are declared, whatever the constructor's list says, so each must
// stand below those it is built from: organizer after series, reconciler after knownKeys, tmdb
// after background, and run after them all.
class M3uImportRunTest : public RepositoryDatabaseTest {
protected:
    M3uImportRunTest()
        : series(*db)
        , organizer(series)
        , knownKeys(*db)
        , reconciler(*db, knownKeys)
        , metadata(*db, clock)
        , rowStore(*db)
        , tmdb(nullptr, preferences, background)
        , run({*db, preferences, reader, organizer, reconciler, metadata, rowStore, nullptr, tmdb})
    {
        preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
        playlistId = addPlaylist();
    }

    // Without forceSync the run may send the stored validators to the reader; with it the request
    // goes out without an etag, so the list is read in full.
    M3uImportOptions options(bool forceSync = false)
    {
        M3uImportOptions o;
        o.playlistId = playlistId;
        o.profileId = profileId;
        o.type = QStringLiteral("M3U");
        o.link = QStringLiteral("http://provider.test/list.m3u");
        o.forceSync = forceSync;
        // One line per report, as step|text|done/total: step 2 with 2 of 3 done gives "2|Inserting
        // movies...|2/3". The callback holds this fixture, so the options must not outlive it.
        o.onProgress = [this](int step, const QString &text, int done, int total) {
            progress.append(QStringLiteral("%1|%2|%3/%4").arg(step).arg(text).arg(done).arg(total));
        };
        return o;
    }

    // What the source lists, by kind and name.
    QStringList catalogue()
    {
        QStringList names;
        // Sorted by kind and name and free of ids, so two imports of the same list compare equal
        // even when their rows were made anew. Groups and addresses are left out: a change in
        // those alone does not show here.
        for (const SqlRow &row : rows(QStringLiteral("SELECT 'channel', name FROM channels UNION ALL SELECT 'movie', name FROM movies "
                                                    "UNION ALL SELECT 'series', name FROM series UNION ALL "
                                                    "SELECT 'episode', name FROM episodes ORDER BY 1, 2")))
            names << row.at(0).toText() + u':' + row.at(1).toText();
        return names;
    }

    // Gives 0 when no row has the name, which the tests use as "not there". The table name goes
    // into the SQL text because a table cannot be a bound parameter.
    qint64 idOf(const QString &table, const QString &name)
    {
        return count(QStringLiteral("SELECT id FROM %1 WHERE name = ?").arg(table), {name});
    }

    ScriptedReader reader;
    BackgroundWork background;
    SeriesRepository series;
    SeriesOrganizer organizer;
    CatalogKnownKeys knownKeys;
    CatalogReconciler reconciler;
    PlaylistMetadataStore metadata;
    PlaylistRowStore rowStore;
    ImportTmdbScans tmdb;
    M3uImportRun run;
    qint64 playlistId = 0;
    QStringList progress;
};

} // namespace

TEST_F(M3uImportRunTest, FirstImportWritesEveryKindAndReportsProgress)
{
    reader.body = kFirstBody;
    ::waitFor(run.run(options()));

    // A source that was never loaded has no validator to send.
    EXPECT_FALSE(reader.requests.front().etag);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND duration = -1"), {playlistId}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE playlist_id = ?"), {playlistId}), 1);
    // The two Breaking Bad entries make one series row with two episode rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE playlist_id = ?"), {playlistId}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT channel_count FROM playlist_metadatas WHERE playlist_id = ?"), {playlistId}), 3);
    // The search index is filled by the same import: only France 2 matches.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'france'")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT epg_url FROM playlists WHERE id = ?"), {playlistId}).front().at(0).toText(),
              "http://guide.test/epg.xml");
    EXPECT_EQ(rows(QStringLiteral("SELECT content_etag FROM playlists WHERE id = ?"), {playlistId}).front().at(0).toText(), "\"v1\"");
    EXPECT_EQ(progress.join(u'\n').toStdString(), "1|Downloading playlist|0/1\n2|Inserting channels...|1/3\n"
                                                  "2|Inserting movies...|2/3\n2|Organizing content...|3/3\n5|Done!|1/1");
}

TEST_F(M3uImportRunTest, UnchangedPlaylistWritesNothing)
{
    // A value other than the reader's "v1", so that the one found afterwards can only be the one
    // stored here.
    execute(QStringLiteral("UPDATE playlists SET content_etag = '\"v0\"' WHERE id = ?"), {playlistId});
    reader.notModified = true;
    ::waitFor(run.run(options()));
    EXPECT_EQ(reader.requests.front().etag, "\"v0\"");
    // Two reports and no insert step: the run ends right after the answer.
    EXPECT_EQ(progress.join(u'\n').toStdString(), "1|Downloading playlist|0/1\n1|Playlist unchanged|1/1");
    const SqlRows stored = rows(QStringLiteral("SELECT content_etag, content_hash FROM playlists WHERE id = ?"), {playlistId});
    // The answer brought no etag, so the stored one stays, while the hash it did bring is written.
    EXPECT_EQ(stored.front().at(0).toText(), "\"v0\"");
    EXPECT_EQ(stored.front().at(1).toText(), "cafe0001");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlist_metadatas WHERE playlist_id = ?"), {playlistId}), 1);
}

// Validators left in the preferences by an older version belong to the source only when its row came
// through the upgrade; a source added to a new file (the same id again) never reads them.
TEST_F(M3uImportRunTest, ValidatorsInThePreferencesAreCarriedOverOnlyForUpgradedRows)
{
    // Both validators are in the preferences, but the row is not marked as upgraded, so the first
    // request must go out without them.
    preferences.setString(M3uImportRun::etagKey(playlistId), QStringLiteral("\"old\""));
    preferences.setString(M3uImportRun::hashKey(playlistId), QStringLiteral("beef"));
    reader.body = kFirstBody;
    ::waitFor(run.run(options()));
    EXPECT_FALSE(reader.requests.back().etag);
    EXPECT_FALSE(reader.requests.back().previousHash);

    // The first import stored the reader's etag in the row. It is cleared so that the only etag
    // left to find is the one in the preferences.
    execute(QStringLiteral("UPDATE playlists SET validators_in_preferences = 1, content_etag = NULL WHERE id = ?"), {playlistId});
    // Written again, so that this run finds it whatever the first one did with the key.
    preferences.setString(M3uImportRun::etagKey(playlistId), QStringLiteral("\"old\""));
    reader.notModified = true;
    ::waitFor(run.run(options()));
    EXPECT_EQ(reader.requests.back().etag, "\"old\"");
    EXPECT_EQ(reader.requests.back().previousHash, std::nullopt);
    const SqlRows stored =
        rows(QStringLiteral("SELECT content_etag, content_hash, validators_in_preferences FROM playlists WHERE id = ?"), {playlistId});
    // The carried etag now lives in the row, since the "not modified" answer had none to replace
    // it with.
    EXPECT_EQ(stored.front().at(0).toText(), "\"old\"");
    EXPECT_EQ(stored.front().at(1).toText(), "cafe0001");
    // The mark is cleared and both keys are gone, so the carry-over happens once and the row is
    // the only place left to read from.
    EXPECT_EQ(stored.front().at(2).integer(), 0);
    EXPECT_FALSE(preferences.containsKey(M3uImportRun::etagKey(playlistId)));
    EXPECT_FALSE(preferences.containsKey(M3uImportRun::hashKey(playlistId)));
}

TEST_F(M3uImportRunTest, ReimportUpdatesInPlaceAndKeepsWhatHangsOnRows)
{
    reader.body = kFirstBody;
    ::waitFor(run.run(options()));
    // Ids taken before the second import: the checks below compare against them to tell a row
    // updated in place from one deleted and inserted again under the same name.
    const qint64 tf1 = idOf(QStringLiteral("channels"), QStringLiteral("TF1"));
    const qint64 inception = idOf(QStringLiteral("movies"), QStringLiteral("Inception"));
    const qint64 pilot = idOf(QStringLiteral("episodes"), QStringLiteral("Breaking Bad S01E01"));
    // Watch progress and reminders point at row ids, and the TMDB fields sit in the film's own
    // row. A refresh that replaced rows would lose or orphan them.
    execute(QStringLiteral("INSERT INTO episode_watch_progress (profile_id, episode_id, position) VALUES (?, ?, 600)"),
            {profileId, pilot});
    execute(QStringLiteral("INSERT INTO epg_reminders (profile_id, channel_id, program_start, title, remind_at) "
                           "VALUES (?, ?, 1000, 'Journal', 900)"),
            {profileId, tf1});
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '27205', overview = 'Dreams' WHERE id = ?"), {inception});

    reader.body = kSecondBody;
    ::waitFor(run.run(options(true)));

    // The channel is recognised although its name and group both changed; its address and tvg-id
    // did not.
    EXPECT_EQ(idOf(QStringLiteral("channels"), QStringLiteral("TF1 Info")), tf1);
    EXPECT_EQ(rows(QStringLiteral("SELECT \"group\" FROM channels WHERE id = ?"), {tf1}).front().at(0).toText(), "Infos");
    // What the new list no longer holds is deleted, and what it adds gets a row.
    EXPECT_EQ(idOf(QStringLiteral("channels"), QStringLiteral("Old Sport")), 0);
    EXPECT_NE(idOf(QStringLiteral("channels"), QStringLiteral("New Channel")), 0);
    EXPECT_EQ(idOf(QStringLiteral("movies"), QStringLiteral("Inception")), inception);
    // The overview does not come from the list, so the update must leave that column alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT tmdb_id, overview FROM movies WHERE id = ?"), {inception}).front().at(1).toText(), "Dreams");
    EXPECT_EQ(idOf(QStringLiteral("episodes"), QStringLiteral("Breaking Bad S01E01")), pilot);
    EXPECT_EQ(idOf(QStringLiteral("episodes"), QStringLiteral("Breaking Bad S01E02")), 0);
    EXPECT_NE(idOf(QStringLiteral("episodes"), QStringLiteral("Breaking Bad S01E03")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT position FROM episode_watch_progress WHERE episode_id = ?"), {pilot}), 600);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_reminders WHERE channel_id = ?"), {tf1}), 1);
    // The index follows both changes: the removed channel is no longer found, and the renamed one
    // is found by its new words.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'sport'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'infos'")), 1);
    // The first import stored an etag, but a forced run does not send it.
    EXPECT_FALSE(reader.requests.back().etag);
}

TEST_F(M3uImportRunTest, FailedDownloadKeepsTheStoredContent)
{
    reader.body = kFirstBody;
    ::waitFor(run.run(options()));
    reader.failure = true;
    // The reader throws a plain runtime_error; callers of the run get it as an AppException.
    EXPECT_THROW(::waitFor(run.run(options(true))), AppException);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ?"), {playlistId}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 2);
}

// Whatever write fails, the source ends as the old list, whole, or the new one: the swap is one
// transaction. Nothing is marked, and the next refresh writes the new list.
TEST_F(M3uImportRunTest, RefreshCutShortAtAnyWriteLeavesTheOldListWhole)
{
    // Each list is imported once without faults to learn what its whole catalogue looks like. The
    // old one comes last, though every round below puts it back anyway.
    reader.body = kSecondBody;
    ::waitFor(run.run(options(true)));
    const QStringList newList = catalogue();
    reader.body = kFirstBody;
    ::waitFor(run.run(options(true)));
    const QStringList oldList = catalogue();
    ASSERT_NE(oldList, newList);

    // The tables whose writes count against the budget.
    WriteFaultBudget faults(*db, {QStringLiteral("channels"), QStringLiteral("movies"), QStringLiteral("series"),
                                  QStringLiteral("seasons"), QStringLiteral("episodes"), QStringLiteral("playlists"),
                                  QStringLiteral("playlist_metadatas")});
    int failures = 0;
    // Each round allows one write more than the last, so the cut moves through the import write by
    // write. There is no upper bound: the loop ends with the first round whose budget covers the
    // whole import.
    for (int allowed = 0;; ++allowed) {
        SCOPED_TRACE(allowed);
        // The old list is put back before the budget is armed, so only the refresh under test can
        // fail.
        reader.body = kFirstBody;
        ::waitFor(run.run(options(true)));
        reader.body = kSecondBody;
        faults.allow(allowed);
        bool failed = false;
        try {
            ::waitFor(run.run(options()));
        } catch (const AppException &) {
            failed = true;
        }
        // Lifted before the checks, since the retry further down has to be free to write.
        faults.lift();
        if (!failed) {
            EXPECT_EQ(catalogue(), newList);
            break;
        }
        ++failures;
        EXPECT_EQ(catalogue(), oldList);
        EXPECT_FALSE(::waitFor(RefreshMark::isSet(*db, playlistId)));
        // As many index rows as channels: the search index went back together with the table.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts")), count(QStringLiteral("SELECT COUNT(*) FROM channels")));

        ::waitFor(run.run(options()));
        // The retry is not forced, so it also shows that the failed run left nothing behind that
        // makes the new list look already loaded.
        EXPECT_EQ(catalogue(), newList);
    }
    // Keeps the test from passing without having cut anything: at least six different points must
    // have failed.
    EXPECT_GT(failures, 5);
}

// A new list that would take away most of a large source keeps the stored one and says why; a list
// that keeps a fair share of it goes through.
TEST_F(M3uImportRunTest, ANewListThatRemovesMostOfALargeSourceIsRefused)
{
    // Channels are numbered from 0, so a shorter list is the start of a longer one and the
    // difference is pure removal, with nothing renamed or added.
    const auto listOf = [](int channels) {
        QString body = QStringLiteral("#EXTM3U\n");
        for (int i = 0; i < channels; ++i)
            body += QStringLiteral("#EXTINF:-1 group-title=\"News\",Channel %1\nhttp://p.test/live/u/p/%1.ts\n").arg(i);
        return body;
    };
    const auto channels = [this] { return count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ?"), {playlistId}); };
    reader.body = listOf(600);
    ::waitFor(run.run(options(true)));
    ASSERT_EQ(channels(), 600);

    // 400 of the 600 channels would go. The refresh is forced, which does not get it past the
    // guard.
    reader.body = listOf(200);
    try {
        ::waitFor(run.run(options(true)));
        FAIL() << "a list that removes two thirds of the source was written";
    } catch (const CatalogShrinkException &) {
        // The exception is also sorted into its own kind of load error, so the reason can be told
        // apart from a failed download.
        EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::largeRemoval);
    }
    EXPECT_EQ(channels(), 600);
    EXPECT_FALSE(::waitFor(RefreshMark::isSet(*db, playlistId)));

    // Measured against the 600 still stored, as the refused list wrote nothing: 300 go, exactly
    // half, and that is accepted.
    reader.body = listOf(300);
    ::waitFor(run.run(options(true)));
    EXPECT_EQ(channels(), 300);
}

// A series whose entries span a plain group and an adult one counts as adult as a whole, whichever entry
// comes first: no lock can judge its adult episodes by the group of the first one.
TEST_F(M3uImportRunTest, ASeriesWithAnEntryInASensitiveGroupIsFiledUnderThatGroup)
{
    // Velvet Nights starts in a plain group and has its second entry in the adult one, so taking
    // the first entry's group would give the wrong answer. Plain Drama spans two ordinary groups
    // and covers the usual case.
    reader.body = QStringLiteral(
        "#EXTM3U\n"
        "#EXTINF:2700 group-title=\"Séries Drama\",Velvet Nights S01E01\nhttp://p.test/series/u/p/401.mkv\n"
        "#EXTINF:2700 group-title=\"XXX\",Velvet Nights S01E02\nhttp://p.test/series/u/p/402.mkv\n"
        "#EXTINF:2700 group-title=\"Séries Drama\",Plain Drama S01E01\nhttp://p.test/series/u/p/501.mkv\n"
        "#EXTINF:2700 group-title=\"Séries Comédie\",Plain Drama S01E02\nhttp://p.test/series/u/p/502.mkv\n");
    ::waitFor(run.run(options()));
    const auto groupOf = [&](const char *name) {
        return rows(QStringLiteral("SELECT group_title FROM series WHERE name = ?"), {QString::fromUtf8(name)}).front().at(0).toText();
    };
    EXPECT_EQ(groupOf("Velvet Nights"), QStringLiteral("XXX"));
    EXPECT_EQ(groupOf("Plain Drama"), QStringLiteral("Séries Drama")) << "without a sensitive entry, the first entry's group";
    // Only the filing of the series changes: all four episodes are kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 4);
}

// A source whose series an older version filed under their first entry's group comes out of the upgrade
// marked: its next load asks for the whole list, whatever its validators say, and files them again.
TEST_F(M3uImportRunTest, AMarkedSourceIsReadInFullAndItsSeriesAreFiledAgain)
{
    reader.body = QStringLiteral(
        "#EXTM3U\n"
        "#EXTINF:2700 group-title=\"Séries Drama\",Velvet Nights S01E01\nhttp://p.test/series/u/p/401.mkv\n"
        "#EXTINF:2700 group-title=\"XXX\",Velvet Nights S01E02\nhttp://p.test/series/u/p/402.mkv\n");
    ::waitFor(run.run(options()));
    // Puts the series back under the first entry's group, so that only a new filing can bring the
    // right one back.
    execute(QStringLiteral("UPDATE series SET group_title = 'Séries Drama'"));
    // With the etag stored by the first load, the row now holds both validators, and the mark must
    // keep both out of the request.
    execute(QStringLiteral("UPDATE playlists SET refresh_pending = 1, content_hash = 'same' WHERE id = ?"), {playlistId});

    ::waitFor(run.run(options()));

    EXPECT_FALSE(reader.requests.back().etag);
    EXPECT_FALSE(reader.requests.back().previousHash);
    EXPECT_EQ(rows(QStringLiteral("SELECT group_title FROM series")).front().at(0).toText(), QStringLiteral("XXX"));
    // The mark goes once the list has been written, so later loads can use the validators again.
    EXPECT_FALSE(::waitFor(RefreshMark::isSet(*db, playlistId)));
}

// A short link whose list was served from an address with the login, and whose entries hold it in their
// path: the account keys of its channels known only by their address hold no password.
TEST_F(M3uImportRunTest, TheAccountKeysOfAShortLinksChannelsHoldNoPassword)
{
    // The backend id becomes the start of every key, as in "p:srv-1|".
    execute(QStringLiteral("UPDATE playlists SET url = 'http://p.test/s/abc', backend_id = 'srv-1' WHERE id = ?"), {playlistId});
    // The login shows up here and in the entries, but not in the link: the run can learn it only
    // from where the link led.
    reader.servedFrom = QStringLiteral("http://p.test/get.php?username=u5er&password=Pa55word&type=m3u_plus");
    // The login sits in three places: at the start of the path, behind a kind folder, and in the
    // query. No entry has a tvg-id, so each key has to be built from the address.
    reader.body = QStringLiteral("#EXTM3U\n"
                                 "#EXTINF:-1 group-title=\"News\",Bare\nhttp://p.test/u5er/Pa55word/news.ts\n"
                                 "#EXTINF:-1 group-title=\"News\",Kind\nhttp://p.test/live/u5er/Pa55word/sport.ts\n"
                                 "#EXTINF:-1 group-title=\"News\",Query\nhttp://p.test/play/film.ts?username=u5er&password=Pa55word\n");
    M3uImportOptions shortLink = options();
    shortLink.link = QStringLiteral("http://p.test/s/abc");
    ::waitFor(run.run(shortLink));

    const EpgChannelSyncKeys keys = ::waitFor(db->read([this](DbSession &s) { return EpgChannelSyncKeys::build(s, profileId); }));
    // All three channels must have a key, or the loop below could pass without checking them.
    ASSERT_EQ(keys.inReadOrder.size(), 3);
    for (const auto &[channel, key] : keys.inReadOrder) {
        EXPECT_TRUE(key.startsWith(QLatin1String("p:srv-1|url:p.test/"))) << key.toStdString();
        EXPECT_FALSE(key.contains(QLatin1String("pa55word"))) << key.toStdString();
    }
}
