#pragma once

// One entry of the diagnostics log. Every text in it has already been redacted.
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <exception>
#include <optional>

enum class LogLevel { debug, info, warning, error };

// "debug", "info", "warning", "error".
QString logLevelName(LogLevel level);

// "[<tag>] <message>", or the message alone when it already begins with that tag (in any letter case).
QString taggedLine(const QString &tag, const QString &message);

// What the log keeps of a raised error: its type name and its redacted text, never the object itself.
class SanitizedDiagnosticError : public std::exception {
public:
    SanitizedDiagnosticError(QString typeName, QString redactedText);

    const QString &typeName() const { return m_typeName; }
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_typeName;
    QString m_text;
    QByteArray m_what;
};

struct LogEntry {
    QDateTime timestamp;
    LogLevel level = LogLevel::info;
    QString category;
    QString message;
    std::optional<QString> details;
    std::optional<QString> stackTrace;
    std::optional<SanitizedDiagnosticError> error;

    QJsonObject toJson() const;
    // "[<iso time>] [<LEVEL>] [<category>] <message>", the category left out when the message begins with
    // it, then the details and the stack on their own lines.
    QString toString() const;
};
