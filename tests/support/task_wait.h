#pragma once

// Runs a coroutine to completion inside a test, turning the event loop meanwhile. An exception thrown
// by the task is rethrown here. Call it as `::waitFor(...)`: QCoro's own waitFor is found by argument
// lookup too.
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace task_wait_detail {

template<typename T>
QCoro::Task<std::optional<T>> catching(QCoro::Task<T> task, std::exception_ptr &failure)
{
    std::optional<T> result;
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    co_return result;
}

inline QCoro::Task<> catching(QCoro::Task<> task, std::exception_ptr &failure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
}

} // namespace task_wait_detail

template<typename T>
T waitFor(QCoro::Task<T> &&task)
{
    std::exception_ptr failure;
    std::optional<T> result = QCoro::waitFor(task_wait_detail::catching(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

inline void waitFor(QCoro::Task<> &&task)
{
    std::exception_ptr failure;
    QCoro::waitFor(task_wait_detail::catching(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}
