#pragma once

// One link of an HttpClient's chain: it may change the request, pass it on with `next`, and act on the
// answer or the failure that comes back.
#include "core/network/http_response.h"

#include <QCoro/QCoroTask>

#include <functional>

class HttpInterceptor {
public:
    using Next = std::function<QCoro::Task<HttpResponse>(HttpRequest)>;

    virtual ~HttpInterceptor() = default;
    virtual QCoro::Task<HttpResponse> intercept(HttpRequest request, Next next) = 0;
};
