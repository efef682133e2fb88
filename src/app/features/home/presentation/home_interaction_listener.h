#pragma once

// Tells the home's spotlight of every user input inside the home, so that the cinematic trailer ends at
// the first key press, click, drag or wheel turn. An arrow or Back key pressed while the focus is inside
// the home is seen before the focused view: when it is the one that ended the cinematic state it is
// consumed, so it only wakes the home. Other keys, clicks and wheel turns go on as usual.
#include "features/home/spotlight/home_spotlight.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class HomeInteractionListener : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeSpotlight *spotlight READ spotlight WRITE setSpotlight NOTIFY spotlightChanged)

public:
    explicit HomeInteractionListener(QQuickItem *parent = nullptr);
    ~HomeInteractionListener() override;

    HomeSpotlight *spotlight() const { return m_spotlight; }
    void setSpotlight(HomeSpotlight *spotlight);
    // Any other input; answers whether it ended the cinematic state.
    Q_INVOKABLE bool interacted();

signals:
    void spotlightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool focusIsInside() const;
    bool pointerIsInside(const QPointF &scenePosition) const;

    QPointer<HomeSpotlight> m_spotlight;
};
