/*
 * Fills a test database with sources, films, series and history rows, then loads the continue
 * watching rail and checks which cards come back, in which order and with which ids. A history row
 * reaches its film or series through the form of its item id, its name or its source, and rows of
 * one title fold into one card. Episodes have a second record, the episode progress table, which
 * the loader reads along with the history. The tests insert the catalogue first, because the
 * progress rows and many expectations need the row ids it returns.
 */
#include "features/home/data/continue_watching/continue_watching_loader.h"

#include "core/database/tables/episode_watch_progress_table.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/domain/home_section_result.h"

#include "features/history/history_catalog_fixture.h"

using namespace std::chrono_literals;

namespace {

// Play times are given in minutes before a clock that is set once, so the order of the cards does
// not depend on when or how fast the tests run.
class ContinueWatchingLoaderTest : public HistoryCatalogTest {
protected:
    ContinueWatchingLoaderTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }

    // A history row played `minutesAgo` before now, at 40 of 100 seconds.
    void played(const QString &type, const QString &itemId, const QString &name, int minutesAgo, bool watched = false,
                std::optional<QString> image = std::nullopt)
    {
        // Position 40 of duration 100 leaves the title half played. The finished state is set
        // apart by the watched flag, so a test can mark a row finished without moving its
        // position.
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, type, itemId, name, 40);
        row.duration = std::optional<qint64>(100);
        row.lastPlayedAt = clock.now().addSecs(-60 * minutesAgo);
        row.isWatched = watched;
        row.imageUrl = image;
        // The row names the fixture's own source even when its address belongs to another one. A
        // test that needs a row without a source clears the column afterwards.
        row.playlistId = std::optional<qint64>(playlistId);
        insert(row);
    }
    QList<HistoryItem> load(std::optional<int> historyLimit = std::nullopt, std::optional<int> resultLimit = std::nullopt)
    {
        return ::waitFor(loader.load(profileId, historyLimit, resultLimit));
    }
    static QStringList names(const QList<HistoryItem> &cards)
    {
        // Each card becomes "name|group". The group is "Uncategorized" for the films here and the
        // episode code for series, as in "Dark|S02E01", so one comparison covers title, episode
        // and order.
        QStringList list;
        for (const HistoryItem &card : cards)
            list.append(card.channel.name + u'|' + card.channel.group);
        return list;
    }
    // The result points into the list passed in, so it is valid only while that list lives and is
    // not changed. Null means that no card has the name.
    static const HistoryItem *cardNamed(const QList<HistoryItem> &cards, const QString &name)
    {
        for (const HistoryItem &card : cards)
            if (card.channel.name == name)
                return &card;
        return nullptr;
    }

    // Members are built in the order they are declared, and the loader is given both repositories,
    // so it has to stay below them.
    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    ContinueWatchingLoader loader{*db, history, episodes};
};

} // namespace

