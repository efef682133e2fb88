/*
 * Runs Xtream sources through their whole life against a fake portal: adding, opening categories,
 * warming up, re-syncing, editing, cancelling and deleting. A test adds a source in lazy or full
 * mode, changes what the portal answers or how it fails, and then compares database rows,
 * preferences and request counts. The `calls` map counts requests per action, with the category id
 * appended for requests of one category. Where nothing may change, a text snapshot of the
 * catalogue is taken before and compared after. Background work has to be waited for or drained
 * before its effects are checked.
 */
#include "core/models/entry_text_bounds.h"
#include "core/utils/source_login_address.h"
#include "features/playlist/data/background_refresh.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/repository_fixture.h"
#include "features/playlist/data/xtream_fake_portal.h"

#include <QScopeGuard>
#include <QTest>

namespace {

class XtreamSourcesTest : public RepositoryTest {
protected:
    // The one source these tests add, aimed at the fake portal; the mode decides whether the add
    // stops at the categories or loads their content too. Tests that need other options change the
    // returned value before adding.
    PlaylistRepository::XtreamAdd sourceAdd(XtreamBootstrapMode mode)
    {
        PlaylistRepository::XtreamAdd add;
        add.bootstrapMode = mode;
        add.reason = QStringLiteral("add_source_screen_manual_create");
        add.name = QStringLiteral("Portal");
        add.url = provider.url(QStringLiteral("/")).toString();
        add.username = QStringLiteral("user");
        add.password = QStringLiteral("secret");
        add.profileId = profileId;
        return add;
    }
    Playlist addSource(XtreamBootstrapMode mode) { return ::waitFor(repository->addXtreamPlaylist(sourceAdd(mode))); }
    // Reads the row anew at each call, so edits made since the add are seen. The playlist must
    // still be stored, because the result is dereferenced directly.
    PlaylistRecord rowOf(const Playlist &playlist) { return *::waitFor(repository->rows().playlistRow(playlist.id)); }

    // One season and one episode of the series, watched up to `position`.
    void addWatchedEpisode(qint64 seriesId, qint64 position)
    {
        // The order matters: the episode finds its season, and the progress its episode, by taking
        // the highest id, which is the row inserted just before.
        execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) VALUES (?, ?, 'Season 1', 1)"),
                {profileId, seriesId});
        execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url, stream_id) "
                               "VALUES (?, ?, (SELECT MAX(id) FROM seasons), 1, 'Pilot', 'http://x/series/u/p/9001.mkv', '9001')"),
                {profileId, seriesId});
        execute(QStringLiteral("INSERT INTO episode_watch_progress (profile_id, episode_id, position) VALUES (?, (SELECT MAX(id) FROM episodes), ?)"),
                {profileId, position});
    }

    // Every stored row of the catalogue and what hangs on it, in one comparable text.
    std::string catalogSnapshot()
    {
        QStringList lines;
        // Row ids are part of the text, so content that was deleted and inserted again differs
        // from content left alone even when the names are equal. Ordering by id, or by episode for
        // the progress, keeps the text stable between calls.
        for (const char *sql : {"SELECT 'c', id, name, \"group\", is_favorite FROM channels ORDER BY id",
                                "SELECT 'm', id, name, overview, tmdb_id FROM movies ORDER BY id",
                                "SELECT 's', id, name, group_title FROM series ORDER BY id",
                                "SELECT 'e', id, series_id, name FROM episodes ORDER BY id",
                                "SELECT 'p', episode_id, position FROM episode_watch_progress ORDER BY episode_id",
                                "SELECT 'r', channel_id, title FROM epg_reminders ORDER BY id"}) {
            for (const SqlRow &row : rows(QString::fromLatin1(sql))) {
                QStringList fields;
                for (int i = 0; i < row.size(); ++i)
                    fields << row.at(i).toText();
                lines << fields.join(QLatin1Char('|'));
            }
        }
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // Built on the base fixture's `provider`, which exists by the time this member is initialised.
    FakePortal portal{provider};
};

} // namespace

