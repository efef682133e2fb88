#pragma once

// Asks the outside skip-segment service for the intro, recap, credits and preview ranges of a movie or
// an episode (by TMDB id, and season and episode numbers), one request per playing item. Each player
// screen makes its own; nothing is cached and nothing is retried.
#include "core/network/http_client.h"
#include "features/player/domain/segment_timestamp.h"

#include <QJsonObject>
#include <QList>

class SkipSegmentsService {
public:
    static constexpr std::chrono::seconds kTimeout{6};

    // `baseUrl` defaults to the service address fixed at build time.
    explicit SkipSegmentsService(QString baseUrl = defaultBaseUrl(),
                                 std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>());

    static QString defaultBaseUrl();

    // Sorted by start. Never fails: any error, a missing TMDB id, or one of season and episode without the
    // other (or negative) gives an empty list.
    QCoro::Task<QList<SegmentTimestamp>> getSegments(std::optional<int> episode, std::optional<int> season,
                                                     QString tmdbId, std::optional<milliseconds> mediaDuration);

    // The segments of an answer object, for the media duration when known.
    static QList<SegmentTimestamp> parseSegments(const QJsonObject &answer, std::optional<milliseconds> mediaDuration);

private:
    HttpClient m_client;
};
