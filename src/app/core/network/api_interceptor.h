#pragma once

// The backend's interceptor: puts the API key, the client headers and the bearer token on requests to the
// backend origin (and only there), gives every request the default time-outs, renews an expired access
// token once for all requests that fail with 401 together, and replays transient failures of requests
// that are safe to send again.
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/network/shared_outcome.h"
#include "core/storage/preferences_store.h"

class ApiInterceptor final : public HttpInterceptor {
public:
    // `random` gives the jitter of replay delays, a real in [0, 1).
    ApiInterceptor(PreferencesStore &preferences, std::shared_ptr<HttpTransport> transport,
                   std::function<double()> random);

    // The account whose tokens are sent; none until it exists.
    void attachSession(SessionTokens *session) { m_session = session; }

    QCoro::Task<HttpResponse> intercept(HttpRequest request, Next next) override;

    // Same scheme, host and port as the backend base URL (default ports count).
    static bool isBackendRequest(const QUrl &url);

private:
    enum class RefreshOutcome { success, unauthorized, transientFailure };

    void prepare(HttpRequest &request) const;
    QCoro::Task<HttpResponse> handleUnauthorized(HttpError error);
    QCoro::Task<std::optional<HttpResponse>> refreshAndReplay(const HttpError &error, const QString &path);
    QCoro::Task<HttpResponse> handleTransientFailure(HttpError error);
    QCoro::Task<RefreshOutcome> refreshTokenWithLock();
    QCoro::Task<> refreshToken();
    QCoro::Task<> clearAuthData(QString reason);
    QCoro::Task<HttpResponse> retryRequest(HttpRequest request);
    std::optional<QString> accessToken() const;
    HttpClient &replayClient();

    PreferencesStore &m_preferences;
    std::shared_ptr<HttpTransport> m_transport;
    std::function<double()> m_random;
    SessionTokens *m_session = nullptr;
    std::optional<SharedOutcome<RefreshOutcome>> m_refreshInFlight;
    // Replays and refreshes bypass this interceptor, so a failed replay is never replayed again.
    std::unique_ptr<HttpClient> m_replayClient;
};
