#pragma once

// The one way into the guide sources page, as the QML singleton EpgSourcesNavigator: any view (the
// guide settings, for one) asks `open(profileId)`, and the application's navigator pushes the page.
// Only a real profile (id 1 or more) has guide sources.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class EpgSourcesNavigator final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static EpgSourcesNavigator &instance();
    static EpgSourcesNavigator *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void open(double profileId);

signals:
    void pushRequested(double profileId);

private:
    EpgSourcesNavigator() = default;
};
