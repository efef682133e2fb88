#pragma once

// The M3U entry points of the playlist layer: the download and parse of an import, and the quick test of
// a link before a source is added (one request, direct and, when the provider cannot be reached, through
// the resource proxy, reading only as much of the answer as it needs).
#include "core/network/http_transport.h"
#include "core/utils/clock.h"
#include "features/playlist/data/m3u/m3u_stream_primitives.h"
#include "features/playlist/data/m3u/m3u_stream_worker.h"

struct M3uLinkProbe {
    // The status of the answer that decided.
    std::optional<int> statusCode;
    // None exactly when the answer was an HTTP error status, whose body is not examined.
    std::optional<M3uFormat> format;
};

class M3UParser {
public:
    static constexpr std::chrono::seconds kProxyProbeDelay{2};

    // `proxy` may be none (no backend): a provider that cannot be reached then fails at once.
    M3UParser(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy, Clock &clock = Clock::system());

    QCoro::Task<M3UParseResult> parseStreaming(QString url, qint64 playlistId, std::optional<QString> etag,
                                               std::optional<QString> lastModified,
                                               std::optional<QString> previousHash, ChannelCleanRules cleanRules,
                                               std::optional<QString> userAgent);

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
