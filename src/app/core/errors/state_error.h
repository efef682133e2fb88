#pragma once

// An operation called at a moment when the object cannot serve it (a value already handed over, a
// result that should exist but does not).
#include <QString>

#include <stdexcept>

class StateError : public std::logic_error {
public:
    explicit StateError(const QString &message)
        : std::logic_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};
