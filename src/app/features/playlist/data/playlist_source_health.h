#pragma once

// Whether a stored source answers as expected, without importing anything (an Xtream portal is asked
// for its account, an M3U link for its headers or first bytes), and whether a new M3U link leads to a
// playlist. Every outcome, network failures included, is a result; nothing here throws.
#include "core/errors/http_client_error.h"
#include "core/models/playlist.h"
#include "core/network/cancel_token.h"
#include "core/network/http_transport.h"
#include "features/playlist/data/m3u_stream_primitives.h"

#include <chrono>

class M3UParser;
class PreferencesStore;

enum class SourceHealthFailure {
    missingCredentials,
    invalidCredentials,
    accountInactive,
    http,
    noHttpResponse,
    timeout,
    connection,
    badCertificate,
    technical,
};

struct PlaylistSourceHealthResult {
    qint64 playlistId = 0;
    QString playlistName;
    bool healthy = false;
    std::optional<int> statusCode;
    // The technical outcome, in French.
    QString message;
    bool suggestsDnsReview = false;
    std::optional<SourceHealthFailure> failure;
    std::optional<QString> accountStatus;
    std::optional<M3uFormat> format;

    bool operator==(const PlaylistSourceHealthResult &) const = default;
};

class PlaylistSourceHealth {
public:
    static constexpr std::chrono::seconds kDefaultTimeout{12};

    PlaylistSourceHealth(std::shared_ptr<HttpTransport> transport, const PreferencesStore *preferences, M3UParser &parser);

    QCoro::Task<PlaylistSourceHealthResult> checkPlaylistSourceHealth(Playlist playlist,
                                                                      std::chrono::milliseconds timeout = kDefaultTimeout);
    QCoro::Task<PlaylistSourceHealthResult> checkNewM3uLink(Playlist playlist, CancelToken cancelToken);

    static SourceHealthFailure failureOfHttpClientException(const HttpClientError &error);
    static QString formatSourceHttpClientError(const HttpClientError &error);
    static QString formatHttpFailure(std::optional<int> status);
    static bool isDnsRelatedFailure(const QString &message, std::optional<int> status);
    static QString formEncode(const QString &value);

private:
    QCoro::Task<PlaylistSourceHealthResult> checkXtream(Playlist playlist, std::chrono::milliseconds timeout);
    QCoro::Task<PlaylistSourceHealthResult> checkM3u(Playlist playlist, std::chrono::milliseconds timeout);
    QCoro::Task<HttpResponse> request(QByteArray method, QString url, HttpHeaders headers, std::chrono::milliseconds timeout);
    static PlaylistSourceHealthResult resultFor(const Playlist &playlist);
    static PlaylistSourceHealthResult httpFailure(const Playlist &playlist, std::optional<int> status);
    static PlaylistSourceHealthResult clientFailure(const Playlist &playlist, const HttpClientError &error);
    static PlaylistSourceHealthResult technicalFailure(const Playlist &playlist, const QString &error);

    std::shared_ptr<HttpTransport> m_transport;
    const PreferencesStore *m_preferences;
    M3UParser &m_parser;
};
