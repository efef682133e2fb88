#pragma once

// The guide's display preferences. Channel names show cleaned while "clean_playlist_names" is on (the
// default); the settings add 1 to the preferences counter after they change a guide setting, which
// reads it again. Logos always take the larger, framed place.
#include "core/models/channel.h"
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

// An integer, 0 at first.
extern const Provider<ValueHolder> epgGuidePreferencesRefreshTriggerProvider;
// A bool.
extern const Provider<ValueHolder> epgGuideCleanChannelNamesProvider;
// A bool, always true.
extern const Provider<ValueHolder> epgGuidePrioritizeLogosProvider;

void bumpEpgGuidePreferencesRefreshTrigger(ProviderContainer &container);

// The name a guide view shows for a channel.
QString epgGuideChannelName(const Channel &channel, bool cleanNames);
// The name of a channel row of the remote-control guide: the guide name, then " · " and the quality of
// the channel's original name ("TF1 · HD") when the name shown no longer says it, as a cleaned one may not.
QString epgGuideRowChannelName(const Channel &channel, bool cleanNames);
