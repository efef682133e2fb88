#pragma once

// Turns whatever was thrown into an `AppException` with a stable code and a text in the UI language, and
// records failures in the diagnostics log under a category taken from the caller's context.
#include "core/errors/app_exception.h"

#include <QString>

class AppLocalizations;

#include <exception>
#include <memory>
#include <optional>

class ErrorHandler {
public:
    // An `AppException` comes back as the very same object; anything else is wrapped.
    static std::shared_ptr<const AppException> handle(const std::exception_ptr &error,
                                                      const std::optional<QString> &stackTrace = std::nullopt);

    // `context` names the caller ("Movies fetchPage"); it prefixes the line and picks the category.
    static void log(const std::exception_ptr &error, const QString &context,
                    const std::optional<QString> &stackTrace = std::nullopt);
    static void log(const AppException &error, const QString &context,
                    const std::optional<QString> &stackTrace = std::nullopt);

    static QString inferCategory(const std::exception &error, const QString &context);
    static QString messageForStatusCode(const AppLocalizations &texts, std::optional<int> statusCode);
};
