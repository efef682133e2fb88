/*
 * Answers reads with the caller's default, or with empty text for strings, whatever the key.
 * fetchAndActivate() finishes without waiting and reports false, as nothing was activated.
 */
#include "core/config/remote_config_service.h"

RemoteConfigService &RemoteConfigService::instance()
{
    static RemoteConfigService service;
    return service;
}

QCoro::Task<bool> RemoteConfigService::fetchAndActivate()
{
    co_return false;
}

bool RemoteConfigService::getBool(const QString &, bool defaultValue) const
{
    return defaultValue;
}

qint64 RemoteConfigService::getInt(const QString &, qint64 defaultValue) const
{
    return defaultValue;
}

QString RemoteConfigService::getString(const QString &) const
{
    return QString();
}
