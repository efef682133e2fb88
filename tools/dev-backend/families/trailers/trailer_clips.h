#pragma once

// The trailer clips the stand-in serves, generated with ffmpeg once into their folder: a muxed clip,
// video-only clips in two sizes and a separate audio. A folder with the completion mark is left alone.
#include <QString>
#include <QStringList>

namespace TrailerClips {

struct Clip {
    const char *file;
    int width;
    int height;
    // Bits per second as the manifest announces them.
    qint64 bitrate;
    bool video;
    bool audio;
};

const QList<Clip> &clips();
inline constexpr int kSeconds = 8;
inline constexpr int kFrameRate = 25;

// Runs in the calling thread (a few seconds); false, with a log line, when ffmpeg is missing or fails.
bool ensureGenerated(const QString &directory);

} // namespace TrailerClips
