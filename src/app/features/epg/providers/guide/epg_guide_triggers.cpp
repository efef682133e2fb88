/*
 * Holds two counters that live as long as the process, and one helper that raises whichever it is
 * given by one.
 */
#include "features/epg/providers/guide/epg_guide_triggers.h"

#include "core/providers/provider_container.h"

namespace {

void bump(ProviderContainer &container, const Provider<ValueHolder> &provider)
{
    ValueHolder *trigger = container.read(provider);
    trigger->setValue(trigger->value().toInt() + 1);
}

} // namespace

const Provider<ValueHolder> epgOffsetsRefreshTriggerProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(0); },
                                                             ProviderLifetime::keepForProcess);
const Provider<ValueHolder> epgRemindersRefreshTriggerProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(0); },
                                                               ProviderLifetime::keepForProcess);

// Moves the offsets counter alone. A caller whose change also affects the general guide counter
// must bump that one itself, as GuideCommands::storeOffset() does.
void bumpEpgOffsetsRefreshTrigger(ProviderContainer &container)
{
    bump(container, epgOffsetsRefreshTriggerProvider);
}

void bumpEpgRemindersRefreshTrigger(ProviderContainer &container)
{
    bump(container, epgRemindersRefreshTriggerProvider);
}
