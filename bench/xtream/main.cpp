// orvik-bench-xtream [FILE]: converts an Xtream "get_live_streams" answer the way a category load does
// (JSON decoding and entry conversion in the worker) and reports the time. Without FILE it first writes
// the generated 200,000-entry answer into the build folder.
#include "xtream_source_generator.h"

#include "features/playlist/data/xtream/xtream_stream_parsing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {
constexpr int kGeneratedEntries = 200000;
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QString path = application.arguments().value(1);
    if (path.isEmpty()) {
        path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_200k_live_streams.json");
        writeGeneratedXtreamLiveList(path, kGeneratedEntries);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    XtreamChannelParseRequest request;
    request.body = file.readAll();
    request.baseUrl = QStringLiteral("http://line.provider-example.com:8080");
    request.username = QStringLiteral("user8812");
    request.password = QStringLiteral("Pa55word");
    request.playlistId = 1;
    for (qint64 id = 1; id <= 400; ++id)
        request.categoryNames.insert(id, QStringLiteral("Catégorie %1").arg(id));
    const qint64 bytes = request.body.size();

    QElapsedTimer timer;
    timer.start();
    const QList<Channel> channels = XtreamStreamParsing::parseChannels(request);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("file: %s\n", qPrintable(path));
    std::printf("throughput: %.1f MB/s, %.0f entries/s\n", double(bytes) / 1e6 / seconds, double(channels.size()) / seconds);
    std::printf("entries=%lld bytes=%lld seconds=%.3f\n", qlonglong(channels.size()), qlonglong(bytes), seconds);
    return 0;
}
