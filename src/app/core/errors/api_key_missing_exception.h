#pragma once

// No backend API key was built into the application.
#include <QString>

#include <stdexcept>

class ApiKeyMissingException : public std::runtime_error {
public:
    explicit ApiKeyMissingException(const QString &message)
        : std::runtime_error(QStringLiteral("ApiKeyMissingException: %1").arg(message).toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }
    QString toString() const { return QString::fromStdString(what()); }

private:
    QString m_message;
};
