/*
 * Checks a download's average rate and total time on a timer; the first breach marks it broken,
 * ends the checks and cancels the token.
 */
#include "features/playlist/data/download_pace.h"

SourceTooSlowException::SourceTooSlowException()
    : AppException(QStringLiteral("Le serveur envoie la source trop lentement."), QLatin1String(kCode))
{
}

DownloadPace::DownloadPace(DownloadPaceLimits limits, CancelToken token)
    : m_limits(limits)
    , m_token(std::move(token))
{
    m_elapsed.start();
    m_timer.setInterval(m_limits.checkEvery);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
    m_timer.start();
}

void DownloadPace::check()
{
    const qint64 elapsedMs = m_elapsed.elapsed();
    const bool pastDeadline = elapsedMs > m_limits.deadline.count();
    // With the default limits, fewer than 126,976 bytes (4096 × 31) after 31 s is too slow.
    const bool tooSlow = elapsedMs > m_limits.grace.count() && m_bytes * 1000 < m_limits.minBytesPerSecond * elapsedMs;
    if (!pastDeadline && !tooSlow)
        return;
    // Set before the cancel, so code that the cancel wakes already sees broken().
    m_broken = true;
    m_timer.stop();
    m_token.cancel(QStringLiteral("playlist download too slow"));
}
