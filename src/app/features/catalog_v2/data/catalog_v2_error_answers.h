#pragma once

// What the catalogue's error answers say: the status and the "code" or "message" of a JSON body.
#include <QString>

#include <exception>
#include <optional>

class HttpError;

namespace CatalogV2ErrorAnswers {

// The failure as an HTTP error with an answer, or null.
const HttpError *answered(const std::exception_ptr &failure);
// The HTTP error's status is `status` and its body a JSON object whose "code" is `code`.
bool hasCode(const HttpError &error, int status, const QString &code);
// The body is a JSON object with a text "code".
bool hasTextCode(const HttpError &error);
// The body's "message", a text or a list of texts joined by blanks.
QString message(const HttpError &error);
std::optional<int> status(const HttpError &error);

} // namespace CatalogV2ErrorAnswers
