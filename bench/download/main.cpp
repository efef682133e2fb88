// orvik-bench-download: a 500 MB file served over loopback from disk, fetched once by curl and once by
// the download engine into a fresh folder, in the same run. Prints both times, then
// "ratio=R peak_mb=M": the engine's time over curl's, and the process's peak resident memory during the
// engine's transfer above what it held before. Exits 2 when the ratio is above 1.25 or the peak 64 MB or more.
// orvik-bench-download [MEGABYTES] sets another size.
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

#include <cstdio>
#include <fstream>
#include <thread>

namespace {

constexpr qint64 kDefaultMegabytes = 500;
constexpr double kMaxRatio = 1.25;
constexpr double kMaxPeakMb = 64;
constexpr qint64 kWriteChunk = 4 * 1024 * 1024;
constexpr qint64 kServeChunk = 256 * 1024;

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
        response.set_content_provider(size_t(bytes), "video/x-matroska", [path](size_t offset, size_t length, httplib::DataSink &sink) {
            std::ifstream file(path, std::ios::binary);
            file.seekg(std::streamoff(offset));
            std::vector<char> buffer(size_t(qMin<qint64>(kServeChunk, qint64(length))));
            file.read(buffer.data(), std::streamsize(buffer.size()));
            return sink.write(buffer.data(), size_t(file.gcount()));
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const QString url = QStringLiteral("http://127.0.0.1:%1/film.mkv").arg(port);

    QElapsedTimer curlTimer;
    curlTimer.start();
    const int curlExit = QProcess::execute(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                                                    folder.filePath(QStringLiteral("curl.bin")), url});
    const double curlSeconds = double(curlTimer.nsecsElapsed()) / 1e9;
    if (curlExit != 0) {
        std::fprintf(stderr, "curl failed (%d)\n", curlExit);
        return 1;
    }

    const qint64 baseline = residentBytes();
    resetPeakResident();
    bool complete = false;
    const double seconds = engineSeconds(url, folder.filePath(QStringLiteral("support")), bytes, complete);
    const double peakMb = double(qMax<qint64>(0, peakResidentSinceReset() - baseline)) / 1e6;
    server.stop();
    serving.join();
    if (!complete) {
        std::fprintf(stderr, "the engine did not complete the file\n");
        return 1;
    }
    const double ratio = seconds / curlSeconds;
    std::printf("file: %lld MB; curl %.2f s; engine %.2f s\n", qlonglong(megabytes), curlSeconds, seconds);
    std::printf("ratio=%.2f peak_mb=%.1f\n", ratio, peakMb);
    return ratio <= kMaxRatio && peakMb < kMaxPeakMb ? 0 : 2;
}
