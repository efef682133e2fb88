#pragma once

// Keeps a state holder for a while after its last listener left, so a view that comes back soon finds
// it as it was. Call it from the holder's factory.
#include "core/providers/provider.h"

#include <chrono>

namespace CacheForExtension {
void cacheFor(ProviderRef &ref, std::chrono::milliseconds duration);
}
