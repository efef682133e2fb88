// The resolver against the development backend's trailer stand-in, with real background workers: the
// demo key whose manifest never answers is cut by the worker's budget, and the one that offers only
// streams above the caps gives no stream, is not cached, and is asked again the next time.
#include "core/services/perf_trace.h"
#include "core/utils/clock.h"
#include "features/trailers/data/background_trailer_extraction_worker.h"
#include "features/trailers/data/youtube_manifest_trailer_resolver.h"

#include "dev_backend_process.h"
#include "log_capture.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class StandInTrailerKeys : public ::testing::Test {
protected:
    StandInTrailerKeys() { PerfTrace::setEnabled(true); }
    ~StandInTrailerKeys() override { PerfTrace::setEnabled(false); }

    // Workers with a short budget, well inside the resolver's own time-out and the stand-in's hang.
    YoutubeManifestTrailerResolver &resolver()
    {
        if (!m_resolver) {
            YoutubeManifestTrailerResolver::Options options;
            options.clock = &Clock::system();
            options.workerFactory = [this] {
                workers.push_back(std::make_shared<BackgroundTrailerExtractionWorker>(QUrl(backend.origin() + QStringLiteral("/trailers")), 1500ms));
                return workers.back();
            };
            m_resolver = std::make_unique<YoutubeManifestTrailerResolver>(options);
        }
        return *m_resolver;
    }
    std::optional<TrailerStream> resolve(const QString &key) { return ::waitFor(resolver().resolve(key, TrailerRequestToken::fresh())); }
    qsizetype traces(const QString &eventAndMeta) const
    {
        qsizetype count = 0;
        for (const QString &line : log.linesContaining(eventAndMeta))
            count += line.startsWith(QLatin1String("[PERF][TRAILER][resolve] ")) ? 1 : 0;
        return count;
    }

    DevBackendProcess backend;
    LogCapture log;
    std::vector<std::shared_ptr<BackgroundTrailerExtractionWorker>> workers;

private:
    std::unique_ptr<YoutubeManifestTrailerResolver> m_resolver;
};

} // namespace

TEST_F(StandInTrailerKeys, AManifestThatNeverAnswersIsCutByTheWorkersBudget)
{
    EXPECT_EQ(resolve(QStringLiteral("demo-hang")), std::nullopt);
    ASSERT_EQ(workers.size(), 1u);
    EXPECT_EQ(workers[0]->stage(), QStringLiteral("DEADLINE"));
    EXPECT_EQ(traces(QStringLiteral("stage=DEADLINE")), 1);
    EXPECT_EQ(traces(QStringLiteral("TIMEOUT")), 0);
}

TEST_F(StandInTrailerKeys, StreamsAboveTheCapsGiveNoStreamAndAreAskedAgain)
{
    EXPECT_EQ(resolve(QStringLiteral("demo-oversize")), std::nullopt);
    ASSERT_EQ(workers.size(), 1u);
    // Every profile got its manifest and none offered a stream within the caps.
    EXPECT_EQ(workers[0]->stage(), QStringLiteral("EXHAUSTED"));
    EXPECT_EQ(backend.log().count(QStringLiteral("POST /trailers/player 200")), 3);

    EXPECT_EQ(resolve(QStringLiteral("demo-oversize")), std::nullopt);
    EXPECT_EQ(workers.size(), 2u);
    EXPECT_EQ(traces(QStringLiteral("MISS key=demo-oversize")), 2);
    EXPECT_EQ(traces(QStringLiteral("CACHE")), 0);
}
