/*
 * Names what the first screen still waits for as short labels, and traces the joined labels when
 * they differ from the last ones written. begin() sets the moment from which the events' elapsed
 * time is counted, so it belongs before the first trace() of a reveal.
 */
#include "features/home/presentation/home_first_screen_reveal.h"

#include "core/services/perf_trace.h"

QStringList homeFirstScreenBlockers(const QStringList &pendingRails, const QStringList &pendingCardMaps, const HomeRevealIdleState &idle)
{
    QStringList blockers;
    for (const QString &rail : pendingRails)
        blockers.append(QStringLiteral("rail:") + rail);
    for (const QString &map : pendingCardMaps)
        blockers.append(QStringLiteral("cards:") + map);
    if (idle.spotlightDebounce)
        blockers.append(QStringLiteral("spotlight:debounce"));
    if (idle.spotlightPreparations > 0)
        blockers.append(QStringLiteral("spotlight:preparing=%1").arg(idle.spotlightPreparations));
    // The number is part of the label, so going from 3 pending pictures to 2 counts as a change
    // and is traced.
    if (idle.imagesPending > 0)
        blockers.append(QStringLiteral("images:pending=%1").arg(idle.imagesPending));
    return blockers;
}

void HomeRevealTrace::begin()
{
    m_since = m_clock.now();
    m_last.reset();
}

void HomeRevealTrace::trace(const QStringList &blockers)
{
    if (!PerfTrace::enabled())
        return;
    const QString text = blockers.isEmpty() ? QStringLiteral("none") : blockers.join(QLatin1Char(','));
    if (m_last == text)
        return;
    m_last = text;
    // Without an earlier begin(), the first set traced starts the clock and reports about 0 ms.
    if (!m_since.isValid())
        m_since = m_clock.now();
    PerfTrace::event(QStringLiteral("HOME_REVEAL"), QStringLiteral("probe"), QStringLiteral("BLOCKERS"),
                     {{QStringLiteral("sinceMountMs"), m_since.msecsTo(m_clock.now())}, {QStringLiteral("blockers"), text}});
}
