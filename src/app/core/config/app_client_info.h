#pragma once

// The client identity headers of backend requests ("X-App-Version", "X-App-Platform").
#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

class AppClientInfo {
public:
    // Fills the headers from the application's version and build number.
    static QCoro::Task<> initialize();
    static const QMap<QString, QString> &headers();
    static QMap<QString, QString> buildHeaders(const QString &buildNumber, const QString &platform, const QString &version);
};
