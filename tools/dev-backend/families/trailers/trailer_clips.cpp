/*
 * Makes the trailer clips with ffmpeg, once per directory. ensureGenerated returns at once when
 * the marker file exists; otherwise it encodes each entry of clips() and creates the marker last,
 * so a failed or interrupted run starts over next time.
 */
#include "families/trailers/trailer_clips.h"

#include "server/backend_log.h"
#include "server/child_process.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace TrailerClips {
namespace {

// A directory with this marker is never encoded again, so a change to the clips or the encoder
// arguments needs a new name here to take effect there.
const QString kDoneMark = QStringLiteral(".generated-trailers-1");

QStringList arguments(const Clip &clip, const QString &file)
{
    // "-y" overwrites files left by an earlier partial run instead of asking.
    QStringList words{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")};
    // Inputs are synthetic, a test pattern and a tone, so no source media is needed. They have to
    // precede the codec options, which belong to the output.
    if (clip.video)
        words << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(clip.width).arg(clip.height).arg(kFrameRate).arg(kSeconds);
    if (clip.audio)
        words << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("sine=frequency=660:sample_rate=48000:duration=%1").arg(kSeconds);
    // One keyframe per second, since the interval equals the frame rate.
    if (clip.video)
        words << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
              << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-b:v")
              << QString::number(clip.bitrate) << QStringLiteral("-g") << QString::number(kFrameRate);
    if (clip.audio)
        words << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("128k");
    // "+faststart" moves the index to the front, so playback can begin before the whole file has
    // arrived.
    words << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-shortest") << file;
    return words;
}

} // namespace

const QList<Clip> &clips()
{
    static const QList<Clip> all{
        {"muxed-360.mp4", 640, 360, 700'000, true, true},
        {"video-720.mp4", 1280, 720, 1'500'000, true, false},
        {"video-1080.mp4", 1920, 1080, 3'000'000, true, false},
        {"audio-128.m4a", 0, 0, 128'000, false, true},
    };
    return all;
}

bool ensureGenerated(const QString &directory)
{
    const QDir folder(directory);
    if (QFile::exists(folder.filePath(kDoneMark)))
        return true;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        BackendLog::line(QStringLiteral("trailers: ffmpeg is not installed (scripts/setup installs it)"));
        return false;
    }
    QDir().mkpath(directory);
    for (const Clip &clip : clips()) {
        if (!ChildProcess::run(ffmpeg, arguments(clip, folder.filePath(QString::fromLatin1(clip.file))))) {
            BackendLog::line(QStringLiteral("trailers: ffmpeg failed on %1").arg(QString::fromLatin1(clip.file)));
            return false;
        }
    }
    QFile mark(folder.filePath(kDoneMark));
    // Opening creates the empty file, and its existence is all that is tested.
    return mark.open(QIODevice::WriteOnly);
}

} // namespace TrailerClips
