/*
 * Tells whether a programme is on air by the given clock, with both ends excluded.
 */
#include "features/epg/domain/epg_guide_queries_types.h"

bool EpgProgramSlice::isNowPlaying(const Clock &clock) const
{
    const QDateTime now = clock.now();
    return now > start && now < end;
}
