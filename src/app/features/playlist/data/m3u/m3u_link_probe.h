#pragma once

// The quick test of a link before a source is added: one request, direct and, when the provider cannot
// be reached, through the resource proxy, reading only as much of the answer as it needs to tell a
// playlist from a web page.
#include "core/network/http_transport.h"
#include "core/utils/clock.h"
#include "features/playlist/data/m3u/m3u_stream_primitives.h"

class PlaylistResourceProxy;

struct M3uLinkProbe {
    // The status of the answer that decided.
    std::optional<int> statusCode;
    // None exactly when the answer was an HTTP error status, whose body is not examined.
    std::optional<M3uFormat> format;
};

class M3uLinkProber {
public:
    static constexpr std::chrono::seconds kProxyProbeDelay{2};

    // `proxy` may be none (no backend): a provider that cannot be reached then fails at once.
    M3uLinkProber(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy, Clock &clock);

    // Fails with the HttpError of the direct attempt when neither the provider nor the proxy gave a usable
    // answer, or with a cancellation.
    QCoro::Task<M3uLinkProbe> probeLink(QString link, CancelToken cancelToken, std::optional<QString> userAgent);

private:
    struct ProxyUnreachable {
        HttpError directFailure;
    };

    QCoro::Task<M3uLinkProbe> probeOnce(QString link, CancelToken cancelToken, QString userAgent);
    QCoro::Task<M3uLinkProbe> probeThroughProxy(QString link, HttpError directFailure, CancelToken cancelToken,
                                                QString userAgent);

    std::shared_ptr<HttpTransport> m_transport;
    PlaylistResourceProxy *m_proxy;
    Clock &m_clock;
};
