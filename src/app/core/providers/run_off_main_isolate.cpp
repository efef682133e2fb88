/*
 * Turns the exception a failed worker left behind into one warning line; the caller then goes on
 * to run the job inline.
 */
#include "core/providers/run_off_main_isolate.h"

#include "core/services/diagnostics_service.h"

void logOffMainWorkerFailure(const QString &label, const std::exception_ptr &failure)
{
    // An exception pointer can only be read by throwing it again; a failure not derived from
    // std::exception keeps this text.
    QString reason = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    diagnostics().warning(QStringLiteral("GENERAL"),
                          QStringLiteral("[Isolate] worker %1 failed (%2); running the job inline").arg(label, reason));
}
