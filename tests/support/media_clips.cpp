/*
 * Generates small test clips with ffmpeg once per temporary folder and serves them from a fake
 * HTTP server. MediaClips::shared finds or builds the folder, and the serve functions register its
 * files as routes. StallingMediaRoute sends part of a file and then holds the response until it is
 * released. Failures to run ffmpeg or read a file are thrown as std::runtime_error.
 */
#include "media_clips.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <stdexcept>
#include <thread>

namespace {

// Raised whenever the clips change, so an older folder is never reused.
const QString kFolderName = QStringLiteral("orvik-test-clips-v2");

// One SRT cue, shown from 0.5 s to 7.5 s.
const char kSubtitles[] = "1\n00:00:00,500 --> 00:00:07,500\nBonjour Orvik\n";

// Runs ffmpeg to its end, for at most two minutes. Only errors are logged, so the exception
// carries the reason alone, and -y keeps it from waiting for an answer about overwriting.
void runFfmpeg(const QString &ffmpeg, const QStringList &arguments)
{
    QProcess process;
    process.start(ffmpeg, QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("ffmpeg failed: " + process.readAllStandardError().toStdString());
}

// The arguments of one generated video input. Each picture or tone adds an input, and ffmpeg
// numbers inputs by their order, which the -map options in `generate` rely on.
QStringList picture(int seconds, int rate = 25)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=160x90:rate=%1:duration=%2").arg(rate).arg(seconds)};
}

QStringList tone(int frequency, int seconds)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:duration=%2").arg(frequency).arg(seconds)};
}

// A keyframe at least every 25 frames is one a second at the default rate, so the HLS output can
// cut its 2 s segments on time; at 5 frames a second it is one every 5 s.
const QStringList kVideoCodec{QStringLiteral("-c:v"),      QStringLiteral("libx264"), QStringLiteral("-preset"),
                              QStringLiteral("ultrafast"), QStringLiteral("-g"),      QStringLiteral("25"),
                              QStringLiteral("-pix_fmt"),  QStringLiteral("yuv420p")};
const QStringList kAudioCodec{QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                              QStringLiteral("48k")};

// Inputs come before codecs and the output path comes last, as ffmpeg applies options to the file
// that follows them. long.ts must stay the last clip made: `shared` takes its presence as the sign
// of a full folder.
void generate(const QString &ffmpeg, const QString &folder)
{
    const int tsSeconds = int(MediaClips::kTransportStreamLength.count());
    runFfmpeg(ffmpeg,
              picture(tsSeconds) + tone(440, tsSeconds) + kVideoCodec + kAudioCodec +
                  QStringList{QStringLiteral("-f"), QStringLiteral("mpegts"), folder + QStringLiteral("/clip.ts")});

    // Made first, as the segments and the playlist are written into it.
    QDir(folder).mkdir(QStringLiteral("hls"));
    const int hlsSeconds = int(MediaClips::kHlsLength.count());
    runFfmpeg(ffmpeg, picture(hlsSeconds) + tone(440, hlsSeconds) + kVideoCodec + kAudioCodec +
                          QStringList{QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"),
                                      QStringLiteral("2"), QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"),
                                      QStringLiteral("-hls_segment_filename"), folder + QStringLiteral("/hls/seg%d.ts"),
                                      folder + QStringLiteral("/hls/index.m3u8")});

    const QString subtitles = folder + QStringLiteral("/tracks.srt");
    QFile srt(subtitles);
    if (!srt.open(QIODevice::WriteOnly) || srt.write(kSubtitles) < 0)
        throw std::runtime_error("cannot write the subtitle file");
    // Closed before ffmpeg reads it, so that the buffered text is on disk.
    srt.close();
    const int mp4Seconds = int(MediaClips::kMultiTrackLength.count());
    // Input 0 is the picture, 1 the 440 Hz tone, 2 the 660 Hz tone and 3 the subtitles. Without
    // the -map options ffmpeg would keep just one audio stream. The 440 Hz track is tagged eng,
    // the 660 Hz track and the subtitles fre.
    runFfmpeg(ffmpeg,
              picture(mp4Seconds) + tone(440, mp4Seconds) + tone(660, mp4Seconds) +
                  QStringList{QStringLiteral("-i"), subtitles, QStringLiteral("-map"), QStringLiteral("0:v"),
                              QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-map"),
                              QStringLiteral("2:a"), QStringLiteral("-map"), QStringLiteral("3:s")} +
                  kVideoCodec + kAudioCodec +
                  QStringList{QStringLiteral("-c:s"), QStringLiteral("mov_text"), QStringLiteral("-metadata:s:a:0"),
                              QStringLiteral("language=eng"), QStringLiteral("-metadata:s:a:1"),
                              QStringLiteral("language=fre"), QStringLiteral("-metadata:s:s:0"),
                              QStringLiteral("language=fre"), folder + QStringLiteral("/tracks.mp4")});

    // Few frames a second keep a clip of minutes small and quick to make.
    const int longSeconds = int(MediaClips::kLongTransportStreamLength.count());
    runFfmpeg(ffmpeg,
              picture(longSeconds, 5) + tone(440, longSeconds) + kVideoCodec + kAudioCodec +
                  QStringList{QStringLiteral("-f"), QStringLiteral("mpegts"), folder + QStringLiteral("/long.ts")});
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

} // namespace

