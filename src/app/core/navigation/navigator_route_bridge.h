#pragma once

// Tells the process-wide route observer what the application's navigator (a StackView) does with its
// pages: pushes and pops, read from its page list each time its depth changes.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppRouteObserver;

class NavigatorRouteBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)

public:
    explicit NavigatorRouteBridge(QObject *parent = nullptr);

    QObject *navigator() const { return m_navigator; }
    void setNavigator(QObject *navigator);

    // Brings the observer in line with the navigator's pages, bottom first.
    static void sync(AppRouteObserver &observer, QList<const void *> &known, const QList<const void *> &pages);

signals:
    void navigatorChanged();

private slots:
    void depthChanged();

private:
    QPointer<QObject> m_navigator;
    QList<const void *> m_known;
};
