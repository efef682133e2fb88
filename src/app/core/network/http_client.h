#pragma once

// An HTTP client: base options merged into every request, then the interceptors in the order they were
// added, then the transport.
#include "core/network/http_interceptor.h"
#include "core/network/http_transport.h"

#include <memory>
#include <vector>

struct HttpClientOptions {
    QString baseUrl;
    // Set on every request that does not set the same field itself.
    HttpHeaders headers;
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    // 0 leaves redirects unfollowed: the redirect itself is the answer.
    std::optional<int> maxRedirects = kDefaultMaxRedirects;
    // Which statuses count as an answer when a request does not say; empty: 200 to 299.
    std::function<bool(int status)> acceptStatus;

    static constexpr int kDefaultMaxRedirects = 5;
};

class HttpClient {
public:
    explicit HttpClient(std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>(),
                        HttpClientOptions options = {});

    HttpClientOptions &options() { return m_options; }
    const HttpClientOptions &options() const { return m_options; }
    HttpTransport &transport() const { return *m_transport; }
    const std::shared_ptr<HttpTransport> &sharedTransport() const { return m_transport; }

    // The client keeps the interceptor and returns it for configuration.
    template <typename Interceptor> Interceptor &addInterceptor(std::unique_ptr<Interceptor> interceptor)
    {
        Interceptor &added = *interceptor;
        m_interceptors.push_back(std::move(interceptor));
        return added;
    }

    // Fails with HttpError, or with what an interceptor throws.
    QCoro::Task<HttpResponse> send(HttpRequest request);
    QCoro::Task<HttpResponse> get(QString path, QueryParameters query = {});

private:
    QCoro::Task<HttpResponse> pass(std::size_t index, HttpRequest request);

    std::shared_ptr<HttpTransport> m_transport;
    HttpClientOptions m_options;
    std::vector<std::unique_ptr<HttpInterceptor>> m_interceptors;
};
