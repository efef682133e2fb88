/*
 * Maps each sort option to a fixed text equal to its enumerator's name.
 */
#include "core/models/channel_sort_option.h"

QString channelSortOptionName(ChannelSortOption option)
{
    switch (option) {
    case ChannelSortOption::alphabetical: return QStringLiteral("alphabetical");
    case ChannelSortOption::recentlyAdded: return QStringLiteral("recentlyAdded");
    case ChannelSortOption::releaseDate: return QStringLiteral("releaseDate");
    case ChannelSortOption::rating: return QStringLiteral("rating");
    case ChannelSortOption::group: return QStringLiteral("group");
    case ChannelSortOption::original: return QStringLiteral("original");
    }
    // Reached only by a value outside the enumerators, which gives a null text. A new option needs
    // its own case above.
    return QString();
}
