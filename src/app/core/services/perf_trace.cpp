/*
 * Prints trace lines for a sampled share of runs and times spans of work. One flag, decided by a
 * random draw or set directly, gates the output. `start` returns a span whose marks and single
 * closing line carry the elapsed time, while `event` prints a line on its own. Printed lines pass
 * through `print`, which formats them once and sends them to the console and the developer log.
 */
#include "core/services/perf_trace.h"

#include "build_settings.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/clock.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtDebug>

#include <atomic>

namespace {
// 10 in 1000, so about one run in a hundred is traced.
constexpr double kSampledPerThousand = 10;

// True once the choice is made, by the draw or by `setEnabled`.
std::atomic<bool> g_resolved = false;
std::atomic<bool> g_enabled = false;
std::atomic<Clock *> g_clock = nullptr;
} // namespace

PerfSpan::PerfSpan(QString area, QString name, bool timed)
    : m_area(std::move(area))
    , m_name(std::move(name))
{
    // A span started while tracing is off has no stopwatch and stays silent for good, even if
    // tracing is switched on before it ends.
    if (timed) {
        m_stopwatch.emplace();
        m_stopwatch->start();
    }
}

PerfMeta PerfSpan::withElapsed(const PerfMeta &meta) const
{
    // Dereferences the stopwatch unchecked, so callers must first make sure there is one. A
    // caller's own "elapsedMs" replaces the measured value.
    return PerfTrace::merged({{QStringLiteral("elapsedMs"), m_stopwatch->elapsed()}}, meta);
}

void PerfSpan::mark(const QString &label, const PerfMeta &meta)
{
    if (!PerfTrace::enabled() || m_ended || !m_stopwatch)
        return;
    PerfTrace::print(m_area, m_name, label, withElapsed(meta));
}

bool PerfSpan::finish()
{
    if (m_ended)
        return false;
    // Set even when nothing will be printed, so the first `end` or `fail` closes the span and
    // later calls do nothing.
    m_ended = true;
    return PerfTrace::enabled() && m_stopwatch;
}

void PerfSpan::end(const PerfMeta &meta)
{
    if (finish())
        PerfTrace::print(m_area, m_name, QStringLiteral("END"), withElapsed(meta));
}

void PerfSpan::fail(const QString &error, const PerfMeta &meta)
{
    if (finish())
        PerfTrace::print(m_area, m_name, QStringLiteral("FAIL"),
                         withElapsed(PerfTrace::merged({{QStringLiteral("error"), error}}, meta)));
}

void PerfSpan::fail(const std::exception_ptr &error, const PerfMeta &meta)
{
    fail(ErrorDescription(error).text, meta);
}

void PerfTrace::resolveProductionSampling()
{
    // The exchange lets only the first caller draw, and an earlier `setEnabled` also blocks the
    // draw.
    if (g_resolved.exchange(true))
        return;
    g_enabled = isSampled(QRandomGenerator::global()->generateDouble(), BuildSettings::kPerfTraceForced);
}

bool PerfTrace::isSampled(double draw, bool forced)
{
    // A draw of 0.009 gives 9 and is sampled; 0.02 gives 20 and is not.
    return forced || draw * 1000 < kSampledPerThousand;
}

bool PerfTrace::enabled()
{
    return g_enabled;
}

void PerfTrace::setEnabled(bool enabled)
{
    // Marks the choice as made, so a later call of `resolveProductionSampling` does not replace it
    // with a random one.
    g_resolved = true;
    g_enabled = enabled;
}

PerfSpan PerfTrace::start(const QString &area, const QString &name, const PerfMeta &meta)
{
    PerfSpan span(area, name, enabled());
    if (enabled())
        print(area, name, QStringLiteral("START"), merged({{QStringLiteral("session"), sessionId()}}, meta));
    return span;
}

void PerfTrace::event(const QString &area, const QString &name, const QString &eventWord, const PerfMeta &meta)
{
    if (enabled())
        print(area, name, eventWord, meta);
}

QString PerfTrace::sessionId()
{
    // Fixed at the first call, so the START lines of one process share the same id.
    static const QString id = QString::number(QDateTime::currentMSecsSinceEpoch());
    return id;
}

QString PerfTrace::formatLine(const QString &area, const QString &name, const QString &eventWord, const PerfMeta &meta)
{
    QString line = QStringLiteral("[PERF][%1][%2] %3").arg(area, name, eventWord);
    for (const auto &[key, value] : meta) {
        // Null values drop out together with their key, while a 0 is still printed. An area
        // ISOLATE, name stall, word MINOR and latenessMs 90 give "[PERF][ISOLATE][stall] MINOR
        // latenessMs=90".
        if (!value.isNull())
            line += QLatin1Char(' ') + key + QLatin1Char('=') + value.toString();
    }
    return line;
}

PerfMeta PerfTrace::merged(PerfMeta base, const PerfMeta &overrides)
{
    // An overridden key keeps its place and new keys go to the end: elapsedMs=5 merged with
    // error=x and elapsedMs=7 gives elapsedMs=7, error=x.
    for (const auto &entry : overrides) {
        auto it =
            std::find_if(base.begin(), base.end(), [&](const auto &existing) { return existing.first == entry.first; });
        if (it != base.end())
            it->second = entry.second;
        else
            base.append(entry);
    }
    return base;
}

Clock &PerfTrace::clock()
{
    // Read once, so that the null test and the use see the same pointer even if another thread
    // changes it.
    Clock *clock = g_clock;
    return clock ? *clock : Clock::system();
}

void PerfTrace::useClock(Clock &clock)
{
    // Only the address is kept, so the clock must outlive its use by the trace, the frame watch
    // and the heartbeat.
    g_clock = &clock;
}

void PerfTrace::print(const QString &area, const QString &name, const QString &eventWord, const PerfMeta &meta)
{
    const QString line = formatLine(area, name, eventWord, meta);
    // The console copy is what the diagnostics log captures (at debug level, in sampled runs only).
    qDebug().noquote() << line;
    DiagnosticsLogger::developerLog(QStringLiteral("PERF"), line);
}
