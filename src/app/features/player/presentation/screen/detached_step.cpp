/*
 * Wraps the step in a coroutine whose frame owns both arguments during the wait, and turns an
 * exception into a logged warning.
 */
#include "features/player/presentation/screen/detached_step.h"

#include "core/services/diagnostics_service.h"

namespace {

QCoro::Task<> guarded(QCoro::Task<> step, QString what)
{
    try {
        co_await std::move(step);
    } catch (...) {
        diagnostics().warning(QStringLiteral("PLAYER"), what, std::nullopt, std::current_exception());
    }
}

} // namespace

void runDetached(QCoro::Task<> step, QString what)
{
    guarded(std::move(step), std::move(what));
}
