#include "core/services/diagnostics_service.h"

#include <cstdio>

namespace {
const char *levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return "DEBUG";
    case LogLevel::info:
        return "INFO";
    case LogLevel::warning:
        return "WARNING";
    case LogLevel::error:
        return "ERROR";
    }
    return "INFO";
}
} // namespace

void DiagnosticsService::log(LogLevel level, const QString &category, const QString &message,
                             const std::optional<QString> &details)
{
    QString line = QStringLiteral("[%1] [%2] %3").arg(QLatin1String(levelName(level)), category, message);
    if (details)
        line += QStringLiteral("\n  Details: ") + *details;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

void DiagnosticsService::debug(const QString &category, const QString &message, const std::optional<QString> &details)
{
    log(LogLevel::debug, category, message, details);
}

void DiagnosticsService::info(const QString &category, const QString &message, const std::optional<QString> &details)
{
    log(LogLevel::info, category, message, details);
}

void DiagnosticsService::warning(const QString &category, const QString &message, const std::optional<QString> &details)
{
    log(LogLevel::warning, category, message, details);
}

void DiagnosticsService::error(const QString &category, const QString &message, const std::optional<QString> &details)
{
    log(LogLevel::error, category, message, details);
}

DiagnosticsService &diagnostics()
{
    static DiagnosticsService service;
    return service;
}
