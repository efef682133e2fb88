#pragma once

// Client of the backend's resource proxy, which fetches a provider URL for us when the provider blocks
// direct downloads. It learns now and then whether the proxy can stream bodies or only wrap them in JSON,
// sends conditional requests, and answers every fetch as a ProxyResourceResponse.
#include "core/network/http_client.h"
#include "core/network/proxy_resource_response.h"
#include "core/network/shared_outcome.h"

struct ProxyFetchOptions {
    std::optional<CancelToken> cancelToken;
    std::optional<QString> userAgent;
    // Entity tag and last-modified text of the copy the caller holds.
    std::optional<QString> etag;
    std::optional<QString> lastModified;
};

// {"Authorization": "Bearer <token>"} for a token that is not blank, else no header.
HttpHeaders proxyAuthorizationHeader(const std::optional<QString> &token);

class ProxyResourceClient {
public:
    // The bearer token of the session, none without one. Callers in a worker pass the token they were
    // handed.
    using AccessTokenSupplier = std::function<std::optional<QString>()>;

    ProxyResourceClient(HttpClient &client, AccessTokenSupplier accessToken, Clock &clock = Clock::system());

    // Statuses below 500 come back as responses; 500 and above, transport failures and cancellations fail
    // with HttpError.
    QCoro::Task<ProxyResourceResponse> fetch(QString providerUrl, ProxyFetchOptions options = {});
    // Answers from the cache for 1800 s; concurrent callers share one probe.
    QCoro::Task<ProxyStreamingCapability> resolveCapability();

    const ProxyResourceMetrics &metrics() const { return *m_metrics; }
    const QString &endpoint() const { return m_endpoint; }
    // "ProxyResourceClient(<endpoint>)", the endpoint redacted.
    QString toString() const;

private:
    QCoro::Task<ProxyStreamingCapability> probe();
    QCoro::Task<ProxyResourceResponse> fetchStreamed(QString providerUrl, ProxyFetchOptions options);
    QCoro::Task<ProxyResourceResponse> fetchLegacy(QString providerUrl, ProxyFetchOptions options);
    HttpRequest proxyRequest(const QString &endpoint) const;
    HttpRequest fetchRequest(const QString &endpoint, const QString &providerUrl, const ProxyFetchOptions &options,
                             const CancelToken &token) const;
    void cache(ProxyStreamingCapability capability);

    HttpClient &m_client;
    AccessTokenSupplier m_accessToken;
    Clock &m_clock;
    QString m_endpoint;
    // Shared with the streams handed out, which count late failures after the fetch returned.
    std::shared_ptr<ProxyResourceMetrics> m_metrics = std::make_shared<ProxyResourceMetrics>();
    std::optional<ProxyStreamingCapability> m_cachedCapability;
    qint64 m_cachedAtMs = 0;
    std::optional<SharedOutcome<ProxyStreamingCapability>> m_probeInFlight;
};
