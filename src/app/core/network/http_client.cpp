/*
 * Completes a request with the client's options and sends it down the chain of interceptors to the
 * transport. The options are merged once, before the first interceptor, so interceptors see the
 * completed request and what they change is not overwritten by defaults.
 */
#include "core/network/http_client.h"

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport, HttpClientOptions options)
    : m_transport(std::move(transport))
    , m_options(std::move(options))
{
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    if (request.baseUrl.isEmpty())
        request.baseUrl = m_options.baseUrl;
    for (const auto &[name, value] : m_options.headers.fields())
        request.headers.setIfAbsent(name, value);
    if (!request.connectTimeout)
        request.connectTimeout = m_options.connectTimeout;
    if (!request.receiveTimeout)
        request.receiveTimeout = m_options.receiveTimeout;
    if (!request.sendTimeout)
        request.sendTimeout = m_options.sendTimeout;
    if (!request.maxRedirects)
        request.maxRedirects = m_options.maxRedirects;
    if (!request.acceptStatus)
        request.acceptStatus = m_options.acceptStatus;
    co_return co_await pass(0, std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryParameters query)
{
    co_return co_await send(HttpRequest::get(std::move(path), std::move(query)));
}

// Walks the chain by index: with two interceptors, `pass(0)` and `pass(1)` call them and `pass(2)`
// reaches the transport.
QCoro::Task<HttpResponse> HttpClient::pass(std::size_t index, HttpRequest request)
{
    if (index == m_interceptors.size())
        co_return co_await m_transport->send(std::move(request));
    // An interceptor that calls `next` again runs the rest of the chain anew. The function holds
    // `this`, so the client must outlive the request.
    co_return co_await m_interceptors[index]->intercept(
        std::move(request), [this, index](HttpRequest passed) { return pass(index + 1, std::move(passed)); });
}
