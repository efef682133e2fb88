#pragma once

// Tells whether a source still answers as expected, without importing anything: an Xtream portal is asked
// for its account information, an M3U link for its headers or its first bytes. A new M3U link is judged
// from the link probe. Neither check ever fails: every outcome, network failures included, is a result.
#include "core/models/playlist.h"
#include "core/network/http_transport.h"
#include "core/utils/clock.h"
#include "features/playlist/data/m3u/m3u_parser.h"
#include "features/playlist/data/playlist_source_health_result.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include <chrono>
#include <memory>

class PreferencesStore;

class PlaylistSourceHealthChecker {
public:
    // The source gate waits this long before the main layout opens.
    static constexpr std::chrono::seconds kDefaultTimeout{12};
    // The start-up bootstrap checks the active source with a shorter wait.
    static constexpr std::chrono::seconds kStartupTimeout{8};

    // The parsers and the preferences belong to the caller and must outlive the checker.
    PlaylistSourceHealthChecker(std::shared_ptr<HttpTransport> transport, XtreamParser &xtreamParser,
                                M3UParser &m3uParser, const PreferencesStore &preferences,
                                Clock &clock = Clock::system());

    // `timeout` bounds each phase (connect, send, receive) of an M3U request and the whole account request
    // of an Xtream portal.
    QCoro::Task<PlaylistSourceHealthResult>
    checkPlaylistSourceHealth(Playlist playlist, std::chrono::milliseconds timeout = kDefaultTimeout);
    // `playlist` is built for the check (id `Playlist::kUnsavedId` for a source not stored yet); a newer
    // check of the same field cancels `cancelToken`.
    QCoro::Task<PlaylistSourceHealthResult> checkNewM3uLink(Playlist playlist, CancelToken cancelToken);

private:
    QCoro::Task<PlaylistSourceHealthResult> checkXtream(Playlist playlist, std::chrono::milliseconds timeout);
    QCoro::Task<PlaylistSourceHealthResult> checkM3u(Playlist playlist, std::chrono::milliseconds timeout);
    QCoro::Task<PlaylistSourceHealthResult> probeNewLink(Playlist playlist, CancelToken cancelToken);
    // Every status is an answer here, so an error status is judged and not thrown.
    QCoro::Task<HttpResponse> runDirectHealthRequest(HttpHeaders headers, QByteArray method, QString url,
                                                     ResponseBody body, std::chrono::milliseconds timeout);

    std::shared_ptr<HttpTransport> m_transport;
    XtreamParser &m_xtreamParser;
    M3UParser &m_m3uParser;
    const PreferencesStore &m_preferences;
    Clock &m_clock;
};
