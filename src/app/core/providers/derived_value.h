#pragma once

// A value holder computed from another state holder: it is computed when built, again whenever the
// source emits `signal`, and again when an invalidation replaces the source. Call it from the derived
// holder's factory.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"

#include <memory>
#include <optional>

template <typename Source, typename Signal, typename Compute>
std::unique_ptr<ValueHolder> derivedValue(ProviderRef &ref, const ProviderFamily<Source, std::monostate> &source, Signal signal,
                                          Compute compute)
{
    auto holder = std::make_unique<ValueHolder>();
    ValueHolder *target = holder.get();
    const auto watch = std::make_shared<std::optional<ProviderWatch<Source>>>();
    auto update = [target, compute, weak = std::weak_ptr(watch)] {
        const auto alive = weak.lock();
        if (alive && *alive && (**alive).holder())
            target->setValue(compute(*(**alive).holder()));
    };
    watch->emplace(ref.container(), source, signal, update);
    update();
    ref.onDispose([watch] { watch->reset(); });
    return holder;
}
