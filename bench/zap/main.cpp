// orvik-bench-zap: the time from `open` to the first frame of the program's player (libmpv without
// picture or sound) for a loopback MPEG-TS stream and a loopback HLS stream, beside the engine's own
// command-line player on the same addresses ("mpv --vo=null --ao=null --frames=1"), ten runs each.
// Both are measured from the start of loading to the restart of playback after the first frame: ours
// from the `open` call to the engine's restart event, the command line's from the first line of its
// load (its own load hook) to its "playback restart complete" line, both on the engine's clock of the
// same machine in the same run. The last line is "zap_ratio_ts=X zap_ratio_hls=Y" (ours over the
// command line's medians); the target is at most 1.3. Then one player zaps 200 times between three
// loopback live streams, and "zap_memory_growth_kb=Z" is how much the process grew from the first
// channel to the 200th zap; the target is at most 50 MB.
#include "features/player/engine/engine_player.h"
#include "features/player/playback/engine_backend.h"
#include "features/player/playback/player.h"
#include "host/process_allocator.h"

#include "bench_memory.h"
#include "fake_http_server.h"
#include "media_clips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <optional>

namespace {

constexpr int kRuns = 10;
constexpr double kTargetRatio = 1.3;
constexpr int kTimeoutMs = 20000;
constexpr int kMemoryZaps = 200;
constexpr qint64 kMemoryTargetKb = 50 * 1024;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// One zap on a fresh headless player; the player's creation is not timed, only `open` to the restart.
std::optional<double> zapOnce(const QString &url)
{
    PlayerConfiguration configuration;
    configuration.headless = true;
    Player player(configuration);
    EnginePlayer &engine = static_cast<EngineBackend &>(player.backend()).engine();
    QEventLoop loop;
    QElapsedTimer clock;
    std::optional<double> elapsedMs;
    QObject::connect(&engine, &EnginePlayer::playbackRestarted, &loop, [&] {
        if (!elapsedMs)
            elapsedMs = double(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    Media media;
    media.url = url;
    clock.start();
    QCoro::Task<> opening = player.open(media);
    loop.exec();
    QCoro::waitFor(std::move(opening));
    QCoro::waitFor(player.dispose());
    return elapsedMs;
}

struct CommandLineRun {
    std::optional<double> loadToRestartMs;
    double processMs = 0;
};

std::optional<double> stamp(const QString &log, const QString &marker)
{
    static const QRegularExpression kStamp(QStringLiteral("^\\[\\s*([0-9.]+)\\]"));
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (!line.contains(marker))
            continue;
        const QRegularExpressionMatch match = kStamp.match(line);
        if (match.hasMatch())
            return match.captured(1).toDouble() * 1000.0;
    }
    return std::nullopt;
}

CommandLineRun commandLineOnce(const QString &mpv, const QString &url)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    // Only logging options are added to the command line: they stamp its lines with its own clock.
    process.start(mpv, {QStringLiteral("--vo=null"), QStringLiteral("--ao=null"), QStringLiteral("--frames=1"),
                        QStringLiteral("-v"), QStringLiteral("--msg-time"), url});
    process.waitForFinished(kTimeoutMs);
    CommandLineRun run;
    run.processMs = double(clock.nsecsElapsed()) / 1e6;
    const QString log = QString::fromUtf8(process.readAll());
    const std::optional<double> loading = stamp(log, QStringLiteral("Running hook: ytdl_hook/on_load"));
    const std::optional<double> restarted = stamp(log, QStringLiteral("playback restart complete"));
    if (loading && restarted)
        run.loadToRestartMs = *restarted - *loading;
    return run;
}

struct Figures {
    double playerMs = 0;
    double commandLineMs = 0;
    double commandLineProcessMs = 0;
};

std::optional<Figures> measure(const char *name, const QString &url, const QString &mpv)
{
    QList<double> player, commandLine, process;
    zapOnce(url); // warms the page cache and the loopback server
    for (int run = 0; run < kRuns; ++run) {
        if (const std::optional<double> ms = zapOnce(url))
            player << *ms;
        const CommandLineRun cli = commandLineOnce(mpv, url);
        if (cli.loadToRestartMs)
            commandLine << *cli.loadToRestartMs;
        process << cli.processMs;
    }
    if (player.size() < kRuns || commandLine.size() < kRuns) {
        std::fprintf(stderr, "%s: %lld of %d player runs and %lld of %d command-line runs reached a first frame\n",
                     name, qlonglong(player.size()), kRuns, qlonglong(commandLine.size()), kRuns);
        return std::nullopt;
    }
    const Figures figures{median(player), median(commandLine), median(process)};
    std::printf("%-4s player open->first frame: median %.1f ms (min %.1f, max %.1f)\n", name, figures.playerMs,
                *std::min_element(player.begin(), player.end()), *std::max_element(player.begin(), player.end()));
    std::printf("%-4s mpv    load->first frame: median %.1f ms (min %.1f, max %.1f); whole process %.1f ms\n", name,
                figures.commandLineMs, *std::min_element(commandLine.begin(), commandLine.end()),
                *std::max_element(commandLine.begin(), commandLine.end()), figures.commandLineProcessMs);
    return figures;
}

// Opens `url` on the player and waits until its picture has moved on a little; false on a time-out.
bool playOn(Player &player, const QString &url)
{
    EnginePlayer &engine = static_cast<EngineBackend &>(player.backend()).engine();
    QEventLoop loop;
    bool restarted = false;
    const auto moved = [&] {
        if (restarted && player.state().position > std::chrono::milliseconds(300))
            loop.quit();
    };
    QObject::connect(&engine, &EnginePlayer::playbackRestarted, &loop, [&] {
        restarted = true;
        moved();
    });
    QObject::connect(&engine, &EnginePlayer::positionChanged, &loop, moved);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    Media media;
    media.url = url;
    media.isLive = true;
    QCoro::Task<> opening = player.open(media);
    loop.exec();
    QCoro::waitFor(std::move(opening));
    return restarted && player.state().position > std::chrono::milliseconds(300);
}

// The growth in kB from the first channel to the last zap, or none when a zap did not play.
std::optional<qint64> zapMemory(const QStringList &urls)
{
    PlayerConfiguration configuration;
    configuration.headless = true;
    Player player(configuration);
    if (!playOn(player, urls.constFirst()))
        return std::nullopt;
    const qint64 firstKb = residentBytes() / 1024;
    for (int zap = 1; zap <= kMemoryZaps; ++zap) {
        if (!playOn(player, urls.at(zap % urls.size()))) {
            std::fprintf(stderr, "memory: zap %d did not play\n", zap);
            return std::nullopt;
        }
    }
    const qint64 lastKb = residentBytes() / 1024;
    QCoro::waitFor(player.dispose());
    std::printf("memory: %lld kB with the first channel, %lld kB after %d zaps\n", static_cast<long long>(firstKb),
                static_cast<long long>(lastKb), kMemoryZaps);
    return lastKb - firstKb;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator as the host sets it up for the player, before any thread exists.
    host::configureAllocator();
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty()) {
        std::fprintf(stderr, "the mpv command-line player is needed as the yardstick (scripts/setup installs it)\n");
        return 1;
    }
    const MediaClips &clips = MediaClips::shared();
    FakeHttpServer server;
    serveMediaFile(server, "/live/u/p/1.ts", clips.transportStream(), "video/mp2t");
    for (const char *path : {"/live/u/p/2.ts", "/live/u/p/3.ts", "/live/u/p/4.ts"})
        serveMediaFile(server, path, clips.longTransportStream(), "video/mp2t");
    serveHlsFolder(server, "/hls", clips.hlsFolder());

    const std::optional<Figures> ts = measure("ts", server.url(QStringLiteral("/live/u/p/1.ts")).toString(), mpv);
    const std::optional<Figures> hls = measure("hls", server.url(QStringLiteral("/hls/index.m3u8")).toString(), mpv);
    if (!ts || !hls)
        return 1;
    const double tsRatio = ts->playerMs / ts->commandLineMs;
    const double hlsRatio = hls->playerMs / hls->commandLineMs;
    std::printf("target: at most %.1f (%s)\n", kTargetRatio,
                tsRatio <= kTargetRatio && hlsRatio <= kTargetRatio ? "met" : "missed");
    std::printf("zap_ratio_ts=%.2f zap_ratio_hls=%.2f\n", tsRatio, hlsRatio);

    QStringList zapUrls;
    for (int channel = 2; channel <= 4; ++channel)
        zapUrls << server.url(QStringLiteral("/live/u/p/%1.ts").arg(channel)).toString();
    const std::optional<qint64> growthKb = zapMemory(zapUrls);
    if (!growthKb)
        return 1;
    std::printf("memory target: at most %lld kB of growth (%s)\n", static_cast<long long>(kMemoryTargetKb),
                *growthKb <= kMemoryTargetKb ? "met" : "missed");
    std::printf("zap_memory_growth_kb=%lld\n", static_cast<long long>(*growthKb));
    return 0;
}
