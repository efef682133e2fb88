#pragma once

// Runs a job once on a short-lived background worker and hands its result, or its exception as it was
// thrown, back to the awaiting coroutine. The job is taken by reference (the caller keeps it while it
// awaits), so no coroutine temporary holds it; it must own everything it reads.
#include "core/concurrency/worker_future.h"

#include <QCoro/QCoroTask>

#include <type_traits>

template <typename Job> auto runWorkerJob(const Job &job) -> QCoro::Task<std::invoke_result_t<const Job &>>
{
    co_return co_await runOnWorker([&job] { return job(); });
}
