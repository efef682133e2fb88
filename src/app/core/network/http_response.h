#pragma once

// The answer to an HttpRequest: status, headers and either the whole body or a stream of it.
#include "core/network/byte_stream.h"
#include "core/network/http_request.h"

#include <QJsonParseError>
#include <QJsonValue>

#include <memory>

struct HttpResponse {
    int status = 0;
    QString reasonPhrase;
    HttpHeaders headers;
    // Empty for a streamed response, whose body comes from `stream`.
    QByteArray body;
    std::shared_ptr<ByteStream> stream;
    // Where the answer came from, after redirects.
    QUrl url;
    HttpRequest request;

    // The body as JSON; throws ParseException when it is not.
    QJsonDocument json() const;
    // The "Content-Length" header, none when absent or not a number.
    std::optional<qint64> contentLength() const;
};

// A JSON text of any top-level value, texts and numbers as well as objects and arrays; none when it is
// not JSON, with the reason in `error`.
std::optional<QJsonValue> decodeJsonValue(const QByteArray &text, QJsonParseError *error = nullptr);
