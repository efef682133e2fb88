/*
 * Runs the disk cache for network images against a local server and a clock moved by hand. A fetch
 * answers the path of a file, downloaded on first use and served from disk while fresh; the
 * recorded requests show which of the two happened. The tests then cover shared downloads,
 * refreshing, failures, eviction, restarts, the limit on parallel fetches and the end of a cache
 * that still has callers waiting.
 */
#include "core/cache/network_image_cache.h"
#include "core/errors/app_exception.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "task_wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace std::chrono_literals;

namespace {

// Files stay fresh for seven days. The object and fetch limits are high enough not to matter
// unless a test lowers them.
NetworkImageCacheConfig testConfig(int maxObjects = 1000, int maxConcurrentFetches = 10)
{
    return {QStringLiteral("testImages"), 24h * 7, maxObjects, maxConcurrentFetches};
}

// A file that cannot be opened gives empty bytes, so a comparison with expected content fails
// instead of crashing.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code of the NetworkException the fetch ends with, or none when it answers a file.
std::optional<QString> failureCode(NetworkImageCache &cache, const QUrl &url)
{
    // Only NetworkException is turned into a code; any other exception leaves this function and
    // fails the test.
    try {
        ::waitFor(cache.getImageFile(url));
    } catch (const NetworkException &failure) {
        return failure.code();
    }
    return std::nullopt;
}

class NetworkImageCacheTest : public ::testing::Test {
protected:
    QString fetch(NetworkImageCache &cache, const QString &path)
    {
        return ::waitFor(cache.getImageFile(server.url(path)));
    }

    // Members of the fixture, so they outlive the caches that the tests create locally on top of
    // them.
    QTemporaryDir root;
    FakeClock clock;
    FakeHttpServer server;
};

} // namespace

TEST_F(NetworkImageCacheTest, DownloadsOnceAndServesTheFileWhileFresh)
{
    server.respond("GET", "/logo.png", 200, "png-bytes", "image/png");
    NetworkImageCache cache(testConfig(), root.path(), clock);
    std::vector<std::pair<qint64, qint64>> progress;
    const QString path = ::waitFor(cache.getImageFile(
        server.url("/logo.png"), [&](qint64 received, qint64 total) { progress.emplace_back(received, total); }));
    EXPECT_EQ(contentOf(path), "png-bytes");
    EXPECT_TRUE(path.startsWith(root.path() + "/testImages/"));
    ASSERT_FALSE(progress.empty());
    // "png-bytes" is 9 bytes long, so the last report has everything received out of a known
    // total.
    EXPECT_EQ(progress.back(), std::make_pair(qint64(9), qint64(9)));

    // Six of the seven days have passed, so the file still counts as fresh and no second request
    // goes out.
    clock.advance(24h * 6);
    EXPECT_EQ(fetch(cache, "/logo.png"), path);
    ASSERT_EQ(server.requestsTo("/logo.png").size(), 1u);
    const RecordedRequest request = server.requestsTo("/logo.png").front();
    EXPECT_FALSE(request.hasHeader("Authorization"));
    EXPECT_FALSE(request.hasHeader("apikey"));
    EXPECT_EQ(cache.objectCount(), 1);
}

TEST_F(NetworkImageCacheTest, CallersOfTheSameAddressShareOneDownload)
{
    // The delay keeps the first download under way while the second caller asks for the same
    // address.
    server.respondAfter(100ms, "GET", "/poster.jpg", 200, "jpeg", "image/jpeg");
    NetworkImageCache cache(testConfig(), root.path(), clock);
    QCoro::Task<QString> first = cache.getImageFile(server.url("/poster.jpg"));
    QCoro::Task<QString> second = cache.getImageFile(server.url("/poster.jpg"));
    const QString firstPath = ::waitFor(std::move(first));
    EXPECT_FALSE(firstPath.isEmpty());
    EXPECT_EQ(::waitFor(std::move(second)), firstPath);
    EXPECT_EQ(server.requestsTo("/poster.jpg").size(), 1u);
}

TEST_F(NetworkImageCacheTest, AStaleFileIsRefreshedAndKeptWhenTheRefreshFails)
{
    server.respond("GET", "/logo.png", 200, "first", "image/png");
    NetworkImageCache cache(testConfig(), root.path(), clock);
    const QString path = fetch(cache, "/logo.png");

    // Exactly seven days already counts as stale; the freshness period does not include its end.
    clock.advance(24h * 7);
    server.respond("GET", "/logo.png", 200, "second", "image/png");
    EXPECT_EQ(contentOf(fetch(cache, "/logo.png")), "second");

    clock.advance(24h * 8);
    // The refresh is tried and fails, and the older file is served instead. The third request
    // counted below shows that the attempt was made.
    server.respond("GET", "/logo.png", 500, "down", "text/plain");
    EXPECT_EQ(contentOf(fetch(cache, "/logo.png")), "second");
    EXPECT_EQ(server.requestsTo("/logo.png").size(), 3u);
}

TEST_F(NetworkImageCacheTest, FailuresWithoutACachedFileReachTheCaller)
{
    server.respond("GET", "/empty.png", 200, "", "image/png");
    NetworkImageCache cache(testConfig(), root.path(), clock);
    EXPECT_EQ(failureCode(cache, server.url("/missing.png")), "HTTP_ERROR");
    // A 200 answer without a body counts as a failure, so an empty file does not enter the cache.
    EXPECT_EQ(failureCode(cache, server.url("/empty.png")), "HTTP_ERROR");
    EXPECT_EQ(failureCode(cache, QUrl("http://127.0.0.1:1/closed.png")), "CONNECTION_ERROR");
    EXPECT_EQ(failureCode(cache, QUrl::fromLocalFile(root.path() + "/secret.txt")), "UNKNOWN");
    EXPECT_EQ(cache.objectCount(), 0);
}

