#pragma once

// A completion that its owner completes once, with a value or a failure, and that others await, each
// for at most a given time. One that goes before it was completed fails its waiters, so that no awaiting
// coroutine stays suspended.
#include "core/concurrency/shared_task.h"
#include "core/utils/clock.h"
// After the task headers: on its own this header stops moc in the standard library's concepts.
#include "core/network/shared_outcome.h"

#include <exception>
#include <stdexcept>
#include <utility>

template <typename T> class OneShot {
public:
    OneShot()
        : m_task(SharedTask<T>::start(awaited(m_outcome)))
    {
    }
    OneShot(const OneShot &) = delete;
    OneShot &operator=(const OneShot &) = delete;
    OneShot(OneShot &&other) noexcept
        : m_outcome(other.m_outcome)
        , m_task(other.m_task)
        , m_owner(std::exchange(other.m_owner, false))
    {
    }
    OneShot &operator=(OneShot &&) = delete;
    ~OneShot()
    {
        if (m_owner)
            fail(std::make_exception_ptr(std::runtime_error("completion abandoned")));
    }

    bool isComplete() const { return m_outcome.isSet(); }
    // Later completions are ignored.
    void complete(T value)
    {
        if (!isComplete())
            m_outcome.set(Result{std::move(value), nullptr});
    }
    void fail(std::exception_ptr failure)
    {
        if (!isComplete())
            m_outcome.set(Result{std::nullopt, std::move(failure)});
    }
    const SharedTask<T> &task() const { return m_task; }

private:
    struct Result {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    static QCoro::Task<T> awaited(SharedOutcome<Result> outcome)
    {
        const Result result = co_await outcome;
        if (result.failure)
            std::rethrow_exception(result.failure);
        co_return *result.value;
    }

    SharedOutcome<Result> m_outcome;
    SharedTask<T> m_task;
    bool m_owner = true;
};

// The task's result, or none when `limit` passed first (the task runs on). Its failure is passed on.
template <typename T> QCoro::Task<std::optional<T>> waitAtMost(SharedTask<T> task, Clock &clock, std::chrono::milliseconds limit)
{
    if (!task.isDone()) {
        SharedOutcome<bool> settled;
        task.whenDone([settled]() mutable {
            if (!settled.isSet())
                settled.set(true);
        });
        const std::unique_ptr<ClockTimer> timer = clock.startTimer(limit, [settled]() mutable {
            if (!settled.isSet())
                settled.set(false);
        });
        if (!co_await settled)
            co_return std::nullopt;
    }
    co_return co_await task;
}
