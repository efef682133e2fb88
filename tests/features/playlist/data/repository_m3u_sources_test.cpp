/*
 * Drives M3U sources through the repository from end to end: add, refresh, edit and delete, with
 * the provider's and the backend's answers scripted for each case. Tests serve a list, call the
 * repository, then read the tables with SQL to see rows, search entries, load errors and stored
 * logins. Serving another body at the same path is how a list changes between an add and a
 * refresh. Pushes to the account can finish after the call that caused them, so some tests wait
 * for their trace before they go on.
 */
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_rows_revision.h"

#include "core/database/bulk_load.h"
#include "core/models/entry_text_bounds.h"
#include "core/utils/source_login_address.h"

#include "features/playlist/data/repository_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Two channels, one film and one episode that makes one series; the counts in the tests below rest
// on this.
const std::string kFirst =
    "#EXTM3U\n"
    "#EXTINF:-1 tvg-id=\"tf1.fr\" group-title=\"News\",TF1\nhttp://p.test/live/u/p/101.ts\n"
    "#EXTINF:-1 group-title=\"News\",Old News\nhttp://p.test/live/u/p/102.ts\n"
    "#EXTINF:7200 group-title=\"Films\",Inception\nhttp://p.test/movie/u/p/201.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Lost S01E01\nhttp://p.test/series/u/p/301.mkv\n";

// Against the first list, TF1 keeps its address but changes group, Old News gives way to Fresh
// News, and the show gains an episode. One refresh therefore has to update, delete and insert.
const std::string kSecond =
    "#EXTM3U\n"
    "#EXTINF:-1 tvg-id=\"tf1.fr\" group-title=\"Infos\",TF1\nhttp://p.test/live/u/p/101.ts\n"
    "#EXTINF:-1 group-title=\"News\",Fresh News\nhttp://p.test/live/u/p/103.ts\n"
    "#EXTINF:7200 group-title=\"Films\",Inception\nhttp://p.test/movie/u/p/201.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Lost S01E01\nhttp://p.test/series/u/p/301.mkv\n"
    "#EXTINF:2700 group-title=\"Shows\",Lost S01E02\nhttp://p.test/series/u/p/302.mkv\n";

class M3uSourcesTest : public RepositoryTest {
protected:
    // Every call uses the same address, so a second call in one test meets the source that is
    // already stored. A list that fails to load makes this throw, since the add does not ask to be
    // kept.
    Playlist addSource(const std::string &list = kFirst)
    {
        serveM3u("/list.m3u", list);
        PlaylistRepository::M3uAdd add;
        add.name = QStringLiteral("Home");
        add.url = providerUrl(QStringLiteral("/list.m3u"));
        add.profileId = profileId;
        add.onProgress = progress.callback();
        return ::waitFor(repository->addM3UPlaylist(add));
    }
    // The statement needs exactly one placeholder, for the playlist id. It may read any integer
    // column, not just a COUNT; a missing row or a null reads as 0.
    qint64 countOf(const char *sql, qint64 playlistId) { return count(QString::fromLatin1(sql), {playlistId}); }

    PlaylistImportProgress progress;
};

} // namespace

TEST_F(M3uSourcesTest, AddImportsTheLinkAndTellsTheBackend)
{
    const Playlist playlist = addSource();
    EXPECT_EQ(playlist.name, "Home");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM channels WHERE playlist_id = ?", playlist.id), 2);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM movies WHERE playlist_id = ?", playlist.id), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM series WHERE playlist_id = ?", playlist.id), 1);
    // The search entries must be there as soon as the add returns, with no wait.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'tf1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series_fts WHERE series_fts MATCH 'lost'")), 1);
    // The import may not leave the table in its deferred state once it is over.
    EXPECT_FALSE(db->bulkLoads().isDeferred(QStringLiteral("channels")));
    EXPECT_EQ(progress.step(), 5);
    EXPECT_EQ(progress.text(), "Done!");
    // The push to the account runs on after the add has returned. The stored backend id is the
    // sign that it has been answered, so the request is read after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows(QStringLiteral("SELECT backend_id FROM playlists WHERE id = ? AND backend_id IS NOT NULL"),
                                                   {playlist.id}).empty(); }, 20000));
    const QJsonObject body = lastBackendBody();
    EXPECT_EQ(body.value(QStringLiteral("type")).toString(), "M3U");
    EXPECT_EQ(body.value(QStringLiteral("profileId")).toString(), "bp-1");
    EXPECT_EQ(backendServer.requestsTo("/api/playlists").back().header("Authorization"), "Bearer access-1");

    // The same address again gives back the stored playlist, and the provider's request count
    // stays at 1: nothing is downloaded twice.
    const Playlist again = addSource();
    EXPECT_EQ(again.id, playlist.id);
    EXPECT_EQ(provider.requestsTo("/list.m3u").size(), 1u);
}

