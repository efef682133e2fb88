#pragma once

// The focus targets inside a view in the order Tab walks them, and a step along them: the arrows of a
// column of rows (the settings pages, in the two panes and at phone size) move as Tab and Shift+Tab do,
// without leaving the view.
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class FocusChain final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FocusChain *create(class QQmlEngine *, class QJSEngine *);

    static QList<QQuickItem *> targets(QQuickItem *view);
    // The targets as QML reads them (a list of items).
    Q_INVOKABLE static QVariantList targetsWithin(QQuickItem *view);
    // The index of the target that holds `item` (the target itself or a view inside it); -1 for none.
    Q_INVOKABLE static int indexOf(QQuickItem *view, QQuickItem *item);
    // Gives the focus to the target after (or before) the one that holds `from` and answers it; null at
    // either end. From outside every target it enters at the first (or the last) one.
    Q_INVOKABLE static QQuickItem *step(QQuickItem *view, QQuickItem *from, bool forward);

private:
    FocusChain() = default;
};
