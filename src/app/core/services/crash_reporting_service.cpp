/*
 * Keeps one pluggable callable and hands each error on to it; while none is set, recordError()
 * returns without doing anything.
 */
#include "core/services/crash_reporting_service.h"

CrashReportingService &CrashReportingService::instance()
{
    static CrashReportingService service;
    return service;
}

void CrashReportingService::recordError(const ErrorDescription &error, const std::optional<QString> &stackTrace,
                                        bool fatal)
{
    if (m_backend)
        m_backend(error, stackTrace, fatal);
}

void CrashReportingService::setBackend(Backend backend)
{
    m_backend = std::move(backend);
}
