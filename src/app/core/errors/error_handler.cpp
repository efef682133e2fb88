/*
 * An exception pointer cannot be inspected directly, so handle and log both rethrow it and let the
 * catch clauses tell its type. handle builds the matching AppException subtype and keeps the
 * original pointer as its cause; HTTP failures go through a switch on their kind, which asks
 * messageForStatusCode for the text of a bad status. log passes an AppException to its overload,
 * which reports the stored cause, and describes other errors itself. Both log paths write the same
 * line to the diagnostics service and to the developer log. The class keeps no state between
 * calls; texts come from the AppTexts table at the time of mapping.
 */
#include "core/errors/error_handler.h"

#include "core/errors/error_description.h"
#include "core/errors/format_exception.h"
#include "core/errors/http_client_error.h"
#include "core/errors/socket_exception.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"

#include <simdjson.h>

#include <array>
#include <utility>

namespace {
// Each case either sets both code and message or returns, because the shared return at the end
// uses whatever they hold. A new kind needs its own case here: there is no default, so it would
// otherwise leave both strings empty.
std::shared_ptr<const AppException> handleHttpClientError(const HttpClientError &failure,
                                                          const std::exception_ptr &cause,
                                                          const std::optional<QString> &stackTrace)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    QString code;
    QString message;
    switch (failure.type()) {
    // The three time-out kinds share one code and text, so the difference between them survives
    // only in the cause.
    case HttpClientErrorType::connectionTimeout:
    case HttpClientErrorType::sendTimeout:
    case HttpClientErrorType::receiveTimeout:
        code = QStringLiteral("TIMEOUT");
        message = texts.connectionTimedOut();
        break;
    case HttpClientErrorType::badResponse:
        code = QStringLiteral("HTTP_ERROR");
        message = ErrorHandler::messageForStatusCode(texts, failure.statusCode());
        break;
    case HttpClientErrorType::cancel:
        // A cancelled request never reports a status, even when an answer had started to arrive.
        return std::make_shared<NetworkException>(texts.networkErrorCancelled(), QStringLiteral("CANCELLED"), std::nullopt, cause,
                                                  stackTrace);
    case HttpClientErrorType::connectionError:
        code = QStringLiteral("CONNECTION_ERROR");
        message = texts.networkErrorCannotConnect();
        break;
    // A rejected certificate is reported to the user like an unknown failure; only the cause still
    // tells the two apart.
    case HttpClientErrorType::badCertificate:
    case HttpClientErrorType::unknown:
        code = QStringLiteral("UNKNOWN");
        message = texts.networkErrorUnknown();
        break;
    }
    // The status is passed on for every kind that gets here, so a time-out that struck after the
    // headers arrived still carries it.
    return std::make_shared<NetworkException>(message, code, failure.statusCode(), cause, stackTrace);
}

// The subsystem named in a caller's context; the first rule that holds wins.
std::optional<QString> categoryFromContext(const QString &context)
{
    // Order matters because matching is by substring: "TMDB" contains "DB", so the TMDB rule must
    // stand before the DB rule or TMDB contexts would be filed under DATABASE. With several words
    // in one context the earlier rule decides: "EPG sync" gives EPG, not SYNC.
    static const std::array<std::pair<QLatin1String, QLatin1String>, 10> kRules{{
        {QLatin1String("EPG"), QLatin1String("EPG")},
        {QLatin1String("TMDB"), QLatin1String("TMDB")},
        {QLatin1String("SYNC"), QLatin1String("SYNC")},
        {QLatin1String("PLAYER"), QLatin1String("PLAYER")},
        {QLatin1String("DOWNLOAD"), QLatin1String("DOWNLOADS")},
        {QLatin1String("DB"), QLatin1String("DATABASE")},
        {QLatin1String("DATABASE"), QLatin1String("DATABASE")},
        {QLatin1String("NETWORK"), QLatin1String("NETWORK")},
        {QLatin1String("HTTP"), QLatin1String("NETWORK")},
        {QLatin1String(DiagnosticsLogger::kHttpClientTag), QLatin1String("NETWORK")},
    }};
    // The words are matched in capitals, so the context is raised first and callers may write it
    // in any case. A word also counts inside a longer one: "https" gives NETWORK through HTTP.
    const QString upper = context.toUpper();
    for (const auto &[word, category] : kRules) {
        if (upper.contains(word))
            return QString(category);
    }
    // No value, rather than the general category, lets inferCategory still try the error's type.
    return std::nullopt;
}

// The category used when neither the context nor the error's type names one.
const QString kGeneralCategory = QStringLiteral("GENERAL");
} // namespace

