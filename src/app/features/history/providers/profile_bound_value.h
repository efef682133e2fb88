#pragma once

// A value of the active profile, read again when the active profile changes or when the holder is
// invalidated. Call it from the holder's factory.
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/profile/providers/profile_providers.h"

#include <memory>

template <typename T>
std::unique_ptr<AsyncValue<T>> profileBoundValue(ProviderRef &ref, const Provider<ValueHolder> &activeProfile,
                                                 std::function<QCoro::Task<T>(QVariant profileId)> read)
{
    ProviderContainer *container = &ref.container();
    const Provider<ValueHolder> *profile = &activeProfile;
    auto holder = std::make_unique<AsyncValue<T>>([container, profile, read] { return read(container->read(*profile)->value()); });
    auto watch = std::make_shared<ProviderWatch<ValueHolder>>(*container, activeProfile, &ValueHolder::valueChanged,
                                                              [target = holder.get()] { target->reload(); });
    ref.onDispose([watch]() mutable { watch.reset(); });
    return holder;
}
