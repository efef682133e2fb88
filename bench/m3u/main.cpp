// orvik-bench-m3u [FILE]: parses a playlist the way an import does (the bytes streamed through the same
// decoder, line machine and entry builders) and reports throughput and memory. Without FILE it first
// writes the generated 200,000-entry source into the build folder.
#include "bench_cpu.h"
#include "bench_memory.h"
#include "m3u_source_generator.h"

#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "host/process_allocator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {
constexpr int kGeneratedEntries = 200000;
constexpr qint64 kReadChunk = 64 * 1024;
} // namespace

int main(int argc, char **argv)
{
    // The allocator as the host sets it up for the player, before any thread exists.
    host::configureAllocator();
    QCoreApplication application(argc, argv);
    QString path = application.arguments().value(1);
    if (path.isEmpty()) {
        path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_200k.m3u");
        writeGeneratedM3u(path, kGeneratedEntries);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const qint64 baseline = baselineResidentBytes();
    QElapsedTimer timer;
    const double cpuBefore = processCpuSeconds();
    timer.start();
    M3uBodyParser parser(1, ChannelCleanRules::defaults(), M3uBodyParser::entryBuilders());
    qint64 bytes = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kReadChunk);
        bytes += chunk.size();
        if (!parser.addBytes(chunk))
            break;
    }
    const M3UParseResult result = parser.finish(M3uBodyEnd::announced);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double cpuSeconds = processCpuSeconds() - cpuBefore;
    const qint64 peak = peakResidentBytes();
    std::printf("resident after the parse: %.1f MB\n", double(residentBytes()) / 1e6);
    const double megabytes = double(bytes) / 1e6;
    std::printf("file: %s\n", qPrintable(path));
    std::printf("throughput: %.1f MB/s, %.0f entries/s\n", megabytes / seconds, double(result.channels.size()) / seconds);
    // The parse spreads over the cores it may use: on a busy machine the wall time grows by far more
    // than the processor time.
    std::printf("processor time of all threads: %.3f s (%.1f MB per processor second) on cores %s (%d)\n", cpuSeconds,
                megabytes / cpuSeconds, qPrintable(allowedCoresText()), allowedCoreCount());
    std::printf("memory: peak %.1f MB (%.2fx the file), %.1f MB above the %.1f MB before parsing (%.2fx)\n",
                double(peak) / 1e6, double(peak) / double(bytes), double(peak - baseline) / 1e6, double(baseline) / 1e6,
                double(peak - baseline) / double(bytes));
    std::printf("entries=%lld bytes=%lld seconds=%.3f\n", qlonglong(result.channels.size()), qlonglong(bytes), seconds);
    return 0;
}
