// One item of the watch history is one row, whatever form of it a caller names, and saving or removing
// one item leaves every other item's row and position as it was: films whose row ids are other films'
// TMDB ids, one film in two sources, addresses that differ in one segment, addresses holding a login (a
// stored source's login in a bare export address too), channels and episodes.
#include "features/history/data/history_repository.h"

#include "features/history/history_catalog_fixture.h"

#include <map>

using namespace std::chrono_literals;

namespace {

struct Item {
    const char *name;
    QString type;
    // The ids callers name it by: the player, a detail page, an older save.
    QStringList askedAs;
    QString storedAs;
};

class HistoryIdentityTest : public HistoryCatalogTest {
protected:
    HistoryIdentityTest()
    {
        clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC));
        // Two more sources of the profile: a portal's M3U export, whose list address carries its login,
        // and a portal with a login of its own.
        addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://tv.test/get.php?username=alice&password=s3cret&type=m3u_plus"));
        addXtreamPlaylist(QStringLiteral("http://portal2.test"), QStringLiteral("bob"), QStringLiteral("pa55"));
        // Row ids are small numbers; the TMDB ids of other films are made to be those numbers.
        const qint64 plain = addMovie(QStringLiteral("Action 12"), QStringLiteral("http://vod.test/films/action/12.mp4"));
        const qint64 drama = addMovie(QStringLiteral("Drama 12"), QStringLiteral("http://vod.test/films/drama/12.mp4"), QString::number(plain));
        const qint64 matrix = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://tv.test/movie/alice/s3cret/881.mkv"),
                                       QString::number(drama), QStringLiteral("881"));
        const qint64 query = addMovie(QStringLiteral("Heat"), QStringLiteral("http://tv.test/play.php?username=alice&password=s3cret&id=5"));
        const qint64 userInfo = addMovie(QStringLiteral("Dune"), QStringLiteral("https://alice:s3cret@cdn.test/dune.mp4"), QStringLiteral("438631"));
        const qint64 inceptionHere = addMovie(QStringLiteral("Inception"), QStringLiteral("http://vod.test/films/inception.mkv"), QStringLiteral("27205"));
        const qint64 inceptionThere =
            addMovie(QStringLiteral("Inception (HD)"), QStringLiteral("http://portal2.test/movie/bob/pa55/27.mkv"), QStringLiteral("27205"));
        const qint64 tf1 = addChannel(QStringLiteral("TF1"), QStringLiteral("http://tv.test/chaines/tf1/1.ts"));
        const qint64 fr2 = addChannel(QStringLiteral("France 2"), QStringLiteral("http://tv.test/chaines/fr2/1.ts"));
        const qint64 exported = addChannel(QStringLiteral("M6"), QStringLiteral("http://tv.test/alice/s3cret/9.ts"));
        const qint64 notLogin = addChannel(QStringLiteral("W9"), QStringLiteral("http://tv.test/alice/other/9.ts"));
        const qint64 secondPortal = addChannel(QStringLiteral("TMC"), QStringLiteral("http://portal2.test/bob/pa55/9.ts"));
        const qint64 guide = addChannel(QStringLiteral("Arte"), QStringLiteral("http://tv.test/live/alice/s3cret/7.ts"), QStringLiteral("arte.fr"));
        const qint64 dark = addSeries(QStringLiteral("Dark"), QStringLiteral("70523"));
        const qint64 darkSeason = addSeason(dark, 1);
        const qint64 darkOne = addEpisode(dark, darkSeason, 1, QStringLiteral("http://tv.test/series/alice/s3cret/31.mkv"));
        const qint64 darkTwo = addEpisode(dark, darkSeason, 2, QStringLiteral("http://tv.test/series/alice/s3cret/32.mkv"));
        const qint64 local = addSeries(QStringLiteral("Local show"));
        const qint64 localSeason = addSeason(local, 1);
        const qint64 localOne = addEpisode(local, localSeason, 1, QStringLiteral("http://vod.test/shows/local/1.mkv"));
        const auto url = [](const char *address) { return QStringLiteral("url:") + QString::fromUtf8(address); };
        const auto number = [](qint64 id) { return QString::number(id); };
        items = {
            {"a film without a TMDB id", kMovie, {url("http://vod.test/films/action/12.mp4"), number(plain)},
             url("http://vod.test/films/action/12.mp4")},
            {"a film whose TMDB id is the first film's row id", kMovie, {url("http://vod.test/films/drama/12.mp4"), number(drama)},
             QStringLiteral("tmdb:") + number(plain)},
            {"a film with a login in the path", kMovie,
             {url("http://tv.test/movie/alice/s3cret/881.mkv"), number(matrix), QStringLiteral("http://tv.test/movie/881.mkv")},
             QStringLiteral("tmdb:") + number(drama)},
            {"a film with a login in the query", kMovie, {url("http://tv.test/play.php?username=alice&password=s3cret&id=5"), number(query)},
             url("http://tv.test/play.php?id=5")},
            {"a film with a login in the user information", kMovie,
             {url("https://alice:s3cret@cdn.test/dune.mp4"), number(userInfo), QStringLiteral("tmdb:438631")}, QStringLiteral("tmdb:438631")},
            {"a film in two sources under one TMDB id", kMovie,
             {url("http://vod.test/films/inception.mkv"), number(inceptionHere), url("http://portal2.test/movie/bob/pa55/27.mkv"),
              number(inceptionThere), QStringLiteral("tmdb:27205")},
             QStringLiteral("tmdb:27205")},
            {"a channel", kChannel, {number(tf1)}, url("http://tv.test/chaines/tf1/1.ts")},
            {"a channel that differs in one segment", kChannel, {number(fr2)}, url("http://tv.test/chaines/fr2/1.ts")},
            {"a live channel of a portal's M3U export", kChannel,
             {url("http://tv.test/alice/s3cret/9.ts"), number(exported), QStringLiteral("http://tv.test/9.ts")}, url("http://tv.test/9.ts")},
            {"the same shape whose segments are no stored login", kChannel, {url("http://tv.test/alice/other/9.ts"), number(notLogin)},
             url("http://tv.test/alice/other/9.ts")},
            {"the export address of a second source with another login", kChannel,
             {url("http://portal2.test/bob/pa55/9.ts"), number(secondPortal)}, url("http://portal2.test/9.ts")},
            {"a channel with a guide id", kChannel, {number(guide), QStringLiteral("tvg:arte.fr")}, QStringLiteral("tvg:arte.fr")},
            {"an episode of a TMDB series", kEpisode, {url("http://tv.test/series/alice/s3cret/31.mkv"), number(darkOne)},
             QStringLiteral("tmdb:70523:S1E1")},
            {"the next episode", kEpisode, {url("http://tv.test/series/alice/s3cret/32.mkv"), number(darkTwo)}, QStringLiteral("tmdb:70523:S1E2")},
            {"an episode of a series without TMDB id", kEpisode, {url("http://vod.test/shows/local/1.mkv"), number(localOne)},
             url("http://vod.test/shows/local/1.mkv")},
        };
    }

    QString profile() const { return QString::number(profileId); }

    void save(const Item &item, const QString &askedAs, qint64 position)
    {
        HistoryProgressWrite write;
        write.itemId = askedAs;
        write.itemName = QString::fromUtf8(item.name);
        write.itemType = item.type;
        write.positionSeconds = position;
        write.durationSeconds = 7200;
        write.profileId = profile();
        ::waitFor(history.saveProgress(write));
        clock.advance(1s);
    }
    // Every row as "<type> <id> <position>", by row id.
    std::map<qint64, QString> table()
    {
        std::map<qint64, QString> stored;
        for (const SqlRow &row : rows(QStringLiteral("SELECT id, item_type, item_id, position FROM playback_progress")))
            stored[row.at(0).integer()] = QStringLiteral("%1 %2 %3").arg(row.at(1).toText(), row.at(2).toText()).arg(row.at(3).integer());
        return stored;
    }
    std::optional<qint64> positionOf(const Item &item, const QString &askedAs)
    {
        const auto row = ::waitFor(history.getProgress(askedAs, item.type, profile()));
        return row ? std::optional<qint64>(row->position) : std::nullopt;
    }
    void saveEvery()
    {
        execute(QStringLiteral("DELETE FROM playback_progress"));
        preferences.remove(QStringLiteral("history_pending_removals_bp-1"));
        for (size_t i = 0; i < items.size(); ++i)
            save(items[i], items[i].askedAs.front(), 100 * qint64(i + 1));
    }

    static inline const QString kMovie = QStringLiteral("MOVIE");
    static inline const QString kChannel = QStringLiteral("CHANNEL");
    static inline const QString kEpisode = QStringLiteral("EPISODE");
    std::vector<Item> items;
    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
};

} // namespace

