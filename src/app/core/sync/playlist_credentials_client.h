#pragma once

// The credentials of one server source that the source list does not carry: GET
// "/playlists/<id>/credentials" with the caller's bearer token. The answer must name the source asked for.
#include "core/network/http_client.h"

struct RemotePlaylistCredentials {
    std::optional<QString> username;
    std::optional<QString> password;
};

class PlaylistCredentialsClient {
public:
    // `backend` is the shared backend client.
    explicit PlaylistCredentialsClient(HttpClient &backend) : m_backend(backend) {}

    // Throws std::invalid_argument for a blank id or token, the client's error for a failed request and
    // ParseException for an answer that is not an object or names another source.
    QCoro::Task<RemotePlaylistCredentials> fetch(QString accessToken, QString playlistId);

private:
    HttpClient &m_backend;
};
