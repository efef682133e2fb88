#pragma once

// Focus decisions shared by the views: whether the focused item can be seen at all, and handing the
// focus to a destination's top-navigation item after a switch left it on something out of sight.
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class FocusRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FocusRules *create(class QQmlEngine *, class QJSEngine *);

    // Strict overlap on both axes: touching an edge does not count.
    static bool overlapsWindow(const QRectF &itemRect, const QSizeF &windowSize);
    // A focusable item (a plain item, or a scope that takes the focus itself) that is visible, enabled
    // and inside the window.
    Q_INVOKABLE static bool isFocusVisible(QQuickItem *item);
    // Gives `fallback` the focus when the window's focus is not visible; answers whether it moved.
    Q_INVOKABLE static bool keepFocusVisible(QQuickItem *fallback);

private:
    FocusRules() = default;
};
