#pragma once

// One GET and its answer over a connection of its own, read by our own HTTP/1.1 reader, for the requests
// that must know where their body ends (`HttpRequest::readsBodyItself`): the network layer may end a
// chunked body cut before its zero-size chunk as if it were whole. The connection goes through the
// application's proxy when one is set, and the server's certificate is checked as the network layer
// checks it.
#include "core/network/content_inflater.h"
#include "core/network/http1_response_parser.h"
#include "core/network/http_error.h"
#include "core/network/transfer_watch.h"

#include <QSslConfiguration>
#include <QTcpSocket>

#include <memory>

class Http1Exchange final : public QObject {
    Q_OBJECT
public:
    // Destruction is deferred to the event loop, so an exchange may be released from inside its own
    // signals. `tls` replaces the default TLS settings of an https address.
    static std::shared_ptr<Http1Exchange> start(HttpRequest request, QUrl url, Clock &clock,
                                                const std::optional<QSslConfiguration> &tls);
    ~Http1Exchange() override;

    static bool isHttps(const QUrl &url);
    // The port the address names, else that of its scheme.
    static quint16 portOf(const QUrl &url);

    // Completes once the status and headers have come. Throws the transfer's failure.
    QCoro::Task<> waitForHead();
    const Http1ResponseParser &answer() const { return m_answer; }
    // The next piece of the body, inflated when it came compressed, none at its end. Throws the transfer's
    // failure, and a connection error for a body cut short of the end its framing or its compression marks.
    QCoro::Task<std::optional<QByteArray>> nextChunk();
    // Once the body has ended without failure: whether its end was marked, by its framing (a length that
    // was met, the zero-size chunk) or by the end of its compressed data.
    bool arrivedWhole() const;
    // Stops the transfer, which then fails with `kind`.
    void fail(HttpClientErrorType kind);

private:
    Http1Exchange(HttpRequest request, QUrl url, Clock &clock);
    void connectToServer(const std::optional<QSslConfiguration> &tls);
    void onSocketError(QAbstractSocket::SocketError error);
    // Ends the transfer with `failure`.
    void stop(HttpError failure);
    // Reads what the connection holds into the answer; a protocol error fails the transfer.
    void readAvailable();
    // The body as it came, inflated when it came compressed.
    QByteArray decoded(const QByteArray &bytes);
    HttpError cutShort() const;
    bool isOver() const { return m_ended || m_failure.has_value(); }

    HttpRequest m_request;
    QUrl m_url;
    TransferWatch m_watch;
    QTcpSocket *m_socket = nullptr;
    Http1ResponseParser m_answer;
    // Body bytes read off the connection and not handed over yet.
    QByteArray m_body;
    std::unique_ptr<ContentInflater> m_inflater;
    bool m_inflaterChosen = false;
    bool m_closed = false;
    bool m_ended = false;
    std::optional<HttpError> m_failure;
};

// The body of a response read by an Http1Exchange.
class Http1BodyStream final : public ByteStream {
public:
    explicit Http1BodyStream(std::shared_ptr<Http1Exchange> exchange)
        : m_exchange(std::move(exchange))
    {
    }
    QCoro::Task<std::optional<QByteArray>> next() override;
    bool arrivedWhole() const override { return m_exchange->arrivedWhole(); }

private:
    std::shared_ptr<Http1Exchange> m_exchange;
};
