// orvik-bench-xmltv [FILE]: parses an XMLTV guide with our streamed parse (the worker, its flow control
// and its batches of 1500, as an import runs it) and with the npm parsers pinned in
// bench/peers/package.json, on the same file in the same run, and prints the times side by side with the
// parse's peak memory above the process's baseline. Without FILE it generates a guide of 120,000
// programmes (about 35 MB), and one ten times larger on which only our parse runs, to show that its
// memory does not grow with the guide, and guides with odd parts (a 16 MiB comment before the root, a
// 64 MiB root attribute, a 64 MiB description) whose parse must stay within the same budget, whether it
// reads them or refuses them. The last line is "programmes=N bytes=B seconds=S".
#include "bench_cpu.h"
#include "bench_memory.h"
#include "npm_peers.h"
#include "task_wait.h"
#include "xmltv_guide_generator.h"

#include "features/epg/data/parse/epg_xmltv_isolate_parser.h"
#include "host/process_allocator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <limits>

namespace {

constexpr int kChannels = 600;
constexpr qint64 kProgrammes = 120000;
constexpr int kLargeFactor = 10;
constexpr int kRuns = 3;
constexpr qint64 kReadChunk = 64 * 1024;
constexpr double kRequiredLead = 10.0;
constexpr qint64 kMemoryBudget = 64 * 1024 * 1024;

// The guide file read in chunks, as a download delivers them.
class FileByteStream final : public ByteStream {
public:
    explicit FileByteStream(const QString &path)
        : m_file(path)
    {
        m_file.open(QIODevice::ReadOnly);
    }
    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_file.atEnd())
            co_return std::nullopt;
        co_return m_file.read(kReadChunk);
    }

private:
    QFile m_file;
};

struct Measured {
    qint64 programmes = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 peakAboveBaseline = 0;
    // Why the parse stopped, when it did.
    QString failure;
};

struct OddGuide {
    const char *label;
    GuideOddities oddities;
};

constexpr qint64 kMiB = 1024 * 1024;
const OddGuide kOddGuides[] = {
    {"16 MiB comment before the root", {16 * kMiB, 0, 0}},
    {"64 MiB root attribute", {0, 64 * kMiB, 0}},
    {"64 MiB description", {0, 0, 64 * kMiB}},
};

QCoro::Task<EpgStreamCounters> parseOnce(const QString &path)
{
    // The benchmark measures the parse itself: the budgets of an import are lifted.
    EpgStreamLimits limits;
    limits.maxCompressedBytes = std::numeric_limits<qint64>::max() / 1024;
    limits.maxDecodedBytes = std::numeric_limits<qint64>::max() / 1024;
    const EpgXmltvIsolateParser parser(limits);
    EpgXmltvIsolateParser::Request request;
    request.input = std::make_shared<FileByteStream>(path);
    request.isCancelled = [] { return false; };
    request.onChannels = [](GuideChannelList) -> QCoro::Task<> { co_return; };
    request.onBatch = [](std::vector<EpgProgram>) -> QCoro::Task<> { co_return; };
    co_return co_await parser.parse(request);
}

Measured measure(const QString &path, int runs)
{
    Measured best{0, 1e9, 1e9, 0, {}};
    for (int i = 0; i < runs; ++i) {
        const qint64 baseline = baselineResidentBytes();
        resetPeakResident();
        QElapsedTimer timer;
        const double cpuBefore = processCpuSeconds();
        timer.start();
        try {
            // QCoro's own waitFor never returns from a task that throws: a refused guide would hang here.
            const EpgStreamCounters counters = ::waitFor(parseOnce(path));
            best.programmes = counters.programs;
        } catch (const std::exception &error) {
            best.failure = QString::fromUtf8(error.what());
        }
        best.seconds = std::min(best.seconds, double(timer.nsecsElapsed()) / 1e9);
        best.cpuSeconds = std::min(best.cpuSeconds, processCpuSeconds() - cpuBefore);
        best.peakAboveBaseline = std::max(best.peakAboveBaseline, peakResidentSinceReset() - baseline);
    }
    return best;
}