TEST_F(M3uSourcesTest, FailedAddLeavesNoRowUnlessAskedToKeepIt)
{
    serveM3u("/missing.m3u", "", 404);
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Broken");
    add.url = providerUrl(QStringLiteral("/missing.m3u"));
    add.profileId = profileId;
    // By default a failed load takes the new playlist row away again.
    EXPECT_THROW(::waitFor(repository->addM3UPlaylist(add)), AppException);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);

    // The revision belongs to one shared instance that outlives a test, so it is compared with a
    // value read just before and not with a fixed number.
    const int revision = PlaylistRowsRevision::instance().revision();
    // The caller still gets the exception, but the row now stays with the error's name, and the
    // revision moves by one because there is a new row to show.
    add.keepOnLoadFailure = true;
    EXPECT_THROW(::waitFor(repository->addM3UPlaylist(add)), AppException);
    EXPECT_EQ(rows(QStringLiteral("SELECT load_error FROM playlists")).front().at(0).toText(), "notFound");
    EXPECT_EQ(PlaylistRowsRevision::instance().revision(), revision + 1);
    // No profile has the id 0, and asking to keep the source does not help: the add is refused.
    add.profileId = 0;
    EXPECT_THROW(::waitFor(repository->addM3UPlaylist(add)), AppException);
}

// A list that yields no entry is said as such: its add keeps nothing and its refresh keeps the stored
// list. A playlist whose lines end with lone carriage returns is no such list: it is read whole.
TEST_F(M3uSourcesTest, AListWithoutEntriesIsRefusedAndOneOfLoneCarriageReturnsIsRead)
{
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Empty");
    add.url = providerUrl(QStringLiteral("/empty.m3u"));
    add.profileId = profileId;
    // Three ways to hold no entry: a header alone, an address without its info line, and an entry
    // whose title is just a row of equals signs.
    for (const std::string body : {"#EXTM3U\n", "#EXTM3U\nhttp://p.test/live/u/p/1.ts\n", "#EXTM3U\n#EXTINF:-1,=====\nhttp://p.test/x\n"}) {
        SCOPED_TRACE(body);
        serveM3u("/empty.m3u", body);
        // The exception itself is needed to classify it, and current_exception() gives it inside
        // the handler, so EXPECT_THROW would not do.
        try {
            ::waitFor(repository->addM3UPlaylist(add));
            ADD_FAILURE() << "a list without entries was added";
        } catch (...) {
            EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::noEntries);
        }
        // Checked in each round, because a row left behind would also make the next add meet a
        // stored source at the same address.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
    }

    std::string loneReturns = kFirst;
    // No newline remains, so a reader that splits on newlines alone would see the whole list as
    // one line.
    std::replace(loneReturns.begin(), loneReturns.end(), '\n', '\r');
    serveM3u("/list.m3u", loneReturns);
    add.url = providerUrl(QStringLiteral("/list.m3u"));
    const Playlist playlist = ::waitFor(repository->addM3UPlaylist(add));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM channels WHERE playlist_id = ?", playlist.id), 2);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM movies WHERE playlist_id = ?", playlist.id), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 1);

    serveM3u("/list.m3u", "#EXTM3U\n");
    try {
        ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"), true));
        ADD_FAILURE() << "a refresh to a list without entries was taken";
    } catch (...) {
        EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::noEntries);
    }
    // The refused refresh must leave the channels and the episode of the earlier import in place.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM channels WHERE playlist_id = ?", playlist.id), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 1);
}

