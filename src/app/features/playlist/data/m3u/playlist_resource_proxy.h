#pragma once

// What the playlist download needs of the backend's resource proxy: one fetch of a provider URL through
// the backend, conditional on the stored validators.
#include "core/network/byte_stream.h"
#include "core/network/cancel_token.h"
#include "core/network/http_headers.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

struct PlaylistProxyAnswer {
    // The provider's status as relayed by the proxy, or the backend's own status when it refused.
    int status = 0;
    HttpHeaders headers;
    std::shared_ptr<ByteStream> body;
    // True when the answer came through the proxy's streaming transport.
    bool streamed = false;
    // Releases the answer; may be called more than once.
    std::function<void()> cancel;

    // A streamed error status that the backend made itself, not the provider.
    bool isBackendRefusal() const { return streamed && !headers.contains(QStringLiteral("x-proxy-streaming-version")); }
};

class PlaylistResourceProxy {
public:
    virtual ~PlaylistResourceProxy() = default;

    // Statuses below 500 are answers; 500 and above, an unreachable backend and cancellation fail with
    // HttpError.
    virtual QCoro::Task<PlaylistProxyAnswer> fetch(QString url, CancelToken cancelToken,
                                                   std::optional<QString> userAgent, std::optional<QString> etag,
                                                   std::optional<QString> lastModified) = 0;
};
