/*
 * Lets the failure view set aside the one file named at construction: moveAside takes the current
 * UTC time for the new name, leaves the renaming to StartupFailureFiles, and logs either the new
 * path or the failure.
 */
#include "app/startup_failure_actions.h"

#include "app/startup_failure_report.h"
#include "core/services/diagnostics_logger.h"

StartupFailureActions::StartupFailureActions(QString filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
{
}

QString StartupFailureActions::moveAside()
{
    const QString aside = StartupFailureFiles::moveAside(m_filePath, QDateTime::currentDateTimeUtc());
    DiagnosticsLogger::developerLog(QStringLiteral("main"), aside.isEmpty()
                                                                ? QStringLiteral("[ERROR] [STARTUP] The data file could not be moved aside: ") + m_filePath
                                                                : QStringLiteral("[OK] [STARTUP] The data file is kept as ") + aside);
    return aside;
}
