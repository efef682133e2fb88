/*
 * Logs failed list operations as warnings.
 */
#include "core/providers/paginated_notifier.h"

#include "core/services/diagnostics_service.h"

void PaginatedNotifierBase::logFailure(const char *operation, const QString &error)
{
    // One `arg` call fills both places, so a `%1` within the error stays literal.
    diagnostics().warning(QStringLiteral("GENERAL"),
                          QStringLiteral("PaginatedNotifier.%1 error: %2").arg(QLatin1String(operation), error));
}
