#pragma once

// What a row of a category list does with a remote-control key (key-down and key-repeat only). In
// reorder mode the picked row moves with Up and Down and Right reaches the row's rename button; outside it Left leaves the list, Right goes to
// the screen's content, and Down on the last row goes nowhere.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class CategoryRowKeys final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Action { Ignore, Swallow, MoveFocusLeft, MoveFocusRight, ContentFocus, MoveUp, MoveDown, FocusRename };
    Q_ENUM(Action)

    static CategoryRowKeys *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static int categoryRow(int key, bool isPress, bool reorderMode, bool picked, bool canMoveUp,
                                       bool canMoveDown, bool isLast, bool hasContentFocus);
    Q_INVOKABLE static int pinnedRow(int key, bool isPress, bool hasContentFocus);

private:
    CategoryRowKeys() = default;
};
