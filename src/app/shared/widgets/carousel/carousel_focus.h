#pragma once

// Steering the remote-control focus into and around rails from outside them: a screen jumps from a
// header or a hero into its first rail, and asks whether the focus stands on a rail's see-all card.
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class CarouselFocus final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CarouselFocus *create(class QQmlEngine *, class QJSEngine *);

    // The first rail below `root` (depth first, in child order); null when there is none.
    static QQuickItem *firstRailIn(QQuickItem *root);
    // Asks the first rail below `root` to go to its first item; false when there is no rail, or it is
    // loading or empty.
    Q_INVOKABLE static bool focusFirstItemIn(QQuickItem *root);
    // The focus of `window` lies inside a see-all card; false when nothing has the focus.
    Q_INVOKABLE static bool primaryFocusIsOnSeeAll(QQuickWindow *window);

private:
    CarouselFocus() = default;
};
