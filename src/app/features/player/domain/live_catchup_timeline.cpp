/*
 * Holds the rules for playing a live channel from its archive in windows. windowEnd bounds a
 * window, nextWindowStart chains to the following one or ends the chain, and seekTarget maps a
 * seek on the bar that barStart opens. Most of them lean on isLive, and the current time is passed
 * in.
 */
#include "features/player/domain/live_catchup_timeline.h"

namespace {

QDateTime plus(const QDateTime &instant, std::chrono::seconds seconds)
{
    return instant.addSecs(seconds.count());
}

QDateTime minus(const QDateTime &instant, std::chrono::seconds seconds)
{
    return instant.addSecs(-seconds.count());
}

} // namespace

QDateTime LiveCatchupTimeline::floorToMinute(const QDateTime &instant)
{
    const QDateTime utc = instant.toUTC();
    return QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute()), Qt::UTC);
}

bool LiveCatchupTimeline::isLive(const QDateTime &instant, const QDateTime &now)
{
    // Exactly 90 s behind now still counts as live, and so does an instant in the future.
    return !(instant < minus(now, kLiveMargin));
}

QDateTime LiveCatchupTimeline::windowEnd(const QDateTime &start, const std::optional<QDateTime> &programmeEnd)
{
    // A programme end under 60 s after the start is ignored: start 20:00:00 with end 20:00:30
    // gives 22:00:00.
    if (programmeEnd && !(*programmeEnd < plus(start, kMinimumProgrammeRemainder)))
        return programmeEnd->toUTC();
    return plus(start, kWindowWithoutProgrammeEnd);
}

std::optional<QDateTime> LiveCatchupTimeline::nextWindowStart(const QDateTime &now, const QDateTime &position,
                                                              const QDateTime &windowEnd)
{
    // Hands over only from the last 60 s of the window, and not when the window's end is itself
    // live.
    if (!(position < minus(windowEnd, kHandOverMargin)) && !isLive(windowEnd, now))
        return windowEnd;
    return std::nullopt;
}

bool LiveCatchupTimeline::canRestart(const QDateTime &now, const QDateTime &programmeStart, int archiveDays)
{
    if (isLive(programmeStart, now))
        return false;
    if (archiveDays <= 0)
        return true;
    // Widened to 64 bits before multiplying, so a large day count cannot overflow.
    return !(programmeStart < now.addSecs(-qint64(archiveDays) * kArchiveDay.count()));
}

QDateTime LiveCatchupTimeline::barStart(const QDateTime &now, const QDateTime &position,
                                        const std::optional<QDateTime> &reference)
{
    const QDateTime edge = (reference && *reference < now) ? *reference : minus(now, kDefaultBarDepth);
    return position < edge ? position : edge;
}

std::optional<QDateTime> LiveCatchupTimeline::seekTarget(const QDateTime &position, const QDateTime &now,
                                                         const QDateTime &target)
{
    if (!isLive(target, now))
        return target;
    // A backward seek within the live margin still gets a target, 90 s behind now.
    if (target < position)
        return minus(now, kLiveMargin);
    return std::nullopt;
}
