/*
 * Fills in an httplib response as JSON, as an error body or as an HTML page, always setting both
 * status and content type. `writeError` builds its object with the wording from `reasonPhrase` and
 * sends it through `write`, so errors and normal answers are serialized alike.
 */
#include "server/json_answer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace JsonAnswer {

void write(httplib::Response &response, int status, const QJsonValue &body)
{
    response.status = status;
    // The top level is always an array or an object; any other value, such as null or a plain
    // number, is sent as {}.
    const QJsonDocument document = body.isArray() ? QJsonDocument(body.toArray())
                                                  : QJsonDocument(body.isObject() ? body.toObject() : QJsonObject());
    response.set_content(document.toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void writeError(httplib::Response &response, const ApiError &error)
{
    QJsonObject body{{QStringLiteral("statusCode"), error.status()},
                     {QStringLiteral("message"), error.message()},
                     {QStringLiteral("error"), reasonPhrase(error.status())}};
    // The "code" key is left out when the error has none, rather than sent as an empty text.
    if (!error.code().isEmpty())
        body.insert(QStringLiteral("code"), error.code());
    write(response, error.status(), body);
}

void writePage(httplib::Response &response, int status, const QString &title, const QString &bodyHtml)
{
    response.status = status;
    // The title is escaped here, but the body goes in as it is. Both are filled in by a single
    // `arg` call, so a "%1" inside the title or body is not replaced in turn.
    const QString html = QStringLiteral(
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title>"
        "<style>body{font-family:sans-serif;background:#0b0b0f;color:#f2f2f5;max-width:30em;margin:4em auto}"
        "input,button{font-size:1em;padding:.4em;margin:.2em 0}a{color:#8ab4ff}</style></head>"
        "<body><h1>%1</h1>%2</body></html>")
                             .arg(title.toHtmlEscaped(), bodyHtml);
    // Keeps the browser from storing the page, so opening it again asks the backend anew.
    response.set_header("Cache-Control", "no-store");
    response.set_content(html.toStdString(), "text/html; charset=utf-8");
}

QString reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 409:
        return QStringLiteral("Conflict");
    case 410:
        return QStringLiteral("Gone");
    case 413:
        return QStringLiteral("Payload Too Large");
    case 429:
        return QStringLiteral("Too Many Requests");
    case 502:
        return QStringLiteral("Bad Gateway");
    // Statuses not listed fall back by class: 503 reads "Internal Server Error", 418 reads
    // "Error".
    default:
        return status >= 500 ? QStringLiteral("Internal Server Error") : QStringLiteral("Error");
    }
}

} // namespace JsonAnswer
