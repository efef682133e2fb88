/*
 * Chooses the exception class by HTTP status and the user text by matching the backend's English
 * messages. The map function first runs the body's message through the validation translation,
 * then adjusts the result for a few statuses; a 401 also goes through the refusal translation. The
 * matches depend on the backend's exact wording, so a text reworded there is shown untranslated.
 */
#include "features/auth/data/auth_error_mapping.h"

#include <QJsonArray>
#include <QJsonObject>

namespace AuthErrorMapping {

QString translateRefusal(const QString &text, const AppLocalizations &texts)
{
    if (text == QLatin1String("Unauthorized") || text == QLatin1String("Invalid credentials"))
        return texts.authErrorInvalidCredentials();
    // Matched as a part of the text, unlike the exact comparisons around it, so the words before
    // and after the phrase do not matter.
    if (text.contains(QLatin1String("uses Google Sign-In")))
        return texts.authErrorGoogleAccount();
    if (text == QLatin1String("Failed to verify Google token."))
        return texts.authErrorGoogleTokenNotVerified();
    if (text == QLatin1String("Google Sign-In is not configured on server."))
        return texts.authErrorGoogleNotConfigured();
    if (text == QLatin1String("Google email is not verified."))
        return texts.authErrorGoogleEmailNotVerified();
    if (text == QLatin1String("Google account mismatch for this email."))
        return texts.authErrorGoogleAccountMismatch();
    return text;
}

namespace {

QString messageOf(const QJsonObject &body, const AppLocalizations &texts)
{
    const QJsonValue message = body.value(QStringLiteral("message"));
    if (message.isArray()) {
        QStringList lines;
        // An entry that has no text form, such as an object, becomes empty and is then shown as
        // the generic error. Each entry gives one line of the result.
        for (const QJsonValue &line : message.toArray())
            lines << translateValidationMessage(line.isString() ? line.toString() : line.toVariant().toString(), texts);
        return lines.join(QLatin1Char('\n'));
    }
    // A missing, null or numeric message gives the generic text.
    return translateValidationMessage(message.isString() ? message.toString() : texts.authErrorGeneric(), texts);
}

} // namespace

QString translateValidationMessage(const QString &message, const AppLocalizations &texts)
{
    // Surrounding blanks are dropped before the comparisons, so an unknown message also comes back
    // without them.
    const QString text = message.trimmed();
    if (text.isEmpty())
        return texts.authErrorGeneric();
    if (text == QLatin1String("Please provide a valid email address") || text == QLatin1String("email must be an email"))
        return texts.authValidationInvalidEmail();
    if (text == QLatin1String("Password must be at least 12 characters long"))
        return texts.authValidationMinimumLength();
    if (text == QLatin1String("Password must not exceed 128 characters"))
        return texts.authValidationMaximumLength();
    if (text == QLatin1String("Password must contain at least one lowercase letter, one uppercase letter, one number, "
                              "and one special character"))
        return texts.authValidationPasswordComplexity();
    if (text == QLatin1String("password must be a string"))
        return texts.authValidationInvalidPassword();
    if (text == QLatin1String("password should not be empty"))
        return texts.authValidationPasswordRequired();
    if (text == QLatin1String("email should not be empty"))
        return texts.authValidationEmailRequired();
    return text;
}

std::exception_ptr map(const HttpError &error, const AppLocalizations &texts)
{
    // Without a response there is neither a status nor a body to read, so this has to come before
    // both.
    if (!error.response())
        return std::make_exception_ptr(api::NetworkException(texts.authErrorConnection()));
    const std::optional<QJsonValue> body = decodeJsonValue(error.response()->body);
    if (!body || !body->isObject())
        return std::make_exception_ptr(error);
    // The comparisons below see text that was already translated. They still work because
    // "Unauthorized", "Forbidden resource" and "Conflict" are not validation messages and pass
    // through unchanged.
    const QString text = messageOf(body->toObject(), texts);
    const int status = error.response()->status;
    switch (status) {
    case 401:
        return std::make_exception_ptr(api::UnauthorizedException(translateRefusal(text, texts)));
    case 403:
        // A 403 shares the exception class of a 401, so a caller that catches
        // UnauthorizedException gets both.
        return std::make_exception_ptr(
            api::UnauthorizedException(text == QLatin1String("Forbidden resource") ? texts.authErrorAccessDenied() : text));
    case 404:
        return std::make_exception_ptr(api::NotFoundException(text));
    case 409:
        return std::make_exception_ptr(
            api::ApiException(text == QLatin1String("Conflict") ? texts.authErrorEmailInUse() : text, 409));
    default:
        // A status 400 with the list "email must be an email" and "email should not be empty"
        // lands here: a ServerException with status 400 and two translated lines.
        return std::make_exception_ptr(api::ServerException(text, status));
    }
}

} // namespace AuthErrorMapping
