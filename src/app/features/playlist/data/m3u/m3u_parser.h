#pragma once

// The M3U entry points of the playlist layer: the download and parse of an import, and the quick test of
// a link before a source is added (`M3uLinkProber`).
#include "core/network/http_transport.h"
#include "core/utils/clock.h"
#include "features/playlist/data/m3u/m3u_link_probe.h"
#include "features/playlist/data/m3u/m3u_stream_worker.h"

class M3UParser {
public:
    static constexpr std::chrono::seconds kProxyProbeDelay = M3uLinkProber::kProxyProbeDelay;

    // `proxy` may be none (no backend): a provider that cannot be reached then fails at once.
    M3UParser(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy, Clock &clock = Clock::system());

    QCoro::Task<M3UParseResult> parseStreaming(QString url, qint64 playlistId, std::optional<QString> etag,
                                               std::optional<QString> lastModified,
                                               std::optional<QString> previousHash, ChannelCleanRules cleanRules,
                                               std::optional<QString> userAgent, CancelToken cancel = {});

    // See `M3uLinkProber::probeLink`.
    QCoro::Task<M3uLinkProbe> probeLink(QString link, CancelToken cancelToken, std::optional<QString> userAgent);

private:
    std::shared_ptr<HttpTransport> m_transport;
    PlaylistResourceProxy *m_proxy;
    M3uLinkProber m_prober;
};