TEST_F(ContinueWatchingLoaderTest, EachHistoryFormFindsItsMovie)
{
    // This film's row id becomes the TMDB id of The Matrix, which the case table spells as
    // "tmdb:1". It has to be the first film inserted. A lookup that took the number for a row id
    // would then return "Unrelated" and fail the test.
    const qint64 unrelated = addMovie(QStringLiteral("Unrelated"), QStringLiteral("http://vod.test/1.mkv"));
    const qint64 matrix = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/2.mkv"), QString::number(unrelated));
    addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/3.mkv"));
    addMovie(QStringLiteral("Alien"), QStringLiteral("http://vod.test/4.mkv"), std::nullopt, QStringLiteral("xt-4"));
    const qint64 dune = addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/5.mkv"));
    const qint64 ronin = addMovie(QStringLiteral("Ronin"), QStringLiteral("http://portal.test/movie/alice/s3cret/881.mkv"));
    const struct {
        const char *itemId;
        const char *historyName;
        // An empty expected id leaves the row id unchecked. For such a case the list of names
        // alone decides whether the card has to be there.
        std::optional<qint64> expectedId;
    } cases[] = {
        {"tmdb:1", "The Matrix (history)", matrix},
        {"url:http://vod.test/3.mkv", "Heat (history)", std::nullopt},
        {"src:xt-4", "Alien (history)", std::nullopt},
        {"name:Dune", "Dune (history)", dune},
        // History ids keep the address without the portal's login.
        {"url:http://portal.test/movie/881.mkv", "Ronin (history)", ronin},
        // No source of the profile lists it (its source was deleted, or it was played elsewhere): nothing
        // plays it, so it stays off the rail.
        {"https://cdn.test/unknown.mkv", "Unknown film", std::nullopt},
    };
    // Each row is played one minute earlier than the row before it, so the expected cards, newest
    // first, stand in the order of the table.
    int minutes = 1;
    for (const auto &c : cases)
        played(QStringLiteral("MOVIE"), QString::fromUtf8(c.itemId), QString::fromUtf8(c.historyName), minutes++);
    // None of these last three rows may give a card: a bare title that no film has, a replay
    // address with a TimeShift path, and a live channel.
    played(QStringLiteral("MOVIE"), QStringLiteral("Some title nobody has"), QStringLiteral("Lost"), minutes++);
    played(QStringLiteral("MOVIE"), QStringLiteral("http://vod.test/TimeShift/u/p/60/2026-05-01/9.ts"), QStringLiteral("Replay"), minutes++);
    played(QStringLiteral("CHANNEL"), QStringLiteral("http://live.test/1.ts"), QStringLiteral("France 2"), minutes++);

    const QList<HistoryItem> cards = load();
    EXPECT_EQ(names(cards), (QStringList{QStringLiteral("The Matrix (history)|Uncategorized"), QStringLiteral("Heat (history)|Uncategorized"),
                                         QStringLiteral("Alien (history)|Uncategorized"), QStringLiteral("Dune (history)|Uncategorized"),
                                         QStringLiteral("Ronin (history)|Uncategorized")}));
    for (const auto &c : cases)
        if (c.expectedId)
            EXPECT_EQ(cardNamed(cards, QString::fromUtf8(c.historyName))->channel.id, *c.expectedId) << c.itemId;
}

// A film of the server catalogue is no source's row: played here or on another home, it keeps its card,
// which plays it from the catalogue, though no row mirrors it here.
TEST_F(ContinueWatchingLoaderTest, AFilmOfTheCatalogueKeepsItsCardThoughNoRowMirrorsIt)
{
    played(QStringLiteral("MOVIE"), QStringLiteral("url:catalog-v2://stream/s1:9"), QStringLiteral("Night Shift"), 1);
    const QList<HistoryItem> cards = load();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.front().channel.name, QStringLiteral("Night Shift"));
    // The card's address is the history id without its "url:" prefix.
    EXPECT_EQ(cards.front().channel.streamUrl, QStringLiteral("catalog-v2://stream/s1:9"));
    EXPECT_LT(cards.front().channel.id, 0) << "no local row stands for it";
}

