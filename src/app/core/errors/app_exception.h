#pragma once

// The exceptions that repositories and state holders hand to views: a user text and a stable code.
#include <QString>

#include <exception>
#include <optional>

class AppException : public std::exception {
public:
    explicit AppException(QString message, std::optional<QString> code = std::nullopt)
        : m_message(std::move(message)), m_code(std::move(code)), m_what(toString().toUtf8())
    {
    }

    const QString &message() const { return m_message; }
    const std::optional<QString> &code() const { return m_code; }

    QString toString() const
    {
        QString text = QStringLiteral("AppException: ") + m_message;
        if (m_code)
            text += QStringLiteral(" (code: %1)").arg(*m_code);
        return text;
    }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    std::optional<QString> m_code;
    QByteArray m_what;
};

class NetworkException : public AppException {
public:
    NetworkException(QString message, QString code, std::optional<int> statusCode = std::nullopt)
        : AppException(std::move(message), std::move(code)), m_statusCode(statusCode)
    {
    }

    const std::optional<int> &statusCode() const { return m_statusCode; }
    bool isConnectionError() const
    {
        return !m_statusCode && (code() == QLatin1String("CONNECTION_ERROR") || code() == QLatin1String("TIMEOUT"));
    }

private:
    std::optional<int> m_statusCode;
};

class ParseException : public AppException {
public:
    explicit ParseException(QString message) : AppException(std::move(message), QStringLiteral("FORMAT_ERROR")) {}
};
