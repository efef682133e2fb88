#include "features/playlist/data/queries/catalog_fixture.h"

#include <QSet>
#include <QTest>

#include <future>

namespace {

constexpr int kNames = 1500;
constexpr int kPageSize = 40;

// The same channel twice (plain and HD, in different groups), so the merged list holds half the rows.
std::string playlistBody(int logoVersion)
{
    std::string body = "#EXTM3U\n";
    for (int i = 0; i < kNames; ++i) {
        const std::string logo = " tvg-logo=\"http://logo.test/" + std::to_string(logoVersion) + "/" + std::to_string(i) + ".png\"";
        body += "#EXTINF:-1" + logo + " group-title=\"G" + std::to_string(i % 10) + "\",Chan " + std::to_string(i) + "\n";
        body += "http://p.test/live/u/p/" + std::to_string(i) + ".ts\n";
        body += "#EXTINF:-1" + logo + " group-title=\"H" + std::to_string(i % 10) + "\",Chan " + std::to_string(i) + " HD\n";
        body += "http://p.test/live/u/p/" + std::to_string(kNames + i) + ".ts\n";
    }
    return body;
}

class LivePagingDuringResyncTest : public CatalogTest {
protected:
    LivePagingDuringResyncTest()
    {
        serveM3u("/big.m3u", playlistBody(1));
        PlaylistRepository::M3uAdd add;
        add.name = QStringLiteral("Big");
        add.url = providerUrl(QStringLiteral("/big.m3u"));
        add.profileId = profileId;
        playlistId = ::waitFor(repository->addM3UPlaylist(add)).id;
    }

    // Holds the provider's next answer until it is opened; opens on destruction at the latest.
    class HeldAnswer {
    public:
        HeldAnswer() : m_opened(m_open.get_future().share()) {}
        ~HeldAnswer() { open(); }
        void open()
        {
            if (!std::exchange(m_isOpen, true))
                m_open.set_value();
        }
        std::shared_future<void> opened() const { return m_opened; }

    private:
        std::promise<void> m_open;
        std::shared_future<void> m_opened;
        bool m_isOpen = false;
    };

    // Reads every page of the list while a forced re-sync of the source rewrites all its rows: the new
    // list reaches the re-sync only after the first page was read, and the walk then waits until the
    // re-sync has written, so a write always falls between pages.
    QList<qint64> walkDuringResync(AggregatedLiveRequest request)
    {
        HeldAnswer held;
        provider.on("GET", "/big.m3u", [body = playlistBody(2), opened = held.opened()](const httplib::Request &, httplib::Response &response) {
            opened.wait();
            response.set_content(body, "audio/x-mpegurl");
        });
        QCoro::Task<> resync = repository->syncPlaylist(playlistId, QStringLiteral("test"), true);
        QList<qint64> firstIds;
        request.profileId = profileId;
        request.limit = kPageSize;
        for (int offset = 0;; offset += kPageSize) {
            request.offset = offset;
            const QList<AggregatedChannel> page = wait(repository->getAggregatedLiveChannelsPaginated(request));
            for (const AggregatedChannel &entry : page)
                firstIds.append(entry.firstChannelId);
            if (offset == 0) {
                const qint64 before = repository->writeRevisions().liveMergeInput();
                held.open();
                EXPECT_TRUE(QTest::qWaitFor([&] { return repository->writeRevisions().liveMergeInput() != before; }, 60000));
            }
            if (page.size() < kPageSize)
                break;
        }
        ::waitFor(std::move(resync));
        return firstIds;
    }

    qint64 playlistId = 0;
};

void expectEachEntryOnce(const QList<qint64> &ids, qsizetype expected)
{
    EXPECT_EQ(ids.size(), expected);
    EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()).size(), expected);
}

} // namespace

TEST_F(LivePagingDuringResyncTest, AggregatedPagesNeitherRepeatNorSkipRows)
{
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ?"), {playlistId}), 2 * kNames);
    expectEachEntryOnce(walkDuringResync({.sort = ChannelSortOption::alphabetical}), 2 * kNames);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE logo LIKE 'http://logo.test/2/%'")), 2 * kNames);
}

TEST_F(LivePagingDuringResyncTest, MergedPagesNeitherRepeatNorSkipChannels)
{
    expectEachEntryOnce(walkDuringResync({.mergeChannelVersions = true, .sort = ChannelSortOption::alphabetical}), kNames);
}
