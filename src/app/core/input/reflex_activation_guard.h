#pragma once

// Keeps the confirm key a user presses by habit right after a view closed itself on a key-down (a PIN
// entry that checks itself on its last digit) from acting on the view that stands behind it: when the
// next key-down after the close is an activation key pressed within the reflex window, that press, its
// repeats and its release reach nobody. Any other key-down, or a later press, acts as usual.
// A page that an activation key opened is guarded against the whole run of presses that key began (a
// remote's key repeat sends them as presses of their own): each activation press that follows the
// previous one within the window is swallowed, until another key or a pause ends the run.
#include "core/input/key_release_guard.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class ReflexActivationGuard {
public:
    static constexpr std::chrono::milliseconds kReflexWindow{1000};

    enum class Follow { nextPress, run };

    // `keyTimestampMs` is the time stamp of the key-down on which the view closed (or the page opened).
    void arm(quint64 keyTimestampMs, Follow follow = Follow::nextPress)
    {
        m_armedAt = keyTimestampMs;
        m_follow = follow;
    }
    bool isArmed() const { return m_armedAt.has_value(); }
    // True when the event is to be swallowed.
    bool swallow(const remote_keys::KeyEventInfo &event);

private:
    std::optional<quint64> m_armedAt;
    Follow m_follow = Follow::nextPress;
    KeyReleaseGuard m_taken{KeyReleaseGuard::Repeats::swallow};
};

// The application-wide filter that applies the guard to the window's key events.
class ReflexActivationKeys final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ReflexActivationKeys &instance();
    static ReflexActivationKeys *create(class QQmlEngine *, class QJSEngine *);

    // Starts watching key-downs, so that a close knows when its key came.
    void install();
    // For a view closing now on the key-down being handled.
    void guardKeyAfterCurrent();
    // For a page opening now: when the last key-down was an activation key, the run of presses it began.
    Q_INVOKABLE void guardRunAfterOpen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReflexActivationKeys() = default;

    ReflexActivationGuard m_guard;
    remote_keys::KeyEventInfo m_lastKeyDown;
    bool m_installed = false;
};
