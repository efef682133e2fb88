#pragma once

// The resource proxy: fetches a provider's address for a signed-in client that cannot reach it itself.
//     GET /proxy/capabilities          {"proxyStreamingVersion": 1}
//     GET /proxy/fetch?url=&userAgent= the provider's status, its body as {"data": "<text>"}
//     GET /proxy/fetch/stream?url=...  the provider's status and body as they are, marked with the
//                                      header "X-Proxy-Streaming-Version: 1"
// "If-None-Match" and "If-Modified-Since" go on to the provider, its "ETag", "Last-Modified" and
// "Content-Type" come back. Only http addresses are fetched (this build of the server has no TLS), up to
// 32 MiB; a provider that cannot be reached answers 502 in the backend's error form, without the marker.
#include "server/endpoint_family.h"

class ResourceProxyFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("resource-proxy"); }
    void install(ApiRouter &router, BackendContext &context) override;
};
