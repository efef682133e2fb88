#pragma once

// Remote values of the feature flags. The remote-configuration kit has no options for this platform, so
// every read answers the default its reader gives.
#include <QCoro/QCoroTask>
#include <QString>

class RemoteConfigService {
public:
    static RemoteConfigService &instance();

    QCoro::Task<bool> fetchAndActivate();
    bool getBool(const QString &key, bool defaultValue) const;
    qint64 getInt(const QString &key, qint64 defaultValue) const;
    QString getString(const QString &key) const;
};
