#pragma once

// The demo source: an M3U playlist at "/demo/playlist.m3u" with live channels, movies and a short
// series, whose clips are generated at the first start (in the background, so the server answers at
// once) and served from "/demo/media"; live HLS channels at "/demo/live/<channel>/index.m3u8".
// A provider's playlist, not the backend API: no key is asked.
#include "server/endpoint_family.h"

#include <thread>

class DemoSourceFamily final : public EndpointFamily {
public:
    ~DemoSourceFamily() override;

    QString name() const override { return QStringLiteral("demo-source"); }
    void seed(BackendContext &context) override;
    void install(ApiRouter &router, BackendContext &context) override;

private:
    std::thread m_generator;
};