// One line of a playlist can be as long as the whole body: no stored text of an entry is longer than a
// displayed name may be, and an entry whose address is too long to be one is left out.
TEST_F(M3uSourcesTest, EveryStoredTextOfAnEntryIsBounded)
{
    // A million characters go into every text of the first entry and into the address of the
    // second. The third is ordinary and shows that reading goes on after the refused one.
    const std::string huge(1'000'000, 'x');
    serveM3u("/long.m3u", "#EXTM3U\n#EXTINF:-1 tvg-id=\"" + huge + "\" tvg-logo=\"http://l/" + huge + "\" group-title=\"" + huge + "\" catchup=\""
                              + huge + "\" catchup-source=\"http://c/" + huge + "\"," + huge + "\nhttp://p.test/live/u/p/1.ts\n"
                              "#EXTINF:-1,Too long an address\nhttp://p.test/" + huge + ".ts\n"
                              "#EXTINF:-1,Short\nhttp://p.test/live/u/p/2.ts\n");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Long");
    add.url = providerUrl(QStringLiteral("/long.m3u"));
    add.profileId = profileId;
    const Playlist playlist = ::waitFor(repository->addM3UPlaylist(add));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM channels WHERE playlist_id = ?", playlist.id), 2);
    // Aggregates without GROUP BY give exactly one row, so front() has a row to return even if the
    // table were empty.
    const SqlRow longest = rows(QStringLiteral("SELECT MAX(length(name)), MAX(length(original_name)), MAX(length(\"group\")), "
                                               "MAX(length(tvg_id)), MAX(length(epg_channel_id)), MAX(length(catchup_type)), "
                                               "MAX(length(stream_url)), COUNT(logo), COUNT(catchup_source) FROM channels"))
                               .front();
    // The first six columns are texts. Their longest value equals the limit exactly, which shows
    // that an overlong text is cut and not dropped.
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(longest.at(column).integer(), EntryTextBounds::kMaxTextLength) << "column " << column;
    // The two addresses kept have 27 characters each, so anything near the limit would mean that
    // the long one was stored.
    EXPECT_LT(longest.at(6).integer(), 40);
    // COUNT of a column skips nulls, so 0 means that the logo was left out and not cut to a broken
    // address. The same holds for the catch-up address below.
    EXPECT_EQ(longest.at(7).integer(), 0) << "a logo address too long to be one is no logo";
    EXPECT_EQ(longest.at(8).integer(), 0);
}

TEST_F(M3uSourcesTest, ResyncUpdatesRowsRemovesTheGoneAndKeepsProgress)
{
    const Playlist playlist = addSource();
    // The ids are taken before the refresh, to show afterwards that these rows were updated in
    // place and not deleted and added anew.
    const qint64 tf1 = count(QStringLiteral("SELECT id FROM channels WHERE name = 'TF1'"));
    const qint64 pilot = count(QStringLiteral("SELECT id FROM episodes WHERE name = 'Lost S01E01'"));
    // The progress refers to the episode by id. If the refresh replaced the episode's row, the
    // position would no longer belong to the episode the user sees.
    execute(QStringLiteral("INSERT INTO episode_watch_progress (profile_id, episode_id, position) VALUES (?, ?, 321)"), {profileId, pilot});
    serveM3u("/list.m3u", kSecond);
    const int revision = PlaylistRowsRevision::instance().revision();
    // A stale count shows whether the refresh counted the new list.
    execute(QStringLiteral("UPDATE playlist_metadatas SET channel_count = 0, movie_count = 0"));

    ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh")));

    // Found by the old id, with the new group: the channel was matched to its stored row although
    // its group changed.
    EXPECT_EQ(rows(QStringLiteral("SELECT \"group\" FROM channels WHERE id = ?"), {tf1}).front().at(0).toText(), "Infos");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Old News'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Fresh News'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT position FROM episode_watch_progress WHERE episode_id = ?"), {pilot}), 321);
    // One refresh is one step of the revision, however many rows it adds, changes and removes.
    EXPECT_EQ(PlaylistRowsRevision::instance().revision(), revision + 1);
    EXPECT_FALSE(rows(QStringLiteral("SELECT last_sync FROM playlists WHERE id = ?"), {playlist.id}).front().at(0).isNull());
    EXPECT_EQ(countOf("SELECT channel_count FROM playlist_metadatas WHERE playlist_id = ?", playlist.id), 2);
    EXPECT_EQ(countOf("SELECT movie_count FROM playlist_metadatas WHERE playlist_id = ?", playlist.id), 1);
    // The manual refresh asks for the list outright; a conditional request could be answered
    // without a body.
    EXPECT_FALSE(provider.requestsTo("/list.m3u").back().hasHeader("If-None-Match"));
    // The push after the refresh also runs in the background, so the test waits until the latest
    // body carries the sync time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastBackendBody().contains(QStringLiteral("lastSync")); }, 20000));
}

