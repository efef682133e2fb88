#pragma once

// The value an asynchronous holder of a family settles on, awaited through a watch that keeps the
// holder while it loads (an invalidation meanwhile is followed to the fresh holder).
#include "core/providers/async_value.h"
#include "core/providers/next_emission.h"
#include "core/providers/provider_watch.h"

#include <stdexcept>

// A failed read is raised again, as a runtime error with the holder's message.
template <typename T, typename Key>
QCoro::Task<T> settledValue(ProviderContainer &container, const ProviderFamily<AsyncValue<T>, Key> &family, Key key)
{
    const ProviderWatch<AsyncValue<T>> watch(container, family, key, &AsyncValueBase::changed, [] {});
    while (watch.holder() && watch.holder()->isLoading())
        co_await nextEmission(watch.holder(), &AsyncValueBase::changed);
    const AsyncValue<T> *holder = watch.holder();
    if (!holder || holder->hasFailed() || !holder->value())
        throw std::runtime_error(holder ? holder->errorMessage().toStdString() : std::string("state holder gone"));
    co_return *holder->value();
}
