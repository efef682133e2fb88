#pragma once

// Manifest streams for the trailer tests: an H.264 picture in MP4 and an AAC sound in MP4.
#include "features/trailers/domain/trailer_stream_manifest.h"

#include <QUrl>

inline TrailerManifestStream avcStream(const QUrl &url, int height, qint64 bitrate = 1'000'000)
{
    TrailerManifestStream stream;
    stream.url = url.toString();
    stream.container = QStringLiteral("mp4");
    stream.videoCodec = QStringLiteral("avc1.4d401f");
    stream.height = height;
    stream.width = height * 16 / 9;
    stream.frameRate = 25;
    stream.bitrate = bitrate;
    return stream;
}

inline TrailerManifestStream aacStream(const QUrl &url)
{
    TrailerManifestStream stream;
    stream.url = url.toString();
    stream.container = QStringLiteral("mp4");
    stream.audioCodec = QStringLiteral("mp4a.40.2");
    stream.bitrate = 128'000;
    return stream;
}
