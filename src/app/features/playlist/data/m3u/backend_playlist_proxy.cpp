/*
 * Passes a playlist request to the backend client and repackages its response as a
 * PlaylistProxyAnswer, with the body as a stream and a cancel callback.
 */
#include "features/playlist/data/m3u/backend_playlist_proxy.h"

QCoro::Task<PlaylistProxyAnswer> BackendPlaylistProxy::fetch(QString url, CancelToken cancelToken,
                                                             std::optional<QString> userAgent,
                                                             std::optional<QString> etag,
                                                             std::optional<QString> lastModified)
{
    ProxyFetchOptions options;
    options.cancelToken = cancelToken;
    options.userAgent = std::move(userAgent);
    options.etag = std::move(etag);
    options.lastModified = std::move(lastModified);
    // Shared ownership lets the cancel callback keep the response alive after this coroutine has
    // returned, for as long as a copy of the callback exists.
    auto response = std::make_shared<ProxyResourceResponse>(co_await m_client.fetch(std::move(url), options));
    PlaylistProxyAnswer answer;
    answer.status = response->status();
    answer.headers = response->headers();
    answer.streamed = response->transport() == ProxyResourceTransport::proxyStream;
    answer.body = response->stream();
    answer.cancel = [response] { response->cancel(); };
    co_return answer;
}
