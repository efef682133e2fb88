#pragma once

// A failed HTTP request: the kind of failure, the request, and the answer when one arrived.
#include "core/network/http_response.h"

#include <exception>

enum class HttpErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    // An answer arrived with a status the request does not accept.
    badResponse,
    cancel,
    connectionError,
    badCertificate,
    unknown,
};

class HttpError final : public std::exception {
public:
    HttpError(HttpErrorKind kind, HttpRequest request, std::optional<HttpResponse> response, QString message);

    HttpErrorKind kind() const { return m_kind; }
    const HttpRequest &request() const { return m_request; }
    const std::optional<HttpResponse> &response() const { return m_response; }
    std::optional<int> statusCode() const;
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

    static QString kindName(HttpErrorKind kind);

private:
    HttpErrorKind m_kind;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    QString m_message;
    QByteArray m_what;
};
