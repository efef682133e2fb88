#pragma once

// An operation that the object does not offer for the value it was given.
#include <QString>

#include <stdexcept>

class UnsupportedOperationError : public std::logic_error {
public:
    explicit UnsupportedOperationError(const QString &message)
        : std::logic_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};
