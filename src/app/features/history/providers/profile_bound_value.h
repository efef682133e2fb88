#pragma once

// A value of the active profile, read again when the active profile changes or when the holder is
// invalidated; and a paged holder of the active profile. Call them from the holder's factory.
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

// A paged holder of the active profile, made by `make` for the profile's id; a profile switch builds it
// anew (invalidating `self`) once the switch has been announced to everyone.
template <typename Notifier>
std::unique_ptr<Notifier> profileBoundPages(ProviderRef &ref, const Provider<Notifier> &self, const Provider<ValueHolder> &activeProfile,
                                            const std::function<std::unique_ptr<Notifier>(QString profileId)> &make)
{
    ProviderContainer *container = &ref.container();
    std::unique_ptr<Notifier> notifier = make(container->read(activeProfile)->value().toString());
    auto watch = std::make_shared<ProviderWatch<ValueHolder>>(
        *container, activeProfile, &ValueHolder::valueChanged, [container, &self, target = notifier.get()] {
            QMetaObject::invokeMethod(target, [container, &self] { container->invalidate(self); }, Qt::QueuedConnection);
        });
    ref.onDispose([watch]() mutable { watch.reset(); });
    return notifier;
}