TEST_F(XtreamSourcesTest, LazySourceLoadsCategoriesOnlyWhenOpened)
{
    // The lazy add asks for the categories but stores no channel; content comes when a category is
    // opened.
    const Playlist playlist = addSource(XtreamBootstrapMode::none);
    EXPECT_EQ(portal.calls["get_live_categories"], 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
    EXPECT_FALSE(playlist.epgUrl.contains(QStringLiteral("secret"))) << "the guide address keeps the login's mark";
    // `withLogins` puts the real login back into the stored address, so the full address exists
    // only when it is asked for.
    EXPECT_TRUE(SourceLoginAddress::withLogins(playlist.epgUrl).endsWith(QStringLiteral("/xmltv.php?username=user&password=secret")));
    // The password column does not hold the password in readable form either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists WHERE password = 'secret'")), 0);

    XtreamLiveCatalog &live = repository->xtream().live();
    EXPECT_TRUE(::waitFor(live.ensureCategoryLoaded(rowOf(playlist), QStringLiteral("News"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE \"group\" = 'News'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE \"group\" = 'Sport'")), 0);
    // False means nothing was loaded: "News" is already marked as loaded, and the portal has still
    // been asked for it once. A name the portal does not list, further down, gives false as well.
    EXPECT_FALSE(::waitFor(live.ensureCategoryLoaded(rowOf(playlist), QStringLiteral("News"))));
    EXPECT_EQ(portal.calls["get_live_streams:1"], 1);
    // The mark holds the portal's category ids, not the names, under a key made of the playlist id
    // and the content type.
    EXPECT_EQ(preferences.getStringList(QStringLiteral("loaded_categories_ids_%1_live_tv").arg(playlist.id)), QStringList({"1"}));
    EXPECT_FALSE(::waitFor(live.ensureCategoryLoaded(rowOf(playlist), QStringLiteral("Unknown"))));

    ::waitFor(repository->xtream().movies().ensureCategoryLoaded(rowOf(playlist), QStringLiteral("Action")));
    ::waitFor(repository->xtream().series().ensureCategoryLoaded(rowOf(playlist), QStringLiteral("Drama")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE name = 'Heat'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE xtream_id = '701' AND group_title = 'Drama'")), 1);
    // The key without a category id stands for the whole list, so 0 means the film was fetched
    // through its category alone.
    EXPECT_EQ(portal.calls["get_vod_streams"], 0);
}

TEST_F(XtreamSourcesTest, FullModeLoadsEveryVisibleCategoryAndIsThenFresh)
{
    // Hidden before the add, so the full load leaves Sport out and stores the two News channels
    // instead of three.
    execute(QStringLiteral("INSERT INTO hidden_categories (profile_id, content_type, category_name) VALUES (?, 'live_tv', 'Sport')"),
            {profileId});
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series")), 1);
    EXPECT_FALSE(::waitFor(repository->xtream().shouldRefreshLoadedCategories(playlist.id)));
    // The copy for the account is sent in the background, so the request may arrive after the add
    // has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backendServer.requestsTo("/api/playlists").empty(); }, 20000));
    EXPECT_EQ(lastBackendBody().value(QStringLiteral("username")).toString(), "user");
}

TEST_F(XtreamSourcesTest, ResyncOfAPortalThatFailsAListChangesNothingStored)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    // `count` returns the first column as a number, which also makes it a short way to read an id.
    const qint64 lost = count(QStringLiteral("SELECT id FROM series WHERE xtream_id = '701'"));
    addWatchedEpisode(lost, 77);
    const std::string before = catalogSnapshot();
    // A missing preference and an empty one are treated alike here, so the comparison below
    // concerns just the ids.
    const QStringList loadedLive =
        preferences.getStringList(QStringLiteral("loaded_categories_ids_%1_live_tv").arg(playlist.id)).value_or(QStringList());

    // The lists are asked in this order; a failure of the last one is the strongest case, all others
    // then being in hand already.
    for (const char *list : {"get_live_categories", "get_vod_categories", "get_series_categories", "get_live_streams",
                             "get_vod_streams", "get_series"}) {
        // Each list fails in three ways, an error status, a cut transfer and unreadable content,
        // which makes 18 re-syncs against the same stored state.
        for (const ListFailure failure : {ListFailure::serverError, ListFailure::cutOff, ListFailure::malformed}) {
            SCOPED_TRACE(std::string(list) + " failure " + std::to_string(int(failure)));
            // The portal now has a different live list, one renamed channel in place of three. If
            // any of it were written before a later list failed, the snapshot would differ.
            portal.answers["get_live_streams"] = R"([{"name":"La Une","stream_id":101,"category_id":"1"}])";
            portal.failures[list] = failure;
            EXPECT_ANY_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))));
            // Healed at once, so the next round fails on its own list and not on this one.
            portal.failures[list] = ListFailure::none;
            EXPECT_EQ(catalogSnapshot(), before);
            EXPECT_TRUE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {playlist.id}).front().at(0).isNull());
            EXPECT_EQ(preferences.getStringList(QStringLiteral("loaded_categories_ids_%1_live_tv").arg(playlist.id)).value_or(QStringList()),
                      loadedLive);
        }
    }
    portal.down = true;
    EXPECT_ANY_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))));
    EXPECT_EQ(catalogSnapshot(), before);
}

TEST_F(XtreamSourcesTest, ResyncOfAnEmptyListBesideListedCategoriesKeepsTheStoredRows)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    const std::string before = catalogSnapshot();
    for (const char *list : {"get_live_streams", "get_vod_streams", "get_series"}) {
        SCOPED_TRACE(list);
        const std::string answer = portal.answers[list];
        // One list is emptied at a time while its categories are still listed. Such an answer
        // counts as a failure, because taking it at its word would delete all stored rows of that
        // kind.
        portal.answers[list] = "[]";
        EXPECT_ANY_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))));
        // The original answer is put back, so the next round tests its list with the other two
        // intact.
        portal.answers[list] = answer;
        EXPECT_EQ(catalogSnapshot(), before);
    }
}

