#pragma once

// Sorts a printed console line into the diagnostics log by the words it contains.
#include "core/services/log_entry.h"

#include <QString>

class ConsoleCapture {
public:
    // Both take the upper-cased line; the first row of each table that matches wins.
    static LogLevel levelOf(const QString &upperLine);
    static QString categoryOf(const QString &upperLine);
    // Logs the line unless it is empty, printed by the framework's own error presentation, or a debug
    // line in a run without tracing. Returns whether it was logged.
    static bool capture(const QString &line);

    // Raised while the framework's default error presentation prints, so its lines are not logged twice.
    class PresentationScope {
    public:
        PresentationScope();
        ~PresentationScope();
        PresentationScope(const PresentationScope &) = delete;
        PresentationScope &operator=(const PresentationScope &) = delete;
    };
};
