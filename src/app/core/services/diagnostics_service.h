#pragma once

// The process-wide diagnostics log: every line of the program goes through it. Texts are redacted
// before they are stored or printed; the newest 1000 entries are kept and handed to listeners.
#include "core/errors/error_description.h"
#include "core/services/log_entry.h"
#include "core/utils/clock.h"

#include <QMutex>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class DiagnosticsService {
public:
    static constexpr std::size_t kMaxEntries = 1000;
    using Listener = std::function<void(const LogEntry &)>;

    explicit DiagnosticsService(Clock &clock = Clock::system());
    ~DiagnosticsService();
    DiagnosticsService(const DiagnosticsService &) = delete;
    DiagnosticsService &operator=(const DiagnosticsService &) = delete;

    void log(LogLevel level, const QString &category, const QString &message,
             const std::optional<QString> &details = std::nullopt,
             const std::optional<ErrorDescription> &errorObject = std::nullopt,
             const std::optional<QString> &stackTrace = std::nullopt);
    void debug(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt);
    void info(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt);
    // The details are the given details and the error's text, one per line, whichever are given.
    void warning(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt,
                 const std::optional<ErrorDescription> &error = std::nullopt,
                 const std::optional<QString> &stackTrace = std::nullopt);
    // The details are the given details, else the error's text.
    void error(const QString &category, const QString &message, const std::optional<QString> &details = std::nullopt,
               const std::optional<ErrorDescription> &error = std::nullopt,
               const std::optional<QString> &stackTrace = std::nullopt);
    void logSync(const QString &message, LogLevel level = LogLevel::info);
    void logSyncError(const QString &message, const std::optional<ErrorDescription> &error);
    // Empties the log; listeners stay.
    void clear();

    std::vector<LogEntry> entries() const;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    Clock &m_clock;
    // Qt may print from its own threads; the message handler then logs from there.
    mutable QMutex m_mutex;
    std::deque<LogEntry> m_entries;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListenerId = 1;
};

DiagnosticsService &diagnostics();
