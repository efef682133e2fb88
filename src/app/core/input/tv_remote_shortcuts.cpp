/*
 * Handles the key presses that reach this item in a fixed order: repeat gate, media keys, then
 * Back. A handled or dropped press is accepted and so goes no further; any other is ignored and
 * travels on to the parent. The navigator is driven by property and method names alone, without
 * depending on its type.
 */
#include "core/input/tv_remote_shortcuts.h"

#include <QKeyEvent>

TvRemoteShortcuts::TvRemoteShortcuts(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(false);
}

void TvRemoteShortcuts::setNavigator(QObject *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    emit navigatorChanged();
}

int TvRemoteShortcuts::mediaNotificationKey(int key)
{
    switch (key) {
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
        return Qt::Key_MediaTogglePlayPause;
    case Qt::Key_MediaNext:
        return Qt::Key_MediaNext;
    case Qt::Key_MediaPrevious:
        return Qt::Key_MediaPrevious;
    default:
        return 0;
    }
}

void TvRemoteShortcuts::keyPressEvent(QKeyEvent *event)
{
    const auto info = remote_keys::KeyEventInfo::from(*event);
    if (!m_gate.shouldProcess(info)) {
        event->accept();
        return;
    }
    // The gate thins arrows only, so a held media key sends a notification for each repeat too.
    if (const int notification = mediaNotificationKey(event->key());
        notification != 0 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit remoteKeyNotification(notification);
        return;
    }
    // Only a first press goes back, so holding the key does not pop page after page. goBack stands
    // last because it acts as soon as it is called.
    if (info.phase == remote_keys::KeyPhase::down && remote_keys::isBackKey(event->key()) && goBack()) {
        event->accept();
        return;
    }
    event->ignore();
}

bool TvRemoteShortcuts::goBack()
{
    // At depth 1 only the root page is left; the answer is false and the Back press travels on.
    if (!m_navigator || m_navigator->property("depth").toInt() <= 1)
        return false;
    // A page that guards its own leaving (it refuses pops) decides what the Back does.
    QObject *top = m_navigator->property("currentItem").value<QObject *>();
    if (top && top->property("refusesPop").toBool()) {
        QMetaObject::invokeMethod(top, "popRequested");
        return true;
    }
    QMetaObject::invokeMethod(m_navigator, "pop");
    return true;
}