MediaClips::MediaClips(QString folder)
    : m_folder(std::move(folder))
{
}

const MediaClips &MediaClips::shared()
{
    // Built on the first call and kept for the process. If the lambda throws, the static stays
    // unset and the next call tries again.
    static const MediaClips clips = [] {
        const QString folder = QDir::temp().filePath(kFolderName);
        if (QFileInfo::exists(folder + QStringLiteral("/long.ts")))
            return MediaClips(folder);
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            throw std::runtime_error("ffmpeg is needed to generate the test clips (scripts/setup installs it)");
        // Made aside and moved in place whole, so parallel test processes never see half a folder.
        const QString scratch =
            QDir::temp().filePath(kFolderName + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(scratch);
        generate(ffmpeg, scratch);
        // The rename fails when another process has put its folder in place first; that one is
        // used and the scratch copy removed.
        if (!QDir().rename(scratch, folder))
            QDir(scratch).removeRecursively();
        return MediaClips(folder);
    }();
    return clips;
}

// The file is read here, once, so a later change on disk does not reach the route.
void serveMediaFile(FakeHttpServer &server, const std::string &path, const QString &file,
                    const std::string &contentType)
{
    const std::string body = readFile(file).toStdString();
    server.respond("GET", path, 200, body, contentType);
}

// Playlist and segments share one prefix, so the segment names in the playlist resolve next to it:
// "/a" serves "/a/index.m3u8" and "/a/seg0.ts".
void serveHlsFolder(FakeHttpServer &server, const std::string &prefix, const QString &folder)
{
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        const std::string type = name.endsWith(QLatin1String(".m3u8")) ? "application/vnd.apple.mpegurl" : "video/mp2t";
        serveMediaFile(server, prefix + "/" + name.toStdString(), folder + QLatin1Char('/') + name, type);
    }
}

// The body and the flag are held by shared pointers, as the handler can run after this
// constructor, and even this object, has ended.
StallingMediaRoute::StallingMediaRoute(FakeHttpServer &server, const std::string &path, const QString &file,
                                       qint64 bytesBeforeStall)
{
    const auto body = std::make_shared<std::string>(readFile(file).toStdString());
    const auto stallAt = std::size_t(bytesBeforeStall);
    const auto released = m_released;
    server.on("GET", path, [body, stallAt, released](const httplib::Request &, httplib::Response &response) {
        // Decided once per request: one that starts after the release gets the whole file, while
        // one that started before still stops at the limit.
        const bool stalls = !released->load();
        response.set_chunked_content_provider(
            "video/mp2t", [body, stallAt, stalls, released](std::size_t offset, httplib::DataSink &sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                if (stalls && offset >= stallAt) {
                    // Holds the server thread of this request, looking at the flag every 20 ms.
                    // Returning false afterwards breaks the connection off, so the client sees a
                    // cut stream and not a normal end.
                    while (!released->load())
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return false;
                }
                // Chunks of at most 64 KiB that end exactly at the stall: with 100000 bytes before
                // it, 65536 are sent, then 34464, then the wait begins.
                const std::size_t limit = stalls ? stallAt : body->size();
                return sink.write(body->data() + offset, std::min<std::size_t>(64 * 1024, limit - offset));
            });
    });
}

StallingMediaRoute::~StallingMediaRoute()
{
    // A handler still held has no time limit of its own, so it must be let go here.
    release();
}
