/*
 * Holds two counters that matter only by changing: a bump reads the count, adds one and writes it
 * back, which is the change their followers react to. Both start at zero and are kept for the
 * whole process, so a count is not reset when its last follower goes.
 */
#include "features/home/providers/home_refresh_triggers.h"

#include "core/providers/provider_container.h"

namespace {

Provider<ValueHolder>::Factory counterFromZero()
{
    return [](ProviderRef &) {
        auto holder = std::make_unique<ValueHolder>();
        holder->setValue(0);
        return holder;
    };
}

void bump(ProviderContainer &container, const Provider<ValueHolder> &trigger)
{
    ValueHolder *counter = container.read(trigger);
    counter->setValue(counter->value().toInt() + 1);
}

} // namespace

const Provider<ValueHolder> homeRefreshTriggerProvider(counterFromZero(), ProviderLifetime::keepForProcess);
const Provider<ValueHolder> featuredRefreshTriggerProvider(counterFromZero(), ProviderLifetime::keepForProcess);

void bumpHomeRefreshTriggers(ProviderContainer &container)
{
    bump(container, homeRefreshTriggerProvider);
    bump(container, featuredRefreshTriggerProvider);
}
