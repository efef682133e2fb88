#pragma once

// Placed around the application's navigator: it sees the keys no page handled. Too-fast arrow repeats
// are dropped; a Back goes back one page when the navigator has one (a page whose `refusesPop` is true
// gets `popRequested()` instead and decides); the media keys become remote-key notifications for
// whoever listens above the pages.
#include "core/input/tv_dpad_repeat_gate.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TvRemoteShortcuts : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The navigator: an object with a `depth` property and a `pop()` method (a StackView).
    Q_PROPERTY(QObject *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)

public:
    explicit TvRemoteShortcuts(QQuickItem *parent = nullptr);

    QObject *navigator() const { return m_navigator; }
    void setNavigator(QObject *navigator);

    // The logical key of the notification a media key turns into; 0 for any other key.
    static int mediaNotificationKey(int key);

signals:
    void navigatorChanged();
    void remoteKeyNotification(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool goBack();

    TvDpadRepeatGate m_gate;
    QPointer<QObject> m_navigator;
};
