#pragma once

// "My list" for the live channel list: whether a row's channel is a favourite of the active profile, and
// adding or removing it, after which every view of the favourites reads them again. A channel is stored
// under its first version's id, as type "CHANNEL". The favourites store is the process's.
#include "core/models/aggregated_channel.h"

#include <QCoro/QCoroTask>

class ProviderContainer;

namespace LiveChannelFavorites {

enum class Outcome { added, removed, addFailed, removeFailed, notRead };

// False without a favourites store; a failed read throws.
QCoro::Task<bool> isChannelFavorite(ProviderContainer &container, AggregatedChannel channel);
// A failed read before the change gives notRead and changes nothing; a failed change tells its direction.
QCoro::Task<Outcome> toggleChannelFavorite(ProviderContainer &container, AggregatedChannel channel);

// The success or error text of an outcome; empty for notRead.
QString noticeText(Outcome outcome);
inline bool succeeded(Outcome outcome)
{
    return outcome == Outcome::added || outcome == Outcome::removed;
}

} // namespace LiveChannelFavorites
