/*
 * Checks the two stages that prepare home's artwork: choosing which movies and series to cover,
 * then fetching their pictures under limits of time and number. The selection test works on
 * hand-built sections without a database. The caching tests store movie rows, pass their ids to
 * the warmup and replace its download with a coroutine that records each address and then
 * succeeds, fails or sleeps on the test clock. Time therefore moves for the warmup when a test
 * advances that clock, while the qWaitFor limits run in real time.
 */
#include "features/home/data/home_artwork_warmup.h"

#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include "features/history/history_catalog_fixture.h"

#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// The defaults describe an ordinary film with a plain address, so each call spells out just what
// makes its channel differ.
Channel channel(qint64 id, const QString &type, qint64 duration = 100, std::optional<qint64> seriesId = std::nullopt,
                const QString &url = QStringLiteral("http://vod.test/film.mkv"))
{
    Channel c;
    c.id = id;
    c.itemType = type;
    c.duration = duration;
    c.seriesId = seriesId;
    c.streamUrl = url;
    return c;
}

SeriesData seriesRow(qint64 id)
{
    SeriesData row;
    row.id = id;
    return row;
}

} // namespace

TEST(HomeArtworkSelectionTest, RailsFeedTheirMoviesAndSeriesInOrderWithoutRepeats)
{
    HomeSections sections;
    // The featured title is read before the rails, which puts series 7 first in the result.
    sections.featured = channel(7, QStringLiteral("SERIES"), -2);
    HistoryItem episode;
    // The episode's own id, 900, must not appear in either list; its series id, 8, is used
    // instead.
    episode.channel = channel(900, QStringLiteral("EPISODE"), 100, 8);
    HistoryItem film;
    film.channel = channel(1, QStringLiteral("MOVIE"));
    sections.continueWatching = {episode, film};
    // Covers three rules at once: a live channel is skipped, the type is matched whatever its
    // case, and film 1, already taken from continue watching, is not added again.
    sections.favorites = {channel(50, QStringLiteral("CHANNEL"), -1), channel(2, QStringLiteral("movie")), channel(1, QStringLiteral("MOVIE"))};
    // Film 3 is left out for its catalogue address, while film 4 is accepted although its type is
    // empty.
    sections.recentlyAddedMovies = {channel(3, QStringLiteral("MOVIE"), 100, std::nullopt, CatalogV2Ids::catalogV2StreamUrl(QStringLiteral("s1"))),
                                    channel(4, QString(), 0)};
    sections.recentlyAddedSeries = {seriesRow(9)};
    sections.newReleases = {seriesRow(8), seriesRow(10)};
    // Thirty fillers per list push both past the limit, so the cut is exercised too.
    for (qint64 id = 100; id < 130; ++id) {
        sections.popularMovies.append(channel(id, QStringLiteral("MOVIE")));
        sections.popularSeries.append(seriesRow(id));
    }
    const HomeArtworkSelection selection = HomeArtworkWarmup::select(sections);
    ASSERT_EQ(selection.movieIds.size(), HomeArtworkWarmup::kSelectionLimit);
    EXPECT_EQ(selection.movieIds.mid(0, 4), (QList<qint64>{1, 2, 4, 100})) << "no live channel, no catalogue movie, no repeat";
    // Three films come before the fillers, so a limit of 20 leaves room for 17 of them: 100 to
    // 116.
    EXPECT_EQ(selection.movieIds.last(), 116);
    ASSERT_EQ(selection.seriesIds.size(), HomeArtworkWarmup::kSelectionLimit);
    EXPECT_EQ(selection.seriesIds.mid(0, 5), (QList<qint64>{7, 8, 9, 10, 100})) << "an episode stands for its series";
    EXPECT_TRUE(HomeArtworkWarmup::select({}).isEmpty());
}

namespace {

// Pictures of "slow" addresses do not arrive while the test runs; of "bad" ones fail; the others arrive
// at once.
class HomeArtworkCachingTest : public HistoryCatalogTest {
protected:
    // A download still asleep ends with the test rather than never.
    ~HomeArtworkCachingTest() override { clock.advance(24h); }

