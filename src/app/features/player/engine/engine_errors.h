#pragma once

// Failures of the engine binding: the engine refused a command or option, an address's source is gone,
// or the player is gone.
#include <QString>

#include <stdexcept>

class EngineError : public std::runtime_error {
public:
    EngineError(const QString &what, int code);
    int code() const { return m_code; }

private:
    int m_code;
};

// An address that names the login of a source no longer stored: it is not opened, since its mark would
// leave as the password.
class EngineSourceGoneError : public std::runtime_error {
public:
    EngineSourceGoneError();
};

// Every command on a disposed engine player, a second dispose included, fails with this.
class EngineDisposedError : public std::logic_error {
public:
    EngineDisposedError();
};
