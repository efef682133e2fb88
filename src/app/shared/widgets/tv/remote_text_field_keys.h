#pragma once

// What the remote-friendly text field does with a key: on a TV layout Up and Down leave the field (the
// caret does not move); everywhere else every key goes to the field and its ancestors as usual.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class RemoteTextFieldKeys final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Move { none = 0, backward = -1, forward = 1 };
    Q_ENUM(Move)

    static RemoteTextFieldKeys *create(class QQmlEngine *, class QJSEngine *);

    // For a key press or repeat (`isPress`) or a release of `key`.
    static Move decide(int key, bool isPress, bool isTV, bool fieldHasPrimaryFocus);

    Q_INVOKABLE static int moveFor(int key, bool isPress, bool isTV, bool fieldHasPrimaryFocus)
    {
        return decide(key, isPress, isTV, fieldHasPrimaryFocus);
    }
    Q_INVOKABLE static bool isSelectKey(int key);
    Q_INVOKABLE static bool isDirectionalKey(int key);
    Q_INVOKABLE static bool isBackKey(int key);

private:
    RemoteTextFieldKeys() = default;
};
