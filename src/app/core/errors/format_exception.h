#pragma once

// Text that is not in the expected format (JSON, XML, a number, a date): what low-level parsers throw.
// `ErrorHandler` turns it into a `ParseException` for the views.
#include <QString>

#include <stdexcept>

class FormatException : public std::runtime_error {
public:
    explicit FormatException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