// The library's rows change while none is added or gone: the search finds each series under the group
// the list now gives and under no other, and the full-text index stays whole.
TEST_F(M3uSourcesTest, ARefreshThatRegroupsStoredSeriesKeepsTheirSearchEntriesInStep)
{
    // Three series start in one group. The refresh moves the first and the last and leaves the
    // middle one, so both moved and untouched entries are covered.
    const Playlist playlist = addSource("#EXTM3U\n"
                                        "#EXTINF:2700 group-title=\"Shows\",Lost S01E01\nhttp://p.test/series/u/p/301.mkv\n"
                                        "#EXTINF:2700 group-title=\"Shows\",Dark S01E01\nhttp://p.test/series/u/p/401.mkv\n"
                                        "#EXTINF:2700 group-title=\"Shows\",Fargo S01E01\nhttp://p.test/series/u/p/501.mkv\n");
    // Id and name together, in id order: an equal list after the refresh means that no series was
    // added, removed, renamed or given a new id.
    const auto seriesIds = [&] {
        QStringList ids;
        for (const SqlRow &row : rows(QStringLiteral("SELECT id, name FROM series ORDER BY id")))
            ids << row.at(0).toText() + QLatin1Char(' ') + row.at(1).toText();
        return ids;
    };
    const auto before = seriesIds();
    serveM3u("/list.m3u", "#EXTM3U\n"
                          "#EXTINF:2700 group-title=\"Drama\",Lost S01E01\nhttp://p.test/series/u/p/301.mkv\n"
                          "#EXTINF:2700 group-title=\"Shows\",Dark S01E01\nhttp://p.test/series/u/p/401.mkv\n"
                          "#EXTINF:2700 group-title=\"Crime\",Fargo S01E01\nhttp://p.test/series/u/p/501.mkv\n");

    ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh")));

    EXPECT_EQ(seriesIds(), before);
    // The index's rowid is the series id, so the join names the series each entry belongs to. A
    // term such as group_title:drama is matched in that column alone.
    const auto found = [&](const char *terms) {
        return rows(QStringLiteral("SELECT s.name FROM series_fts f JOIN series s ON s.id = f.rowid WHERE series_fts MATCH ? "
                                   "ORDER BY s.name"),
                    {QString::fromLatin1(terms)});
    };
    // The search for "shows" is the one that reveals leftovers: an entry still under its old group
    // would bring Lost or Fargo back beside Dark. The last search checks that all three are still
    // found by name.
    const std::pair<const char *, QStringList> searches[] = {
        {"group_title:drama", {QStringLiteral("Lost")}},
        {"group_title:crime", {QStringLiteral("Fargo")}},
        {"group_title:shows", {QStringLiteral("Dark")}},
        {"lost OR dark OR fargo", {QStringLiteral("Dark"), QStringLiteral("Fargo"), QStringLiteral("Lost")}},
    };
    for (const auto &[terms, names] : searches) {
        QStringList got;
        for (const SqlRow &row : found(terms))
            got << row.at(0).toText();
        EXPECT_EQ(got, names) << terms;
    }
    // FTS5's own check. The rank of 1 makes it compare the index with the content table as well,
    // and a mismatch is reported as an error of this statement.
    execute(QStringLiteral("INSERT INTO series_fts(series_fts, rank) VALUES ('integrity-check', 1)"));
}

