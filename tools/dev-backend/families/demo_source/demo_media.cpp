/*
 * Builds an ffmpeg command for each catalogue item and runs them one after another, writing the
 * clips to the paths that the catalogue's addresses name. A mark file is created only after the
 * last clip succeeded, and isGenerated() looks at nothing but that mark. An interrupted or failed
 * run therefore leaves no mark, and the next call makes all the clips again.
 */
#include "families/demo_source/demo_media.h"

#include "families/demo_source/demo_catalogue.h"
#include "server/backend_log.h"
#include "server/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace DemoMedia {
namespace {

// Named after the set of clips: a folder generated for an older set is generated again.
const QString kDoneMark = QStringLiteral(".generated-with-season-2");

// Title, running time code and a tone: enough to see and hear that a stream plays and where it is.
QStringList sourcesAndFilters(const DemoItem &item, int seconds)
{
    // Quotes and colons have a meaning in ffmpeg's filter syntax and would break the drawtext
    // text, so they are dropped from the title.
    const QString title = QString(item.title).replace(QLatin1Char('\''), QString()).replace(QLatin1Char(':'), QString());
    // A key frame every 25 * 2 = 50 frames, with scene-cut key frames turned off, lets the HLS
    // output cut exactly every two seconds. The live playlist announces that fixed length for each
    // segment, so frame rate, key frame distance and segment length must change together.
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=640x360:rate=25:duration=%1").arg(seconds),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(item.toneHz).arg(seconds),
            QStringLiteral("-vf"),
            QStringLiteral("drawtext=font=Inter:text='%1   %{pts\\:hms}':fontcolor=white:fontsize=30:box=1:"
                           "boxcolor=black@0.6:boxborderw=8:x=24:y=24")
                .arg(title),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-g"),
            QString::number(25 * DemoCatalogue::kHlsSegmentSeconds), QStringLiteral("-sc_threshold"), QStringLiteral("0"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("96k"),
            QStringLiteral("-shortest")};
}

bool generate(const QString &ffmpeg, const QDir &media, const DemoItem &item)
{
    // With -y ffmpeg overwrites the clips of an unfinished earlier run instead of asking.
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-y")};
    if (item.kind == DemoKind::liveHls) {
        // The item holds only the folder name; "live/" is added here and again in the segment
        // addresses of the live playlist.
        const QString folder = media.filePath(QStringLiteral("live/") + item.mediaPath);
        QDir().mkpath(folder);
        // 12 seconds in pieces of 2 give segment0.ts to segment5.ts, the names livePlaylist()
        // computes. The list size 0 keeps every segment in source.m3u8, which livePlaylist() does
        // not read.
        arguments << sourcesAndFilters(item, DemoCatalogue::kHlsSeconds)
                  << QStringLiteral("-f") << QStringLiteral("hls") << QStringLiteral("-hls_time")
                  << QString::number(DemoCatalogue::kHlsSegmentSeconds) << QStringLiteral("-hls_list_size")
                  << QStringLiteral("0") << QStringLiteral("-hls_segment_filename")
                  << folder + QStringLiteral("/segment%d.ts") << folder + QStringLiteral("/source.m3u8");
    } else {
        const QString file = media.filePath(item.mediaPath);
        QDir().mkpath(QFileInfo(file).absolutePath());
        arguments << sourcesAndFilters(item, DemoCatalogue::kClipSeconds);
        // The format is named for the transport stream; for MP4, faststart moves the index to the
        // front so that playback can begin before the whole file has arrived.
        if (item.kind == DemoKind::liveTs)
            arguments << QStringLiteral("-f") << QStringLiteral("mpegts");
        else
            arguments << QStringLiteral("-movflags") << QStringLiteral("+faststart");
        // The output comes last because ffmpeg applies options to the file that follows them.
        arguments << file;
    }
    return ChildProcess::run(ffmpeg, arguments);
}

} // namespace

bool isGenerated(const QString &mediaDirectory)
{
    return QFile::exists(QDir(mediaDirectory).filePath(kDoneMark));
}

bool ensureGenerated(const QString &mediaDirectory)
{
    if (isGenerated(mediaDirectory))
        return true;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        BackendLog::line(QStringLiteral("demo media: ffmpeg is not installed (scripts/setup installs it)"));
        return false;
    }
    BackendLog::line(QStringLiteral("demo media: generating the demo clips with ffmpeg..."));
    const QDir media(mediaDirectory);
    for (const DemoItem &item : DemoCatalogue::items()) {
        // The first failure ends the run; clips already made stay on disk, but without the mark
        // they do not count.
        if (!generate(ffmpeg, media, item)) {
            BackendLog::line(QStringLiteral("demo media: ffmpeg failed on \"%1\"").arg(item.title));
            return false;
        }
    }
    // Opening the file for writing is enough to create it; the mark has no content.
    QFile mark(media.filePath(kDoneMark));
    if (!mark.open(QIODevice::WriteOnly))
        return false;
    BackendLog::line(QStringLiteral("demo media: ready"));
    return true;
}

} // namespace DemoMedia