TEST_F(XtreamSourcesTest, ResyncReconcilesTheStoredContentInPlace)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    // The ids are kept from before the re-sync; finding the same ids afterwards shows that rows
    // were updated in place, not replaced.
    const qint64 tf1 = count(QStringLiteral("SELECT id FROM channels WHERE name = 'TF1'"));
    const qint64 heat = count(QStringLiteral("SELECT id FROM movies WHERE name = 'Heat'"));
    const qint64 lost = count(QStringLiteral("SELECT id FROM series WHERE xtream_id = '701'"));
    // A favourite, a reminder, film details and a watch position are things the portal's lists do
    // not carry, so a re-sync that rebuilt the rows would lose them.
    execute(QStringLiteral("UPDATE channels SET is_favorite = 1 WHERE id = ?"), {tf1});
    execute(QStringLiteral("INSERT INTO epg_reminders (profile_id, channel_id, program_start, title, remind_at) VALUES (?, ?, 1, 'News', 1)"),
            {profileId, tf1});
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '949', overview = 'A heist.' WHERE id = ?"), {heat});
    addWatchedEpisode(lost, 77);

    // Stream 101 comes back under a new name, 201 stays, 103 is new and "France 2" is gone.
    // Matching goes by stream id, so TF1's row becomes "La Une" and keeps its favourite and
    // reminder; the total is again 3.
    portal.answers["get_live_streams"] = R"([{"name":"La Une","stream_id":101,"category_id":"1"},)"
                                         R"({"name":"Eurosport","stream_id":201,"category_id":"2"},)"
                                         R"({"name":"LCI","stream_id":103,"category_id":"1"}])";
    portal.answers["get_vod_streams"] = R"([{"name":"Heat","stream_id":501,"category_id":"5","container_extension":"mkv","rating":"8"}])";
    portal.answers["get_series"] = R"([{"name":"Lost","series_id":701,"category_id":"7","cover":"http://img/lost2.png"},)"
                                   R"({"name":"Dark","series_id":702,"category_id":"7"}])";
    // Taken before the re-sync, and read again once the pending revisions have settled, to show
    // that the writes were announced to whatever depends on the live rows.
    const qint64 writes = repository->writeRevisions().liveMergeInput();
    ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh")));
    ::waitFor(repository->writeRevisions().settle());

    EXPECT_GT(repository->writeRevisions().liveMergeInput(), writes);
    EXPECT_EQ(rows(QStringLiteral("SELECT name, is_favorite FROM channels WHERE id = ?"), {tf1}).front().at(0).toText(), "La Une");
    EXPECT_EQ(count(QStringLiteral("SELECT is_favorite FROM channels WHERE id = ?"), {tf1}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_reminders WHERE channel_id = ?"), {tf1}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'France 2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'LCI'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 3);
    EXPECT_EQ(rows(QStringLiteral("SELECT overview, tmdb_id FROM movies WHERE id = ?"), {heat}).front().at(1).toText(), "949");
    EXPECT_EQ(rows(QStringLiteral("SELECT overview FROM movies WHERE id = ?"), {heat}).front().at(0).toText(), "A heist.");
    EXPECT_EQ(rows(QStringLiteral("SELECT poster_path FROM series WHERE id = ?"), {lost}).front().at(0).toText(), "http://img/lost2.png");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE xtream_id = '702'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT position FROM episode_watch_progress")), 77);
    // The search index has to follow the rows: the new channel is found by its name.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'lci'")), 1);
    EXPECT_FALSE(::waitFor(repository->xtream().shouldRefreshLoadedCategories(playlist.id)));

    // The series is now missing from a list that is otherwise valid, so it is really deleted, and
    // its episodes go with it. A missing entry is a removal, unlike the wholly empty list, which
    // is refused.
    portal.answers["get_series"] = R"([{"name":"Dark","series_id":702,"category_id":"7"}])";
    ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE id = ?"), {lost}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episodes")), 0);
}

TEST_F(XtreamSourcesTest, EditingCredentialsReloadsAndRecordsAServerReplacement)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::none);
    // The edit can only replace a copy the account already has, so the test first waits until the
    // background save has given the row its server id.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !::waitFor(repository->rows().playlistRow(playlist.id))->backendId.value_or(QString()).isEmpty(); }, 20000));
    portal.password = "changed";
    PlaylistRepository::XtreamEdit edit;
    edit.playlistId = playlist.id;
    edit.name = QStringLiteral("Portal");
    edit.url = playlist.url;
    edit.username = QStringLiteral("other");
    edit.password = QStringLiteral("changed");
    edit.reason = QStringLiteral("add_source_screen_edit");
    edit.bootstrapMode = XtreamBootstrapMode::none;
    EXPECT_TRUE(::waitFor(repository->updateXtreamPlaylist(edit)));
    const PlaylistRecord row = rowOf(playlist);
    EXPECT_EQ(row.username, "other");
    EXPECT_EQ(row.password, "changed");
    EXPECT_FALSE(row.epgUrl->contains(QStringLiteral("changed")));
    EXPECT_TRUE(SourceLoginAddress::withLogins(*row.epgUrl).endsWith(QStringLiteral("username=other&password=changed")));
    // The changed user name makes this another source for the account, so the old copy "srv-1" is
    // addressed, once, after the edit has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backendServer.requestsTo("/api/playlists/srv-1").size() == 1; }, 20000));

    edit.name = QStringLiteral("Renamed");
    // A new name alone returns false, since the login is the same and nothing has to be reloaded,
    // but the name is still saved.
    EXPECT_FALSE(::waitFor(repository->updateXtreamPlaylist(edit)));
    EXPECT_EQ(rowOf(playlist).name, "Renamed");
}

