#pragma once

// Work handed to another thread and its answer handed back, both marked for ThreadSanitizer
// (thread_handover.h). `runOnWorker` stands for QtConcurrent::run: it takes the function and its
// arguments, runs them on a pool thread (or on the thread that waits for them, when no pool thread took
// them yet) and gives a `WorkerFuture` of the result; an error of the job comes back as it was thrown.
#include "core/concurrency/thread_handover.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// What one job gave or threw: filled on the thread that runs it, read on the thread that waits for it.
template <typename T> class WorkerAnswer {
public:
    template <typename Job> void run(Job &&job) noexcept
    {
        try {
            if constexpr (std::is_void_v<T>)
                std::forward<Job>(job)();
            else
                m_value.emplace(std::forward<Job>(job)());
        } catch (...) {
            m_failure = std::current_exception();
        }
    }
    void fail(std::exception_ptr failure) { m_failure = std::move(failure); }
    // On the running thread, after everything the waiting one reads was written.
    void handOver() const { thread_handover::handOver(this); }
    // On the waiting thread, once the job finished.
    T take()
    {
        thread_handover::takeOver(this);
        if (m_failure)
            std::rethrow_exception(m_failure);
        if constexpr (std::is_void_v<T>)
            return;
        else
            return std::move(*m_value);
    }

private:
    // Empty for a job that gives nothing.
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> m_value;
    std::exception_ptr m_failure;
};

// The waiting side of a job: `co_await` it, or block with `takeResult` off the event loop.
template <typename T> class WorkerFuture {
public:
    WorkerFuture(QFuture<void> finished, std::shared_ptr<WorkerAnswer<T>> answer)
        : m_finished(std::move(finished))
        , m_answer(std::move(answer))
    {
    }

    bool isFinished() const { return m_finished.isFinished(); }
    void waitForFinished() { m_finished.waitForFinished(); }
    T takeResult()
    {
        waitForFinished();
        return m_answer->take();
    }

    bool await_ready() const { return isFinished(); }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        auto *watcher = new QFutureWatcher<void>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, [watcher, awaiting] {
            watcher->deleteLater();
            awaiting.resume();
        });
        watcher->setFuture(m_finished);
    }
    T await_resume() { return m_answer->take(); }

private:
    QFuture<void> m_finished;
    std::shared_ptr<WorkerAnswer<T>> m_answer;
};

namespace worker_future_detail {

// The job as the pool stores it. Qt moves it into its task on the starting thread, then out of the task
// on the running one, both out of the tool's sight: each move takes over what the last one handed over.
template <typename T, typename Call> class HandedOverCall {
public:
    HandedOverCall(Call call, std::shared_ptr<WorkerAnswer<T>> answer)
        : m_call(std::move(call))
        , m_answer(std::move(answer))
    {
        thread_handover::handOver(this);
    }
    HandedOverCall(HandedOverCall &&other) noexcept
        : m_call((thread_handover::takeOver(&other), std::move(other.m_call)))
        , m_answer(std::move(other.m_answer))
    {
        thread_handover::handOver(this);
    }
    HandedOverCall(const HandedOverCall &) = delete;
    HandedOverCall &operator=(const HandedOverCall &) = delete;
    HandedOverCall &operator=(HandedOverCall &&) = delete;
    ~HandedOverCall() = default;

    void operator()()
    {
        m_answer->run(std::move(m_call));
        m_answer->handOver();
    }

private:
    Call m_call;
    std::shared_ptr<WorkerAnswer<T>> m_answer;
};

} // namespace worker_future_detail

template <typename Function, typename... Args>
using WorkerResult = std::invoke_result_t<std::decay_t<Function>, std::decay_t<Args>...>;

template <typename Function, typename... Args>
WorkerFuture<WorkerResult<Function, Args...>> runOnWorker(QThreadPool *pool, Function &&function, Args &&...args)
{
    using T = WorkerResult<Function, Args...>;
    auto answer = std::make_shared<WorkerAnswer<T>>();
    auto call = [function = std::forward<Function>(function), ... args = std::forward<Args>(args)]() mutable -> T {
        return std::invoke(std::move(function), std::move(args)...);
    };
    using Call = worker_future_detail::HandedOverCall<T, decltype(call)>;
    QFuture<void> finished = QtConcurrent::run(pool, Call(std::move(call), answer));
    return WorkerFuture<T>(std::move(finished), std::move(answer));
}

template <typename Function, typename... Args>
WorkerFuture<WorkerResult<Function, Args...>> runOnWorker(Function &&function, Args &&...args)
{
    return runOnWorker(QThreadPool::globalInstance(), std::forward<Function>(function), std::forward<Args>(args)...);
}
