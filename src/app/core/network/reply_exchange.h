#pragma once

// Watches one network reply: which phase it is in (connecting, sending, receiving), when it last made
// progress, and why it failed when it was stopped on purpose (time-out or cancellation).
#include "core/network/content_inflater.h"
#include "core/network/http_error.h"
#include "core/utils/clock.h"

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
    // for a body that ended short of its announced length or of its compressed end, which the network
    // layer may let pass.
    QCoro::Task<std::optional<QByteArray>> nextChunk();
    // Once the body has ended without failure: whether its end was marked, by a length that was met or
    // by the end of a body the exchange inflated itself.
    bool arrivedWhole() const;

    // The error that ended the transfer, none while it runs or when it ended normally.
    std::optional<HttpError> transportError() const;
    // Stops the transfer; `transportError` then reports `kind`.
    void fail(HttpClientErrorType kind);

private:
    enum class Phase { connecting, sending, receiving };

    struct ChangeAwaiter {
        ReplyExchange &exchange;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> handle) { exchange.m_waiter = handle; }
        void await_resume() const {}
    };

    ReplyExchange(QNetworkReply *reply, HttpRequest request, Clock &clock);
    void markActivity(Phase phase);
    // Resumes the waiting coroutine from the event loop, never from inside a signal of the reply.
    void wake();
    std::optional<std::chrono::milliseconds> limitOf(Phase phase) const;
    HttpClientErrorType timeoutKind() const;
    std::optional<qint64> announcedLength() const;
    bool endedShort() const;
    // The body as it came, inflated when the request asked to inflate it here.
    QByteArray decoded(const QByteArray &bytes);
    // Fails the exchange once its current phase has been idle past its limit, else checks again when it
    // could be.
    void checkTimeouts();

    QPointer<QNetworkReply> m_reply;
    HttpRequest m_request;
    Clock &m_clock;
    Phase m_phase = Phase::connecting;
    qint64 m_lastActivityMs = 0;
    // The shortest configured limit: the checking step while the current phase has none of its own.
    std::chrono::milliseconds m_timeoutStep = std::chrono::milliseconds::max();
    std::unique_ptr<ClockTimer> m_timeoutCheck;
    std::optional<HttpClientErrorType> m_forcedFailure;
    qint64 m_bodyBytes = 0;
    std::unique_ptr<ContentInflater> m_inflater;
    bool m_inflaterChosen = false;
    std::coroutine_handle<> m_waiter;
    bool m_wakePending = false;
};

// The body of a streamed response, read chunk by chunk as the network delivers it.
class HttpBodyStream final : public ByteStream {
public:
    explicit HttpBodyStream(std::shared_ptr<ReplyExchange> exchange)
        : m_exchange(std::move(exchange))
    {
    }
    QCoro::Task<std::optional<QByteArray>> next() override;
    bool arrivedWhole() const override { return m_exchange->arrivedWhole(); }

private:
    std::shared_ptr<ReplyExchange> m_exchange;
};
