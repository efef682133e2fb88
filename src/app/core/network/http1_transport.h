#pragma once

// Sends the GET of a request that reads its body itself (`HttpRequest::readsBodyItself`) through
// Http1Exchange, following redirects as the network layer follows them for every other request: at most
// `maxRedirects`, never from https to http, on the same origin only when the request asks, with the
// cookies the redirecting servers set.
#include "core/network/http_error.h"
#include "core/utils/clock.h"

#include <QSslConfiguration>

class Http1Transport {
public:
    // The network layer's own limit, for a request that sets none.
    static constexpr int kDefaultMaxRedirects = 50;

    // Fails with HttpError; a status the request does not accept fails as a bad response that carries
    // the whole answer.
    static QCoro::Task<HttpResponse> send(HttpRequest request, Clock &clock, std::optional<QSslConfiguration> tls);
};
