/*
 * FocusActivationRules holds the press state and decides, while FocusActivation adds the timer,
 * the arrow gate and the signals. A press arms the timer, and either its timeout or the release
 * asks the rules for an action, which run emits.
 */
#include "core/input/focus_activation.h"

bool FocusActivationRules::keyDown()
{
    // Refusing a second key-down keeps it from restarting the running timer.
    if (m_longPressFired || m_waiting)
        return false;
    m_pending = true;
    m_waiting = true;
    return true;
}

FocusActivationRules::Action FocusActivationRules::longPressElapsed(bool hasLongPress)
{
    m_waiting = false;
    // Without a long-press handler the press stays pending, so a key held 700 ms still gives a tap
    // on release. With one, longPress comes at 500 ms and the release gives none.
    if (!m_pending || !hasLongPress)
        return Action::none;
    m_longPressFired = true;
    return Action::longPress;
}

FocusActivationRules::Action FocusActivationRules::keyUp()
{
    const bool tap = m_pending && !m_longPressFired;
    reset();
    return tap ? Action::tap : Action::none;
}

void FocusActivationRules::reset()
{
    m_pending = false;
    m_waiting = false;
    m_longPressFired = false;
}

FocusActivation::FocusActivation(QObject *parent) : QObject(parent)
{
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(kLongPressMs);
    connect(&m_longPressTimer, &QTimer::timeout, this, &FocusActivation::elapseLongPress);
}

bool FocusActivation::keyPressed(int key, bool isAutoRepeat)
{
    return !passesGate(key, isAutoRepeat) || activationPressed(key, isAutoRepeat);
}

bool FocusActivation::passesGate(int key, bool isAutoRepeat)
{
    return m_gate.passes(key, isAutoRepeat);
}

bool FocusActivation::activationPressed(int key, bool isAutoRepeat)
{
    if (!remote_keys::isActivationKey(key))
        return false;
    if (!isAutoRepeat && m_rules.keyDown())
        m_longPressTimer.start();
    return true;
}

bool FocusActivation::keyReleased(int key, bool isAutoRepeat)
{
    if (!remote_keys::isActivationKey(key))
        return false;
    // Some platforms send a release with every repeat; it is consumed without ending the hold.
    if (isAutoRepeat)
        return true;
    m_longPressTimer.stop();
    run(m_rules.keyUp());
    return true;
}

void FocusActivation::focusLost()
{
    m_longPressTimer.stop();
    // Clears the pending press, so a release arriving after the focus has returned gives no tap.
    m_rules.reset();
}

void FocusActivation::elapseLongPress()
{
    // Matters when called directly: the timer could otherwise fire again for the same press.
    m_longPressTimer.stop();
    run(m_rules.longPressElapsed(m_hasLongPress));
}

void FocusActivation::run(FocusActivationRules::Action action)
{
    if (action == FocusActivationRules::Action::tap)
        emit tapped();
    else if (action == FocusActivationRules::Action::longPress)
        emit longPressed();
}
