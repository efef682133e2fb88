#include "core/network/reply_exchange.h"

namespace {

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
    for (Phase phase : {Phase::connecting, Phase::sending, Phase::receiving})
        if (const auto limit = exchange->limitOf(phase))
            exchange->m_timeoutStep = std::min(exchange->m_timeoutStep, *limit);
    if (exchange->m_timeoutStep != std::chrono::milliseconds::max())
        exchange->checkTimeouts();
    if (exchange->m_request.cancelToken)
        exchange->m_request.cancelToken->onCancel(exchange.get(),
                                                  [self = exchange.get()] { self->fail(HttpClientErrorType::cancel); });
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
    // A reply also goes when its network manager is destroyed mid-request; the waiter must hear of it.
    connect(reply, &QObject::destroyed, this, &ReplyExchange::wake);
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
                         m_forcedFailure == HttpClientErrorType::cancel ? QStringLiteral("Request cancelled")
                                                                        : QStringLiteral("Request timed out"));
    if (!m_reply)
        return HttpError(HttpClientErrorType::cancel, m_request, std::nullopt, QStringLiteral("Request cancelled"));
    const QNetworkReply::NetworkError error = m_reply->error();
    if (!m_reply->isFinished() || error == QNetworkReply::NoError || isStatusError(error))
        return std::nullopt;

    // Whatever status arrived, a failure here is one of the transfer. A body that breaks off mid-way can
    // show up as a protocol failure.
    HttpClientErrorType kind = HttpClientError::classify(error, std::nullopt);
    if (error == QNetworkReply::TimeoutError)
        kind = timeoutKind();
    else if (error == QNetworkReply::ProtocolFailure)
        kind = HttpClientErrorType::connectionError;
    return HttpError(kind, m_request, std::nullopt, m_reply->errorString(), error);
}

void ReplyExchange::fail(HttpClientErrorType kind)
{
    if (isFinished() || m_forcedFailure)
        return;
    m_forcedFailure = kind;
    m_reply->abort();
}

void ReplyExchange::markActivity(Phase phase)
{
    const bool phaseChanged = phase != m_phase;
    m_phase = phase;
    m_lastActivityMs = m_clock.nowMs();
    // The next check was set for the limit of the phase before; this phase's own limit counts from now.
    if (phaseChanged && m_timeoutCheck)
        checkTimeouts();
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

HttpClientErrorType ReplyExchange::timeoutKind() const
{
    switch (m_phase) {
    case Phase::connecting:
        return HttpClientErrorType::connectionTimeout;
    case Phase::sending:
        return HttpClientErrorType::sendTimeout;
    case Phase::receiving:
        break;
    }
    return HttpClientErrorType::receiveTimeout;
}

void ReplyExchange::checkTimeouts()
{
    if (isFinished())
        return;
    std::chrono::milliseconds wait = m_timeoutStep;
    if (const auto limit = limitOf(m_phase)) {
        const qint64 idle = m_clock.nowMs() - m_lastActivityMs;
        if (idle >= limit->count()) {
            fail(timeoutKind());
            return;
        }
        wait = std::chrono::milliseconds(limit->count() - idle);
    }
    m_timeoutCheck = m_clock.startTimer(wait, [this] { checkTimeouts(); });
}

QCoro::Task<std::optional<QByteArray>> ReplyExchange::nextChunk()
{
    while (true) {
        co_await waitForDataOrEnd();
        if (!hasData())
            break;
        const QByteArray chunk = m_reply->readAll();
        m_bodyBytes += chunk.size();
        // A few compressed bytes may inflate to nothing yet.
        QByteArray text = decoded(chunk);
        if (!text.isEmpty())
            co_return text;
    }
    if (const std::optional<HttpError> error = transportError())
        throw *error;
    if (endedShort() || (m_inflater && !m_inflater->ended()))
        throw HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt,
                        QStringLiteral("The connection closed before the whole body arrived"));
    co_return std::nullopt;
}

QByteArray ReplyExchange::decoded(const QByteArray &bytes)
{
    if (!m_inflaterChosen) {
        m_inflaterChosen = true;
        if (m_request.inflatesBodyItself)
            m_inflater = ContentInflater::forEncoding(m_reply->rawHeader("Content-Encoding"));
    }
    if (!m_inflater)
        return bytes;
    try {
        return m_inflater->inflate(bytes);
    } catch (const std::runtime_error &failure) {
        fail(HttpClientErrorType::connectionError);
        throw HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt,
                        QStringLiteral("The compressed body is corrupt: %1").arg(QString::fromUtf8(failure.what())));
    }
}

bool ReplyExchange::arrivedWhole() const
{
    if (!m_reply || !m_reply->isFinished() || transportError())
        return false;
    if (m_inflater)
        return m_inflater->ended();
    return announcedLength() && !endedShort();
}

std::optional<qint64> ReplyExchange::announcedLength() const
{
    // The network layer drops the length of a body it inflates: that length is not the text's. One that
    // the exchange inflates itself keeps it, and the length counts the bytes as they came.
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid() || (!m_request.inflatesBodyItself && !encoding.isEmpty() && encoding != "identity"))
        return std::nullopt;
    return announced.toLongLong();
}

bool ReplyExchange::endedShort() const
{
    constexpr int kNoContent = 204;
    constexpr int kNotModified = 304;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::optional<qint64> announced = announcedLength();
    if (m_request.method == "HEAD" || status == kNoContent || status == kNotModified || !announced)
        return false;
    return m_bodyBytes < *announced;
}

QCoro::Task<std::optional<QByteArray>> HttpBodyStream::next()
{
    const std::shared_ptr<ReplyExchange> exchange = m_exchange;
    co_return co_await exchange->nextChunk();
}
