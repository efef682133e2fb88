#pragma once

// Runs the start-up of the profile again, as after leaving offline mode. The running program's start-up
// provides it.
#include "core/providers/provider_container.h"

void restartStartup(ProviderContainer &container);
