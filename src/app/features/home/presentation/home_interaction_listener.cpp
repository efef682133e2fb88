/*
 * Filters the events of the whole application and reports input inside this item to the spotlight.
 * eventFilter() drops events of other objects and a hidden item first, then checks the focus for
 * keys or the position for mouse and wheel, and interacted() asks the spotlight. A key press can
 * be consumed here; pointer events are reported and passed on.
 */
#include "features/home/presentation/home_interaction_listener.h"

#include "core/input/remote_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QWheelEvent>

HomeInteractionListener::HomeInteractionListener(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(false);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

HomeInteractionListener::~HomeInteractionListener()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void HomeInteractionListener::setSpotlight(HomeSpotlight *spotlight)
{
    if (m_spotlight == spotlight)
        return;
    m_spotlight = spotlight;
    emit spotlightChanged();
}

bool HomeInteractionListener::eventFilter(QObject *watched, QEvent *event)
{
    // Each input reaches the filter once, as an event of the window.
    if (watched != window() || !isVisible())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool wakes = remote_keys::isDirectionalKey(key) || remote_keys::isBackKey(key);
        // The spotlight is asked last, so a key pressed with the focus elsewhere never wakes it.
        return wakes && focusIsInside() && interacted();
    }
    case QEvent::MouseButtonPress:
        if (pointerIsInside(static_cast<QMouseEvent *>(event)->scenePosition()))
            interacted();
        return false;
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        // Plain hovering does not count, only a move with a button held.
        if (move->buttons() != Qt::NoButton && pointerIsInside(move->scenePosition()))
            interacted();
        return false;
    }
    case QEvent::Wheel:
        if (pointerIsInside(static_cast<QWheelEvent *>(event)->scenePosition()))
            interacted();
        return false;
    default:
        return false;
    }
}

bool HomeInteractionListener::focusIsInside() const
{
    const QQuickItem *focused = window() ? window()->activeFocusItem() : nullptr;
    // isAncestorOf() is false for the item itself, hence the separate comparison.
    return focused && (focused == this || isAncestorOf(focused));
}

bool HomeInteractionListener::pointerIsInside(const QPointF &scenePosition) const
{
    return contains(mapFromScene(scenePosition));
}

bool HomeInteractionListener::interacted()
{
    // The pointer clears itself when the spotlight is destroyed; the answer is then false and keys
    // go on.
    return m_spotlight && m_spotlight->userInteraction();
}
