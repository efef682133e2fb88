#pragma once

// The channels feature's state holders: the smart-grouping switch (the settings page sets its value and
// stores it under kSmartGroupingPreference), the selected channel group, the active profile's channel
// rows, those of the selected group and the ids of the active profile's favourite channels. The lists
// read again when the active profile changes; with no active profile they are empty.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/channels/providers/channel_list_state.h"
#include "features/channels/providers/favorites_notifier.h"

inline const QString kSmartGroupingPreference = QStringLiteral("smart_grouping_enabled");

// The stored switch; on without a stored value or without a registered preferences store.
bool readSmartGroupingPreference();

// Boolean, read from the preference once, when first read.
extern const Provider<ValueHolder> smartGroupingEnabledProvider;
// Text, or null while no group is selected.
extern const Provider<ValueHolder> selectedGroupProvider;
// Every row of the active profile's sources; kept 300 s after its last listener.
extern const Provider<ChannelListState> channelsProvider;
// The active profile's rows of the selected group, or all of them while the selected group is none or
// empty.
extern const Provider<ChannelListState> filteredChannelsProvider;
extern const Provider<FavoritesNotifier> favoritesNotifierProvider;
