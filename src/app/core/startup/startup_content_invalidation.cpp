/*
 * Walks a list of state holders in its given order and invalidates each in one container; the list
 * for start-up is a single process-wide object built on first use.
 */
#include "core/startup/startup_content_invalidation.h"

const std::vector<const ProviderBase *> &startupContentProviders()
{
    static const std::vector<const ProviderBase *> providers;
    return providers;
}

void invalidateProviders(ProviderContainer &container, const std::vector<const ProviderBase *> &providers)
{
    for (const ProviderBase *provider : providers)
        container.invalidate(*provider);
}

void invalidateStartupContentProviders(ProviderContainer &container)
{
    invalidateProviders(container, startupContentProviders());
}