TEST_F(NetworkImageCacheTest, TheLeastRecentlyUsedFileGivesWayBeyondTheLimit)
{
    for (const char *path : {"/a.png", "/b.png", "/c.png"})
        server.respond("GET", path, 200, path, "image/png");
    // With room for two files, the seconds between the fetches give each use its own time: a at 0,
    // b at 1, a again at 2, c at 3. When c arrives, b has gone unused the longest and is removed.
    NetworkImageCache cache(testConfig(2), root.path(), clock);
    const QString a = fetch(cache, "/a.png");
    clock.advance(1s);
    const QString b = fetch(cache, "/b.png");
    clock.advance(1s);
    fetch(cache, "/a.png");
    clock.advance(1s);
    fetch(cache, "/c.png");

    EXPECT_EQ(cache.objectCount(), 2);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    // Answered from disk: the count for a stays at one, so a survived in the records as well as in
    // the folder.
    fetch(cache, "/a.png");
    EXPECT_EQ(server.requestsTo("/a.png").size(), 1u);
}

TEST_F(NetworkImageCacheTest, RecordsSurviveARestartAndEmptyingRemovesEverything)
{
    server.respond("GET", "/logo.png", 200, "png", "image/png");
    QString path;
    {
        // The block ends the first cache before another one opens the same folder, so the second
        // can know the file only from what was written to disk.
        NetworkImageCache cache(testConfig(), root.path(), clock);
        path = fetch(cache, "/logo.png");
    }
    NetworkImageCache restarted(testConfig(), root.path(), clock);
    EXPECT_EQ(fetch(restarted, "/logo.png"), path);
    EXPECT_EQ(server.requestsTo("/logo.png").size(), 1u);

    restarted.emptyCache();
    EXPECT_EQ(restarted.objectCount(), 0);
    EXPECT_FALSE(QFile::exists(path));
    // A third cache on the same folder shows that emptying also cleared the stored records, not
    // just those in memory.
    NetworkImageCache afterEmptying(testConfig(), root.path(), clock);
    EXPECT_EQ(afterEmptying.objectCount(), 0);
}

TEST_F(NetworkImageCacheTest, NoMoreFetchesRunAtOnceThanAllowed)
{
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    for (const char *path : {"/1.png", "/2.png", "/3.png", "/4.png", "/5.png"}) {
        server.on("GET", path, [&](const httplib::Request &, httplib::Response &response) {
            mostAtOnce = std::max(mostAtOnce.load(), ++running);
            // Long enough for downloads to overlap, so that a missing limit would show as more
            // than two at once.
            std::this_thread::sleep_for(50ms);
            --running;
            response.set_content("png", "image/png");
        });
    }
    NetworkImageCache cache(testConfig(1000, 2), root.path(), clock);
    std::vector<QCoro::Task<QString>> fetches;
    for (const char *path : {"/1.png", "/2.png", "/3.png", "/4.png", "/5.png"})
        fetches.push_back(cache.getImageFile(server.url(path)));
    for (QCoro::Task<QString> &task : fetches)
        EXPECT_FALSE(::waitFor(std::move(task)).isEmpty());
    // Equality checks both sides: no more than two ran together, and the two slots were really
    // used in parallel.
    EXPECT_EQ(mostAtOnce.load(), 2);
    EXPECT_EQ(cache.objectCount(), 5);
}

TEST_F(NetworkImageCacheTest, ACacheThatGoesEndsItsDownloadsAndAnswersEveryWaitingCallerAtOnce)
{
    std::promise<void> release;
    // A shared future can be copied into both handlers, and one set_value() releases all who wait
    // on it.
    const std::shared_future<void> released = release.get_future().share();
    for (const char *path : {"/slow.png", "/queued.png"}) {
        server.on("GET", path, [released](const httplib::Request &, httplib::Response &response) {
            released.wait_for(60s);
            response.set_content("png", "image/png");
        });
    }
    // With a single slot the three calls below cover three states: a running download, a caller
    // that joined it, and one that has not started.
    auto cache = std::make_unique<NetworkImageCache>(testConfig(1000, 1), root.path(), clock);
    QCoro::Task<QString> downloading = cache->getImageFile(server.url("/slow.png"));
    QCoro::Task<QString> sameAddress = cache->getImageFile(server.url("/slow.png"));
    QCoro::Task<QString> waitingForASlot = cache->getImageFile(server.url("/queued.png"));
    // Makes sure the download has reached the server before the cache goes; otherwise the test
    // might end a request that was never sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo("/slow.png").size() == 1; }, 60000));

    cache.reset();
    for (QCoro::Task<QString> *caller : {&downloading, &sameAddress, &waitingForASlot}) {
        // No event loop runs between the reset and this check, so the answers must have been given
        // during the destruction itself.
        EXPECT_TRUE(caller->isReady()) << "answered without the event loop";
        EXPECT_THROW(::waitFor(std::move(*caller)), NetworkException);
    }
    EXPECT_TRUE(server.requestsTo("/queued.png").empty());
    // Lets the held handler return now instead of after its 60 seconds, before the server is torn
    // down.
    release.set_value();
}
