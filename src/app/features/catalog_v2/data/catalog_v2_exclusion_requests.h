#pragma once

// Sends a catalogue list request with its excluded category names in the shortest form the backend
// takes: the digest of the profile's hidden set plus the other names, the plain query, or a POST body
// when the names pass the URL budget. A form the backend refuses is left alone for a while, then tried
// again, so one transient refusal does not cost it for the rest of the run.
#include "core/network/http_client.h"
#include "core/utils/clock.h"
#include "features/catalog_v2/data/catalog_v2_types.h"

#include <QHash>
#include <QStringList>

#include <chrono>

struct CatalogV2ListRequest {
    QString path;
    QueryParameters query;
    QStringList excludedGroups;
    QString profileId;
    // None for streams: no digest form.
    std::optional<CatalogV2ContentType> type;
};

class CatalogV2ExclusionRequests {
public:
    static constexpr qint64 kUrlBudgetBytes = 4000;
    static constexpr std::chrono::seconds kOutOfSyncBlock{600};
    // How long a refused digest or a missing query route is not tried again.
    static constexpr std::chrono::seconds kRefusedRouteRetry{900};

    CatalogV2ExclusionRequests(HttpClient &client, Clock &clock) : m_client(client), m_clock(clock) {}

    QCoro::Task<HttpResponse> send(CatalogV2ListRequest request);

    // Trimmed, without blanks or duplicates, in UTF-16 order.
    static QStringList normalisedGroups(const QStringList &groups);
    // What the groups add to a URL: each encoded as a query component plus "&excludeGroups=".
    static qint64 urlBytes(const QStringList &groups);

private:
    QCoro::Task<std::optional<HttpResponse>> tryDigest(const CatalogV2ListRequest &request, const QStringList &groups);
    QCoro::Task<HttpResponse> sendPlainOrQuery(const CatalogV2ListRequest &request, const QStringList &groups);
    bool isBlocked(const std::optional<QDateTime> &until) const;

    HttpClient &m_client;
    Clock &m_clock;
    std::optional<QDateTime> m_digestRefusedUntil;
    std::optional<QDateTime> m_queryRouteMissingUntil;
    QHash<QString, QDateTime> m_outOfSyncSince;
};
