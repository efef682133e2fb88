#pragma once

// Downloads one M3U playlist and parses it without blocking the event loop: the event loop only moves the
// network's chunks on, the decoding, parsing and hashing run in a worker as the body arrives. A
// conditional request with the validators of the last import, the URL candidates and, when the provider
// cannot be reached, the backend's resource proxy are tried in turn.
#include "core/network/http_client.h"
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/download_pace.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/m3u/m3u_parse_result.h"
#include "features/playlist/data/m3u/playlist_url_candidates.h"

#include <QCoro/QCoroTask>

#include <optional>

class PlaylistResourceProxy;
class QThreadPool;

// A body larger than any real playlist; it is refused before it fills the memory.
class M3uBodyTooLargeException : public ParseException {
public:
    static constexpr qint64 kMaxBodyBytes = qint64(512) * 1024 * 1024;
    explicit M3uBodyTooLargeException(qint64 limitBytes = kMaxBodyBytes);
};

struct M3uWorkerRequest {
    QString url;
    qint64 playlistId = 0;
    std::optional<QString> userAgent;
    std::optional<QString> etag;
    std::optional<QString> lastModified;
    std::optional<QString> previousHash;
    ChannelCleanRules cleanRules = ChannelCleanRules::defaults();
    // Bodies beyond this many bytes are refused; smaller only in tests.
    qint64 maxBodyBytes = M3uBodyTooLargeException::kMaxBodyBytes;
    // Tighter only in tests.
    DownloadPaceLimits pace;
    // The caller's stop (the user cancels the refresh); the transfer then ends at once.
    CancelToken cancel;
    // How long the body may stay silent; the client's own limit unless a test sets a tighter one.
    std::optional<std::chrono::milliseconds> receiveTimeout;
};


// The proxy relayed an error status of the provider.
class ProxyDownloadException : public std::runtime_error {
public:
    explicit ProxyDownloadException(int status);
};

class M3uStreamJob {
public:
    // Without `proxy` a provider that cannot be reached fails at once.
    M3uStreamJob(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy,
                 QThreadPool *builders, CodeHostingHosts hosts = {});

    // Fails with M3uNotPlaylistException, M3uBodyTooLargeException or M3uCutShortException for a body
    // that is no usable playlist, SourceTooSlowException for one that arrives too slowly, else with
    // IsolateStreamException, whose text never holds the URL.
    QCoro::Task<M3UParseResult> run(M3uWorkerRequest request);

    // One GET of each candidate in turn, as the download and the link probe make it. None when the
    // failure deserves the proxy; that failure is then stored in `proxyWorthyFailure`.
    static QCoro::Task<std::optional<HttpResponse>> fetchPlaylistDirect(HttpClient &client, QStringList candidates,
                                                                        HttpHeaders headers, CancelToken cancelToken,
                                                                        std::optional<HttpError> *proxyWorthyFailure);
    static bool deservesProxyRetry(const HttpError &failure, const CancelToken &cancelToken);
    // "download failed (<kind>, status=<status>)" for an HTTP failure, else the failure's type name.
    static QString redactedFailureText(const std::exception_ptr &failure);

private:
    QCoro::Task<M3UParseResult> download(const M3uWorkerRequest &request, CancelToken cancelToken);
    // A failure of the proxy road itself, or a refusal the backend made, is reported as `directFailure`:
    // the provider-side cause the user can act on.
    QCoro::Task<M3UParseResult> parseThroughProxy(const M3uWorkerRequest &request, CancelToken cancelToken,
                                                  HttpError directFailure);
    // `endOfBody` tells, once the transfer ended without failure, whether it marked the body's end.
    QCoro::Task<M3UParseResult> parseBody(ByteStream &body, std::function<M3uBodyEnd()> endOfBody,
                                          const M3uWorkerRequest &request, CancelToken cancelToken);

    std::shared_ptr<HttpTransport> m_transport;
    PlaylistResourceProxy *m_proxy;
    QThreadPool *m_builders;
    CodeHostingHosts m_hosts;
};
