#pragma once

// The failure of an M3U download and parse job, told without the URL: the kind of HTTP failure and its
// status, or the name of the failure's type. The playlist URL can hold the user's credentials, so the
// original text never leaves the job.
#include <QString>

#include <optional>
#include <stdexcept>

class IsolateStreamException : public std::runtime_error {
public:
    explicit IsolateStreamException(QString message, std::optional<QString> code = std::nullopt)
        : std::runtime_error(("IsolateStreamException: " + message).toStdString()), m_message(std::move(message)),
          m_code(std::move(code))
    {
    }

    const QString &message() const { return m_message; }
    const std::optional<QString> &code() const { return m_code; }
    QString toString() const { return QStringLiteral("IsolateStreamException: ") + m_message; }

private:
    QString m_message;
    std::optional<QString> m_code;
};
