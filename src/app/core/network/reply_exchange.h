#pragma once

// Watches one network reply: which phase it is in (connecting, sending, receiving), when it last made
// progress, and why it failed when it was stopped on purpose (time-out or cancellation).
#include "core/network/http_error.h"
#include "core/network/transfer_watch.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <memory>

class ReplyExchange final : public QObject {
    Q_OBJECT
public:
    // Destruction is deferred to the event loop, so an exchange may be released from inside its own
    // signals.
    static std::shared_ptr<ReplyExchange> start(QNetworkReply *reply, HttpRequest request, Clock &clock);
    ~ReplyExchange() override;

    QNetworkReply *reply() const { return m_reply; }
    const HttpRequest &request() const { return m_request; }
    bool isFinished() const;
    bool hasData() const;

    // Completes once the reply has data to read or has ended.
    QCoro::Task<> waitForDataOrEnd();
    // The next chunk of the body, none at its end. Throws the transfer's failure, and a connection error
    // for a body that ended short of its announced length, which the network layer may let pass.
    QCoro::Task<std::optional<QByteArray>> nextChunk();

    // The error that ended the transfer, none while it runs or when it ended normally.
    std::optional<HttpError> transportError() const;
    // Stops the transfer; `transportError` then reports `kind`.
    void fail(HttpClientErrorType kind);

private:
    ReplyExchange(QNetworkReply *reply, HttpRequest request, Clock &clock);
    bool endedShort() const;

    QPointer<QNetworkReply> m_reply;
    HttpRequest m_request;
    TransferWatch m_watch;
    std::optional<HttpClientErrorType> m_forcedFailure;
    qint64 m_bodyBytes = 0;
};

// The body of a streamed response, read chunk by chunk as the network delivers it.
class HttpBodyStream final : public ByteStream {
public:
    explicit HttpBodyStream(std::shared_ptr<ReplyExchange> exchange)
        : m_exchange(std::move(exchange))
    {
    }
    QCoro::Task<std::optional<QByteArray>> next() override;

private:
    std::shared_ptr<ReplyExchange> m_exchange;
};
