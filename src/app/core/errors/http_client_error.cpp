/*
 * Builds the HTTP failure that clients throw and decides its kind. fromReply reads status, error
 * code and error text from a reply, lets a time-out seen by the client override classify, and
 * hands the result to the constructor. The constructor composes the what() text once, so later
 * readers get a fixed string, while the accessors return the separate parts.
 */
#include "core/errors/http_client_error.h"

#include "core/services/sensitive_data_redactor.h"

QString HttpClientError::typeName(HttpClientErrorType type)
{
    switch (type) {
    case HttpClientErrorType::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpClientErrorType::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpClientErrorType::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpClientErrorType::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpClientErrorType::badResponse:
        return QStringLiteral("badResponse");
    case HttpClientErrorType::cancel:
        return QStringLiteral("cancel");
    case HttpClientErrorType::connectionError:
        return QStringLiteral("connectionError");
    // Leaves the switch so that unknown and a value outside the enumeration share the final
    // return.
    case HttpClientErrorType::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

namespace {

// The text form never carries the address in clear: it ends up in logs and error details.
std::string describe(HttpClientErrorType type, const QUrl &url, std::optional<int> statusCode, const QString &message)
{
    // Empty parts are left out. Kind badResponse, message "Not Found" and status 404 give
    // "HttpClientError [badResponse]: Not Found (status 404) uri=" followed by the redacted
    // address.
    QString text = QStringLiteral("HttpClientError [%1]").arg(HttpClientError::typeName(type));
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    if (statusCode)
        text += QStringLiteral(" (status %1)").arg(*statusCode);
    // Only this text goes through the redactor; url() returns the address as it was given.
    text += QStringLiteral(" uri=") + SensitiveDataRedactor::redactUrl(url.toString());
    return text.toStdString();
}

} // namespace

bool HttpClientError::isNetworkLayerError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownProxyError:
        return true;
    // Time-outs, TLS failures, cancellation and the codes Qt derives from an HTTP status all
    // answer false.
    default:
        return false;
    }
}

// The base class is initialised before the members, so describe reads url and message before they
// are moved from. Moving them any earlier would leave the text without them.
HttpClientError::HttpClientError(HttpClientErrorType type, QUrl url, std::optional<int> statusCode, QString message,
                                 QNetworkReply::NetworkError networkError)
    : std::runtime_error(describe(type, url, statusCode, message))
    , m_type(type)
    , m_url(std::move(url))
    , m_statusCode(statusCode)
    , m_message(std::move(message))
    , m_networkError(networkError)
{
}

HttpClientError HttpClientError::fromReply(const QNetworkReply &reply, std::optional<HttpClientErrorType> timeout)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The attribute is invalid when no response arrived. Testing that first keeps "no status"
    // apart from the 0 that toInt would return.
    const std::optional<int> statusCode = status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt;
    // The client's own time-out must win: a request aborted by a timer ends with
    // OperationCanceledError, which classify would report as cancel.
    const HttpClientErrorType type = timeout.value_or(classify(reply.error(), statusCode));
    return HttpClientError(type, reply.url(), statusCode, reply.errorString(), reply.error());
}

// The order of the tests ranks the causes. Cancellation, time-outs and TLS failures are settled
// before the status is looked at, and a status outranks the network-layer codes.
// ContentNotFoundError with 404 gives badResponse; ConnectionRefusedError without a status gives
// connectionError.
HttpClientErrorType HttpClientError::classify(QNetworkReply::NetworkError error, std::optional<int> statusCode)
{
    if (error == QNetworkReply::OperationCanceledError)
        return HttpClientErrorType::cancel;
    if (error == QNetworkReply::TimeoutError || error == QNetworkReply::ProxyTimeoutError)
        return HttpClientErrorType::connectionTimeout;
    if (error == QNetworkReply::SslHandshakeFailedError)
        return HttpClientErrorType::badCertificate;
    if (statusCode)
        return HttpClientErrorType::badResponse;
    if (isNetworkLayerError(error))
        return HttpClientErrorType::connectionError;
    return HttpClientErrorType::unknown;
}
