/*
 * Sorts a channel into a playback kind, letting a recognised item type win over its duration and
 * catch-up data.
 */
#include "features/player/domain/playable_item.h"

#include "core/utils/catchup_utils.h"

PlayableItemKind playableKindOf(const Channel &channel)
{
    const QString type = channel.itemType.trimmed().toUpper();
    if (type == QLatin1String("REPLAY"))
        return PlayableItemKind::replay;
    if (type == QLatin1String("EPISODE"))
        return PlayableItemKind::episode;
    if (type == QLatin1String("MOVIE"))
        return PlayableItemKind::movie;
    // Must precede the catch-up test, as a live channel may advertise catch-up too.
    if (channel.duration == Channel::kLiveDuration)
        return PlayableItemKind::live;
    if (CatchupUtils::channelAdvertisesCatchup(channel))
        return PlayableItemKind::replay;
    return PlayableItemKind::movie;
}
