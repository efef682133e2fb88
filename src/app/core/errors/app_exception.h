#pragma once

// The exceptions that repositories and state holders hand to views: a user text and a stable code, with
// the error that was wrapped and where it was caught.
#include <QString>

#include <exception>
#include <optional>

class AppException : public std::exception {
public:
    explicit AppException(QString message, std::optional<QString> code = std::nullopt,
                          std::exception_ptr cause = nullptr, std::optional<QString> stackTrace = std::nullopt)
        : m_message(std::move(message))
        , m_code(std::move(code))
        , m_cause(std::move(cause))
        , m_stackTrace(std::move(stackTrace))
        , m_what(toString().toUtf8())
    {
    }

    const QString &message() const { return m_message; }
    const std::optional<QString> &code() const { return m_code; }
    const std::exception_ptr &cause() const { return m_cause; }
    const std::optional<QString> &stackTrace() const { return m_stackTrace; }

    QString toString() const
    {
        QString text = QStringLiteral("AppException: ") + m_message;
        if (m_code)
            text += QStringLiteral(" (code: %1)").arg(*m_code);
        return text;
    }
    const char *what() const noexcept override { return m_what.constData(); }

    // Throws this exception as its own class, so a handled error can be rethrown without slicing.
    [[noreturn]] virtual void raise() const { throw *this; }

private:
    QString m_message;
    std::optional<QString> m_code;
    std::exception_ptr m_cause;
    std::optional<QString> m_stackTrace;
    QByteArray m_what;
};

class NetworkException : public AppException {
public:
    NetworkException(QString message, QString code, std::optional<int> statusCode = std::nullopt,
                     std::exception_ptr cause = nullptr, std::optional<QString> stackTrace = std::nullopt)
        : AppException(std::move(message), std::move(code), std::move(cause), std::move(stackTrace))
        , m_statusCode(statusCode)
    {
    }

    // The HTTP status when a response arrived.
    const std::optional<int> &statusCode() const { return m_statusCode; }
    // No answer at all (refused, unreachable, timed out before a response): the source loader's
    // "provider unreachable" case.
    bool isConnectionError() const
    {
        return !m_statusCode && (code() == QLatin1String("CONNECTION_ERROR") || code() == QLatin1String("TIMEOUT"));
    }

    [[noreturn]] void raise() const override { throw *this; }

private:
    std::optional<int> m_statusCode;
};

class ParseException : public AppException {
public:
    explicit ParseException(QString message, std::exception_ptr cause = nullptr,
                            std::optional<QString> stackTrace = std::nullopt)
        : AppException(std::move(message), QStringLiteral("FORMAT_ERROR"), std::move(cause), std::move(stackTrace))
    {
    }

    [[noreturn]] void raise() const override { throw *this; }

protected:
    // For parse failures that carry a code of their own ("M3U_WEB_PAGE").
    ParseException(QString message, QString code) : AppException(std::move(message), std::move(code)) {}
};
