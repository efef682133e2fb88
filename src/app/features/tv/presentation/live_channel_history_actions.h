#pragma once

// The history view's changes to the active profile's watch history: clearing every channel of it
// (afterwards no channel stays selected) and removing one channel. The history store is the process's.
#include "core/models/aggregated_channel.h"

#include <QCoro/QCoroTask>

class ProviderContainer;

namespace LiveChannelHistoryActions {

// False when it failed: the history stays as it was.
QCoro::Task<bool> clearChannelHistory(ProviderContainer &container);
// Failures are logged only: the entry stays.
QCoro::Task<> removeFromHistory(ProviderContainer &container, AggregatedChannel channel);

} // namespace LiveChannelHistoryActions
