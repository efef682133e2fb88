#pragma once

// Small media clips made with ffmpeg for the playback tests, and the routes that serve them from a
// loopback server. The clips are generated once into a shared temporary folder and reused by every
// test process of the run; a missing ffmpeg fails the test that asks for them.
#include "fake_http_server.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

class MediaClips {
public:
    // Throws std::runtime_error when ffmpeg is missing or fails.
    static const MediaClips &shared();

    // MPEG-TS, H.264 and AAC, 12 s of a moving test picture at 160x90.
    QString transportStream() const { return m_folder + QStringLiteral("/clip.ts"); }
    // An HLS playlist "index.m3u8" of four 2 s segments in this folder.
    QString hlsFolder() const { return m_folder + QStringLiteral("/hls"); }
    // MP4 of 8 s with two audio tracks (English, French) and one subtitle track.
    QString multiTrackMp4() const { return m_folder + QStringLiteral("/tracks.mp4"); }

    // MPEG-TS of 6 min at 5 frames a second: long enough to count as started, not watched.
    QString longTransportStream() const { return m_folder + QStringLiteral("/long.ts"); }

    static constexpr std::chrono::seconds kTransportStreamLength{12};
    static constexpr std::chrono::seconds kHlsLength{8};
    static constexpr std::chrono::seconds kMultiTrackLength{8};
    static constexpr std::chrono::seconds kLongTransportStreamLength{360};

private:
    explicit MediaClips(QString folder);
    QString m_folder;
};

// Serves a file at `path`, with byte ranges, as `contentType`.
void serveMediaFile(FakeHttpServer &server, const std::string &path, const QString &file,
                    const std::string &contentType);
// Serves the playlist and segments of an HLS folder under `prefix` ("/hls" gives "/hls/index.m3u8").
void serveHlsFolder(FakeHttpServer &server, const std::string &prefix, const QString &folder);

// A live stream (chunked, without byte ranges) whose server stops sending after `bytesBeforeStall`
// bytes and holds the connection open without sending more until released (that connection then ends);
// once released, every read is served whole.
class StallingMediaRoute {
public:
    StallingMediaRoute(FakeHttpServer &server, const std::string &path, const QString &file, qint64 bytesBeforeStall);
    ~StallingMediaRoute();
    void release() { m_released->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> m_released = std::make_shared<std::atomic<bool>>(false);
};
