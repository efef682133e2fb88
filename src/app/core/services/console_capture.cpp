#include "core/services/console_capture.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {
thread_local int t_presentationDepth = 0;

bool containsAny(const QString &text, const QStringList &words)
{
    return std::any_of(words.begin(), words.end(), [&](const QString &word) { return text.contains(word); });
}
} // namespace

LogLevel ConsoleCapture::levelOf(const QString &upperLine)
{
    static const std::vector<std::pair<QStringList, LogLevel>> kLevels{
        {{QStringLiteral("[PERF]"), QStringLiteral("PERF ")}, LogLevel::debug},
        {{QStringLiteral("ERROR"), QStringLiteral("FAILED"), QStringLiteral("EXCEPTION"), QStringLiteral("FATAL")},
         LogLevel::error},
        {{QStringLiteral("WARN"), QStringLiteral("WARNING"), QStringLiteral("TIMEOUT")}, LogLevel::warning},
        {{QStringLiteral("DEBUG"), QStringLiteral("TRACE")}, LogLevel::debug},
    };
    for (const auto &[words, level] : kLevels) {
        if (containsAny(upperLine, words))
            return level;
    }
    return LogLevel::info;
}

QString ConsoleCapture::categoryOf(const QString &upperLine)
{
    const QString playerTag = QLatin1String(DiagnosticsLogger::kPlayerEngineTag);
    const QString httpClientTag = QLatin1String(DiagnosticsLogger::kHttpClientTag);
    static const std::vector<std::pair<QStringList, QString>> kCategories{
        {{QStringLiteral("[PLAYER]"), QLatin1Char('[') + playerTag + QLatin1Char(']'), playerTag,
          QStringLiteral("LIBMPV")},
         QStringLiteral("PLAYER")},
        {{QStringLiteral("[SYNC]"), QStringLiteral("[SYNCMANAGER]"), QStringLiteral("SYNC"), QStringLiteral("SYNCHRO")},
         QStringLiteral("SYNC")},
        {{QStringLiteral("[EPG]"), QStringLiteral("EPG")}, QStringLiteral("EPG")},
        {{QStringLiteral("[TMDB]"), QStringLiteral("TMDB")}, QStringLiteral("TMDB")},
        {{QStringLiteral("[DB]"), QStringLiteral("DATABASE"), QStringLiteral("SQLITE"), QStringLiteral("SQL")},
         QStringLiteral("DATABASE")},
        {{QStringLiteral("[NETWORK]"), QStringLiteral("HTTP"), httpClientTag, QStringLiteral("SOCKET")},
         QStringLiteral("NETWORK")},
        {{QStringLiteral("[UI]")}, QStringLiteral("UI")},
    };
    for (const auto &[words, category] : kCategories) {
        if (containsAny(upperLine, words))
            return category;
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
