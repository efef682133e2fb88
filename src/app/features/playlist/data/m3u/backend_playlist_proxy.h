#pragma once

// The playlist download's resource proxy backed by the backend client of the running application.
#include "core/network/proxy_resource_client.h"
#include "features/playlist/data/m3u/playlist_resource_proxy.h"

class BackendPlaylistProxy final : public PlaylistResourceProxy {
public:
    explicit BackendPlaylistProxy(ProxyResourceClient &client) : m_client(client) {}

    QCoro::Task<PlaylistProxyAnswer> fetch(QString url, CancelToken cancelToken, std::optional<QString> userAgent,
                                           std::optional<QString> etag, std::optional<QString> lastModified) override;

private:
    ProxyResourceClient &m_client;
};
