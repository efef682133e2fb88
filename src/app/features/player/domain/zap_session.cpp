/*
 * Measures one attempt at starting playback and reports its result once. The marks store
 * milliseconds since construction, and the first call of each time mark wins. Closing writes the
 * report, whose presence is what makes the session closed, and from then on marks and further
 * outcomes are ignored.
 */
#include "features/player/domain/zap_session.h"

#include "core/services/analytics_service.h"
#include "core/services/perf_trace.h"

namespace {

const QString kArea = QStringLiteral("ZAP");
const QString kBackendName = QStringLiteral("libmpv");

// An unset time becomes an invalid QVariant, which keeps "never reached" apart from 0 ms.
QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QString zapOutcomeWord(ZapOutcome outcome)
{
    switch (outcome) {
    case ZapOutcome::success:
        return QStringLiteral("SUCCESS");
    case ZapOutcome::failure:
        return QStringLiteral("FAIL");
    case ZapOutcome::aborted:
        return QStringLiteral("ABORTED");
    case ZapOutcome::superseded:
        break;
    }
    return QStringLiteral("SUPERSEDED");
}

// The type is upper-cased, so "channel" and "CHANNEL" give the same key. Ids below 1 count as
// missing.
QString zapTargetKey(qint64 itemId, const QString &itemType, qint64 playlistId, const QString &streamUrl)
{
    if (itemId < 1)
        return streamUrl;
    return QStringLiteral("%1:%2:%3").arg(playlistId).arg(itemType.toUpper()).arg(itemId);
}

// The clock is held by reference and must outlive the session. The trace reads `m_reason` because
// `reason` has been moved from by then.
ZapSession::ZapSession(QString reason, QString target, const Clock &clock)
    : m_reason(std::move(reason))
    , m_target(std::move(target))
    , m_clock(clock)
    , m_startMs(clock.nowMs())
{
    PerfTrace::event(kArea, kBackendName, QStringLiteral("START"), {{QStringLiteral("reason"), m_reason}});
}

void ZapSession::markBackendOpen()
{
    if (!isClosed() && !m_backendOpenMs)
        m_backendOpenMs = elapsedMs();
}

void ZapSession::markFirstFrame()
{
    if (!isClosed() && !m_ttffMs)
        m_ttffMs = elapsedMs();
}

void ZapSession::markPlaying()
{
    if (isClosed() || m_playingMs)
        return;
    m_playingMs = elapsedMs();
    // Playing implies a picture, so a missing first-frame time takes the playing time; a later
    // markFirstFrame() no longer changes it.
    if (!m_ttffMs)
        m_ttffMs = m_playingMs;
}

void ZapSession::markRetry()
{
    if (!isClosed())
        ++m_retries;
}

void ZapSession::close(ZapOutcome outcome, std::optional<QString> errorFamily)
{
    // The first outcome stands: a supersede() after succeed() neither alters the report nor sends
    // a second event.
    if (isClosed())
        return;
    m_report = ZapReport{ZapBackend::libmpv, m_reason,  outcome, m_backendOpenMs, m_ttffMs,
                         m_playingMs,        m_retries, false,   errorFamily};
    PerfMeta meta{{QStringLiteral("ttffMs"), optionalValue(m_ttffMs)},
                  {QStringLiteral("playingMs"), optionalValue(m_playingMs)},
                  {QStringLiteral("backendOpenMs"), optionalValue(m_backendOpenMs)},
                  {QStringLiteral("retries"), m_retries},
                  {QStringLiteral("fallback"), false},
                  {QStringLiteral("reason"), m_reason}};
    if (errorFamily)
        meta.append({QStringLiteral("errorFamily"), *errorFamily});
    PerfTrace::event(kArea, kBackendName, zapOutcomeWord(outcome), meta);
    AnalyticsService::instance().logZap(kBackendName, errorFamily.value_or(QString()), false,
                                        zapOutcomeWord(outcome).toLower(), m_reason, m_retries, m_ttffMs);
}
