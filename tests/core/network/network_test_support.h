#pragma once

// Helpers for tests of the HTTP clients: run tasks that may fail and keep how they ended.
#include "core/network/http_error.h"

#include "task_wait.h"

#include <gtest/gtest.h>

#include <exception>

// The value of a finished task, or the exception it ended with.
template <typename T> struct Settled {
    std::optional<T> value;
    std::exception_ptr error;

    // Rethrows the failure as `E`; fails the test when the task did not fail that way.
    template <typename E> E errorAs() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const E &typed) {
            return typed;
        } catch (const std::exception &other) {
            ADD_FAILURE() << "unexpected failure: " << other.what();
            throw;
        }
        ADD_FAILURE() << "the task did not fail";
        throw std::logic_error("the task did not fail");
    }
};

template <typename T> QCoro::Task<Settled<T>> settleTask(QCoro::Task<T> task)
{
    Settled<T> settled;
    try {
        settled.value = co_await std::move(task);
    } catch (...) {
        settled.error = std::current_exception();
    }
    co_return settled;
}

inline QCoro::Task<Settled<bool>> settleTask(QCoro::Task<> task)
{
    Settled<bool> settled;
    try {
        co_await std::move(task);
        settled.value = true;
    } catch (...) {
        settled.error = std::current_exception();
    }
    co_return settled;
}

// Runs `task` to its end; failures are kept instead of being lost inside the event loop.
template <typename T> auto settle(QCoro::Task<T> &&task)
{
    return ::waitFor(settleTask(std::move(task)));
}

inline int statusOf(const HttpError &error)
{
    return error.statusCode().value_or(0);
}

// Awaits tasks that are already running side by side, in order.
inline QCoro::Task<std::vector<Settled<HttpResponse>>> settleAllTasks(std::vector<QCoro::Task<HttpResponse>> tasks)
{
    std::vector<Settled<HttpResponse>> results;
    for (QCoro::Task<HttpResponse> &task : tasks)
        results.push_back(co_await settleTask(std::move(task)));
    co_return results;
}
