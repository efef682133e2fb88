#pragma once

// Turns a failed account request into the backend error family with a text for the user, in the app's
// language: no answer gives the connection message; an answer's "message" (a text, or a list of field
// texts) is translated and chosen by status.
#include "core/errors/api_exception.h"
#include "core/network/http_error.h"
#include "l10n/app_localizations.h"

#include <exception>

namespace AuthErrorMapping {

// An `api::ApiException` of the right class; the request's own failure when the answer's body is not a
// JSON object (the caller then reports an unexpected error).
std::exception_ptr map(const HttpError &error, const AppLocalizations &texts);
// The user text for one message of the backend's field validation; other texts come back unchanged.
QString translateValidationMessage(const QString &message, const AppLocalizations &texts);
// The user text for a sign-in refusal of the backend (bad credentials, the Google account's refusals);
// other texts come back unchanged.
QString translateRefusal(const QString &text, const AppLocalizations &texts);

} // namespace AuthErrorMapping
