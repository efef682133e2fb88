#pragma once

// Failures of the engine binding: the engine refused a command or option, or the player is gone.
#include <QString>

#include <stdexcept>

class EngineError : public std::runtime_error {
public:
    EngineError(const QString &what, int code);
    int code() const { return m_code; }

private:
    int m_code;
};

// Every command on a disposed engine player, a second dispose included, fails with this.
class EngineDisposedError : public std::logic_error {
public:
    EngineDisposedError();
};
