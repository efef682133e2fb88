// A refresh the user cancels: while the list downloads, the stored list stays as it was and nothing is
// marked; once the new list is being written, the cancel is not taken and the new list is stored whole.
#include "features/playlist/data/background_refresh.h"
#include "features/playlist/data/repository_fixture.h"

#include <QTest>

#include <atomic>

namespace {

// With this list stored, `catalogue()` gives "Inception,Old News"; the new list shares neither
// name, so a single expected string shows which list is in the database.
const std::string kStored =
    "#EXTM3U\n"
    "#EXTINF:-1 group-title=\"News\",Old News\nhttp://p.test/live/u/p/101.ts\n"
    "#EXTINF:7200 group-title=\"Films\",Inception\nhttp://p.test/movie/u/p/201.mkv\n";
// Ends on a complete entry, so storing a half-received list would show up as "Fresh News" in
// `catalogue()`.
const std::string kNewHead =
    "#EXTM3U\n"
    "#EXTINF:-1 group-title=\"News\",Fresh News\nhttp://p.test/live/u/p/103.ts\n";
const std::string kNew = kNewHead + "#EXTINF:7200 group-title=\"Films\",Heat\nhttp://p.test/movie/u/p/202.mkv\n";

class RefreshCancelTest : public RepositoryTest {
protected:
    Playlist addSource()
    {
        serveM3u("/list.m3u", kStored);
        PlaylistRepository::M3uAdd add;
        add.name = QStringLiteral("Home");
        add.url = providerUrl(QStringLiteral("/list.m3u"));
        add.profileId = profileId;
        return ::waitFor(repository->addM3UPlaylist(add));
    }
    // Runs before the members and the base fixture are destroyed, so a server thread still waiting
    // in the trickle loop sees the flag and leaves instead of holding up the teardown.
    ~RefreshCancelTest() override { trickle->finished = true; }

    // The head of the new list, then nothing until the test ends (or the client hangs up). The server
    // goes after this fixture's own members, so what its thread reads lives as long as the route.
    void serveTrickle()
    {
        // The route keeps its own copy of the shared pointer, because the server can still call it
        // after the fixture's members are gone.
        provider.on("GET", "/list.m3u", [trickle = trickle](const httplib::Request &, httplib::Response &response) {
            response.set_chunked_content_provider("audio/x-mpegurl", [trickle](size_t offset, httplib::DataSink &sink) {
                if (offset == 0) {
                    sink.write(kNewHead.data(), kNewHead.size());
                    // Set after the write, so a test that has seen it knows the transfer has begun
                    // and cannot complete by itself before the cancel.
                    trickle->headSent = true;
                    return true;
                }
                // A call sleeps at most 100 times 50 ms, about 5 s, and then reports whether the
                // client is still there; returning false ends the transfer.
                for (int i = 0; i < 100 && !trickle->finished; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.is_writable() && !trickle->finished;
            });
        });
    }
    QString catalogue()
    {
        // The ordering applies to the union as a whole, so channels and films are sorted together
        // and the text does not depend on insertion order.
        QStringList names;
        for (const SqlRow &row : rows(QStringLiteral("SELECT name FROM channels UNION ALL SELECT name FROM movies ORDER BY 1")))
            names << row.at(0).toText();
        return names.join(u',');
    }
    qint64 markOf(qint64 playlistId) { return count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId}); }

    // Atomic because two threads meet here: the server's thread sets `headSent` and reads
    // `finished`, the test's thread does the reverse.
    struct Trickle {
        std::atomic<bool> headSent = false;
        std::atomic<bool> finished = false;
    };
    const std::shared_ptr<Trickle> trickle = std::make_shared<Trickle>();
};

} // namespace

TEST_F(RefreshCancelTest, ACancelDuringTheDownloadKeepsTheStoredListWithoutAMark)
{
    const Playlist source = addSource();
    serveTrickle();
    RefreshControl control;
    QStringList phases;
    control.onProgress = [&phases](int step, const QString &text, int, int) { phases << QString::number(step) + u'|' + text; };
    BackgroundRefresh refresh;
    // The task is held rather than waited for, so the test can cancel it midway while `qWaitFor`
    // runs the event loop.
    QCoro::Task<> running = refreshInBackground(*repository, source.id, control, refresh);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trickle->headSent.load(); }, 20000));
    EXPECT_FALSE(refresh.ended);
    control.cancel.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refresh.ended; }, 20000)) << "the transfer stops at once";

    EXPECT_TRUE(RefreshCancelledException::is(refresh.failure));
    EXPECT_EQ(phases.value(0), "1|Downloading playlist");
    EXPECT_EQ(catalogue(), "Inception,Old News");
    EXPECT_EQ(markOf(source.id), 0);
    EXPECT_TRUE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {source.id}).front().at(0).isNull());
}

TEST_F(RefreshCancelTest, ACancelOnceTheWriteHasBegunIsNotTakenAndTheNewListIsStoredWhole)
{
    const Playlist source = addSource();
    serveM3u("/list.m3u", kNew);
    RefreshControl control;
    bool writeStarted = false;
    // Cancelling from inside the callback hits the earliest moment at which the write counts as
    // begun, without any timing in the test.
    control.onWriteStarted = [&] {
        writeStarted = true;
        control.cancel.cancel();
    };
    ::waitFor(repository->refreshSavingToAccount(source.id, QStringLiteral("test"), control));
    EXPECT_TRUE(writeStarted);
    EXPECT_EQ(catalogue(), "Fresh News,Heat");
    EXPECT_EQ(markOf(source.id), 0);
}
