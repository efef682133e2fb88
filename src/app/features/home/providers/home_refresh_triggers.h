#pragma once

// The counters that make the home's catalogue-backed data load again: the popular and recently added
// rails (with the cards' maps that cover them) follow `homeRefreshTriggerProvider`, the featured item
// `featuredRefreshTriggerProvider`. The start-up raises both once TMDB's popularity scans ended, so the
// rails take the new TMDB matches.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

extern const Provider<ValueHolder> homeRefreshTriggerProvider;
extern const Provider<ValueHolder> featuredRefreshTriggerProvider;

void bumpHomeRefreshTriggers(ProviderContainer &container);
