// orvik-bench-xtream [FILE]: converts an Xtream "get_live_streams" answer the way a whole-portal load
// does (JSON decoding and entry conversion in the worker, into the compact list) and reports the time. Without FILE it first writes
// the generated 200,000-entry answer into the build folder.
// orvik-bench-xtream --memory [FILE]: converts a list (by default a generated one of 1,000,000 minimal
// entries) and reports the peak memory above the process's own before it; the last line is
// "entries=N bytes=B peak_mb=M ratio=R" and the program exits 2 when the peak exceeds 10 times the body.
#include "bench_memory.h"
#include "xtream_source_generator.h"

#include "features/playlist/data/xtream/xtream_stream_parsing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGeneratedEntries = 200000;
constexpr int kMinimalEntries = 1000000;
constexpr double kAllowedMemoryPerBodyByte = 10.0;

XtreamChannelParseRequest requestFor(QByteArray body)
{
    XtreamChannelParseRequest request;
    request.body = std::move(body);
    request.baseUrl = QStringLiteral("http://line.provider-example.com:8080");
    request.username = QStringLiteral("user8812");
    request.password = QStringLiteral("Pa55word");
    request.playlistId = 1;
    for (qint64 id = 1; id <= 400; ++id)
        request.categoryNames.insert(id, QStringLiteral("Catégorie %1").arg(id));
    return request;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

int measureMemory(QString path)
{
    if (path.isEmpty()) {
        path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_1m_minimal_live_streams.json");
        writeMinimalXtreamLiveList(path, kMinimalEntries);
    }
    XtreamChannelParseRequest request = requestFor(readFile(path));
    const qint64 bytes = request.body.size();
    const qint64 baseline = residentBytes();
    const std::optional<XtreamChannelList> channels = XtreamStreamParsing::parseChannelList(request);
    const qint64 peak = peakResidentBytes();
    const double above = double(peak - baseline);
    std::printf("file: %s\n", qPrintable(path));
    std::printf("memory: peak %.1f MB, %.1f MB above the %.1f MB before the conversion, %.2fx the body (limit %.0fx)\n",
                double(peak) / 1e6, above / 1e6, double(baseline) / 1e6, above / double(bytes), kAllowedMemoryPerBodyByte);
    std::printf("entries=%lld bytes=%lld peak_mb=%.1f ratio=%.2f\n", qlonglong(channels ? channels->size() : 0), qlonglong(bytes),
                above / 1e6, above / double(bytes));
    return above <= kAllowedMemoryPerBodyByte * double(bytes) ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (application.arguments().value(1) == QLatin1String("--memory"))
        return measureMemory(application.arguments().value(2));
    QString path = application.arguments().value(1);
    if (path.isEmpty()) {
        path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_200k_live_streams.json");
        writeGeneratedXtreamLiveList(path, kGeneratedEntries);
    }
    const XtreamChannelParseRequest request = requestFor(readFile(path));
    const qint64 bytes = request.body.size();

    QElapsedTimer timer;
    timer.start();
    const std::optional<XtreamChannelList> channels = XtreamStreamParsing::parseChannelList(request);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qsizetype entries = channels ? channels->size() : 0;
    std::printf("file: %s\n", qPrintable(path));
    std::printf("throughput: %.1f MB/s, %.0f entries/s\n", double(bytes) / 1e6 / seconds, double(entries) / seconds);
    std::printf("entries=%lld bytes=%lld seconds=%.3f\n", qlonglong(entries), qlonglong(bytes), seconds);
    return 0;
}
