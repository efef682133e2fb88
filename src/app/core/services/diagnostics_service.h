#pragma once

// The process-wide diagnostics log: every line of the program goes through it.
#include <QString>

#include <optional>

enum class LogLevel { debug, info, warning, error };

class DiagnosticsService {
public:
    void log(LogLevel level, const QString &category, const QString &message,
             const std::optional<QString> &details = std::nullopt);
    void debug(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt);
    void info(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt);
    void warning(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt);
    void error(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt);
};

DiagnosticsService &diagnostics();
