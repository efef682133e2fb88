/*
 * Gives out the one shared instance and, on the first initialize() call, logs under "GENERAL" that
 * analytics are off.
 */
#include "core/services/analytics_service.h"

#include "core/services/diagnostics_service.h"

AnalyticsService &AnalyticsService::instance()
{
    static AnalyticsService service;
    return service;
}

void AnalyticsService::initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    diagnostics().info(QStringLiteral("GENERAL"), QStringLiteral("Analytics disabled on this platform/config"));
}
