#pragma once

// Connects the diagnostics log to the process: Qt's console output is captured (and redacted), QML
// errors and uncaught exceptions are logged and handed to crash reporting, and `runZoned` runs a body
// that logs whatever it lets escape.
#include "core/errors/error_description.h"
#include "core/services/diagnostics_error_classifier.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

class QQmlEngine;

class DiagnosticsLogger {
public:
    // How the HTTP client (QNetworkAccessManager, QNetworkReply) and the player engine name themselves
    // in console lines.
    static constexpr const char *kHttpClientTag = "QNETWORK";
    static constexpr const char *kPlayerEngineTag = "MPV";

    // Installs the Qt message handler and the handler of uncaught exceptions, once per process.
    static void install();
    // Takes over the engine's QML errors as framework errors.
    static void watchQmlEngine(QQmlEngine &engine);

    // Runs `body` (plain or a coroutine) and logs an exception that escapes it as an uncaught zone error.
    template <typename Body> static auto runZoned(Body body)
    {
        install();
        if constexpr (requires { typename std::invoke_result_t<Body>::promise_type; }) {
            return [](Body zoned) -> QCoro::Task<> {
                try {
                    co_await zoned();
                } catch (...) {
                    reportZoneError(std::current_exception());
                }
            }(std::move(body));
        } else {
            try {
                body();
            } catch (...) {
                reportZoneError(std::current_exception());
            }
        }
    }

    static void reportFrameworkError(const FrameworkError &error);
    static void reportUnhandledError(const std::exception_ptr &error, const std::optional<QString> &stackTrace = {});
    static void reportZoneError(const std::exception_ptr &error, const std::optional<QString> &stackTrace = {});

    // A line for developers only: redacted and printed, never captured into the diagnostics log.
    static void developerLog(const QString &name, const QString &message,
                             const std::optional<ErrorDescription> &error = std::nullopt,
                             const std::optional<QString> &stackTrace = std::nullopt);
};
