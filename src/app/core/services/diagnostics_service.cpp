/*
 * Redacts the message, details, error text and stack trace of a log call, prints the entry to
 * stderr, stores it in a bounded queue and then calls the listeners. The level and sync methods
 * only shape their arguments and end in `log`, so redaction and trimming happen in one place. One
 * mutex guards the entries, the listener list and the id counter; it is not held while the line is
 * printed or while listeners run.
 */
#include "core/services/diagnostics_service.h"

#include "core/services/sensitive_data_redactor.h"

#include <QMutexLocker>

#include <cstdio>

namespace {
std::optional<QString> redacted(const std::optional<QString> &text)
{
    // An absent text stays absent instead of becoming an empty string, so the entry's output
    // leaves that section out.
    return text ? std::optional<QString>(SensitiveDataRedactor::redactText(text)) : std::nullopt;
}
} // namespace

DiagnosticsService::DiagnosticsService(Clock &clock)
    : m_clock(clock)
{
}

// The program's service goes at exit, after the pool threads that wrote its last lines stopped. They stop
// through Qt's own locks, which ThreadSanitizer cannot see: taking the lock shows their lines written
// before the entries go.
DiagnosticsService::~DiagnosticsService()
{
    const QMutexLocker lock(&m_mutex);
}

void DiagnosticsService::log(LogLevel level, const QString &category, const QString &message,
                             const std::optional<QString> &details, const std::optional<ErrorDescription> &errorObject,
                             const std::optional<QString> &stackTrace)
{
    LogEntry entry;
    entry.stackTrace = redacted(stackTrace);
    if (errorObject)
        entry.error.emplace(errorObject->typeName, SensitiveDataRedactor::redactText(errorObject->text));
    entry.timestamp = m_clock.now();
    entry.level = level;
    entry.category = category;
    entry.message = SensitiveDataRedactor::redactText(message);
    entry.details = redacted(details);

    // Straight to stderr, not through Qt's message handler, which would capture the line again.
    std::fprintf(stderr, "%s\n", entry.toString().toUtf8().constData());

    std::vector<std::pair<int, Listener>> listeners;
    {
        const QMutexLocker lock(&m_mutex);
        m_entries.push_back(entry);
        // With 1000 entries held, the push makes 1001 and the oldest one goes.
        while (m_entries.size() > kMaxEntries)
            m_entries.pop_front();
        // Listeners run from this copy after the lock is released. QMutex is not recursive, so a
        // listener that logs or reads `entries()` would deadlock under it. Adding or removing a
        // listener from inside the loop changes who gets later entries, not this one.
        listeners = m_listeners;
    }
    for (const auto &[id, listener] : listeners)
        listener(entry);
}

void DiagnosticsService::debug(const QString &category, const QString &message, const std::optional<QString> &details)
{
    log(LogLevel::debug, category, message, details);
}

void DiagnosticsService::info(const QString &category, const QString &message, const std::optional<QString> &details)
{
    log(LogLevel::info, category, message, details);
}

void DiagnosticsService::warning(const QString &category, const QString &message, const std::optional<QString> &details,
                                 const std::optional<ErrorDescription> &error, const std::optional<QString> &stackTrace)
{
    // Details "a" and an error text "b" become "a\nb"; `log` redacts the joined text.
    std::optional<QString> combined = details;
    if (error)
        combined = details ? *details + QLatin1Char('\n') + error->text : error->text;
    log(LogLevel::warning, category, message, combined, error, stackTrace);
}

void DiagnosticsService::error(const QString &category, const QString &message, const std::optional<QString> &details,
                               const std::optional<ErrorDescription> &error, const std::optional<QString> &stackTrace)
{
    // Unlike `warning`, given details win and the error's text is not appended. It is then kept
    // only in the entry's error, which `LogEntry::toString` does not print.
    std::optional<QString> combined = details;
    if (!combined && error)
        combined = error->text;
    log(LogLevel::error, category, message, combined, error, stackTrace);
}

void DiagnosticsService::logSync(const QString &message, LogLevel level)
{
    log(level, QStringLiteral("SYNC"), message);
}

void DiagnosticsService::logSyncError(const QString &message, const std::optional<ErrorDescription> &error)
{
    // `this->` is needed because the parameter `error` hides the method of the same name.
    this->error(QStringLiteral("SYNC"), message, std::nullopt, error);
}

void DiagnosticsService::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

std::vector<LogEntry> DiagnosticsService::entries() const
{
    const QMutexLocker lock(&m_mutex);
    // A copy, so the caller can walk the entries without the lock while other threads go on
    // logging.
    return {m_entries.begin(), m_entries.end()};
}

int DiagnosticsService::addListener(Listener listener)
{
    const QMutexLocker lock(&m_mutex);
    // Ids are not reused after a removal, so removing an old id a second time cannot hit a newer
    // listener.
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void DiagnosticsService::removeListener(int id)
{
    const QMutexLocker lock(&m_mutex);
    std::erase_if(m_listeners, [id](const auto &listener) { return listener.first == id; });
}

DiagnosticsService &diagnostics()
{
    // Built on the first call; C++ makes that initialisation happen once even when several threads
    // arrive together.
    static DiagnosticsService service;
    return service;
}
