/*
 * Wraps a key code and repeat flag from QML into a key event stamped by its own running clock,
 * then lets the D-pad gate decide.
 */
#include "core/input/key_repeat_gate.h"

KeyRepeatGate::KeyRepeatGate(QObject *parent) : QObject(parent)
{
    m_clock.start();
}

bool KeyRepeatGate::passes(int key, bool isAutoRepeat)
{
    const remote_keys::KeyEventInfo info{key, static_cast<quint32>(key),
                                         isAutoRepeat ? remote_keys::KeyPhase::repeat : remote_keys::KeyPhase::down,
                                         static_cast<quint64>(m_clock.elapsed())};
    return m_gate.shouldProcess(info);
}
