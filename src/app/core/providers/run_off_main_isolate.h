#pragma once

// Runs a pure job (ranking, matching) on a short-lived background worker when it is big enough to be
// worth one, and inline on the event loop otherwise. The worker gets its own copy of the input. When the
// worker fails for any reason the job runs once more inline; only an error of that run reaches the caller.
#include "core/concurrency/worker_future.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

// Below this many work items, starting a worker costs more than the job.
inline constexpr int kOffMainWorkThreshold = 32;

void logOffMainWorkerFailure(const QString &label, const std::exception_ptr &failure);

template<typename Callback, typename Input>
auto runOffMainIsolate(Callback callback, Input input, QString label, int workItems)
    -> QCoro::Task<std::invoke_result_t<Callback, const Input &>>
{
    using Output = std::invoke_result_t<Callback, const Input &>;
    if (workItems < kOffMainWorkThreshold)
        co_return callback(input);

    WorkerFuture<Output> worker = runOnWorker([callback, input]() -> Output { return callback(input); });
    std::optional<Output> result;
    std::exception_ptr failure;
    try {
        result.emplace(co_await worker);
    } catch (...) {
        failure = std::current_exception();
    }
    if (result)
        co_return std::move(*result);
    logOffMainWorkerFailure(label, failure);
    co_return callback(input);
}
