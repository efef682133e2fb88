#pragma once

// The application's version and build number, as the QML singleton AppPackageInfo.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppPackageInfo final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)
    // "v" + version + "+" + build number.
    Q_PROPERTY(QString versionLabel READ versionLabel CONSTANT)

public:
    static QString version();
    static QString buildNumber();
    static QString versionLabel();
};
