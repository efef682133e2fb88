#pragma once

// The trailer host's stream-manifest client, used on the extraction thread: asks for the manifest of a
// video id as one of its app client profiles, after loading the video's watch page when asked to.
#include "features/trailers/data/trailer_attempt_chain.h"
#include "features/trailers/data/trailer_worker_http.h"
#include "features/trailers/domain/trailer_stream_manifest.h"

#include <QUrl>

#include <chrono>
#include <optional>

class TrailerManifestClient {
public:
    TrailerManifestClient(QUrl baseUrl, TrailerWorkerHttp &http);

    // None when the host has no playable manifest for the video; transfer failures and time-outs throw.
    std::optional<TrailerStreamManifest> fetch(const QString &videoId, TrailerClientProfile client, bool loadWatchPage,
                                               std::chrono::milliseconds limit);

private:
    QUrl endpoint(const QString &path) const;

    QUrl m_baseUrl;
    TrailerWorkerHttp &m_http;
};
