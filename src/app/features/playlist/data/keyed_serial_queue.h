#pragma once

// First-in, first-out chains per key: an action queued under a key starts once every action queued
// before it under the same key has ended, whatever their outcome; its own result or failure goes to
// whoever awaits it, and never holds up the next one. Keys do not wait for each other; a key's entry
// lives only while actions of it are queued or running.
#include "core/concurrency/shared_task.h"

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

template<typename Key>
class KeyedSerialQueue {
public:
    template<typename T>
    SharedTask<T> enqueue(const Key &key, std::function<QCoro::Task<T>()> action)
    {
        std::optional<SharedTask<>> previous;
        if (const auto it = m_tails->find(key); it != m_tails->end())
            previous = it->second;
        const SharedTask<T> operation = SharedTask<T>::start(after<T>(std::move(previous), std::move(action)));
        const SharedTask<> settled = SharedTask<>::start(settle<T>(operation));
        if (settled.isDone())
            return operation;
        (*m_tails)[key] = settled;
        settled.whenDone([tails = std::weak_ptr<Map>(m_tails), key, settled] {
            const auto map = tails.lock();
            if (!map)
                return;
            const auto it = map->find(key);
            if (it != map->end() && it->second.isSame(settled))
                map->erase(it);
        });
        return operation;
    }

    bool isIdle(const Key &key) const { return !m_tails->contains(key); }

private:
    using Map = std::map<Key, SharedTask<>>;

    template<typename T>
    static QCoro::Task<T> after(std::optional<SharedTask<>> previous, std::function<QCoro::Task<T>()> action)
    {
        if (previous)
            co_await *previous;
        if constexpr (std::is_void_v<T>)
            co_await action();
        else
            co_return co_await action();
    }

    template<typename T>
    static QCoro::Task<> settle(SharedTask<T> operation)
    {
        try {
            co_await operation;
        } catch (...) {
        }
    }

    std::shared_ptr<Map> m_tails = std::make_shared<Map>();
};
