#pragma once

// A refused request. Handlers throw it; the router answers it in the backend's error form:
//     {"statusCode": 401, "message": "Invalid credentials", "error": "Unauthorized", "code": "..."}
// where "message" is a text or, for rejected fields, a list of texts, and "code" is present when set.
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <stdexcept>

class ApiError : public std::runtime_error {
public:
    ApiError(int status, QJsonValue message, QString code = {})
        : std::runtime_error(message.isString() ? message.toString().toStdString() : std::string("rejected fields"))
        , m_status(status)
        , m_message(std::move(message))
        , m_code(std::move(code))
    {
    }

    static ApiError badRequest(const QString &message, const QString &code = {}) { return {400, message, code}; }
    static ApiError invalidFields(const QStringList &messages) { return {400, QJsonArray::fromStringList(messages)}; }
    static ApiError unauthorized(const QString &message = QStringLiteral("Unauthorized"), const QString &code = {})
    {
        return {401, message, code};
    }
    static ApiError forbidden(const QString &message = QStringLiteral("Forbidden resource"), const QString &code = {})
    {
        return {403, message, code};
    }
    static ApiError notFound(const QString &message = QStringLiteral("Not Found"), const QString &code = {})
    {
        return {404, message, code};
    }
    static ApiError conflict(const QString &message = QStringLiteral("Conflict"), const QString &code = {})
    {
        return {409, message, code};
    }

    int status() const { return m_status; }
    const QJsonValue &message() const { return m_message; }
    const QString &code() const { return m_code; }

private:
    int m_status;
    QJsonValue m_message;
    QString m_code;
};
