#pragma once

// The orders in which live, movie and series lists are asked for; each list says what each orders by.
#include <QString>

enum class ChannelSortOption { alphabetical, recentlyAdded, releaseDate, rating, group, original };

// The option's name as traces and keys write it ("recentlyAdded").
QString channelSortOptionName(ChannelSortOption option);
