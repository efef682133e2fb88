#pragma once

// Sends HttpRequests over a QNetworkAccessManager, or over our own HTTP/1.1 reader for those that read
// their body themselves, and turns replies into HttpResponses or HttpErrors. Time-outs are measured on the
// injected clock.
#include "core/network/http_error.h"
#include "core/utils/clock.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>

#include <memory>

class HttpTransport {
public:
    // What the network may hold of a streamed body that the reader has not taken yet.
    static constexpr qint64 kStreamedReadBufferBytes = 1024 * 1024;

    explicit HttpTransport(Clock &clock = Clock::system());
    ~HttpTransport();
    HttpTransport(const HttpTransport &) = delete;
    HttpTransport &operator=(const HttpTransport &) = delete;

    // Fails with HttpError; a status the request does not accept fails as a bad response that carries
    // the whole answer.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    // The TLS settings of every request, for example to trust one more certificate authority.
    void setSslConfiguration(const QSslConfiguration &configuration) { m_sslConfiguration = configuration; }
    Clock &clock() const { return m_clock; }

private:
    QNetworkReply *start(const HttpRequest &request);

    Clock &m_clock;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::optional<QSslConfiguration> m_sslConfiguration;
};