TEST_F(M3uSourcesTest, FailedResyncOfASourceWithContentKeepsItsContentAndItsLoadError)
{
    const Playlist playlist = addSource();
    // Written behind the repository's back, so its cached playlist must be dropped on the next
    // line or it could still show no error.
    execute(QStringLiteral("UPDATE playlists SET load_error = 'unreachable' WHERE id = ?"), {playlist.id});
    repository->invalidatePlaylistCacheEntry(playlist.id);
    serveM3u("/list.m3u", "", 503);
    const int revision = PlaylistRowsRevision::instance().revision();
    EXPECT_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))), AppException);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM channels WHERE playlist_id = ?", playlist.id), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 1);
    // The 503 would be classed as serverError, as the next test shows. The older "unreachable"
    // stays because the source still has content, and with nothing changed the revision stays too.
    EXPECT_EQ(::waitFor(repository->getPlaylistById(playlist.id))->loadError, "unreachable");
    EXPECT_EQ(PlaylistRowsRevision::instance().revision(), revision);

    serveM3u("/list.m3u", kFirst);
    ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh")));
    // A refresh that succeeds clears the error to null.
    EXPECT_TRUE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {playlist.id}).front().at(0).isNull());
}

TEST_F(M3uSourcesTest, FailedResyncOfASourceWithoutContentStoresTheClassifiedError)
{
    // The playlist is added normally and then emptied, so its row remains but the failed refresh
    // has no content to fall back on.
    const Playlist playlist = addSource();
    ::waitFor(repository->contentCleaner().clearContent(playlist.id));
    serveM3u("/list.m3u", "", 503);
    const int revision = PlaylistRowsRevision::instance().revision();
    EXPECT_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))), AppException);
    EXPECT_EQ(::waitFor(repository->getPlaylistById(playlist.id))->loadError, "serverError");
    EXPECT_EQ(PlaylistRowsRevision::instance().revision(), revision + 1);

    // The second failure stores the same error as before, so there is no change to announce and
    // the revision does not move again.
    EXPECT_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))), AppException);
    EXPECT_EQ(PlaylistRowsRevision::instance().revision(), revision + 1);
}

