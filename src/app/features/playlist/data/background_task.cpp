/*
 * Runs a coroutine nobody awaits and turns whatever it throws into a redacted warning in the
 * diagnostics log.
 */
#include "features/playlist/data/background_task.h"

#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"

#include "core/errors/error_description.h"

namespace {

// All arguments are taken by value, so they live in the coroutine's frame after the caller has
// returned.
QCoro::Task<> guarded(QCoro::Task<> task, QString category, std::function<QString(const QString &)> describeFailure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        diagnostics().warning(category, describeFailure(redactedErrorText(std::current_exception())));
    }
}

} // namespace

void runInBackground(QCoro::Task<> task, QString category, std::function<QString(const QString &)> describeFailure)
{
    // Dropping the returned task does not stop it: a QCoro coroutine runs on without its Task
    // object.
    guarded(std::move(task), std::move(category), std::move(describeFailure));
}

QString redactedErrorText(const std::exception_ptr &error)
{
    return SensitiveDataRedactor::redactText(ErrorDescription(error).text);
}
