/*
 * Renders a log entry as a JSON object or as readable text, with the same timestamp format and
 * level names in both. Absent optional parts are left out. The error's type name appears only in
 * the JSON, and neither form writes the error's own text.
 */
#include "core/services/log_entry.h"

namespace {
// Local time without a zone suffix, as the log has always written it.
QString isoTimestamp(const QDateTime &timestamp)
{
    return timestamp.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}
} // namespace

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return QStringLiteral("debug");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::warning:
        return QStringLiteral("warning");
    // Leaves the switch for the shared return, so a value outside the enum also gets a name.
    // Without a default label, compilers can warn when a new level is not handled.
    case LogLevel::error:
        break;
    }
    return QStringLiteral("error");
}

QString taggedLine(const QString &tag, const QString &message)
{
    const QString prefix = QLatin1Char('[') + tag + QLatin1Char(']');
    // The brackets are part of the match. With the tag "SYNC", "[sync] done" stays as it is, while
    // "SYNC done" becomes "[SYNC] SYNC done".
    if (message.startsWith(prefix, Qt::CaseInsensitive))
        return message;
    return prefix + QLatin1Char(' ') + message;
}

// `m_what` is built from the member `m_text`, since the parameter has been moved from by then;
// this relies on `m_text` being declared first. Storing the UTF-8 bytes lets `what()` return a
// pointer that lives as long as the object.
SanitizedDiagnosticError::SanitizedDiagnosticError(QString typeName, QString redactedText)
    : m_typeName(std::move(typeName))
    , m_text(std::move(redactedText))
    , m_what(m_text.toUtf8())
{
}

QJsonObject LogEntry::toJson() const
{
    QJsonObject json{
        {QStringLiteral("timestamp"), isoTimestamp(timestamp)},
        {QStringLiteral("level"), logLevelName(level)},
        {QStringLiteral("category"), category},
        {QStringLiteral("message"), message},
    };
    if (details)
        json.insert(QStringLiteral("details"), *details);
    if (stackTrace)
        json.insert(QStringLiteral("stackTrace"), *stackTrace);
    if (error)
        json.insert(QStringLiteral("errorType"), error->typeName());
    return json;
}

QString LogEntry::toString() const
{
    // The message is appended after `arg` has run, so a "%1" inside it is not taken for a
    // placeholder.
    QString text = QStringLiteral("[%1] [%2] ").arg(isoTimestamp(timestamp), logLevelName(level).toUpper())
        + taggedLine(category, message);
    if (details)
        text += QStringLiteral("\n  Details: ") + *details;
    if (stackTrace)
        text += QStringLiteral("\n  Stack: ") + *stackTrace;
    return text;
}
