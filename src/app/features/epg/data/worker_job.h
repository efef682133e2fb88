#pragma once

// Runs a job once on a short-lived background worker and hands its result, or its exception as it was
// thrown, back to the awaiting coroutine. The job is taken by reference (the caller keeps it while it
// awaits), so no coroutine temporary holds it; it must own everything it reads.
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

template <typename Job> auto runWorkerJob(const Job &job) -> QCoro::Task<std::invoke_result_t<const Job &>>
{
    using Result = std::invoke_result_t<const Job &>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr failure;
    };
    QFuture<Outcome> worker = QtConcurrent::run([&job] {
        Outcome outcome;
        try {
            outcome.value.emplace(job());
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    Outcome outcome = co_await worker;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}
