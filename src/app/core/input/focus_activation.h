#pragma once

// Turns an activation key (Select, Enter, Space) on a focused element into a tap on its release, or a
// long press once it has been held 500 ms; too-fast arrow repeats are dropped by the element's own gate.
#include "core/input/key_repeat_gate.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class FocusActivationRules {
public:
    enum class Action { none, tap, longPress };

    // A key-down of an activation key: arms the long-press wait unless one runs or a long press fired.
    bool keyDown();
    // The 500 ms passed while the key is held.
    Action longPressElapsed(bool hasLongPress);
    Action keyUp();
    void reset();
    bool pending() const { return m_pending; }

private:
    bool m_pending = false;
    bool m_waiting = false;
    bool m_longPressFired = false;
};

class FocusActivation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasLongPress MEMBER m_hasLongPress NOTIFY hasLongPressChanged)

public:
    static constexpr int kLongPressMs = 500;

    explicit FocusActivation(QObject *parent = nullptr);

    // Answers whether the key was handled (activation keys and dropped repeats are).
    Q_INVOKABLE bool keyPressed(int key, bool isAutoRepeat);
    // The two halves of keyPressed, for elements that offer the key to their owner in between: false
    // for an arrow repeat that comes too soon (the element swallows it), then the activation itself.
    Q_INVOKABLE bool passesGate(int key, bool isAutoRepeat);
    Q_INVOKABLE bool activationPressed(int key, bool isAutoRepeat);
    // A pointer long press acts only while no key press is armed and no key long press fired.
    Q_INVOKABLE bool pointerLongPressAllowed() const { return !m_rules.pending(); }
    Q_INVOKABLE bool keyReleased(int key, bool isAutoRepeat);
    Q_INVOKABLE void focusLost();
    // Runs the pending long-press wait now (tests).
    void elapseLongPress();

signals:
    void hasLongPressChanged();
    void tapped();
    void longPressed();

private:
    void run(FocusActivationRules::Action action);

    FocusActivationRules m_rules;
    KeyRepeatGate m_gate;
    QTimer m_longPressTimer;
    bool m_hasLongPress = false;
};
