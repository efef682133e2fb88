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
    exchange->m_watch.start();
    if (exchange->m_request.cancelToken)
        exchange->m_request.cancelToken->onCancel(exchange.get(),
                                                  [self = exchange.get()] { self->fail(HttpClientErrorType::cancel); });
    return exchange;
}

ReplyExchange::ReplyExchange(QNetworkReply *reply, HttpRequest request, Clock &clock)
    : m_reply(reply)
    , m_request(std::move(request))
    , m_watch(
          this, m_request, clock, [this] { return isFinished(); }, [this](HttpClientErrorType kind) { fail(kind); })
{
    using Phase = TransferWatch::Phase;
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0 && m_watch.phase() != Phase::receiving)
            m_watch.markActivity(Phase::sending);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { m_watch.markActivity(Phase::receiving); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { m_watch.markActivity(Phase::receiving); });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        m_watch.markActivity(Phase::receiving);
        m_watch.wake();
    });
    connect(reply, &QNetworkReply::finished, this, [this] { m_watch.wake(); });
    // A reply also goes when its network manager is destroyed mid-request; the waiter must hear of it.
    connect(reply, &QObject::destroyed, this, [this] { m_watch.wake(); });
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
        co_await m_watch.change();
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
        kind = m_watch.timeoutKind();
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

QCoro::Task<std::optional<QByteArray>> ReplyExchange::nextChunk()
{
    co_await waitForDataOrEnd();
    if (hasData()) {
        QByteArray chunk = m_reply->readAll();
        m_bodyBytes += chunk.size();
        co_return chunk;
    }
    if (const std::optional<HttpError> error = transportError())
        throw *error;
    if (endedShort())
        throw HttpError(HttpClientErrorType::connectionError, m_request, std::nullopt,
                        QStringLiteral("The connection closed before the whole body arrived"));
    co_return std::nullopt;
}

bool ReplyExchange::endedShort() const
{
    constexpr int kNoContent = 204;
    constexpr int kNotModified = 304;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A decoded body has another length than the one announced for the encoded one.
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_request.method == "HEAD" || status == kNoContent || status == kNotModified || !announced.isValid() ||
        (!encoding.isEmpty() && encoding != "identity"))
        return false;
    return m_bodyBytes < announced.toLongLong();
}

QCoro::Task<std::optional<QByteArray>> HttpBodyStream::next()
{
    const std::shared_ptr<ReplyExchange> exchange = m_exchange;
    co_return co_await exchange->nextChunk();
}
