// orvik-bench-peers: writes the generated 200,000-entry M3U playlist and Xtream list, parses them with our
// parsers and with the npm parsers pinned in bench/peers/package.json (and Node's JSON.parse for the
// Xtream list), and prints the throughputs side by side; it exits non-zero when ours misses a target.
// The npm packages are installed on first use into the build folder.
#include "bench_cpu.h"
#include "bench_memory.h"
#include "npm_peers.h"
#include "m3u_source_generator.h"
#include "xtream_source_generator.h"

#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/xtream/xtream_stream_parsing.h"
#include "host/process_allocator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kEntries = 200000;
constexpr int kRuns = 3;
constexpr qint64 kReadChunk = 64 * 1024;
constexpr double kRequiredM3uLead = 20.0;

using Result = PeerResult;

// The fastest of kRuns runs, in wall time and in processor time. Each run's result is released before the
// next run's clock starts, as the peers' results are left to their garbage collector.
template<typename Output>
Result best(const QString &name, qint64 bytes, const std::function<Output()> &run,
            const std::function<qint64(const Output &)> &count)
{
    Result result{name, 1e9, 1e9, 0, bytes};
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        const double cpuBefore = processCpuSeconds();
        timer.start();
        const Output output = run();
        result.seconds = std::min(result.seconds, double(timer.nsecsElapsed()) / 1e9);
        result.cpuSeconds = std::min(result.cpuSeconds, processCpuSeconds() - cpuBefore);
        result.entries = count(output);
    }
    return result;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The bytes arrive in pieces, as from the network; reading the file is left out, as Node reads it before
// its clock starts. The decoding stays in ours: the peers are handed text Node decoded for them.
M3UParseResult parseOurM3u(const QByteArray &body)
{
    M3uBodyParser parser(1, ChannelCleanRules::defaults(), M3uBodyParser::entryBuilders());
    for (qsizetype at = 0; at < body.size(); at += kReadChunk)
        parser.addBytes(QByteArrayView(body).sliced(at, std::min<qsizetype>(kReadChunk, body.size() - at)));
    return parser.finish(M3uBodyEnd::announced);
}

// The compact list that the import writes from, as the M3U side gives its compact entry list.
std::optional<XtreamChannelList> parseOurXtream(const QByteArray &body)
{
    XtreamChannelParseRequest request;
    request.body = body;
    request.baseUrl = QStringLiteral("http://line.provider-example.com:8080");
    request.username = QStringLiteral("user8812");
    request.password = QStringLiteral("Pa55word");
    return XtreamStreamParsing::parseChannelList(request);
}

void print(const Result &result)
{
    std::printf("  %-22s %8.1f MB/s %10.0f entries/s %8.3f s wall %8.3f s processor\n", qPrintable(result.name),
                double(result.bytes) / 1e6 / result.seconds, double(result.entries) / result.seconds, result.seconds,
                result.cpuSeconds);
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator as the host sets it up for the player, before any thread exists.
    host::configureAllocator();
    QCoreApplication application(argc, argv);
    const QString folder = peersFolder();
    const QString m3uPath = folder + QStringLiteral("/generated_200k.m3u");
    const QString jsonPath = folder + QStringLiteral("/generated_200k_live_streams.json");
    const qint64 m3uBytes = writeGeneratedM3u(m3uPath, kEntries).bytes;
    const qint64 jsonBytes = writeGeneratedXtreamLiveList(jsonPath, kEntries).bytes;

    const QByteArray m3u = readAll(m3uPath);
    const Result ourM3u = best<M3UParseResult>(
        QStringLiteral("orvik M3U"), m3uBytes, [&] { return parseOurM3u(m3u); },
        [](const M3UParseResult &result) { return qint64(result.channels.size()); });
    // Node reads the list before its clock starts too.
    const QByteArray json = readAll(jsonPath);
    const Result ourXtream = best<std::optional<XtreamChannelList>>(
        QStringLiteral("orvik Xtream list"), jsonBytes, [&] { return parseOurXtream(json); },
        [](const std::optional<XtreamChannelList> &channels) { return channels ? qint64(channels->size()) : 0; });
    if (!ensurePeersInstalled(folder, {QStringLiteral("iptv-playlist-parser"), QStringLiteral("@iptv/playlist")})) {
        std::fprintf(stderr, "npm install failed\n");
        return 1;
    }
    const QList<Result> peers = runPeerScript(folder, QStringLiteral("peers.mjs"), {m3uPath, jsonPath});
    if (peers.isEmpty())
        return 1;

    std::printf("M3U, %d entries, %.1f MB:\n", kEntries, double(m3uBytes) / 1e6);
    print(ourM3u);
    QList<Result> playlistPeers;
    for (const Result &peer : peers)
        if (peer.name != QLatin1String("JSON.parse")) {
            print(peer);
            playlistPeers.append(peer);
        }
    bool targetsMet = printLead(leadOverFastest(ourM3u.seconds, ourM3u.cpuSeconds, playlistPeers), kRequiredM3uLead);

    std::printf("Xtream get_live_streams, %d entries, %.1f MB:\n", kEntries, double(jsonBytes) / 1e6);
    print(ourXtream);
    for (const Result &peer : peers)
        if (peer.name == QLatin1String("JSON.parse")) {
            print(peer);
            const bool fastEnough = ourXtream.seconds <= peer.seconds;
            targetsMet = targetsMet && fastEnough;
            std::printf("  our parse and conversion take %.2fx the time of JSON.parse alone: %s\n",
                        ourXtream.seconds / peer.seconds, fastEnough ? "ok" : "TOO SLOW");
        }
    std::printf("entries=%lld bytes=%lld seconds=%.3f\n", qlonglong(ourM3u.entries), qlonglong(m3uBytes), ourM3u.seconds);
    // A missed target fails the run, so that scripts/bench reports it.
    return targetsMet ? 0 : 1;
}
