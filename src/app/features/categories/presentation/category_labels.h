#pragma once

// The category label rules for the views: a name as the lists show it, with or without a custom name.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CategoryLabels final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CategoryLabels *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static QString shown(const QString &name, const QString &customName);
    Q_INVOKABLE static QString cleaned(const QString &name);
    Q_INVOKABLE static int contentTypeIcon(const QString &contentType);
    Q_INVOKABLE static QString searchMemoryKey(const QString &contentType);

private:
    CategoryLabels() = default;
};