TEST_F(HistoryIdentityTest, EachItemIsOneRowUnderAnIdWithoutLoginOrRowId)
{
    saveEvery();
    ASSERT_EQ(table().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].name);
        const SqlRows stored = rows(QStringLiteral("SELECT position FROM playback_progress WHERE item_type = ? AND item_id = ?"),
                                    {items[i].type, items[i].storedAs});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.at(0).at(0).integer(), 100 * qint64(i + 1));
        for (const QString &asked : items[i].askedAs)
            EXPECT_EQ(positionOf(items[i], asked), 100 * qint64(i + 1)) << asked.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE item_id LIKE '%s3cret%' OR item_id LIKE '%pa55%'")), 0);
    // A bare number is a row id of this device, never a TMDB id: the film whose TMDB id it is stays apart.
    EXPECT_EQ(positionOf(items[1], QStringLiteral("tmdb:") + items[0].askedAs.at(1)), 200);
}

TEST_F(HistoryIdentityTest, SavingOrRemovingOneItemUnderAnyOfItsFormsLeavesEveryOtherRowAsItWas)
{
    for (size_t i = 0; i < items.size(); ++i) {
        for (const QString &asked : items[i].askedAs) {
            SCOPED_TRACE(std::string(items[i].name) + " as " + asked.toStdString());
            saveEvery();
            std::map<qint64, QString> others = table();
            const auto own = std::find_if(others.begin(), others.end(), [&](const auto &row) {
                return row.second.startsWith(items[i].type + u' ' + items[i].storedAs + u' ');
            });
            ASSERT_NE(own, others.end());
            others.erase(own);
            const auto othersNow = [&] {
                std::map<qint64, QString> now = table();
                for (auto row = now.begin(); row != now.end();)
                    row = row->second.startsWith(items[i].type + u' ' + items[i].storedAs + u' ') ? now.erase(row) : std::next(row);
                return now;
            };

            save(items[i], asked, 5000);
            EXPECT_EQ(othersNow(), others);
            EXPECT_EQ(positionOf(items[i], items[i].askedAs.front()), 5000);

            EXPECT_EQ(::waitFor(history.removeFromHistory(asked, items[i].type, profile())), 1);
            EXPECT_EQ(othersNow(), others);
            EXPECT_EQ(positionOf(items[i], items[i].askedAs.front()), std::nullopt);
            for (size_t j = 0; j < items.size(); ++j)
                if (j != i)
                    EXPECT_EQ(positionOf(items[j], items[j].askedAs.front()), 100 * qint64(j + 1)) << items[j].name;
            // What the backend is told to forget names only forms of this item.
            for (const QString &key : history.pendingRemovals(QStringLiteral("bp-1")))
                for (const auto &[id, row] : others)
                    EXPECT_FALSE(row.startsWith(key.section(QStringLiteral("::"), 0, 0) + u' ' + key.section(QStringLiteral("::"), 1) + u' '))
                        << key.toStdString();
        }
    }
}