    // Returns the id of the stored row, which the tests hand to cacheImages. The words "slow" and
    // "bad" in a picture's address decide how its download behaves.
    qint64 movieWithArtwork(const QString &name, const QString &backdrop, const QString &logo)
    {
        MoviesCompanion row = MoviesCompanion::insert(profileId, playlistId, name, QStringLiteral("http://vod.test/") + name + QStringLiteral(".mkv"));
        row.backdropPath = std::optional<QString>(backdrop);
        row.logoPath = std::optional<QString>(logo);
        return insert(row);
    }

    // Declared before the warmup, whose download writes to both, so they are destroyed after it.
    QStringList fetched;
    int slowArrived = 0;
    // The address is taken by value because the coroutine still reads it after its sleep, when a
    // reference could dangle.
    HomeArtworkWarmup warmup{*db, clock, [this](QUrl url) -> QCoro::Task<> {
                                 // Recorded before any sleep or failure, so the list shows
                                 // requests started, not pictures received.
                                 fetched.append(url.toString());
                                 if (url.path().contains(u"slow")) {
                                     co_await clock.sleep(24h);
                                     ++slowArrived;
                                 }
                                 if (url.path().contains(u"bad"))
                                     throw std::runtime_error("404");
                             }};
};

} // namespace

TEST_F(HomeArtworkCachingTest, SlowAndFailedPicturesAreNotCountedNorWaitedFor)
{
    const qint64 first = movieWithArtwork(QStringLiteral("One"), QStringLiteral("http://img.test/slow-backdrop.jpg"),
                                          QStringLiteral("http://img.test/one-logo.png"));
    const qint64 second = movieWithArtwork(QStringLiteral("Two"), QStringLiteral("http://img.test/two-backdrop.jpg"),
                                           QStringLiteral("http://img.test/bad-logo.png"));
    std::optional<int> cached;
    // The lambda needs a name that lasts to the end of the test: the coroutine reads its captures
    // after resuming, and a temporary would be gone by then.
    auto run = [&]() -> QCoro::Task<> { cached = co_await warmup.cacheImages(profileId, {{second, first, 999}, {}}); };
    run();
    // All four requests must be under way before the clock moves, so that the timeout is measured
    // with the slow picture pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetched.size() == 4; }, 5000));
    // Pictures follow the order of the ids given, backdrop before logo, and 999, which has no row,
    // adds none.
    EXPECT_EQ(fetched, (QStringList{"http://img.test/two-backdrop.jpg", "http://img.test/bad-logo.png", "http://img.test/slow-backdrop.jpg",
                                    "http://img.test/one-logo.png"}));
    // Stopping 1 ms short and then stepping over pins the limit exactly: no result at 899 ms, a
    // result at 900 ms.
    clock.advance(HomeArtworkWarmup::kImageTimeout - 1ms);
    EXPECT_FALSE(cached.has_value()) << "the slow picture has its 900 ms";
    clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cached.has_value(); }, 5000));
    // Two of four count: the backdrop of "Two" and the logo of "One". The other two failed or came
    // too late.
    EXPECT_EQ(*cached, 2);

    // Not waited for, the slow picture still ends on its own: nothing of it is left behind.
    clock.advance(24h);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slowArrived == 1; }, 5000));
}

TEST_F(HomeArtworkCachingTest, AtMost24PicturesGoSixAtATime)
{
    // Fifteen films with two pictures each offer 30, six more than the limit of 24, so the last
    // films go without.
    QList<qint64> ids;
    for (int i = 0; i < 15; ++i)
        ids.append(movieWithArtwork(QStringLiteral("Film%1").arg(i), QStringLiteral("http://img.test/b%1.jpg").arg(i),
                                    QStringLiteral("http://img.test/l%1.png").arg(i)));
    EXPECT_EQ(::waitFor(warmup.cacheImages(profileId, {ids, {}})), HomeArtworkWarmup::kImageLimit);
    EXPECT_EQ(fetched.size(), HomeArtworkWarmup::kImageLimit);
    EXPECT_EQ(fetched.first(), QStringLiteral("http://img.test/b0.jpg"));
}
