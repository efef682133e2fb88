// orvik-bench-trailer: the time from a trailer request to its first frame, against the development
// backend's trailer stand-in, ten runs: a resolver without cache asks for the manifest on an
// extraction thread, chooses the streams and probes the main one, then a headless trailer session
// opens the video with its separate audio and starts; the clock stops when the session reports the
// first frame. Beside it, the engine's command-line player opens the same video and audio
// ("mpv --vo=null --ao=null --frames=1 --audio-file=…"), timed from its start to its "playback restart
// complete" line on its own clock. The last line is "first_frame_ms=X mpv_first_frame_ms=Y ratio=R"
// (medians; the target is a ratio of at most 1.5).
#include "core/utils/clock.h"
#include "features/trailers/data/background_trailer_extraction_worker.h"
#include "features/trailers/data/engine_trailer_media_adapter.h"
#include "features/trailers/data/engine_trailer_native_media.h"
#include "features/trailers/data/youtube_manifest_trailer_resolver.h"

#include "dev_backend_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <optional>

namespace {

constexpr int kRuns = 10;
constexpr double kTargetRatio = 1.5;
constexpr int kTimeoutMs = 20000;
const QString kKey = QStringLiteral("demo-bench");

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct Trailer {
    double firstFrameMs = 0;
    TrailerStream stream;
};

QCoro::Task<std::optional<Trailer>> requestOnce(const QUrl &manifestBase)
{
    QElapsedTimer clock;
    clock.start();
    YoutubeManifestTrailerResolver::Options options;
    options.workerFactory = [manifestBase] { return std::make_shared<BackgroundTrailerExtractionWorker>(manifestBase); };
    YoutubeManifestTrailerResolver resolver(options);
    const TrailerRequestToken token = TrailerRequestToken::fresh();
    const std::optional<TrailerStream> stream = co_await resolver.resolve(kKey, token);
    resolver.abandon(kKey, token);
    if (!stream)
        co_return std::nullopt;
    EngineTrailerMediaAdapter adapter(std::make_shared<EngineTrailerNativeMediaFactory>(EngineTrailerNativeMediaFactory::Output::headless),
                                      Clock::system());
    TrailerMediaRequest request{stream->videoUrl, stream->audioUrl, 1.0};
    const std::shared_ptr<TrailerMediaSession> session = co_await adapter.open(std::move(request));
    co_await session->play();
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    co_await session->dispose();
    co_return Trailer{elapsed, *stream};
}

std::optional<double> commandLineOnce(const QString &mpv, const TrailerStream &stream)
{
    QStringList arguments{QStringLiteral("--vo=null"), QStringLiteral("--ao=null"), QStringLiteral("--frames=1"),
                          QStringLiteral("--msg-time"), QStringLiteral("-v")};
    if (stream.audioUrl)
        arguments << QStringLiteral("--audio-file=") + *stream.audioUrl;
    arguments << stream.videoUrl;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(mpv, arguments);
    process.waitForFinished(kTimeoutMs);
    static const QRegularExpression kStamp(QStringLiteral("^\\[\\s*([0-9.]+)\\]"));
    for (const QString &line : QString::fromUtf8(process.readAll()).split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("playback restart complete")))
            continue;
        const QRegularExpressionMatch match = kStamp.match(line);
        if (match.hasMatch())
            return match.captured(1).toDouble() * 1000.0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty()) {
        std::fprintf(stderr, "the mpv command line is not installed\n");
        return 2;
    }
    DevBackendProcess backend({}, DevBackendProcess::DemoMedia::generated);
    const QUrl manifestBase(backend.origin() + QStringLiteral("/trailers"));

    // The first request waits for the stand-in's clips and warms the page cache.
    const std::optional<Trailer> warm = QCoro::waitFor(requestOnce(manifestBase));
    if (!warm) {
        std::fprintf(stderr, "the stand-in gave no trailer stream\n");
        return 1;
    }
    QList<double> ours, theirs;
    for (int run = 0; run < kRuns; ++run) {
        if (const std::optional<Trailer> trailer = QCoro::waitFor(requestOnce(manifestBase)))
            ours << trailer->firstFrameMs;
        if (const std::optional<double> ms = commandLineOnce(mpv, warm->stream))
            theirs << *ms;
    }
    if (ours.size() < kRuns || theirs.size() < kRuns) {
        std::fprintf(stderr, "%lld of %d trailer runs and %lld of %d command-line runs reached a first frame\n",
                     qlonglong(ours.size()), kRuns, qlonglong(theirs.size()), kRuns);
        return 1;
    }
    const double firstFrame = median(ours);
    const double commandLine = median(theirs);
    const double ratio = firstFrame / commandLine;
    std::printf("trailer request->first frame: median %.1f ms (min %.1f, max %.1f)\n", firstFrame,
                *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()));
    std::printf("mpv start->first frame:       median %.1f ms (min %.1f, max %.1f)\n", commandLine,
                *std::min_element(theirs.begin(), theirs.end()), *std::max_element(theirs.begin(), theirs.end()));
    std::printf("first_frame_ms=%.1f mpv_first_frame_ms=%.1f ratio=%.2f (target at most %.1f)\n", firstFrame, commandLine, ratio,
                kTargetRatio);
    return 0;
}