void print(const QString &name, double seconds, double cpuSeconds, qint64 programmes, qint64 bytes)
{
    std::printf("  %-16s %8.1f MB/s %10.0f programmes/s %8.3f s wall %8.3f s processor\n", qPrintable(name),
                double(bytes) / 1e6 / seconds, double(programmes) / seconds, seconds, cpuSeconds);
}

void printMemory(const QString &label, qint64 bytes, const Measured &measured)
{
    std::printf("  peak parse memory above baseline, %s (%.0f MB): %.1f MB (budget %lld MB): %s\n", qPrintable(label),
                double(bytes) / 1e6, double(measured.peakAboveBaseline) / 1048576.0, kMemoryBudget / 1048576,
                measured.peakAboveBaseline <= kMemoryBudget ? "ok" : "TOO MUCH");
    if (measured.failure.isEmpty())
        std::printf("    read %lld programmes\n", qlonglong(measured.programmes));
    else
        std::printf("    refused: %s\n", qPrintable(measured.failure));
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator as the host sets it up for the player, before any thread exists.
    host::configureAllocator();
    QCoreApplication application(argc, argv);
    const QString folder = QStringLiteral(ORVIK_BENCH_DATA_DIR);
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder + QStringLiteral("/generated_120k.xml");
    const QDateTime start(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC);
    QString largePath;
    if (argc <= 1) {
        writeGeneratedXmltv(path, kChannels, kProgrammes, start);
        largePath = folder + QStringLiteral("/generated_1200k.xml");
        writeGeneratedXmltv(largePath, kChannels * kLargeFactor, kProgrammes * kLargeFactor, start);
    }
    path = QFileInfo(path).absoluteFilePath();
    const qint64 bytes = QFileInfo(path).size();

    const Measured ours = measure(path, kRuns);
    std::optional<Measured> large;
    QList<std::tuple<QString, qint64, Measured>> odd;
    if (!largePath.isEmpty()) {
        large = measure(largePath, 1);
        for (const OddGuide &guide : kOddGuides) {
            const QString oddPath = folder + QStringLiteral("/odd.xml");
            const GeneratedGuide written = writeGeneratedXmltv(oddPath, kChannels, kProgrammes, start, guide.oddities);
            odd.append({QString::fromLatin1(guide.label), written.bytes, measure(oddPath, 1)});
            QFile::remove(oddPath);
        }
    }

    const QString peers = peersFolder();
    if (!ensurePeersInstalled(peers, {QStringLiteral("@iptv/xmltv"), QStringLiteral("epg-parser")})) {
        std::fprintf(stderr, "npm install failed\n");
        return 1;
    }
    const QList<PeerResult> results = runPeerScript(peers, QStringLiteral("xmltv_peers.mjs"), {path});

    std::printf("XMLTV, %lld programmes, %.1f MB:\n", qlonglong(ours.programmes), double(bytes) / 1e6);
    print(QStringLiteral("orvik"), ours.seconds, ours.cpuSeconds, ours.programmes, bytes);
    for (const PeerResult &peer : results)
        print(peer.name, peer.seconds, peer.cpuSeconds, peer.entries, peer.bytes);
    const bool leadMet = printLead(leadOverFastest(ours.seconds, ours.cpuSeconds, results), kRequiredLead);
    printMemory(QStringLiteral("this guide"), bytes, ours);
    if (large)
        printMemory(QStringLiteral("a guide ten times larger"), QFileInfo(largePath).size(), *large);
    for (const auto &[label, oddBytes, measured] : odd)
        printMemory(label, oddBytes, measured);
    std::printf("programmes=%lld bytes=%lld seconds=%.3f\n", qlonglong(ours.programmes), qlonglong(bytes), ours.seconds);
    // A missed lead fails the run, so that scripts/bench reports it.
    return leadMet ? 0 : 1;
}