TEST_F(XtreamSourcesTest, DeleteForgetsRowsAndLoadedCategories)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    ::waitFor(repository->deletePlaylist(playlist.id));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
    // The search index is checked apart from the table, because a leftover entry there would still
    // match a deleted series.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series_fts WHERE series_fts MATCH 'lost'")), 0);
    // The preference lives outside the database, so deleting the rows does not clear it; it has to
    // be removed as a step of its own.
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("loaded_categories_ids_%1_live_tv").arg(playlist.id)));
}

TEST_F(XtreamSourcesTest, WarmupLoadsPendingCategoriesUpToItsBudget)
{
    std::string categories = "[";
    for (int i = 1; i <= 14; ++i) {
        // Builds 14 categories by hand, each with one film of its own, so the number of stored
        // films equals the number of categories loaded.
        categories += (i > 1 ? "," : "") + std::string(R"({"category_id":")") + std::to_string(i) + R"(","category_name":"Cat )" +
                      std::to_string(i) + "\"}";
        portal.answers["get_vod_streams:" + std::to_string(i)] =
            R"([{"name":"Movie )" + std::to_string(i) + R"(","stream_id":)" + std::to_string(900 + i) + R"(,"category_id":")" +
            std::to_string(i) + "\"}]";
    }
    portal.answers["get_vod_categories"] = categories + "]";
    addSource(XtreamBootstrapMode::none);

    XtreamPrefetch::WarmupRequest request;
    request.profileId = profileId;
    // Refuses from the start, so the warmup ends before it loads its first category.
    request.shouldContinue = [] { return false; };
    ::waitFor(repository->xtream().prefetch().warmupXtreamAllMovies(request));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 0);

    QList<std::pair<int, int>> reports;
    // An empty function means no stop condition. The warmup then loads 12 of the 14 categories,
    // its budget when none is given, and the last report reads 12 of 12: the plan counts the
    // budget, not all that is pending.
    request.shouldContinue = {};
    request.onCategoryLoaded = [&](int loaded, int planned) { reports.append({loaded, planned}); };
    ::waitFor(repository->xtream().prefetch().warmupXtreamAllMovies(request));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 12);
    ASSERT_EQ(reports.size(), 12);
    EXPECT_EQ(reports.back(), std::make_pair(12, 12));
    ::waitFor(repository->xtream().prefetch().warmupXtreamAllMovies(request));
    // The second run skips what is already loaded and picks up the remaining two: 12 + 2 = 14.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 14);
}

TEST_F(XtreamSourcesTest, StartedWarmupsRunInTheBackgroundAndSkipTheHiddenCategories)
{
    std::string vod = "[";
    std::string series = "[";
    for (int i = 1; i <= 14; ++i) {
        const std::string id = std::to_string(i);
        const std::string separator = i > 1 ? "," : "";
        vod += separator + R"({"category_id":")" + id + R"(","category_name":"Cat )" + id + "\"}";
        series += separator + R"({"category_id":")" + id + R"(","category_name":"Show )" + id + "\"}";
        portal.answers["get_vod_streams:" + id] =
            R"([{"name":"Movie )" + id + R"(","stream_id":)" + std::to_string(900 + i) + R"(,"category_id":")" + id + "\"}]";
        portal.answers["get_series:" + id] =
            R"([{"name":"Series )" + id + R"(","series_id":)" + std::to_string(800 + i) + R"(,"category_id":")" + id + "\"}]";
    }
    portal.answers["get_vod_categories"] = vod + "]";
    portal.answers["get_series_categories"] = series + "]";
    addSource(XtreamBootstrapMode::none);

    XtreamPrefetch &prefetch = repository->xtream().prefetch();
    // Hiding one of 14 leaves 13, and the default budget cuts that to 12. The series below have 13
    // visible as well, but ask for at most 8.
    prefetch.startWarmupXtreamAllMovies({.hidden = QSet<QString>{"Cat 1"}, .profileId = profileId});
    prefetch.startWarmupXtreamAllSeries({.hidden = QSet<QString>{"Show 2"}, .profileId = profileId, .maxCategoriesToLoad = 8});
    ::waitFor(repository->drainBackgroundWork());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies")), 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series")), 8);
    // The hidden categories were never requested, rather than fetched and filtered out afterwards.
    EXPECT_EQ(portal.calls["get_vod_streams:1"], 0);
    EXPECT_EQ(portal.calls["get_series:2"], 0);
}

