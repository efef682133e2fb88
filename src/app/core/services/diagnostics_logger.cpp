/*
 * Routes Qt messages, QML warnings and uncaught exceptions into the diagnostics log, and passes
 * errors on to crash reporting. install() hooks the Qt message handler and the terminate handler,
 * and watchQmlEngine() adds an engine's warnings. A Qt message is first offered to ConsoleCapture;
 * when it is not taken, it is printed to stderr in redacted form. Two guards prevent loops and
 * double entries: a per-thread flag while a message is being captured, and a presentation scope
 * while a framework error is printed.
 */
#include "core/services/diagnostics_logger.h"

#include "core/services/console_capture.h"
#include "core/services/crash_reporting_service.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"

#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// handleMessage() recognises developer lines by this category name and prints them without
// offering them to the log.
Q_LOGGING_CATEGORY(lcDeveloperLog, "orvik.dev")

std::atomic<bool> g_installed = false;
// Set while a thread is inside the handler: a message raised by the logging itself is only printed.
thread_local bool t_handling = false;

// To stderr, where the entries of the log are printed too, in Qt's message pattern.
void passOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toUtf8().constData());
}

// A captured line reaches the console as its log entry; anything else is passed on, redacted.
void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A message may come without a category, and strcmp must not be given null. The names are
    // compared by content, not by address.
    const bool developerLine = context.category && std::strcmp(context.category, lcDeveloperLog().categoryName()) == 0;
    if (developerLine || t_handling) {
        passOn(type, context, SensitiveDataRedactor::redactText(message));
        return;
    }
    // Logging may raise Qt messages of its own on this thread. With the flag up they go straight
    // to passOn(); otherwise they would enter capture() again and could recurse without end.
    t_handling = true;
    const bool captured = ConsoleCapture::capture(message);
    t_handling = false;
    if (!captured)
        passOn(type, context, SensitiveDataRedactor::redactText(message));
}

void reportToCrashReporting(const std::exception_ptr &error, const ErrorDescription &description,
                            const std::optional<QString> &stackTrace)
{
    // Image failures stop here; the callers have already written them to the diagnostics log.
    if (DiagnosticsErrorClassifier::isImageUrlError(error, description.text))
        return;
    CrashReportingService::instance().recordError(description, stackTrace,
                                                  DiagnosticsErrorClassifier::reportsAsFatal(error, description.text));
}

// The default terminate handler prints what() in clear; this one logs it redacted and aborts.
[[noreturn]] void onTerminate()
{
    // There is no current exception when terminate was called for another reason; then nothing is
    // reported and the process just aborts.
    if (const std::exception_ptr error = std::current_exception())
        DiagnosticsLogger::reportUnhandledError(error);
    std::abort();
}

bool isFromImageLoader(const QString &description)
{
    // Matches only at the start of the description, as in "QML Image:", "QML QQuickImage:" or "QML
    // BorderImage:", so an image type mentioned later in the text does not count.
    static const QRegularExpression pattern(QStringLiteral("^QML (?:QQuick)?(?:Animated|Border)?Image:"));
    return pattern.match(description).hasMatch();
}

FrameworkError frameworkErrorFrom(const QQmlError &error)
{
    // The presentation owns a copy of the text, because the QQmlError is only borrowed here. When
    // it runs, its qWarning() passes through handleMessage() like any other message.
    FrameworkError framework{ErrorDescription(QStringLiteral("QQmlError"), error.description()),
                             error.description(),
                             std::nullopt,
                             std::nullopt,
                             isFromImageLoader(error.description()),
                             [text = error.toString()] { qWarning().noquote() << text; }};
    if (error.url().isValid()) {
        QString where = error.url().toString();
        if (error.line() > 0)
            where += QLatin1Char(':') + QString::number(error.line());
        if (error.column() > 0)
            where += QLatin1Char(':') + QString::number(error.column());
        framework.context = where;
    }
    return framework;
}
} // namespace

void DiagnosticsLogger::install()
{
    // The atomic exchange lets exactly one caller through, even when several threads call at once,
    // so the handlers are set a single time.
    if (g_installed.exchange(true))
        return;
    qInstallMessageHandler(handleMessage);
    std::set_terminate(onTerminate);
}

void DiagnosticsLogger::watchQmlEngine(QQmlEngine &engine)
{
    install();
    // The engine's own printing is turned off because reportFrameworkError() presents each warning
    // itself; with both, every warning would show twice.
    engine.setOutputWarningsToStandardError(false);
    // Call this once per engine, since each call adds another connection and so another report of
    // each warning. The connection ends with the engine.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            reportFrameworkError(frameworkErrorFrom(warning));
    });
}

void DiagnosticsLogger::reportFrameworkError(const FrameworkError &error)
{
    diagnostics().error(QStringLiteral("UI"), error.message, error.context, error.exception, error.stackTrace);
    // An image failure is already in the log by now and skips only crash reporting. No exception
    // object exists at this point, so the text alone decides whether the error is fatal.
    if (!DiagnosticsErrorClassifier::isImageLoadingError(error)) {
        CrashReportingService::instance().recordError(
            error.exception, error.stackTrace,
            DiagnosticsErrorClassifier::reportsAsFatal(nullptr, error.exception.text));
    }
    if (!error.present)
        return;
    // While this scope lives, capture() refuses the presented lines, and the handler prints them
    // to stderr without a second log entry. It stands outside the try block so that it also covers
    // the catch.
    const ConsoleCapture::PresentationScope presenting;
    try {
        error.present();
    } catch (...) {
        // A presentation that throws must not disturb the reporting, so its exception ends here as
        // a warning in the log.
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[Diagnostics] error presentation failed"),
                              std::nullopt, std::current_exception());
    }
}

// Logs first and then reports, so the log entry exists even for errors that crash reporting leaves
// out.
void DiagnosticsLogger::reportUnhandledError(const std::exception_ptr &error, const std::optional<QString> &stackTrace)
{
    const ErrorDescription description(error);
    diagnostics().error(QStringLiteral("GENERAL"), QStringLiteral("Unhandled error"), std::nullopt, description,
                        stackTrace);
    reportToCrashReporting(error, description, stackTrace);
}

// Takes the same path as reportUnhandledError(); only the message of the log entry differs.
void DiagnosticsLogger::reportZoneError(const std::exception_ptr &error, const std::optional<QString> &stackTrace)
{
    const ErrorDescription description(error);
    diagnostics().error(QStringLiteral("GENERAL"), QStringLiteral("Uncaught zone error"), std::nullopt, description,
                        stackTrace);
    reportToCrashReporting(error, description, stackTrace);
}

void DiagnosticsLogger::developerLog(const QString &name, const QString &message,
                                     const std::optional<ErrorDescription> &error,
                                     const std::optional<QString> &stackTrace)
{
    QString line = taggedLine(name, message);
    if (error)
        line += QStringLiteral("\n  Error: ") + error->text;
    if (stackTrace)
        line += QStringLiteral("\n  Stack: ") + *stackTrace;
    // Redacted here although handleMessage() does it again, because before install() the line goes
    // to whatever handler Qt has at that time.
    qCInfo(lcDeveloperLog).noquote() << SensitiveDataRedactor::redactText(line);
}