TEST_F(ContinueWatchingLoaderTest, OneCardPerMovieWhateverSourceItWasPlayedFrom)
{
    // The second source lists Dune under another name and address, so the TMDB id 438631 is what
    // ties the two rows together.
    const qint64 other = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://other.test/list.m3u"));
    addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/dune.mkv"), QStringLiteral("438631"));
    MoviesCompanion copy = MoviesCompanion::insert(profileId, other, QStringLiteral("Dune (2021)"), QStringLiteral("http://other.test/d.mkv"));
    copy.tmdbId = std::optional<QString>(QStringLiteral("438631"));
    insert(copy);
    addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"), QStringLiteral("949"));
    addMovie(QStringLiteral("Heat"), QStringLiteral("http://other.test/heat.mkv"), QStringLiteral("949"));

    // Dune was left half played twice, 30 and 10 minutes ago, so one card remains and plays the
    // newer address. Heat was half played 20 minutes ago and finished 5 minutes ago. The later
    // finish also takes the older, unfinished row off the rail.
    played(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/dune.mkv"), QStringLiteral("Dune"), 30);
    played(QStringLiteral("MOVIE"), QStringLiteral("url:http://other.test/d.mkv"), QStringLiteral("Dune (2021)"), 10);
    played(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/heat.mkv"), QStringLiteral("Heat"), 20);
    played(QStringLiteral("MOVIE"), QStringLiteral("url:http://other.test/heat.mkv"), QStringLiteral("Heat"), 5, true);

    const QList<HistoryItem> cards = load();
    ASSERT_EQ(cards.size(), 1) << "Heat was finished later from the other source";
    EXPECT_EQ(cards.at(0).channel.streamUrl, QStringLiteral("http://other.test/d.mkv"));
    // The merged card keeps the history ids of both plays, newest first, because taking the card
    // off the rail has to delete both rows.
    EXPECT_EQ(cards.at(0).historyItemIds,
              (QStringList{QStringLiteral("url:http://other.test/d.mkv"), QStringLiteral("url:http://vod.test/dune.mkv")}));
}

// A film of two sources is described everywhere by the version the grids describe, the one stored
// first: its card shows that version's rating, year and poster, and opens its page, and still plays
// the version that was played.
TEST_F(ContinueWatchingLoaderTest, AFilmOfTwoSourcesShowsTheDescribedVersionAndPlaysThePlayedOne)
{
    const qint64 other = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://other.test/list.m3u"));
    // The two rows share TMDB id 603 and differ in name, rating, release date, poster and address,
    // so each expectation below shows which row a field came from. The order of the inserts
    // matters: swapping them would swap the described version.
    MoviesCompanion first = MoviesCompanion::insert(profileId, playlistId, QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/matrix.mkv"));
    first.tmdbId = std::optional<QString>(QStringLiteral("603"));
    first.rating = std::optional<double>(6.1);
    first.releaseDate = std::optional<QString>(QStringLiteral("2001-01-01"));
    first.posterPath = std::optional<QString>(QStringLiteral("http://img.test/first.jpg"));
    const qint64 described = insert(first);
    MoviesCompanion second = MoviesCompanion::insert(profileId, other, QStringLiteral("The Matrix (HD)"), QStringLiteral("http://other.test/m.mkv"));
    second.tmdbId = std::optional<QString>(QStringLiteral("603"));
    second.rating = std::optional<double>(7.9);
    second.releaseDate = std::optional<QString>(QStringLiteral("2002-01-01"));
    second.posterPath = std::optional<QString>(QStringLiteral("http://img.test/second.jpg"));
    insert(second);
    played(QStringLiteral("MOVIE"), QStringLiteral("url:http://other.test/m.mkv"), QStringLiteral("The Matrix (HD)"), 5);

    const QList<HistoryItem> cards = load();
    ASSERT_EQ(cards.size(), 1);
    const HistoryItem &card = cards.front();
    EXPECT_EQ(card.channel.id, described) << "its page is the described version's";
    EXPECT_EQ(card.channel.rating, std::optional<double>(6.1));
    EXPECT_EQ(card.channel.logo, QStringLiteral("http://img.test/first.jpg"));
    ASSERT_TRUE(card.artwork);
    EXPECT_EQ(card.artwork->releaseDate, std::optional<QString>(QStringLiteral("2001-01-01")));
    EXPECT_EQ(card.artwork->posterPath, std::optional<QString>(QStringLiteral("http://img.test/first.jpg")));
    EXPECT_EQ(card.channel.streamUrl, QStringLiteral("http://other.test/m.mkv")) << "it plays the version played";
    // The source goes with the address that is played, not with the page the card opens.
    EXPECT_EQ(card.channel.playlistId, other);
}

TEST_F(ContinueWatchingLoaderTest, EpisodesGiveOneCardPerSeriesAtItsFurthestEpisode)
{
    // The series carries two ids because the history below reaches it in two ways: 1399 through
    // "tmdb:" and 77 through "xc:".
    SeriesCompanion got = SeriesCompanion::insert(profileId, playlistId, QStringLiteral("Game of Thrones"));
    got.tmdbId = std::optional<QString>(QStringLiteral("1399"));
    got.xtreamId = std::optional<QString>(QStringLiteral("77"));
    const qint64 series = insert(got);
    const qint64 season1 = addSeason(series, 1);
    const qint64 season2 = addSeason(series, 2);
    addEpisode(series, season1, 2, QStringLiteral("http://vod.test/got/102.mkv"));
    const qint64 s2e1 = addEpisode(series, season2, 1, QStringLiteral("http://vod.test/got/201.mkv"));
    const qint64 dark = addSeries(QStringLiteral("Dark"));
    const qint64 darkSeason = addSeason(dark, 1);
    const qint64 darkEpisode = addEpisode(dark, darkSeason, 3, QStringLiteral("http://vod.test/dark/103.mkv"));
    EpisodesCompanion withStreamId = EpisodesCompanion::insert(profileId, dark, darkSeason, 4, QStringLiteral("Episode 4"),
                                                               QStringLiteral("http://vod.test/dark/104.mkv"));
    // The stream id 881 is what the history id "XCSID:881" has to match, as that row carries no
    // address.
    withStreamId.streamId = std::optional<QString>(QStringLiteral("881"));
    insert(withStreamId);

    // Game of Thrones was played at S01E02 5 minutes ago and at S02E01 an hour ago. The further
    // episode gives the card, not the latest one played. The two ids also write the episode
    // differently, S1E2 and S02E01, and both forms have to be read.
    played(QStringLiteral("EPISODE"), QStringLiteral("tmdb:1399:S1E2"), QStringLiteral("GoT - S01E02"), 5);
    played(QStringLiteral("EPISODE"), QStringLiteral("xc:77:S02E01"), QStringLiteral("GoT - S02E01"), 60);
    played(QStringLiteral("EPISODE"), QStringLiteral("url:http://vod.test/dark/103.mkv"), QStringLiteral("Dark S01E03"), 30);
    played(QStringLiteral("EPISODE"), QStringLiteral("XCSID:881"), QStringLiteral("Dark S01E04"), 40);
    // No episode of Dark has this address and the source lists no second season. The series is
    // found by the name once the "|FR|" tag and the episode code are set aside, and S02E01 is then
    // its furthest episode.
    played(QStringLiteral("EPISODE"), QStringLiteral("https://cdn.test/dark-s2e1.mkv"), QStringLiteral("|FR| Dark - S02E01"), 50);
    played(QStringLiteral("EPISODE"), QStringLiteral("https://cdn.test/lost.mkv"), QStringLiteral("Lost - S01E01"), 70);
    played(QStringLiteral("EPISODE"), QStringLiteral("tmdb:999:S1E1"), QStringLiteral("Nowhere S01E01"), 80);
    // This progress row is Dark's latest play, 20 minutes ago, but it is for episode 3 of season
    // 1, so it must not pull the card back from S02E01.
    EpisodeWatchProgressCompanion progress = EpisodeWatchProgressCompanion::insert(profileId, darkEpisode, 10);
    progress.lastPlayedAt = clock.now().addSecs(-20 * 60);
    insert(progress);

    const QList<HistoryItem> cards = load();
    // Lost and Nowhere are in no source of the profile: nothing plays them.
    EXPECT_EQ(names(cards), (QStringList{QStringLiteral("Dark|S02E01"), QStringLiteral("Game of Thrones|S02E01")}));
    EXPECT_EQ(cards.at(0).channel.seriesId, dark) << "an unknown episode finds its series by name";
    EXPECT_EQ(cards.at(1).channel.id, s2e1);
    EXPECT_EQ(cards.at(1).channel.seriesId, series);
}

// Two sources list a series of one name and no TMDB id. A refresh gave the played episode a new address:
// its history entry finds its series in the source the entry names, so the episode's card is the one of
// that series, never a second card of the other source's series that plays the old address.
TEST_F(ContinueWatchingLoaderTest, AnEpisodeWhoseAddressChangedFindsItsSeriesInItsOwnSource)
{
    const qint64 other = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://other.test/list.m3u"));
    // The other source's series is stored first, so a lookup by name that just took the first
    // match would give the wrong series and fail the test.
    const qint64 theirs = insert(SeriesCompanion::insert(profileId, other, QStringLiteral("The Office")));
    addEpisode(theirs, addSeason(theirs, 2), 1, QStringLiteral("http://other.test/office/201.mkv"));
    const qint64 ours = addSeries(QStringLiteral("The Office"));
    const qint64 episode = addEpisode(ours, addSeason(ours, 2), 1, QStringLiteral("http://vod.test/office/201-refreshed.mkv"));
    played(QStringLiteral("EPISODE"), QStringLiteral("url:http://vod.test/office/201.mkv"), QStringLiteral("The Office - S02E01"), 5);
    // The progress row records the same play as the history row and refers to the episode by its
    // row id. If the history row were tied to the other series, the two records would give two
    // cards instead of one.
    EpisodeWatchProgressCompanion progress = EpisodeWatchProgressCompanion::insert(profileId, episode, 40);
    progress.lastPlayedAt = clock.now().addSecs(-5 * 60);
    insert(progress);

    const QList<HistoryItem> cards = load();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.at(0).channel.seriesId, ours);
    EXPECT_EQ(cards.at(0).channel.streamUrl, QStringLiteral("http://vod.test/office/201-refreshed.mkv"));

    // An entry that names no source of this home (played elsewhere) finds a series by name only where
    // one series has it.
    execute(QStringLiteral("DELETE FROM episode_watch_progress"));
    execute(QStringLiteral("UPDATE playback_progress SET playlist_id = NULL"));
    EXPECT_TRUE(load().isEmpty());
}

TEST_F(ContinueWatchingLoaderTest, LimitsKeepTheNewestCards)
{
    for (int i = 0; i < 30; ++i) {
        addMovie(QStringLiteral("Film %1").arg(i), QStringLiteral("https://cdn.test/%1.mkv").arg(i));
        // Film 0 is played 1 minute ago and Film 29 half an hour ago, so the numbers rise with
        // age. A cut to 24 cards must therefore end at Film 23.
        played(QStringLiteral("MOVIE"), QStringLiteral("https://cdn.test/%1.mkv").arg(i), QStringLiteral("Film %1").arg(i), i + 1);
    }
    const QList<HistoryItem> home = load(ContinueWatchingLoader::kHomeHistoryLimit, ContinueWatchingLoader::kHomeResultLimit);
    ASSERT_EQ(home.size(), 24);
    EXPECT_EQ(home.front().channel.name, QStringLiteral("Film 0"));
    EXPECT_EQ(home.back().channel.name, QStringLiteral("Film 23"));
    // A result limit of 0 means no limit, not an empty rail: all 30 films come back.
    EXPECT_EQ(load(std::nullopt, 0).size(), 30);
    // Profile id 0 gives an empty list and no exception.
    EXPECT_TRUE(::waitFor(loader.load(0)).isEmpty());
}

TEST_F(ContinueWatchingLoaderTest, AHistoryBeyondTheBoundValueLimitOpens)
{
    addMovie(QStringLiteral("Heat"), QStringLiteral("http://vod.test/heat.mkv"));
    // The rows go in through one write job instead of 40000 separate ones. None of their names is
    // in the catalogue, so they burden the lookup without adding a card.
    auto job = [this](DbSession &s) {
        for (int i = 0; i < 40000; ++i) {
            PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("MOVIE"),
                                                                              QStringLiteral("name:Film %1").arg(i), QStringLiteral("Film"), 10);
            // The filler rows are at least 60 seconds old, which leaves Heat, played at the
            // current time, as the newest row.
            row.lastPlayedAt = clock.now().addSecs(-i - 60);
            s.insert(row);
        }
    };
    ::waitFor(db->write(std::move(job)));
    played(QStringLiteral("MOVIE"), QStringLiteral("name:Heat"), QStringLiteral("Heat"), 0);
    const QList<HistoryItem> cards = load();
    // A query that bound one value per history row would fail at this size, so getting Heat back
    // shows that the lookup copes with a long history.
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.at(0).channel.name, QStringLiteral("Heat"));
}

TEST_F(ContinueWatchingLoaderTest, AFailedReadFailsTheRail)
{
    // With the table gone, the read of the episode progress fails. The loader has to report that
    // to its caller, because an empty or partial rail would look like a user with nothing left to
    // watch.
    execute(QStringLiteral("DROP TABLE episode_watch_progress"));
    EXPECT_THROW(load(), HomeSectionUnavailableException);
}
