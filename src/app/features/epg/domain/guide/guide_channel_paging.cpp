/*
 * Raises the channel limit by one step when scrolling passes the threshold and more channels
 * remain.
 */
#include "features/epg/domain/guide/guide_channel_paging.h"

bool PhoneGuidePaging::onScrolled(double position, double maxExtent, int loadedChannels, int totalChannels)
{
    // Fewer loaded channels than the limit means the last raise is not filled yet, so it is not
    // raised again.
    if (loadedChannels >= totalChannels || loadedChannels < limit || maxExtent <= 0 || position < maxExtent * kThreshold)
        return false;
    mark = limit;
    limit += kStep;
    return true;
}
