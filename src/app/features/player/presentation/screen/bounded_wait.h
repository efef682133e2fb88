#pragma once

// Waits for a task at most a given time on a clock: none when the time ran out first. The task runs on
// to its end and its late result is dropped. `within` is no coroutine itself, so the task it is handed
// never becomes a coroutine argument.
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace bounded_wait_detail {

constexpr std::chrono::milliseconds kPoll{20};

template<typename T>
struct Race {
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
};

template<typename T>
QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<Race<T>> race)
{
    try {
        race->value.emplace(co_await std::move(task));
    } catch (...) {
        race->failure = std::current_exception();
    }
    race->done = true;
}

template<typename T>
QCoro::Task<std::optional<T>> finish(std::shared_ptr<Race<T>> race, Clock *clock, std::chrono::milliseconds bound)
{
    const qint64 deadline = clock->nowMs() + bound.count();
    while (!race->done && clock->nowMs() < deadline)
        co_await clock->sleep(kPoll);
    if (!race->done)
        co_return std::nullopt;
    if (race->failure)
        std::rethrow_exception(race->failure);
    co_return std::move(race->value);
}

} // namespace bounded_wait_detail

template<typename T>
QCoro::Task<std::optional<T>> within(QCoro::Task<T> task, Clock &clock, std::chrono::milliseconds bound)
{
    auto race = std::make_shared<bounded_wait_detail::Race<T>>();
    bounded_wait_detail::run(std::move(task), race);
    return bounded_wait_detail::finish(race, &clock, bound);
}
