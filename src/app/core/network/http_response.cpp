/*
 * Reads JSON and the stated length out of an answer; the length comes from the headers alone, so
 * it is available before a body is read.
 */
#include "core/network/http_response.h"

#include "core/errors/app_exception.h"

#include <QJsonArray>

QJsonDocument HttpResponse::json() const
{
    // A streamed response has an empty `body`, which is not JSON and so throws here.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw ParseException(error.errorString());
    return document;
}

std::optional<QJsonValue> decodeJsonValue(const QByteArray &text, QJsonParseError *error)
{
    // A leading byte order mark is skipped, as the JSON reader itself does when it opens the text.
    const QByteArrayView body = text.startsWith("\xEF\xBB\xBF") ? QByteArrayView(text).sliced(3) : QByteArrayView(text);
    QJsonParseError parseError;
    // Wrapping the text in brackets lets the document reader, which expects an array or object,
    // take any value: 42 is read as [42]. The size test then refuses empty text and lists such as
    // "1,2".
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + body.toByteArray() + ']', &parseError);
    if (error)
        *error = parseError;
    if (parseError.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        return std::nullopt;
    return wrapped.array().first();
}

std::optional<qint64> HttpResponse::contentLength() const
{
    const std::optional<QString> text = headers.value(QStringLiteral("content-length"));
    if (!text)
        return std::nullopt;
    // Text that is no number or overflows gives none, as does a joined value such as "42, 42".
    bool ok = false;
    const qint64 length = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(length) : std::nullopt;
}