TEST_F(XtreamSourcesTest, OpeningACategoryPrefetchesTheDetailsOfItsNewestTitles)
{
    portal.answers["get_vod_info"] = R"({"info":{"plot":"A heist.","duration_secs":7200,"rating":"7.5"}})";
    const Playlist playlist = addSource(XtreamBootstrapMode::none);
    ::waitFor(repository->xtream().movies().ensureCategoryLoaded(rowOf(playlist), QStringLiteral("Action"), true));
    ::waitFor(repository->drainBackgroundWork());
    EXPECT_EQ(portal.calls["get_vod_info"], 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT overview FROM movies WHERE name = 'Heat'")).front().at(0).toText(), "A heist.");
    ::waitFor(repository->xtream().movies().ensureCategoryLoaded(rowOf(playlist), QStringLiteral("Action"), true));
    ::waitFor(repository->drainBackgroundWork());
    // The category is loaded and the film has its details, so opening it again costs the portal no
    // further request.
    EXPECT_EQ(portal.calls["get_vod_info"], 1);
}

TEST_F(XtreamSourcesTest, ReplayCoverageRefreshesAtMostSixCategoriesAPass)
{
    std::string categories = "[";
    for (int i = 1; i <= 10; ++i)
        categories += (i > 1 ? "," : "") + std::string(R"({"category_id":")") + std::to_string(i) + R"(","category_name":"Live )" +
                      std::to_string(i) + "\"}";
    portal.answers["get_live_categories"] = categories + "]";
    const Playlist playlist = addSource(XtreamBootstrapMode::none);
    XtreamLiveCatalog &live = repository->xtream().live();
    // True as long as the pass refreshed something. The first pass takes 6 of the 10 categories.
    EXPECT_TRUE(::waitFor(live.ensureReplayCoverageLoaded(rowOf(playlist), std::nullopt)));
    int fetched = 0;
    for (int i = 1; i <= 10; ++i)
        fetched += portal.calls["get_live_streams:" + std::to_string(i)];
    // Six requests for six refreshed categories: none was asked for twice.
    EXPECT_EQ(fetched, 6);
    EXPECT_EQ(repository->xtream().loaded().replayRefreshed(playlist.id).size(), 6);

    // Holds until a seventh category is marked, so this pass stops after one instead of taking six
    // more. The next pass gets the remaining three, and the one after that finds nothing left and
    // returns false.
    const std::function<bool()> untilFirstLoad = [&] { return repository->xtream().loaded().replayRefreshed(playlist.id).size() < 7; };
    EXPECT_TRUE(::waitFor(live.ensureReplayCoverageLoaded(rowOf(playlist), std::nullopt, untilFirstLoad)));
    EXPECT_EQ(repository->xtream().loaded().replayRefreshed(playlist.id).size(), 7);
    EXPECT_TRUE(::waitFor(live.ensureReplayCoverageLoaded(rowOf(playlist), std::nullopt)));
    EXPECT_FALSE(::waitFor(live.ensureReplayCoverageLoaded(rowOf(playlist), std::nullopt)));
}

// The account's copy is made before the portal is read; when the add then fails, it goes too, so the
// next sync cannot bring the source back broken.
// However an add fails, in its first step or in the load of the whole portal, it takes the source back:
// no row, nothing marked as loaded, and a retry starts afresh. Asked to keep it, the row stays with the
// classified error and without content.
TEST_F(XtreamSourcesTest, AFailedAddOfAnyStepLeavesNothingOrKeepsItsRowWithItsError)
{
    struct Case {
        const char *what;
        std::function<void()> breakPortal;
        const char *code;
    };
    // The failures come in three kinds: the portal answers with an error, it answers with
    // something that is no list, or it answers correctly but with no entry at all. The expected
    // code depends on the kind and not on which list was hit.
    const std::vector<Case> cases = {
        {"live streams answer 500", [this] { portal.failures["get_live_streams"] = ListFailure::serverError; }, "serverError"},
        {"movies answer 500", [this] { portal.failures["get_vod_streams"] = ListFailure::serverError; }, "serverError"},
        {"live streams answer an object", [this] { portal.answers["get_live_streams"] = R"({"user_info":{"auth":1}})"; }, "notPlaylist"},
        {"series answer an empty body", [this] { portal.answers["get_series"] = ""; }, "notPlaylist"},
        {"every list is empty",
         [this] {
             for (const char *list : {"get_live_streams", "get_vod_streams", "get_series"})
                 portal.answers[list] = "[]";
         },
         "noEntries"},
        {"the portal is down", [this] { portal.down = true; }, "serverError"},
    };
    // Saved before the first case, because some cases overwrite the answers themselves and not
    // just the failure flags.
    std::map<std::string, std::string> answers;
    for (const char *list : {"get_live_streams", "get_vod_streams", "get_series"})
        answers[list] = portal.answers[list];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool keep : {false, true}) {
            // Broken again for both values of `keep`, as the end of each round repairs the portal.
            c.breakPortal();
            PlaylistRepository::XtreamAdd add = sourceAdd(XtreamBootstrapMode::full);
            add.keepOnLoadFailure = keep;
            try {
                ::waitFor(repository->addXtreamPlaylist(add));
                ADD_FAILURE() << "the add succeeded";
            } catch (...) {
                // The code of the caught error is the same text that a kept row stores in
                // `load_error`, which is checked further down.
                EXPECT_EQ(PlaylistLoadErrors::code(PlaylistLoadErrors::of(std::current_exception())), c.code);
            }
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")) + count(QStringLiteral("SELECT COUNT(*) FROM movies"))
                          + count(QStringLiteral("SELECT COUNT(*) FROM series")),
                      0);
            const std::vector<SqlRow> stored = rows(QStringLiteral("SELECT id, load_error FROM playlists"));
            // An assertion that ends the test here, since the code below reads the first row and
            // needs it to exist.
            ASSERT_EQ(stored.size(), keep ? 1u : 0u);
            if (keep) {
                EXPECT_EQ(stored.front().at(1).toText(), c.code);
                const qint64 id = stored.front().at(0).integer();
                // No preference at all, which differs from an empty list: nothing was recorded as
                // loaded, so a later load does not skip any category.
                EXPECT_FALSE(preferences.getStringList(QStringLiteral("loaded_categories_ids_%1_live_tv").arg(id)).has_value());
                ::waitFor(repository->deletePlaylist(id));
            }
            portal.down = false;
            for (const auto &[list, body] : answers) {
                portal.answers[list] = body;
                portal.failures[list] = ListFailure::none;
            }
        }
    }
    // After every failed attempt, a plain add on the repaired portal stores all three channels and
    // leaves no refresh mark.
    const Playlist added = addSource(XtreamBootstrapMode::full);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ?"), {added.id}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {added.id}), 0);
}

