#include "core/network/http_error.h"

HttpError::HttpError(HttpErrorKind kind, HttpRequest request, std::optional<HttpResponse> response, QString message)
    : m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response))
    , m_message(std::move(message))
    , m_what(QStringLiteral("HttpError(%1): %2").arg(kindName(m_kind), m_message).toUtf8())
{
}

std::optional<int> HttpError::statusCode() const
{
    if (!m_response)
        return std::nullopt;
    return m_response->status;
}

QString HttpError::kindName(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::cancel:
        return QStringLiteral("cancel");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpErrorKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}
