/*
 * Sorts logical Qt key codes into the groups that the input rules use, and condenses a QKeyEvent
 * into a KeyEventInfo. The group tests are stateless comparisons, and a key may belong to several
 * groups, as Return does.
 */
#include "core/input/remote_keys.h"

#include <QKeyEvent>

namespace remote_keys {

bool isBackKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

bool isActivationKey(int key)
{
    return key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

bool isSelectKey(int key)
{
    return key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isDirectionalKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

KeyEventInfo KeyEventInfo::from(const QKeyEvent &event)
{
    KeyPhase phase = KeyPhase::down;
    // Release is tested before auto-repeat, so a release becomes up even when it is flagged as a
    // repeat.
    if (event.type() == QEvent::KeyRelease)
        phase = KeyPhase::up;
    else if (event.isAutoRepeat())
        phase = KeyPhase::repeat;
    // A platform without scan codes (offscreen, synthetic events) identifies the key by its logical key.
    const quint32 physical = event.nativeScanCode() != 0 ? event.nativeScanCode() : static_cast<quint32>(event.key());
    return {event.key(), physical, phase, event.timestamp()};
}

} // namespace remote_keys
