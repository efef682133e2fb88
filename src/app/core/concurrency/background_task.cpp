/*
 * Work given to run is wrapped so that a failure ends as a redacted warning, then listed by track
 * until it ends; drain waits for that list to empty.
 */
#include "core/concurrency/background_task.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString category, std::function<QString(const QString &)> describeFailure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        diagnostics().warning(category, describeFailure(redactedErrorText(std::current_exception())));
    }
}

} // namespace

void BackgroundWork::run(QCoro::Task<> task, QString category, std::function<QString(const QString &)> describeFailure)
{
    track(SharedTask<>::start(guarded(std::move(task), std::move(category), std::move(describeFailure))));
}

void BackgroundWork::track(const SharedTask<> &task)
{
    if (task.isDone())
        return;
    // List iterators survive other insertions and erasures, so each task can later remove exactly
    // its own entry.
    const auto position = m_running->insert(m_running->end(), task);
    // The weak pointer lets a task outlive the list and avoids an ownership cycle through the
    // stored step.
    task.whenDone([running = std::weak_ptr<std::list<SharedTask<>>>(m_running), position] {
        if (const auto list = running.lock())
            list->erase(position);
    });
}

QCoro::Task<> BackgroundWork::drain()
{
    const auto running = m_running;
    while (!running->empty()) {
        // Done steps run before awaiters resume, so this entry has left the list by the next
        // check.
        const SharedTask<> next = running->front();
        try {
            co_await next;
        } catch (...) {
            // Tracked work reports its own failures.
        }
    }
}

QString redactedErrorText(const std::exception_ptr &error)
{
    return SensitiveDataRedactor::redactText(ErrorDescription(error).text);
}
