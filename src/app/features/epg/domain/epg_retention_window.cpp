/*
 * Derives the kept span from a reference instant and tests programmes against it in milliseconds.
 * The SQL bound is rounded up, so it may admit slightly more than the exact test but does not cut
 * off a start that the test would accept.
 */
#include "features/epg/domain/epg_retention_window.h"

namespace {
constexpr qint64 kMsPerSecond = 1000;
}

EpgRetentionWindow::EpgRetentionWindow(QDateTime oldestAllowedEnd, QDateTime newestAllowedStart)
    : m_oldestAllowedEnd(std::move(oldestAllowedEnd))
    , m_newestAllowedStart(std::move(newestAllowedStart))
{
}

EpgRetentionWindow EpgRetentionWindow::at(const QDateTime &reference)
{
    return EpgRetentionWindow(reference.addSecs(-kPastSeconds), reference.addSecs(kFutureSeconds));
}

bool EpgRetentionWindow::contains(const QDateTime &start, const QDateTime &end) const
{
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 endMs = end.toMSecsSinceEpoch();
    return endMs > m_oldestAllowedEnd.toMSecsSinceEpoch() && startMs < m_newestAllowedStart.toMSecsSinceEpoch()
        && endMs > startMs;
}

QDateTime EpgRetentionWindow::sqlNewestAllowedStart() const
{
    return ceilToSecond(m_newestAllowedStart);
}

QDateTime EpgRetentionWindow::ceilToSecond(const QDateTime &time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    // The second modulo keeps the remainder positive before 1970: -1500 gives -500, then 500, and
    // adding 500 yields -1000.
    const qint64 remainder = ((ms % kMsPerSecond) + kMsPerSecond) % kMsPerSecond;
    // Without this exit a time already on a whole second would move a full second ahead.
    if (remainder == 0)
        return time;
    return time.addMSecs(kMsPerSecond - remainder);
}
