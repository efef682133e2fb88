#pragma once

// The backend's content counts of a profile's published server catalogues, by the backend id of each
// local source. A backend that keeps no counts (404) gives none, and local counts are shown.
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"

#include <QHash>
#include <QJsonValue>

#include <QCoro/QCoroTask>

#include <optional>

struct SourceContentCounts {
    QString providerSourceId;
    // The backend id of the local source.
    std::optional<QString> legacyPlaylistId;
    std::optional<QString> type;
    bool hasPublishedCatalog = false;
    qint64 liveCount = 0;
    qint64 movieCount = 0;
    qint64 seriesCount = 0;
    qint64 tmdbMatchedMovieCount = 0;
    qint64 tmdbMatchedSeriesCount = 0;
};

using SourceContentCountsMap = QHash<QString, SourceContentCounts>;

class SourceContentCountsRepository {
public:
    static constexpr std::chrono::seconds kTimeout{15};

    SourceContentCountsRepository(HttpClient &backend, const SessionTokens &session);

    // Throws FormatException for a body that is not a counts answer. Entries without a
    // legacyPlaylistId are left out; a later entry replaces an earlier one of the same id.
    static SourceContentCountsMap parse(const QJsonValue &body);
    QCoro::Task<std::optional<SourceContentCountsMap>> fetch(QString backendProfileId);

private:
    HttpClient &m_backend;
    const SessionTokens &m_session;
};
