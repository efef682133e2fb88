#pragma once

// The repair that brings a window's focus back onto a control that can be seen, for the views that
// know when theirs may have gone out of sight: a page closed over views that a resize rebuilt beneath
// it gives the focus back to a control that is gone.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class VisibleFocus final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static VisibleFocus *create(class QQmlEngine *, class QJSEngine *);

    // On the window of `item`: a focus that is not visible goes where the resize's repair sends it.
    Q_INVOKABLE static void restoreIn(QQuickItem *item);

private:
    VisibleFocus() = default;
};