// A stop while the portal holds back a list, the first one or one of the whole portal, ends the add at
// once and takes the source back, in the account too, even where failures are kept; a stop that comes
// once everything is written takes it back all the same.
TEST_F(XtreamSourcesTest, AStoppedAddKeepsNothingWhereverItWas)
{
    // The second round makes a second copy in the account, and its deletion needs an answer too.
    backendServer.respond("DELETE", "/api/playlists/srv-2", 200, "{}");
    int backendCopies = 0;
    for (const char *held : {"get_live_categories", "get_vod_streams"}) {
        SCOPED_TRACE(held);
        portal.heldKey = held;
        portal.held = true;
        // Lets the held request go however the round ends, including an assertion that returns
        // early; otherwise the portal would keep holding it during teardown.
        const auto release = qScopeGuard([this] { portal.held = false; });
        // The counter runs on across rounds, so this round's request is recognised by the number
        // growing, not by its value.
        const int callsBefore = portal.calls[held];
        PlaylistRepository::XtreamAdd add = sourceAdd(XtreamBootstrapMode::full);
        // Has the account copy made before the portal is read, so that there is a copy to take
        // back when the stop comes.
        add.waitForBackendQueue = true;
        // A different id for each round, "mutation-0" and then "mutation-1", so the second add is
        // not taken for a repeat of the first.
        add.clientMutationId = QStringLiteral("mutation-%1").arg(backendCopies);
        add.keepOnLoadFailure = true;
        std::exception_ptr failure;
        bool ended = false;
        // The coroutine reads its captures through this lambda object, so the lambda is a named
        // local that stays alive while the task runs; a temporary would be gone at the first
        // suspension.
        auto adding = [&]() -> QCoro::Task<> {
            try {
                co_await repository->addXtreamPlaylist(add);
            } catch (...) {
                failure = std::current_exception();
            }
            // Set after the try block, so it turns true on success as well; the check of `failure`
            // below tells the two apart.
            ended = true;
        };
        QCoro::Task<> running = adding();
        ASSERT_TRUE(QTest::qWaitFor([&] { return portal.calls[held] > callsBefore; }, 20000)) << "the portal holds the list back";
        add.cancel.cancel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000)) << "the held download stops at once";
        EXPECT_TRUE(RefreshCancelledException::is(failure));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
        // Incremented first, so the first round looks at "srv-1" and the second at "srv-2".
        const std::string copy = "/api/playlists/srv-" + std::to_string(++backendCopies);
        ASSERT_EQ(backendServer.requestsTo(copy).size(), 1u) << copy;
        EXPECT_EQ(backendServer.requestsTo(copy).front().method, "DELETE");
    }

    PlaylistRepository::XtreamAdd late = sourceAdd(XtreamBootstrapMode::full);
    // Captures `late` by reference because the callback is stored in the very object whose token
    // it cancels.
    late.onProgress = [&late](int step, const QString &, int, int) {
        if (step == 4)
            late.cancel.cancel();
    };
    EXPECT_THROW(::waitFor(repository->addXtreamPlaylist(late)), RefreshCancelledException);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
}

