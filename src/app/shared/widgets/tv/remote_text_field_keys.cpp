/*
 * Maps Up and Down to a backward or forward move on a TV layout, and passes the key class
 * questions on to remote_keys.
 */
#include "shared/widgets/tv/remote_text_field_keys.h"

#include "core/input/remote_keys.h"

RemoteTextFieldKeys *RemoteTextFieldKeys::create(QQmlEngine *, QJSEngine *)
{
    return new RemoteTextFieldKeys;
}

RemoteTextFieldKeys::Move RemoteTextFieldKeys::decide(int key, bool isPress, bool isTV, bool fieldHasPrimaryFocus)
{
    // A release answers none, so one stroke of the key moves once, while held repeats go on
    // moving.
    if (!fieldHasPrimaryFocus || !isPress || !isTV)
        return none;
    if (key == Qt::Key_Up)
        return backward;
    if (key == Qt::Key_Down)
        return forward;
    return none;
}

bool RemoteTextFieldKeys::isSelectKey(int key)
{
    return remote_keys::isSelectKey(key);
}

bool RemoteTextFieldKeys::isDirectionalKey(int key)
{
    return remote_keys::isDirectionalKey(key);
}

bool RemoteTextFieldKeys::isBackKey(int key)
{
    return remote_keys::isBackKey(key);
}
