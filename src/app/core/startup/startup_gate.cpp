/*
 * Keeps the gate's state twice: one process-wide value behind the static functions, and one in
 * each holder object, which signals its changes. Neither copy updates the other, so a caller has
 * to set both. A state equal to the stored one is dropped in either place, so repeats cause no log
 * line and no signal.
 */
#include "core/startup/startup_gate.h"

#include "core/services/perf_trace.h"

#include <QtDebug>

namespace {
StartupGateState &runtimeState()
{
    static StartupGateState state = StartupGateState::released();
    return state;
}
} // namespace

bool StartupGateRuntime::isBlocking()
{
    return runtimeState().isBlocking;
}

std::optional<QString> StartupGateRuntime::headline()
{
    return runtimeState().headline;
}

void StartupGateRuntime::applyState(const StartupGateState &state)
{
    if (state == runtimeState())
        return;
    runtimeState() = state;
    // The state is already stored here; tracing only decides about the log line.
    if (!PerfTrace::enabled())
        return;
    const QString headline = state.headline.value_or(QString()).trimmed();
    qDebug().noquote() << QStringLiteral("[PERF][STARTUP_GATE] state=%1 message=\"%2\"")
                              .arg(state.isBlocking ? QStringLiteral("blocking") : QStringLiteral("idle"),
                                   headline.isEmpty() ? QStringLiteral("-") : headline);
}

void StartupGateHolder::setState(const StartupGateState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

const Provider<StartupGateHolder> startupGateProvider(
    [](ProviderRef &) { return std::make_unique<StartupGateHolder>(); }, ProviderLifetime::keepForProcess);