// A portal that trickles every list keeps each request within its own pace, but the portal's lists are
// one download: held to the pace as a whole, an add of it and a refresh from it end as too slow, the add
// keeping nothing and the refresh the stored lists.
TEST_F(XtreamSourcesTest, APortalThatTricklesEveryListIsStoppedByThePaceOfItsWholeDownload)
{
    using namespace std::chrono_literals;
    ::waitFor(repository->drainBackgroundWork());
    // Replaced once the old repository's background work is drained, so nothing still runs on it.
    // The short grace and the frequent checks let the pace rule act within seconds.
    repository = makeRepository({.grace = 1s, .minBytesPerSecond = 8192, .deadline = 1min, .checkEvery = 20ms});
    for (const char *list : {"get_live_categories", "get_vod_categories", "get_series_categories", "get_live_streams", "get_vod_streams",
                             "get_series"}) {
        const std::string body = portal.answers[list];
        // Brings short answers up to 150 bytes with leading spaces, which JSON ignores. The time
        // an answer takes then hardly depends on its content: 150 bytes at 2 ms each make 0.3 s.
        portal.answers[list] = std::string(body.size() < 150 ? 150 - body.size() : 0, ' ') + body;
    }
    // Added while the portal still answers at full speed, so the refresh has stored lists to keep.
    const Playlist refreshed = addSource(XtreamBootstrapMode::full);
    const std::string before = catalogSnapshot();
    // Each answer takes about 0.3 s, well within the grace of its request; the six lists take twice the grace.
    portal.trickleMs = 2;
    const auto release = qScopeGuard([this] { portal.trickleMs = 0; });
    // Success is reported as a failure of the test, and the error must be classified as too slow,
    // not merely be some error.
    const auto expectTooSlow = [](const std::function<void()> &load) {
        try {
            load();
            ADD_FAILURE() << "a trickled portal was waited for";
        } catch (...) {
            EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::tooSlow);
        }
    };
    expectTooSlow([this, &refreshed] { ::waitFor(repository->syncPlaylist(refreshed.id, QStringLiteral("manage_sources_manual_refresh"))); });
    EXPECT_EQ(catalogSnapshot(), before);
    ::waitFor(repository->deletePlaylist(refreshed.id));
    expectTooSlow([this] { addSource(XtreamBootstrapMode::full); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);
}

// A portal's answer can hold texts as long as the whole list: what an entry stores stays bounded.
TEST_F(XtreamSourcesTest, EveryStoredTextOfAPortalEntryIsBounded)
{
    const std::string huge(1'000'000, 'x');
    // The first entry has a huge name, guide id and logo address but a normal stream id, so it is
    // stored with its texts cut. The second has a short name and a huge stream id, which would
    // make its stream address too long, so the whole entry is dropped.
    portal.answers["get_live_streams"] = R"([{"name":")" + huge + R"(","stream_id":101,"category_id":"1","epg_channel_id":")" + huge
        + R"(","stream_icon":"http://i/)" + huge + R"("},{"name":"Short","stream_id":")" + huge + R"(","category_id":"1"}])";
    portal.answers["get_series"] = R"([{"name":")" + huge + R"(","series_id":")" + huge + R"(","category_id":"7","plot":")" + huge
        + R"(","cover":"http://img/)" + huge + R"("}])";
    addSource(XtreamBootstrapMode::full);
    const SqlRow channels = rows(QStringLiteral("SELECT COUNT(*), MAX(length(name)), MAX(length(original_name)), MAX(length(tvg_id)), "
                                                "COUNT(logo) FROM channels"))
                                .front();
    EXPECT_EQ(channels.at(0).integer(), 1) << "an entry whose address is too long to be one is left out";
    EXPECT_EQ(channels.at(1).integer(), EntryTextBounds::kMaxTextLength);
    EXPECT_EQ(channels.at(2).integer(), EntryTextBounds::kMaxTextLength);
    EXPECT_EQ(channels.at(3).integer(), EntryTextBounds::kMaxTextLength);
    // `COUNT(logo)` skips nulls, so 0 means no logo was stored. An overlong address is dropped and
    // not cut, since a cut one would point somewhere else.
    EXPECT_EQ(channels.at(4).integer(), 0);
    const SqlRow series = rows(QStringLiteral("SELECT length(name), length(xtream_id), length(plot), logo FROM series")).front();
    EXPECT_EQ(series.at(0).integer(), EntryTextBounds::kMaxTextLength);
    // A series id is cut like any other text, whereas the overlong stream id above costs the
    // channel its place. The plot has a limit of its own.
    EXPECT_EQ(series.at(1).integer(), EntryTextBounds::kMaxTextLength);
    EXPECT_EQ(series.at(2).integer(), EntryTextBounds::kMaxDescriptionLength);
    EXPECT_TRUE(series.at(3).isNull());
}

