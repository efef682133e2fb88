/*
 * Rounds window starts and defines equality and hash, so that equivalent guide requests share one
 * key.
 */
#include "features/tv_guide/domain/epg_viewport_query.h"

QDateTime EpgViewportQuery::canonicalWindowStart(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const QTime clock = local.time();
    // Integer division drops the remainder: 20:44 gives 44 / 15 * 15 = 30, hence 20:30.
    return QDateTime(local.date(), QTime(clock.hour(), clock.minute() / 15 * 15));
}

bool EpgViewportQuery::operator==(const EpgViewportQuery &other) const
{
    // `QDateTime` equality compares instants, so the time spec needs its own check.
    return date.date() == other.date.date() && group == other.group && windowStart == other.windowStart
        && windowStart.timeSpec() == other.windowStart.timeSpec() && windowHours == other.windowHours
        && channelOffset == other.channelOffset && channelLimit == other.channelLimit;
}

size_t qHash(const EpgViewportQuery &query, size_t seed)
{
    // `has_value` separates no group from an empty name.
    return qHashMulti(seed, query.date.date(), query.group.value_or(QString()), query.group.has_value(),
                      query.windowStart.toMSecsSinceEpoch(), query.windowHours, query.channelOffset, query.channelLimit);
}
