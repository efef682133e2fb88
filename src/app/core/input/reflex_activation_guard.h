#pragma once

// Keeps the confirm key a user presses by habit right after a view closed itself on a key-down (a PIN
// entry that checks itself on its last digit) from acting on the view that stands behind it: when the
// next key-down after the close is an activation key pressed within the reflex window, that press, its
// repeats and its release reach nobody. Any other key-down, or a later press, acts as usual.
#include "core/input/key_release_guard.h"

#include <QObject>

#include <chrono>
#include <optional>

class ReflexActivationGuard {
public:
    static constexpr std::chrono::milliseconds kReflexWindow{1000};

    // `closingKeyTimestampMs` is the time stamp of the key-down on which the view closed.
    void arm(quint64 closingKeyTimestampMs) { m_armedAt = closingKeyTimestampMs; }
    bool isArmed() const { return m_armedAt.has_value(); }
    // True when the event is to be swallowed.
    bool swallow(const remote_keys::KeyEventInfo &event);

private:
    std::optional<quint64> m_armedAt;
    KeyReleaseGuard m_taken{KeyReleaseGuard::Repeats::swallow};
};

// The application-wide filter that applies the guard to the window's key events.
class ReflexActivationKeys final : public QObject {
    Q_OBJECT

public:
    static ReflexActivationKeys &instance();

    // Starts watching key-downs, so that a close knows when its key came.
    void install();
    // For a view closing now on the key-down being handled.
    void guardKeyAfterCurrent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReflexActivationKeys() = default;

    ReflexActivationGuard m_guard;
    quint64 m_lastKeyDownMs = 0;
    bool m_installed = false;
};
