/*
 * Decides for each printed line whether it belongs in the diagnostics log, and under which level
 * and category. capture() trims the line, upper-cases a copy, looks that copy up in two constant
 * word tables and logs the trimmed text in its own case. A per-thread depth counter, raised and
 * lowered by PresentationScope, makes capture() turn away every line printed inside such a scope.
 */
#include "core/services/console_capture.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"

#include <QLatin1StringView>

#include <algorithm>
#include <span>

namespace {
// A counter rather than a flag, so that the end of a nested scope does not reopen capture for the
// outer one. Being per thread, it leaves lines printed by other threads at the same time
// unaffected.
thread_local int t_presentationDepth = 0;

// Constant tables: a message may arrive while the process ends, after every static object has gone.
using Words = std::span<const QLatin1StringView>;

// The space after the bare word keeps "PERFORMANCE" from matching, while "PERF 12 ms" does.
constexpr QLatin1StringView kPerfWords[] = {QLatin1StringView("[PERF]"), QLatin1StringView("PERF ")};
constexpr QLatin1StringView kErrorWords[] = {QLatin1StringView("ERROR"), QLatin1StringView("FAILED"),
                                             QLatin1StringView("EXCEPTION"), QLatin1StringView("FATAL")};
constexpr QLatin1StringView kWarningWords[] = {QLatin1StringView("WARN"), QLatin1StringView("WARNING"),
                                               QLatin1StringView("TIMEOUT")};
constexpr QLatin1StringView kDebugWords[] = {QLatin1StringView("DEBUG"), QLatin1StringView("TRACE")};

struct LevelRule {
    Words words;
    LogLevel level;
};
// Row order is part of the rule: "[perf] load failed" is debug because the first row matches
// before "FAILED" is tried, and "Warning: load failed" is an error, not a warning.
constexpr LevelRule kLevels[] = {
    {kPerfWords, LogLevel::debug},
    {kErrorWords, LogLevel::error},
    {kWarningWords, LogLevel::warning},
    {kDebugWords, LogLevel::debug},
};

// A bracketed tag is found by its bare word too.
constexpr QLatin1StringView kPlayerWords[] = {QLatin1StringView("[PLAYER]"),
                                              QLatin1StringView(DiagnosticsLogger::kPlayerEngineTag),
                                              QLatin1StringView("LIBMPV")};
constexpr QLatin1StringView kSyncWords[] = {QLatin1StringView("[SYNC]"), QLatin1StringView("[SYNCMANAGER]"),
                                            QLatin1StringView("SYNC"), QLatin1StringView("SYNCHRO")};
constexpr QLatin1StringView kEpgWords[] = {QLatin1StringView("[EPG]"), QLatin1StringView("EPG")};
constexpr QLatin1StringView kTmdbWords[] = {QLatin1StringView("[TMDB]"), QLatin1StringView("TMDB")};
constexpr QLatin1StringView kDatabaseWords[] = {QLatin1StringView("[DB]"), QLatin1StringView("DATABASE"),
                                                QLatin1StringView("SQLITE"), QLatin1StringView("SQL")};
constexpr QLatin1StringView kNetworkWords[] = {QLatin1StringView("[NETWORK]"), QLatin1StringView("HTTP"),
                                               QLatin1StringView(DiagnosticsLogger::kHttpClientTag),
                                               QLatin1StringView("SOCKET")};
// Only the bracketed tag is listed, since a bare "UI" would also be found inside words such as
// "BUILD" or "REQUIRED".
constexpr QLatin1StringView kUiWords[] = {QLatin1StringView("[UI]")};

struct CategoryRule {
    Words words;
    QLatin1StringView category;
};
// Order matters here too: "[TMDB] HTTP 404" goes to TMDB because its row stands before the network
// row.
constexpr CategoryRule kCategories[] = {
    {kPlayerWords, QLatin1StringView("PLAYER")},     {kSyncWords, QLatin1StringView("SYNC")},
    {kEpgWords, QLatin1StringView("EPG")},           {kTmdbWords, QLatin1StringView("TMDB")},
    {kDatabaseWords, QLatin1StringView("DATABASE")}, {kNetworkWords, QLatin1StringView("NETWORK")},
    {kUiWords, QLatin1StringView("UI")},
};

bool containsAny(const QString &text, Words words)
{
    // The search is case-sensitive and finds parts of words, so the text must be upper-cased
    // already and the table words must be written in upper case.
    return std::any_of(words.begin(), words.end(), [&](QLatin1StringView word) { return text.contains(word); });
}
} // namespace

LogLevel ConsoleCapture::levelOf(const QString &upperLine)
{
    for (const LevelRule &rule : kLevels) {
        if (containsAny(upperLine, rule.words))
            return rule.level;
    }
    return LogLevel::info;
}

QString ConsoleCapture::categoryOf(const QString &upperLine)
{
    for (const CategoryRule &rule : kCategories) {
        if (containsAny(upperLine, rule.words))
            return QString(rule.category);
    }
    return QStringLiteral("GENERAL");
}

bool ConsoleCapture::capture(const QString &line)
{
    if (t_presentationDepth > 0)
        return false;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString upper = trimmed.toUpper();
    const LogLevel level = levelOf(upper);
    // This covers performance lines as well, so "[PERF] load failed" is not logged without tracing
    // even though it names a failure. The caller learns of it through the false result and can
    // still print the line.
    if (level == LogLevel::debug && !PerfTrace::enabled())
        return false;
    diagnostics().log(level, categoryOf(upper), trimmed);
    return true;
}

ConsoleCapture::PresentationScope::PresentationScope()
{
    ++t_presentationDepth;
}

ConsoleCapture::PresentationScope::~PresentationScope()
{
    --t_presentationDepth;
}