// The clause for AppException comes first so that an error already mapped is not wrapped a second
// time; in that case the stackTrace argument is not used. The result is never null, even for a
// null pointer.
std::shared_ptr<const AppException> ErrorHandler::handle(const std::exception_ptr &error,
                                                         const std::optional<QString> &stackTrace)
{
    // Rethrowing a null exception pointer is undefined behaviour, so it is answered before the try
    // block.
    if (!error)
        return std::make_shared<AppException>(QStringLiteral("null"), std::nullopt, error, stackTrace);
    try {
        std::rethrow_exception(error);
    } catch (const AppException &raised) {
        // Shares ownership with the exception pointer, so the caller gets the thrown object itself.
        return std::shared_ptr<const AppException>(std::make_shared<std::exception_ptr>(error), &raised);
    } catch (const HttpClientError &failure) {
        return handleHttpClientError(failure, error, stackTrace);
    } catch (const SocketException &) {
        return std::make_shared<NetworkException>(AppTexts::instance().table().noInternetConnection(), QStringLiteral("CONNECTION_ERROR"),
                                                  std::nullopt, error, stackTrace);
    } catch (const FormatException &format) {
        return std::make_shared<ParseException>(format.message(), error, stackTrace);
    } catch (const simdjson::simdjson_error &format) {
        return std::make_shared<ParseException>(QString::fromUtf8(format.what()), error, stackTrace);
    } catch (...) {
        // Also reached by thrown values that do not derive from std::exception, which is why the
        // description is built from the pointer and not from a caught reference.
        return std::make_shared<AppException>(ErrorDescription(error).text, std::nullopt, error, stackTrace);
    }
}

// An AppException is sent to the other overload, which knows its cause and its own stack trace.
// Everything else leaves the empty catch-all and is described below from the pointer, as is a null
// pointer, which skips the rethrow.
void ErrorHandler::log(const std::exception_ptr &error, const QString &context,
                       const std::optional<QString> &stackTrace)
{
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const AppException &raised) {
            log(raised, context, stackTrace);
            return;
        } catch (...) {
        }
    }
    const ErrorDescription description(error);
    // Both values go into one arg call, so a "%2" that happens to occur in the context is not
    // taken for a placeholder, as it would be with chained calls.
    const QString text = QStringLiteral("[%1] %2").arg(context, description.text);
    // Not an AppException, so not a NetworkException either: only the context can name a category.
    const QString category = categoryFromContext(context).value_or(kGeneralCategory);
    diagnostics().error(category, text, std::nullopt, description, stackTrace);
    DiagnosticsLogger::developerLog(QStringLiteral("Error"), text, description, stackTrace);
}

void ErrorHandler::log(const AppException &error, const QString &context, const std::optional<QString> &stackTrace)
{
    const QString text = QStringLiteral("[%1] %2").arg(context, error.message());
    // The underlying failure is recorded when there is one, since the line's text already holds
    // the mapped message; without a cause the exception describes itself.
    const ErrorDescription cause = error.cause() ? ErrorDescription(error.cause()) : ErrorDescription(error);
    // The trace stored in the exception wins over the caller's, which only fills the gap.
    const std::optional<QString> stack = error.stackTrace() ? error.stackTrace() : stackTrace;
    // The category is inferred from the AppException itself, not from its cause, so a wrapped HTTP
    // failure still counts as a NetworkException.
    diagnostics().error(inferCategory(error, context), text, std::nullopt, cause, stack);
    DiagnosticsLogger::developerLog(QStringLiteral("AppError"), text, cause, stack);
}

// The context outranks the type: a NetworkException logged under an EPG context is filed as EPG,
// and NETWORK is used only when the context matches no rule.
QString ErrorHandler::inferCategory(const std::exception &error, const QString &context)
{
    if (const std::optional<QString> category = categoryFromContext(context))
        return *category;
    if (dynamic_cast<const NetworkException *>(&error))
        return QStringLiteral("NETWORK");
    return kGeneralCategory;
}

QString ErrorHandler::messageForStatusCode(const AppLocalizations &texts, std::optional<int> statusCode)
{
    if (!statusCode)
        return texts.networkErrorGeneric();
    switch (*statusCode) {
    case 400:
        return texts.httpErrorBadRequest();
    case 401:
        return texts.httpErrorUnauthenticated();
    case 403:
        return texts.httpErrorForbidden();
    case 404:
        return texts.httpErrorNotFound();
    case 408:
        return texts.httpErrorRequestTimeout();
    case 429:
        return texts.httpErrorTooManyRequests();
    case 500:
        return texts.httpErrorInternalServer();
    case 502:
        return texts.httpErrorBadGateway();
    case 503:
        return texts.httpErrorServiceUnavailable();
    case 504:
        return texts.httpErrorGatewayTimeout();
    default:
        // Other codes get a text built with the number, so 418 still shows up as 418.
        return texts.httpErrorStatus(*statusCode);
    }
}
