/*
 * Keeps a counter for the whole process and raises it by one on each bump, so that the stored
 * value changes, say from 4 to 5.
 */
#include "features/epg/providers/epg_refresh_trigger.h"

#include "core/providers/provider_container.h"

const Provider<ValueHolder> epgRefreshTriggerProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(0); },
                                                      ProviderLifetime::keepForProcess);

void bumpEpgRefreshTrigger(ProviderContainer &container)
{
    ValueHolder *trigger = container.read(epgRefreshTriggerProvider);
    trigger->setValue(trigger->value().toInt() + 1);
}