TEST_F(M3uSourcesTest, EditRenamesAloneOrReloadsFromTheNewLink)
{
    const Playlist playlist = addSource();
    // False means that the list was not loaded again: the address is unchanged, so the request
    // count stays at the 1 from the add.
    EXPECT_FALSE(::waitFor(repository->updateM3UPlaylist(playlist.id, QStringLiteral("Renamed"), playlist.url, std::nullopt)));
    EXPECT_EQ(::waitFor(repository->getPlaylistById(playlist.id))->name, "Renamed");
    EXPECT_EQ(provider.requestsTo("/list.m3u").size(), 1u);

    serveM3u("/other.m3u", kSecond);
    // A new address makes the edit load the list and return true, and the guide address is stored
    // along with it.
    EXPECT_TRUE(::waitFor(repository->updateM3UPlaylist(playlist.id, QStringLiteral("Renamed"), providerUrl(QStringLiteral("/other.m3u")),
                                                        QStringLiteral("http://guide.test/x.xml"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Fresh News'")), 1);
    EXPECT_EQ(::waitFor(repository->getPlaylistById(playlist.id))->epgUrl, "http://guide.test/x.xml");
}

// A link's password is enciphered with its source from the first write, whether or not its list is
// read, and still goes out with the request: a path-form export link whose list fails is kept without
// it, and so is the new password an edit writes where the stored link held its login's mark, even when
// the edit changes only the guide.
TEST_F(M3uSourcesTest, ALinksPasswordIsNeverStoredInClearWhetherOrNotItsListIsRead)
{
    // Reads the columns straight from the table, because the repository gives the password back
    // deciphered.
    const auto storedRow = [this](qint64 id) {
        const SqlRow row = rows(QStringLiteral("SELECT url, username, password FROM playlists WHERE id = ?"), {id}).front();
        return std::tuple{row.at(0).toText(), row.at(1).toText(), row.at(2).toText()};
    };
    serveM3u("/playlist/pa/Pass-73/m3u_plus", "", 500);
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Path");
    add.url = providerUrl(QStringLiteral("/playlist/pa/Pass-73/m3u_plus"));
    add.profileId = profileId;
    // Without this the failed add would leave no row to inspect.
    add.keepOnLoadFailure = true;
    EXPECT_THROW(::waitFor(repository->addM3UPlaylist(add)), AppException);
    EXPECT_EQ(provider.requestsTo("/playlist/pa/Pass-73/m3u_plus").size(), 1u);
    const qint64 path = rows(QStringLiteral("SELECT id FROM playlists")).front().at(0).integer();
    // The user name comes from the link's path, as the list was never delivered. The password
    // column holds the enciphered form, known by its prefix.
    auto [url, username, password] = storedRow(path);
    EXPECT_FALSE(url.contains(QLatin1String("Pass-73"))) << url.toStdString();
    EXPECT_EQ(username, "pa");
    EXPECT_TRUE(password.startsWith(QLatin1String("enc:v1:")));

    // This link has no fixed path form to tell the login by. The entry's address repeats the same
    // two path parts, which is what marks them as a login.
    const std::string bare = "#EXTM3U\n#EXTINF:-1,Bare News\n" + providerUrl(QStringLiteral("/pb/Pass-88/1.ts")).toStdString() + "\n";
    serveM3u("/pb/Pass-88/list.m3u", bare);
    // The same add object is used again, so keepOnLoadFailure is still set for this source and for
    // the one further down.
    add.name = QStringLiteral("Bare");
    add.url = providerUrl(QStringLiteral("/pb/Pass-88/list.m3u"));
    const qint64 bareSource = ::waitFor(repository->addM3UPlaylist(add)).id;
    EXPECT_FALSE(std::get<0>(storedRow(bareSource)).contains(QLatin1String("Pass-88")));

    serveM3u("/pb/Pass-99/list.m3u", "", 404);
    const QString edited = providerUrl(QStringLiteral("/pb/Pass-99/list.m3u"));
    // The edit fails on its list but has already written the new login: the request went out with
    // the real address, while the stored link shows no trace of the password.
    EXPECT_ANY_THROW(::waitFor(repository->updateM3UPlaylist(bareSource, QStringLiteral("Bare"), edited, std::nullopt)));
    EXPECT_EQ(provider.requestsTo("/pb/Pass-99/list.m3u").size(), 1u);
    std::tie(url, username, password) = storedRow(bareSource);
    EXPECT_FALSE(url.contains(QLatin1String("Pass-99"))) << url.toStdString();
    EXPECT_EQ(username, "pb");
    // Read through the repository, the password comes back deciphered and is the one from the
    // edit.
    EXPECT_EQ(::waitFor(repository->getPlaylistById(bareSource))->password, "Pass-99");

    // The address is the same as in the last edit and only the guide differs. The list is
    // requested a second time, fails again, and the stored login stays.
    EXPECT_ANY_THROW(::waitFor(repository->updateM3UPlaylist(bareSource, QStringLiteral("Bare"), edited, QStringLiteral("http://guide.test/x.xml"))));
    EXPECT_EQ(provider.requestsTo("/pb/Pass-99/list.m3u").size(), 2u);
    EXPECT_EQ(std::get<1>(storedRow(bareSource)), "pb");

    // A bare path link of a source kept whatever its list gives (the account's): its pair is its login
    // from the first write, so a list that fails leaves no password in the stored link.
    serveM3u("/pd/Pass-66/list.m3u", "", 500);
    add.name = QStringLiteral("Kept bare");
    add.url = providerUrl(QStringLiteral("/pd/Pass-66/list.m3u"));
    EXPECT_THROW(::waitFor(repository->addM3UPlaylist(add)), AppException);
    const qint64 keptBare = rows(QStringLiteral("SELECT id FROM playlists WHERE name = 'Kept bare'")).front().at(0).integer();
    std::tie(url, username, password) = storedRow(keptBare);
    EXPECT_FALSE(url.contains(QLatin1String("Pass-66"))) << url.toStdString();
    EXPECT_EQ(username, "pd");
    EXPECT_TRUE(password.startsWith(QLatin1String("enc:v1:")));
    // Putting the logins back into the stored link gives the address as it was entered, so marking
    // it loses nothing.
    EXPECT_EQ(SourceLoginAddress::withLogins(url), add.url);

    // A new account in the same place of the link: another user name beside another password.
    serveM3u("/pc/Pass-77/list.m3u", "", 500);
    const QString account = providerUrl(QStringLiteral("/pc/Pass-77/list.m3u"));
    // The stored user name must follow to "pc". If the edit kept the earlier login, the new
    // password would stay readable in the link or be paired with the wrong user.
    EXPECT_ANY_THROW(::waitFor(repository->updateM3UPlaylist(bareSource, QStringLiteral("Bare"), account, std::nullopt)));
    EXPECT_EQ(provider.requestsTo("/pc/Pass-77/list.m3u").size(), 1u);
    std::tie(url, username, password) = storedRow(bareSource);
    EXPECT_FALSE(url.contains(QLatin1String("Pass-77"))) << url.toStdString();
    EXPECT_EQ(username, "pc");
}

// The login a bare path link's list teaches is kept with the source, and the guide address stored
// beside the link takes its mark in the same write.
TEST_F(M3uSourcesTest, ALoginTheListTeachesIsMarkedInTheGuideAddressToo)
{
    // The entry's address carries the same user and password parts as the link, and this agreement
    // is how the list teaches the login.
    const std::string bare = "#EXTM3U\n#EXTINF:-1,Bare News\n" + providerUrl(QStringLiteral("/pb/Pass-88/1.ts")).toStdString() + "\n";
    serveM3u("/pb/Pass-88/list.m3u", bare);
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Bare");
    add.url = providerUrl(QStringLiteral("/pb/Pass-88/list.m3u"));
    // The guide address carries the same pair as query values, so the login learnt from the path
    // has to be recognised in another form.
    add.epgUrl = providerUrl(QStringLiteral("/xmltv.php?username=pb&password=Pass-88"));
    add.profileId = profileId;
    const Playlist playlist = ::waitFor(repository->addM3UPlaylist(add));
    const SqlRow row = rows(QStringLiteral("SELECT url, epg_url, username FROM playlists WHERE id = ?"), {playlist.id}).front();
    EXPECT_EQ(row.at(2).toText(), "pb");
    EXPECT_FALSE(row.at(0).toText().contains(QLatin1String("Pass-88"))) << row.at(0).toText().toStdString();
    EXPECT_FALSE(row.at(1).toText().contains(QLatin1String("Pass-88"))) << row.at(1).toText().toStdString();
    // The marked guide address must turn back into exactly what was entered, or the guide could
    // not be fetched with its login.
    EXPECT_EQ(SourceLoginAddress::withLogins(row.at(1).toText()), *add.epgUrl);
}

TEST_F(M3uSourcesTest, DeleteRemovesRowsAndSearchEntries)
{
    const Playlist playlist = addSource();
    // The delete can reach the account's copy only when its backend id is known, so the background
    // push has to be answered first. ASSERT stops the test here, as the last expectation would
    // mean nothing without it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitFor(repository->getPlaylistById(playlist.id)).has_value()
                                              && !rows(QStringLiteral("SELECT backend_id FROM playlists WHERE backend_id IS NOT NULL")).empty(); }, 20000));
    ::waitFor(repository->deletePlaylist(playlist.id));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 0);
    // The search entries have to go with the rows, or a search would still hit channels and films
    // that no longer exist.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'tf1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies_fts WHERE movies_fts MATCH 'inception'")), 0);
    EXPECT_FALSE(::waitFor(repository->getPlaylistById(playlist.id)));
    // There is no wait before this line: the request to the account must have been sent by the
    // time the delete returns. The id is srv-1 because this was the fixture's first push.
    EXPECT_EQ(backendServer.requestsTo("/api/playlists/srv-1").size(), 1u);
}

