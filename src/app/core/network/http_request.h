#pragma once

// One HTTP request as the clients and interceptors see it, before it becomes a network reply.
#include "core/network/cancel_token.h"
#include "core/network/http_headers.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

using QueryParameters = QList<QPair<QString, QString>>;

enum class ResponseBody {
    // The whole body is read before the response is handed over.
    buffered,
    // The response is handed over with its headers; the body is read from `HttpResponse::stream`.
    stream,
};

struct HttpRequest {
    QByteArray method = "GET";
    // An absolute URL (it begins with "http"), or a path appended to `baseUrl`.
    QString path;
    QString baseUrl;
    // Parameters as plain text; they are percent-encoded when the URL is built.
    QueryParameters query;
    HttpHeaders headers;
    QByteArray body;
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    // Metadata that interceptors read and write ("retryCount", "disableRetries", ...).
    QVariantMap extras;
    // Which statuses count as an answer; the others fail as a bad response. Empty: 200 to 299.
    std::function<bool(int status)> acceptStatus;
    ResponseBody responseBody = ResponseBody::buffered;
    std::optional<CancelToken> cancelToken;
    // 0: the redirect itself is the answer.
    std::optional<int> maxRedirects;
    // Keeps credentials on their origin: a redirect elsewhere fails instead of being followed.
    bool sameOriginRedirectsOnly = false;
    // A GET whose answer the client reads off the connection itself, over HTTP/1.1, inflating its body too:
    // the network layer may end a chunked or compressed body cut short as if it were whole. Such a body
    // then fails as cut, and the stream tells one that arrived whole.
    bool readsBodyItself = false;

    static HttpRequest get(QString path, QueryParameters query = {});
    static HttpRequest withJson(QByteArray method, QString path, const QJsonDocument &body);

    // The full address: `path` when it is absolute, else `baseUrl` and `path` joined by one slash, then
    // the parameters after those the address may already carry.
    QUrl url() const;
    // The address as it leaves the process: `url` with the password of each stored source's login
    // whose mark it holds (core/utils/source_login_address.h). Nothing else sees it.
    QUrl wireUrl() const;
    // Whether `url` holds the mark of a login no longer stored: such a request never leaves.
    bool namesGoneLogin() const;
    bool accepts(int status) const;
};
