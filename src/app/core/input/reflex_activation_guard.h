#pragma once

// Keeps the confirm key a user presses by habit right after a view closed itself on a key-down (a PIN
// entry that checks itself on its last digit) from acting on the view that stands behind it: when the
// next key-down after the close is an activation key pressed within the reflex window, that press, its
// repeats and its release reach nobody. Any other key-down, or a later press, acts as usual.
// A page that comes in is guarded against the run of activation presses that opened it (a remote's key
// repeat sends them as presses of their own): from the moment it starts to come in, a press within the
// run gap of the press before it is swallowed, and so is each one that follows within the gap, until
// another key or a pause ends the run; the run may go on past the page's arrival. A press of its own
// acts. A dialog that opens on an activation press is guarded against the rest of that press's run the
// same way.
#include "core/input/key_release_guard.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class ReflexActivationGuard {
public:
    static constexpr std::chrono::milliseconds kReflexWindow{1000};
    // Far longer than a remote's repeat, shorter than a second look.
    static constexpr std::chrono::milliseconds kRunGap{500};

    enum class Follow { nextPress, run };

    // `keyTimestampMs` is the time stamp of the key-down on which the view closed, or of the press that
    // begins a run.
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
    // A page of `navigator` comes in (or has come): a quick run of activation presses meanwhile is swallowed.
    Q_INVOKABLE void setPageArriving(QObject *navigator, bool arriving);
    // A view opens now: when the last key-down was an activation press, the presses that continue its
    // quick run are swallowed. Any other key ends the guard.
    Q_INVOKABLE void guardRunOfLastPress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReflexActivationKeys() = default;
    bool pageArriving();

    ReflexActivationGuard m_guard;
    quint64 m_lastKeyDownMs = 0;
    std::optional<quint64> m_lastActivationMs;
    // The navigators whose page is on its way in; one that goes away meanwhile counts no more.
    QList<QPointer<QObject>> m_arriving;
    bool m_installed = false;
};