// The refresh the user asks for tells whether the account took the refreshed source: a refused push
// is never reported as a plain success, and the refresh itself stays.
TEST_F(M3uSourcesTest, ARefreshTellsWhetherTheAccountTookIt)
{
    const Playlist playlist = addSource();
    serveM3u("/list.m3u", kSecond);
    // The backend still has the fixture's POST answer, so the push is taken and the result is
    // true.
    EXPECT_TRUE(::waitFor(repository->refreshSavingToAccount(playlist.id, QStringLiteral("manage_sources_manual_refresh"))));

    // From here the backend refuses each push, while the provider goes on serving lists.
    backendServer.respond("POST", "/api/playlists", 500, "{\"error\":\"unavailable\"}");
    serveM3u("/list.m3u", kFirst);
    EXPECT_FALSE(::waitFor(repository->refreshSavingToAccount(playlist.id, QStringLiteral("manage_sources_manual_refresh"))));
    // Old News is in the first list but not in the second, so its return proves that the refresh
    // was applied although the push failed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Old News'")), 1);
}

// A guide address that carries a login in its query, beside a link that carries none, is kept with the
// source's login too: it is not stored in clear, and an edit to a link without a login keeps it.
TEST_F(M3uSourcesTest, AGuideAddressLoginIsKeptWithTheSourceBesideALinkWithoutOne)
{
    const auto storedGuide = [this](qint64 id) {
        return rows(QStringLiteral("SELECT epg_url FROM playlists WHERE id = ?"), {id}).front().at(0).toText();
    };
    // Neither the link nor the entry's address holds a login, so the guide address is the one
    // place it can come from.
    serveM3u("/free.m3u", "#EXTM3U\n#EXTINF:-1,Free\nhttp://cdn.test/1.ts\n");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Free");
    add.url = providerUrl(QStringLiteral("/free.m3u"));
    add.epgUrl = providerUrl(QStringLiteral("/xmltv.php?username=gx&password=Guide-55"));
    add.profileId = profileId;
    const qint64 free = ::waitFor(repository->addM3UPlaylist(add)).id;
    EXPECT_FALSE(storedGuide(free).contains(QLatin1String("Guide-55"))) << storedGuide(free).toStdString();
    // Compared after the logins are put back: the stored guide address must still lead to the one
    // that was entered.
    EXPECT_EQ(SourceLoginAddress::withLogins(storedGuide(free)).toStdString(), add.epgUrl->toStdString());

    // The second case starts from a link that does carry the login, the same one as its guide
    // address. The list fails, so the source is kept with the login taken from the path.
    add.name = QStringLiteral("Path");
    add.url = providerUrl(QStringLiteral("/playlist/pb/Pass-88/m3u_plus"));
    add.epgUrl = providerUrl(QStringLiteral("/xmltv.php?username=pb&password=Pass-88"));
    add.keepOnLoadFailure = true;
    serveM3u("/playlist/pb/Pass-88/m3u_plus", "", 500);
    EXPECT_ANY_THROW(::waitFor(repository->addM3UPlaylist(add)));
    const qint64 path = rows(QStringLiteral("SELECT id FROM playlists WHERE name = 'Path'")).front().at(0).integer();
    // The edit moves the source to a link without any login. The guide address still needs the old
    // one, so the login may not be dropped along with the old link.
    serveM3u("/other.m3u", "#EXTM3U\n#EXTINF:-1,Other\nhttp://cdn.test/2.ts\n");
    ::waitFor(repository->updateM3UPlaylist(path, QStringLiteral("Path"), providerUrl(QStringLiteral("/other.m3u")), add.epgUrl));
    EXPECT_FALSE(storedGuide(path).contains(QLatin1String("Pass-88"))) << storedGuide(path).toStdString();
    // If the login had been lost in the edit, the mark in the guide address could no longer be
    // turned back and this would differ.
    EXPECT_EQ(SourceLoginAddress::withLogins(storedGuide(path)).toStdString(), add.epgUrl->toStdString());
}
