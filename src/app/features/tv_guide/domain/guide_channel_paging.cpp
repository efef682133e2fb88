/*
 * Grows the phone guide's limit one step per scroll: 80 loaded, position 750 of 1000, gives limit
 * 160, mark 80.
 */
#include "features/tv_guide/domain/guide_channel_paging.h"

bool PhoneGuidePaging::onScrolled(double position, double maxExtent, int loadedChannels, int totalChannels)
{
    if (loadedChannels >= totalChannels || loadedChannels < limit || maxExtent <= 0 || position < maxExtent * kThreshold)
        return false;
    mark = limit;
    limit += kStep;
    return true;
}
