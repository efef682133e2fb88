#pragma once

// A stand-in for the trailer host's stream manifests, in the shape the player's manifest client reads:
//     GET  /trailers/watch?v={videoId}              the video's watch page
//     POST /trailers/player {"videoId", "client": {"name": "ANDROID"|"IOS", "version"}}
//          → {"status": "OK", "streams": {"muxed": [...], "videoOnly": [...], "audioOnly": [...]}}
//          each stream {url, container, bitrate, videoCodec, width, height, frameRate | audioCodec}
//     GET  /trailers/media/{file}                   the clips, with byte ranges
// Every well-formed key is a demo trailer (video-only streams in two sizes with a separate AAC audio,
// a muxed stream, and streams the player must pass over: VP9, 60 frames a second, Opus). Some keys
// answer otherwise: "demo-muxed" (muxed only), "demo-silent" (no sound), "demo-oversize" (only
// streams above the player's caps), "demo-refused" (streams whose addresses answer 403),
// "demo-error" (500 to every profile), "demo-unplayable" (status "UNPLAYABLE") and "demo-hang" (no
// answer for 30 s). A malformed key or an unknown client profile answers 400. Manifests wait (at most
// 30 s) for the clips of the first start to be generated, so that their addresses answer.
#include "server/endpoint_family.h"

#include <atomic>
#include <memory>
#include <thread>

class TrailersFamily final : public EndpointFamily {
public:
    ~TrailersFamily() override;

    QString name() const override { return QStringLiteral("trailers"); }
    void seed(BackendContext &context) override;
    void install(ApiRouter &router, BackendContext &context) override;

private:
    std::thread m_generator;
    std::shared_ptr<std::atomic<bool>> m_ready = std::make_shared<std::atomic<bool>>(false);
};
