#pragma once

// No backend API key was built into the application.
#include <QString>

#include <stdexcept>

class ApiKeyMissingException : public std::runtime_error {
public:
    explicit ApiKeyMissingException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }
    QString toString() const { return QStringLiteral("ApiKeyMissingException: ") + m_message; }

private:
    QString m_message;
};
