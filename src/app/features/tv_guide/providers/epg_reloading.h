#pragma once

// Whether a reload of guide sources runs now: the sources repository's flag, told to the watchers on
// every change, so a guide view can show that its programmes are about to change. False where the
// repository is not registered.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

// Boolean.
extern const Provider<ValueHolder> epgReloadingProvider;
