#include "core/services/sync_telemetry.h"

#include "core/services/analytics_service.h"
#include "core/services/perf_trace.h"

SyncTelemetry &SyncTelemetry::instance()
{
    static SyncTelemetry telemetry;
    return telemetry;
}

int SyncTelemetry::recordLoginInvocation()
{
    return ++m_loginCount;
}

SyncLoginReport SyncTelemetry::recordLoginResult(qint64 durationMs, bool hasChanges, bool cloudSync, bool ok,
                                                 const QString &trigger)
{
    const SyncLoginReport report{durationMs, m_loginCount, trigger, hasChanges, cloudSync, ok};
    PerfTrace::event(QStringLiteral("SYNC"), QStringLiteral("LOGIN"), QStringLiteral("REPORT"),
                     {{QStringLiteral("durationMs"), report.durationMs},
                      {QStringLiteral("loginCount"), report.loginCount},
                      {QStringLiteral("trigger"), report.trigger},
                      {QStringLiteral("changed"), report.hasChanges},
                      {QStringLiteral("cloudSync"), report.cloudSync},
                      {QStringLiteral("ok"), report.ok}});
    AnalyticsService::instance().logSyncLogin(report.durationMs, report.hasChanges, report.cloudSync, report.loginCount,
                                              report.ok, report.trigger);
    return report;
}
