#include "core/services/startup_telemetry.h"

#include "core/services/analytics_service.h"
#include "core/services/perf_trace.h"
#include "core/utils/clock.h"

StartupTelemetry::StartupTelemetry(Clock &clock)
    : m_clock(clock)
{
}

StartupTelemetry &StartupTelemetry::instance()
{
    static StartupTelemetry telemetry(Clock::system());
    return telemetry;
}

qint64 StartupTelemetry::elapsedMs() const
{
    return m_startedAt->msecsTo(m_clock.now());
}

void StartupTelemetry::markMainStart()
{
    if (!m_startedAt)
        m_startedAt = m_clock.now();
}

void StartupTelemetry::markFirstFrame()
{
    if (m_startedAt && !m_firstFrameMs)
        m_firstFrameMs = elapsedMs();
}

std::optional<StartupReadyReport> StartupTelemetry::markReady(const QString &path, bool profileAvailable,
                                                              bool sourceAvailable)
{
    if (!m_startedAt || m_ready)
        return std::nullopt;
    m_ready = true;
    const StartupReadyReport report{elapsedMs(), m_firstFrameMs, path, profileAvailable, sourceAvailable};
    PerfTrace::event(
        QStringLiteral("STARTUP"), QStringLiteral("READY"), QStringLiteral("REACHED"),
        {{QStringLiteral("startupReadyMs"), report.startupReadyMs},
         {QStringLiteral("firstFrameMs"), report.firstFrameMs ? QVariant(*report.firstFrameMs) : QVariant()},
         {QStringLiteral("path"), report.path},
         {QStringLiteral("profileAvailable"), report.profileAvailable},
         {QStringLiteral("sourceAvailable"), report.sourceAvailable}});
    AnalyticsService::instance().logStartupReady(report.startupReadyMs, report.firstFrameMs, report.path,
                                                 report.profileAvailable, report.sourceAvailable);
    return report;
}