TEST_F(XtreamSourcesTest, AFailedAddDeletesTheAccountCopyItMade)
{
    portal.down = true;
    PlaylistRepository::XtreamAdd add = sourceAdd(XtreamBootstrapMode::full);
    add.waitForBackendQueue = true;
    add.clientMutationId = QStringLiteral("mutation-1");
    EXPECT_ANY_THROW(::waitFor(repository->addXtreamPlaylist(add)));

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
    // The copy was created with one request before the portal turned out to be down, and the
    // delete that follows names the id that copy was given.
    ASSERT_EQ(backendServer.requestsTo("/api/playlists").size(), 1u);
    const std::vector<RecordedRequest> deletes = backendServer.requestsTo("/api/playlists/srv-1");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().method, "DELETE");
}

// A refresh cancelled while the portal holds back a list, its first request or its live streams: the
// download under way ends at once, the stored lists stay as they were and no refresh mark is left.
TEST_F(XtreamSourcesTest, ACancelledRefreshStopsItsDownloadAtOnceAndKeepsTheStoredLists)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    const std::string before = catalogSnapshot();
    // Differs from the stored list, so anything written in spite of the cancel would change the
    // snapshot.
    portal.answers["get_live_streams"] = R"([{"name":"La Une","stream_id":101,"category_id":"1"}])";
    for (const char *held : {"get_live_categories", "get_live_streams"}) {
        SCOPED_TRACE(held);
        portal.heldKey = held;
        portal.held = true;
        const auto release = qScopeGuard([this] { portal.held = false; });
        const int callsBefore = portal.calls[held];

        // New for each round, because the token of the previous one has already been cancelled.
        RefreshControl control;
        BackgroundRefresh refresh;
        QCoro::Task<> running = refreshInBackground(*repository, playlist.id, control, refresh);
        // Cancelling before the request has arrived would test a refresh that never started its
        // download.
        ASSERT_TRUE(QTest::qWaitFor([&] { return portal.calls[held] > callsBefore; }, 20000)) << "the portal holds the list back";
        control.cancel.cancel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return refresh.ended; }, 20000)) << "the held download stops at once";

        EXPECT_TRUE(RefreshCancelledException::is(refresh.failure));
        EXPECT_EQ(catalogSnapshot(), before);
        EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlist.id}), 0);
        // The user's cancel is no fault of the source, so it must not be stored as a load error.
        EXPECT_TRUE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {playlist.id}).front().at(0).isNull());
    }
}

// The reconciliation writes in many transactions, so a cancel once it has begun is not taken: the new
// lists are stored whole.
TEST_F(XtreamSourcesTest, ACancelOnceTheWriteHasBegunIsNotTakenAndTheNewListsAreStoredWhole)
{
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    // One channel against the three stored: a count of 1 afterwards shows that the removals were
    // carried through as well as the renaming.
    portal.answers["get_live_streams"] = R"([{"name":"La Une","stream_id":101,"category_id":"1"}])";
    RefreshControl control;
    bool writeStarted = false;
    // The cancel comes from within the write's own start signal, so it is certain to fall after
    // the point where it could still be taken.
    control.onWriteStarted = [&] {
        writeStarted = true;
        control.cancel.cancel();
    };
    ::waitFor(repository->refreshSavingToAccount(playlist.id, QStringLiteral("test"), control));
    EXPECT_TRUE(writeStarted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM channels")).front().at(0).toText(), "La Une");
    EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlist.id}), 0);
}

// A portal whose lists are web pages read nothing: an add fails with that cause and keeps no source, as
// when its lists answer an error status, and a re-sync fails and changes nothing stored.
TEST_F(XtreamSourcesTest, ListsAnsweredByWebPagesFailTheAddAndTheResyncWithThatCause)
{
    const char *lists[] = {"get_live_categories", "get_vod_categories", "get_series_categories", "get_live_streams",
                           "get_vod_streams", "get_series"};
    for (const char *list : lists)
        portal.failures[list] = ListFailure::webPage;
    // The lazy mode reads no content lists, so here the category lists alone must be enough to
    // expose the web pages.
    for (const XtreamBootstrapMode mode : {XtreamBootstrapMode::none, XtreamBootstrapMode::full}) {
        try {
            addSource(mode);
            ADD_FAILURE() << "the add of a portal of web pages succeeded";
        } catch (...) {
            EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::notPlaylist);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 0);
    }

    for (const char *list : lists)
        portal.failures[list] = ListFailure::none;
    const Playlist playlist = addSource(XtreamBootstrapMode::full);
    const std::string before = catalogSnapshot();
    // One web page among five good lists is enough to fail the re-sync, and none of the five is
    // stored by itself.
    for (const char *list : lists) {
        SCOPED_TRACE(list);
        portal.failures[list] = ListFailure::webPage;
        EXPECT_ANY_THROW(::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("manage_sources_manual_refresh"))));
        portal.failures[list] = ListFailure::none;
        EXPECT_EQ(catalogSnapshot(), before);
    }
}
