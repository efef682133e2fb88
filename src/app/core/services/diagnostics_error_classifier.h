#pragma once

// Sorts the uncaught errors that the diagnostics hooks see: image-loading failures are logged but not
// reported as crashes, and network failures are reported as non-fatal.
#include "core/errors/error_description.h"

#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

// An error reported by the UI framework (a QML warning or error).
struct FrameworkError {
    ErrorDescription exception;
    // The framework's text of the exception.
    QString message;
    // Where it happened, when the framework says so.
    std::optional<QString> context;
    std::optional<QString> stackTrace;
    // Raised by the framework's image loading (Image, AnimatedImage, BorderImage).
    bool fromImageLoader = false;
    // The framework's own console presentation of the error.
    std::function<void()> present;
};

class DiagnosticsErrorClassifier {
public:
    static bool isImageLoadingError(const FrameworkError &error);
    // `error` may be null when only the text is known.
    static bool isImageUrlError(const std::exception_ptr &error, const QString &text);
    static std::optional<QUrl> extractUri(const std::exception_ptr &error);
    static bool messageContainsImagePath(const QString &text);
    static bool isImagePath(const QString &path);
    static bool isNetworkError(const std::exception_ptr &error, const QString &text);
    static bool reportsAsFatal(const std::exception_ptr &error, const QString &text)
    {
        return !isNetworkError(error, text);
    }
};
