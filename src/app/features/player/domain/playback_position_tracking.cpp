/*
 * Follows the current stream by its address to tell whether it has played and where a retry
 * starts. Both trackers are primed with begin() and fed by record(), but on a new address the
 * first restarts itself while the second ignores the report.
 */
#include "features/player/domain/playback_position_tracking.h"

void PlaybackProgressEvidence::begin(const QString &streamUrl, std::chrono::milliseconds position)
{
    m_streamUrl = streamUrl;
    m_lastPosition = position;
    m_played = false;
}

void PlaybackProgressEvidence::record(const QString &streamUrl, std::chrono::milliseconds position, bool playing)
{
    if (streamUrl != m_streamUrl) {
        begin(streamUrl, position);
        return;
    }
    if (m_played)
        return;
    const std::optional<std::chrono::milliseconds> previous = m_lastPosition;
    // Updated even while paused, so the next step is measured from the latest report.
    m_lastPosition = position;
    if (!playing || !previous)
        return;
    const auto step = position - *previous;
    // From 10.0 s to 10.5 s counts as played; a jump from 10 s to 40 s does not.
    m_played = step > std::chrono::milliseconds(0) && step <= kMaxPlayedStep;
}

void PlaybackRetryPosition::begin(const QString &streamUrl, std::optional<qint64> startPositionSeconds, bool isLive)
{
    m_streamUrl = streamUrl;
    m_isLive = isLive;
    m_startPositionSeconds =
        (isLive || !startPositionSeconds || *startPositionSeconds < 1) ? std::nullopt : startPositionSeconds;
}

void PlaybackRetryPosition::record(const QString &streamUrl, std::chrono::milliseconds position, bool explicitSeek)
{
    if (streamUrl != m_streamUrl || m_isLive || position.count() < 0)
        return;
    // An unprompted zero would otherwise wipe out the requested start position.
    if (position.count() == 0 && !explicitSeek)
        return;
    // Truncates to whole seconds: 12900 ms gives 12.
    m_startPositionSeconds = std::chrono::duration_cast<std::chrono::seconds>(position).count();
}

std::optional<qint64> PlaybackRetryPosition::secondsFor(const QString &streamUrl) const
{
    if (streamUrl != m_streamUrl || m_isLive)
        return std::nullopt;
    return m_startPositionSeconds;
}
