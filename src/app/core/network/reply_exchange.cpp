#include "core/network/reply_exchange.h"

namespace {

bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        // Every proxy failure lies in this range.
        return error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError;
    }
}

// Errors that Qt derives from an HTTP status are answers, not transport failures.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::ContentAccessDenied && error != QNetworkReply::ProtocolFailure;
}

} // namespace

std::shared_ptr<ReplyExchange> ReplyExchange::start(QNetworkReply *reply, HttpRequest request, Clock &clock)
{
    std::shared_ptr<ReplyExchange> exchange(new ReplyExchange(reply, std::move(request), clock),
                                            [](ReplyExchange *self) { self->deleteLater(); });
    if (exchange->limitOf(Phase::connecting) || exchange->limitOf(Phase::sending) ||
        exchange->limitOf(Phase::receiving))
        watchTimeouts(exchange, clock);
    if (exchange->m_request.cancelToken)
        exchange->m_request.cancelToken->onCancel(exchange.get(),
                                                  [self = exchange.get()] { self->fail(HttpErrorKind::cancel); });
    return exchange;
}

ReplyExchange::ReplyExchange(QNetworkReply *reply, HttpRequest request, Clock &clock)
    : m_reply(reply)
    , m_request(std::move(request))
    , m_clock(clock)
    , m_lastActivityMs(clock.nowMs())
{
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0 && m_phase != Phase::receiving)
            markActivity(Phase::sending);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { markActivity(Phase::receiving); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { markActivity(Phase::receiving); });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        markActivity(Phase::receiving);
        wake();
    });
    connect(reply, &QNetworkReply::finished, this, &ReplyExchange::wake);
}

ReplyExchange::~ReplyExchange()
{
    if (!m_reply)
        return;
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
}

bool ReplyExchange::isFinished() const
{
    return !m_reply || m_reply->isFinished();
}

bool ReplyExchange::hasData() const
{
    return m_reply && m_reply->bytesAvailable() > 0;
}

QCoro::Task<> ReplyExchange::waitForDataOrEnd()
{
    while (!hasData() && !isFinished())
        co_await ChangeAwaiter{*this};
}

void ReplyExchange::wake()
{
    if (!m_waiter || m_wakePending)
        return;
    m_wakePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_wakePending = false;
            if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

std::optional<HttpError> ReplyExchange::transportError() const
{
    if (m_forcedFailure)
        return HttpError(*m_forcedFailure, m_request, std::nullopt,
                         m_forcedFailure == HttpErrorKind::cancel ? QStringLiteral("Request cancelled")
                                                                  : QStringLiteral("Request timed out"));
    if (!m_reply)
        return HttpError(HttpErrorKind::cancel, m_request, std::nullopt, QStringLiteral("Request cancelled"));
    const QNetworkReply::NetworkError error = m_reply->error();
    if (!m_reply->isFinished() || error == QNetworkReply::NoError || isStatusError(error))
        return std::nullopt;

    HttpErrorKind kind = HttpErrorKind::unknown;
    if (isConnectionFailure(error))
        kind = HttpErrorKind::connectionError;
    else if (error == QNetworkReply::TimeoutError)
        kind = timeoutKind();
    else if (error == QNetworkReply::OperationCanceledError)
        kind = HttpErrorKind::cancel;
    else if (error == QNetworkReply::SslHandshakeFailedError)
        kind = HttpErrorKind::badCertificate;
    return HttpError(kind, m_request, std::nullopt, m_reply->errorString());
}

void ReplyExchange::fail(HttpErrorKind kind)
{
    if (isFinished() || m_forcedFailure)
        return;
    m_forcedFailure = kind;
    m_reply->abort();
}

void ReplyExchange::markActivity(Phase phase)
{
    m_phase = phase;
    m_lastActivityMs = m_clock.nowMs();
}

std::optional<std::chrono::milliseconds> ReplyExchange::limitOf(Phase phase) const
{
    switch (phase) {
    case Phase::connecting:
        return m_request.connectTimeout;
    case Phase::sending:
        return m_request.sendTimeout;
    case Phase::receiving:
        break;
    }
    return m_request.receiveTimeout;
}

HttpErrorKind ReplyExchange::timeoutKind() const
{
    switch (m_phase) {
    case Phase::connecting:
        return HttpErrorKind::connectionTimeout;
    case Phase::sending:
        return HttpErrorKind::sendTimeout;
    case Phase::receiving:
        break;
    }
    return HttpErrorKind::receiveTimeout;
}

QCoro::Task<> ReplyExchange::watchTimeouts(std::weak_ptr<ReplyExchange> weak, Clock &clock)
{
    // The shortest configured limit is the polling step while the current phase has none of its own.
    std::chrono::milliseconds step = std::chrono::milliseconds::max();
    if (const auto self = weak.lock())
        for (Phase phase : {Phase::connecting, Phase::sending, Phase::receiving})
            if (const auto limit = self->limitOf(phase))
                step = std::min(step, *limit);

    while (true) {
        std::chrono::milliseconds wait = step;
        {
            const auto self = weak.lock();
            if (!self || self->isFinished())
                co_return;
            if (const auto limit = self->limitOf(self->m_phase)) {
                const qint64 idle = clock.nowMs() - self->m_lastActivityMs;
                if (idle >= limit->count()) {
                    self->fail(self->timeoutKind());
                    co_return;
                }
                wait = std::chrono::milliseconds(limit->count() - idle);
            }
        }
        co_await clock.sleep(wait);
    }
}

QCoro::Task<std::optional<QByteArray>> HttpBodyStream::next()
{
    const std::shared_ptr<ReplyExchange> exchange = m_exchange;
    co_await exchange->waitForDataOrEnd();
    if (exchange->hasData())
        co_return exchange->reply()->readAll();
    if (const std::optional<HttpError> error = exchange->transportError())
        throw *error;
    co_return std::nullopt;
}
