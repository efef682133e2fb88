#pragma once

// A backend answer that the account code has already turned into a user text. These live in their own
// namespace: `api::NetworkException` (no response arrived) is unrelated to the `AppException` one.
#include <QString>

#include <optional>
#include <stdexcept>

namespace api {

class ApiException : public std::runtime_error {
public:
    explicit ApiException(const QString &message, std::optional<int> statusCode = std::nullopt)
        : std::runtime_error(describe(message, statusCode).toStdString())
        , m_message(message)
        , m_statusCode(statusCode)
    {
    }

    const QString &message() const { return m_message; }
    const std::optional<int> &statusCode() const { return m_statusCode; }
    QString toString() const { return QString::fromStdString(what()); }

private:
    static QString describe(const QString &message, std::optional<int> statusCode)
    {
        const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
        return QStringLiteral("ApiException: %1 (Status: %2)").arg(message, status);
    }

    QString m_message;
    std::optional<int> m_statusCode;
};

class ServerException : public ApiException {
public:
    ServerException(const QString &message, std::optional<int> statusCode)
        : ApiException(message, statusCode)
    {
    }
};

class NotFoundException : public ApiException {
public:
    explicit NotFoundException(const QString &message)
        : ApiException(message, 404)
    {
    }
};

class UnauthorizedException : public ApiException {
public:
    explicit UnauthorizedException(const QString &message)
        : ApiException(message, 401)
    {
    }
};

class NetworkException : public ApiException {
public:
    explicit NetworkException(const QString &message)
        : ApiException(message)
    {
    }
};

} // namespace api
