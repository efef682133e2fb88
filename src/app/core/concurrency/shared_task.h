#pragma once

// A running operation that several callers may await: each awaiter receives the same result, or the
// same failure. The operation starts at once and runs to its end even when nobody awaits it any more.
// `SingleFlight` keeps one such operation per key while it runs.
#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace shared_task_detail {

template<typename T>
struct Outcome {
    std::optional<T> value;
};
template<>
struct Outcome<void> {};

} // namespace shared_task_detail

template<typename T = void>
class SharedTask {
public:
    SharedTask() = default;

    static SharedTask start(QCoro::Task<T> task)
    {
        SharedTask shared;
        shared.m_state = std::make_shared<State>();
        drive(shared.m_state, std::move(task));
        return shared;
    }

    bool isValid() const { return m_state != nullptr; }
    bool isDone() const { return m_state->done; }
    bool isSame(const SharedTask &other) const { return m_state == other.m_state; }

    // Runs `step` once the operation has ended (at once when it has), before the awaiters resume.
    void whenDone(std::function<void()> step) const
    {
        if (m_state->done)
            step();
        else
            m_state->doneSteps.push_back(std::move(step));
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            T await_resume() const
            {
                if (state->failure)
                    std::rethrow_exception(state->failure);
                if constexpr (!std::is_void_v<T>)
                    return *state->outcome.value;
            }
        };
        return Awaiter{m_state};
    }

    // The operation as a task of its own, for APIs that hand out tasks.
    QCoro::Task<T> task() const
    {
        const SharedTask self = *this;
        co_return co_await self;
    }

private:
    struct State {
        bool done = false;
        shared_task_detail::Outcome<T> outcome;
        std::exception_ptr failure;
        std::vector<std::coroutine_handle<>> waiters;
        std::vector<std::function<void()>> doneSteps;
    };

    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                state->outcome.value.emplace(co_await std::move(task));
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->done = true;
        for (auto &step : std::exchange(state->doneSteps, {}))
            step();
        for (const std::coroutine_handle<> waiter : std::exchange(state->waiters, {}))
            waiter.resume();
    }

    std::shared_ptr<State> m_state;
};

// Running operations by key; an entry leaves when its operation ends, unless a newer operation holds
// the key by then.
template<typename Key, typename T = void>
class RunningByKey {
public:
    void put(const Key &key, const SharedTask<T> &operation)
    {
        if (operation.isDone())
            return;
        (*m_running)[key] = operation;
        operation.whenDone([running = std::weak_ptr<Map>(m_running), key, operation] {
            const auto map = running.lock();
            if (!map)
                return;
            const auto it = map->find(key);
            if (it != map->end() && it->second.isSame(operation))
                map->erase(it);
        });
    }
    std::optional<SharedTask<T>> find(const Key &key) const
    {
        const auto it = m_running->find(key);
        return it == m_running->end() ? std::nullopt : std::optional<SharedTask<T>>(it->second);
    }
    bool contains(const Key &key) const { return m_running->contains(key); }
    // Forgets the keys that `predicate` selects; their operations run on.
    template<typename Predicate>
    void forgetIf(Predicate predicate)
    {
        std::erase_if(*m_running, [&](const auto &entry) { return predicate(entry.first); });
    }
    void forget(const Key &key) { m_running->erase(key); }

private:
    using Map = std::map<Key, SharedTask<T>>;
    std::shared_ptr<Map> m_running = std::make_shared<Map>();
};

// One running operation per key: a second caller for a key in flight joins the first one's operation.
template<typename Key, typename T = void>
class SingleFlight : public RunningByKey<Key, T> {
public:
    // `start` is called only when no operation runs under `key`.
    template<typename Start>
    SharedTask<T> run(const Key &key, Start &&start)
    {
        if (auto running = this->find(key))
            return *running;
        SharedTask<T> operation = SharedTask<T>::start(start());
        this->put(key, operation);
        return operation;
    }
};
