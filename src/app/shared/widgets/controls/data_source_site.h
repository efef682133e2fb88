#pragma once

// Opens a data source's web site in the browser; when nothing opens it, an error snack bar names the
// site's host.
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class DataSourceSite final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString theTvdbSite READ theTvdbSite CONSTANT)

public:
    using Opener = std::function<bool(const QUrl &)>;

    static DataSourceSite *create(class QQmlEngine *, class QJSEngine *);

    static QString theTvdbSite() { return QStringLiteral("https://thetvdb.com"); }
    // Answers whether the site opened; `opener` stands for the platform's browser call.
    static bool open(const QUrl &address, const Opener &opener);
    Q_INVOKABLE static bool openSite(const QString &address);

private:
    DataSourceSite() = default;
};
