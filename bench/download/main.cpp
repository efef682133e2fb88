// orvik-bench-download: a 500 MB file served over loopback from disk, fetched by curl and by the download
// engine into a fresh folder, three times each in the same run, each going first in turn, so that neither
// always meets the disk right after the other's writes. curl inherits this process's cores, so both run on
// the same ones. Prints each wall time and processor time, then "ratio=R peak_mb=M": the engine's median
// wall time over curl's, and the process's highest resident memory during an engine transfer above what
// it held before it. Exits 2 when the ratio is above 1.25 or the peak 64 MB or more.
// orvik-bench-download [MEGABYTES] sets another size.
#include "bench_cpu.h"
#include "bench_memory.h"

#include "features/downloads/data/engine/http_download_engine.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr qint64 kDefaultMegabytes = 500;
constexpr double kMaxRatio = 1.25;
constexpr double kMaxPeakMb = 64;
constexpr qint64 kWriteChunk = 4 * 1024 * 1024;
constexpr qint64 kServeChunk = 256 * 1024;
constexpr int kRounds = 3;

bool writeFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(kWriteChunk, Qt::Uninitialized);
    for (qint64 i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 131) & 0xff);
    for (qint64 written = 0; written < bytes; written += chunk.size())
        file.write(chunk.constData(), qMin<qint64>(chunk.size(), bytes - written));
    return file.flush();
}

double engineSeconds(const QString &url, const QString &folder, qint64 bytes, bool &complete)
{
    HttpDownloadEngine engine(HttpDownloadEngine::Options{.applicationSupportDirectory = folder});
    engine.start(false);
    QEventLoop loop;
    complete = false;
    QObject::connect(&engine, &DownloadTaskEngine::updated, &loop, [&](const EngineUpdate &update) {
        if (update.kind != EngineUpdate::Kind::status || !EngineTaskStatusText::isFinal(update.status))
            return;
        complete = update.status == EngineTaskStatus::complete;
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    engine.enqueue(EngineTask{.taskId = QStringLiteral("orvik_dl_1"), .url = QUrl(url), .filename = QStringLiteral("film.mkv"),
                              .directory = QStringLiteral("downloads")});
    loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    complete = complete && QFile(engine.finalFilePath(EngineTask{.filename = QStringLiteral("film.mkv"),
                                                                 .directory = QStringLiteral("downloads")}))
                               .size() == bytes;
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One open file and one buffer per request: the server's own cost stays small beside either client's.
struct ServedFile {
    explicit ServedFile(const std::string &path) : stream(path, std::ios::binary), buffer(size_t(kServeChunk)) {}
    std::ifstream stream;
    std::vector<char> buffer;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : kDefaultMegabytes;
    const qint64 bytes = megabytes * 1024 * 1024;
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("source.bin"));
    if (!writeFile(source, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
        return 1;
    }

    httplib::Server server;
    const std::string path = source.toStdString();
    server.Get("/film.mkv", [&](const httplib::Request &, httplib::Response &response) {
        auto served = std::make_shared<ServedFile>(path);
        response.set_content_provider(size_t(bytes), "video/x-matroska", [served](size_t offset, size_t length, httplib::DataSink &sink) {
            served->stream.seekg(std::streamoff(offset));
            served->stream.read(served->buffer.data(), std::streamsize(qMin<qint64>(kServeChunk, qint64(length))));
            return sink.write(served->buffer.data(), size_t(served->stream.gcount()));
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const QString url = QStringLiteral("http://127.0.0.1:%1/film.mkv").arg(port);

    std::vector<double> curlTimes;
    std::vector<double> engineTimes;
    // The server shares this process: its processor time while curl fetches is taken off the engine's.
    std::vector<double> curlCpu;
    std::vector<double> serverCpu;
    std::vector<double> engineCpu;
    double peakMb = 0;
    bool complete = true;
    const QString curlFile = folder.filePath(QStringLiteral("curl.bin"));
    const QString support = folder.filePath(QStringLiteral("support"));
    const auto runCurl = [&] {
        QFile::remove(curlFile);
        QElapsedTimer curlTimer;
        const double childrenBefore = endedChildrenCpuSeconds();
        const double serverBefore = processCpuSeconds();
        curlTimer.start();
        const int curlExit = QProcess::execute(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), curlFile, url});
        curlTimes.push_back(double(curlTimer.nsecsElapsed()) / 1e9);
        serverCpu.push_back(processCpuSeconds() - serverBefore);
        curlCpu.push_back(endedChildrenCpuSeconds() - childrenBefore);
        return curlExit == 0;
    };
    const auto runEngine = [&] {
        QDir(support).removeRecursively();
        const qint64 baseline = residentBytes();
        resetPeakResident();
        const double cpuBefore = processCpuSeconds();
        engineTimes.push_back(engineSeconds(url, support, bytes, complete));
        engineCpu.push_back(processCpuSeconds() - cpuBefore);
        peakMb = qMax(peakMb, double(qMax<qint64>(0, peakResidentSinceReset() - baseline)) / 1e6);
        return complete;
    };
    for (int round = 0; round < kRounds; ++round) {
        // Each goes first in turn.
        const bool ran = round % 2 == 0 ? runCurl() && runEngine() : runEngine() && runCurl();
        if (!ran)
            break;
        std::printf("round %d: curl %.2f s (processor %.2f s); engine %.2f s (processor %.2f s with the server's)\n",
                    round + 1, curlTimes.back(), curlCpu.back(), engineTimes.back(), engineCpu.back());
    }
    server.stop();
    serving.join();
    if (curlTimes.size() < size_t(kRounds) || engineTimes.size() < size_t(kRounds)) {
        std::fprintf(stderr, complete ? "curl failed\n" : "the engine did not complete the file\n");
        return 1;
    }
    const double curlSeconds = median(curlTimes);
    const double seconds = median(engineTimes);
    const double ratio = seconds / curlSeconds;
    std::printf("file: %lld MB; cores %s (%d) for both; median of %d: curl %.2f s; engine %.2f s\n", qlonglong(megabytes),
                qPrintable(allowedCoresText()), allowedCoreCount(), kRounds, curlSeconds, seconds);
    std::printf("median processor time: curl %.2f s; engine %.2f s (%.2f s with the server's, which takes %.2f s)\n",
                median(curlCpu), median(engineCpu) - median(serverCpu), median(engineCpu), median(serverCpu));
    std::printf("ratio=%.2f peak_mb=%.1f\n", ratio, peakMb);
    return ratio <= kMaxRatio && peakMb < kMaxPeakMb ? 0 : 2;
}
