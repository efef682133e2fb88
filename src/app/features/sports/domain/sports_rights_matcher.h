#pragma once

// The user's channels of the broadcasters that hold an event's rights, when neither the guide nor a
// channel name found the event: the guide of each channel, where it has one, keeps the channels that
// air the event, drops those that air something else and ranks the rest. A pure function of its
// message, run off the UI thread.
#include "features/sports/domain/sports_channel_records.h"

inline constexpr int kRightsOffersPerEvent = 64;

// Kind `rights`, confidence `possible`, with broadcaster and merge keys; events without an offer are
// left out.
SportsMatchesByEvent probableSportsChannels(const SportsProbableInput &input);
