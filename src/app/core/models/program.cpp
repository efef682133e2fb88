/*
 * Places a programme in time against the given clock and works out how much of it has run. The
 * three state tests use strict comparisons, so at the exact start or end none of them is true.
 */
#include "core/models/program.h"

#include <algorithm>

bool Program::isNowPlaying(const Clock &clock) const
{
    const QDateTime now = clock.now();
    return now > start && now < end;
}

bool Program::isPast(const Clock &clock) const
{
    return clock.now() > end;
}

bool Program::isFuture(const Clock &clock) const
{
    return clock.now() < start;
}

double Program::progressPercentage(const Clock &clock) const
{
    const QDateTime now = clock.now();
    if (now > end)
        return 100.0;
    if (now < start)
        return 0.0;
    // Whole seconds only: 10 minutes into a 30-minute programme gives 600 / 1800, about 33.3.
    const qint64 elapsedSeconds = (now.toMSecsSinceEpoch() - start.toMSecsSinceEpoch()) / 1000;
    const qint64 lengthSeconds = (end.toMSecsSinceEpoch() - start.toMSecsSinceEpoch()) / 1000;
    // A programme shorter than a second has no measurable progress while it runs.
    if (lengthSeconds == 0)
        return 0.0;
    return std::clamp(double(elapsedSeconds) / double(lengthSeconds) * 100.0, 0.0, 100.0);
}
