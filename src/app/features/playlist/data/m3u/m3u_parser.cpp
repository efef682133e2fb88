/*
 * Turns each import into one worker request run by a job of its own, and passes link tests to a
 * prober that shares the same transport and proxy.
 */
#include "features/playlist/data/m3u/m3u_parser.h"

#include "features/playlist/data/m3u/m3u_body_parser.h"

// `m_transport` copies the pointer before the parameter is moved into `m_prober`. Members
// initialise in declaration order, so `m_transport` must stay declared ahead of the prober.
M3UParser::M3UParser(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy, Clock &clock)
    : m_transport(transport), m_proxy(proxy), m_prober(std::move(transport), proxy, clock)
{
}

QCoro::Task<M3UParseResult> M3UParser::parseStreaming(QString url, qint64 playlistId, std::optional<QString> etag,
                                                      std::optional<QString> lastModified,
                                                      std::optional<QString> previousHash,
                                                      ChannelCleanRules cleanRules, std::optional<QString> userAgent,
                                                      CancelToken cancel)
{
    M3uWorkerRequest request{std::move(url),          playlistId,
                             std::move(userAgent),    std::move(etag),
                             std::move(lastModified), std::move(previousHash),
                             std::move(cleanRules),   M3uBodyTooLargeException::kMaxBodyBytes,
                             DownloadPaceLimits{},    std::move(cancel),
                             std::nullopt};
    // The job lives in this coroutine's frame; awaiting `run` here, instead of returning its task,
    // keeps the job alive until the run ends.
    M3uStreamJob job(m_transport, m_proxy, M3uBodyParser::entryBuilders());
    co_return co_await job.run(std::move(request));
}

QCoro::Task<M3uLinkProbe> M3UParser::probeLink(QString link, CancelToken cancelToken, std::optional<QString> userAgent)
{
    return m_prober.probeLink(std::move(link), std::move(cancelToken), std::move(userAgent));
}