// The logins follow the sources as they are edited: after a password change the channel's new address
// names the entry the old one saved, and a source removed takes its login along.
TEST_F(HistoryIdentityTest, AnExportedChannelKeepsItsEntryAcrossAPasswordChange)
{
    const Item &exported = *std::find_if(items.begin(), items.end(), [](const Item &item) { return item.storedAs == u"url:http://tv.test/9.ts"; });
    save(exported, exported.askedAs.front(), 100);
    execute(QStringLiteral("UPDATE playlists SET url = 'http://tv.test/get.php?username=alice&password=n3w' WHERE url LIKE '%s3cret%'"));
    execute(QStringLiteral("UPDATE channels SET stream_url = 'http://tv.test/alice/n3w/9.ts' WHERE stream_url LIKE '%s3cret/9.ts'"));
    save(exported, QStringLiteral("url:http://tv.test/alice/n3w/9.ts"), 300);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress")), 1);
    EXPECT_EQ(positionOf(exported, QStringLiteral("url:http://tv.test/alice/n3w/9.ts")), 300);

    execute(QStringLiteral("DELETE FROM playlists WHERE url LIKE '%n3w%'"));
    save(exported, QStringLiteral("url:http://tv.test/alice/n3w/9.ts"), 400);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE item_id = 'url:http://tv.test/alice/n3w/9.ts'")), 1);
}

// One film in two sources is one entry from the moment it is matched: what was saved under one version's
// address before joins it, the other version's page finds the position, and marking that version
// watched marks the film, whichever version a card shows.
TEST_F(HistoryIdentityTest, TheVersionsOfAMatchedFilmShareOneEntry)
{
    const Item &inception = *std::find_if(items.begin(), items.end(), [](const Item &item) { return item.storedAs == u"tmdb:27205"; });
    const QString here = inception.askedAs.at(1);
    const QString there = inception.askedAs.at(3);
    execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, last_played_at, updated_at) "
                           "VALUES (?, 'MOVIE', 'url:http://portal2.test/movie/27.mkv', 'Inception', 1200, 1, 1)"),
            {profileId});
    save(inception, here, 3000);
    EXPECT_EQ(table().size(), 1u) << "the version's earlier entry joined";
    EXPECT_EQ(positionOf(inception, there), 3000);
    EXPECT_EQ(history.pendingRemovals(QStringLiteral("bp-1")), QStringList{QStringLiteral("MOVIE::url:http://portal2.test/movie/27.mkv")})
        << "the account forgets the earlier form";

    ::waitFor(history.toggleWatched(there, kMovie, QStringLiteral("Inception (HD)"), QString(), profile()));
    const QSet<QString> watched = ::waitFor(history.getWatchedItemIds(profile(), kMovie));
    EXPECT_TRUE(watched.contains(here) && watched.contains(there) && watched.contains(QStringLiteral("tmdb:27205")));
    EXPECT_EQ(table().size(), 1u);
}
