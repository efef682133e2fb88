#include "core/network/http_transport.h"

#include "core/network/http1_transport.h"
#include "core/network/reply_exchange.h"

#include <QNetworkRequest>

namespace {

HttpHeaders headersOf(const QNetworkReply &reply)
{
    HttpHeaders headers;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        headers.set(QString::fromLatin1(name), QString::fromUtf8(value));
    return headers;
}

HttpResponse responseOf(const QNetworkReply &reply, const HttpRequest &request)
{
    HttpResponse response;
    response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.headers = headersOf(reply);
    // The address as the caller knows it, unless a redirect took the request elsewhere.
    response.url = reply.url() == request.wireUrl() ? request.url() : reply.url();
    response.request = request;
    return response;
}

QCoro::Task<QByteArray> readToEnd(std::shared_ptr<ReplyExchange> exchange)
{
    QByteArray body;
    while (true) {
        const std::optional<QByteArray> chunk = co_await exchange->nextChunk();
        if (!chunk)
            co_return body;
        body += *chunk;
    }
}

} // namespace

HttpTransport::HttpTransport(Clock &clock)
    : m_clock(clock)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
}

HttpTransport::~HttpTransport() = default;

QNetworkReply *HttpTransport::start(const HttpRequest &request)
{
    QNetworkRequest networkRequest(request.wireUrl());
    for (const auto &[name, value] : request.headers.fields())
        networkRequest.setRawHeader(name.toLatin1(), value.toUtf8());
    const bool followsRedirects = request.maxRedirects != 0;
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                !followsRedirects                ? QNetworkRequest::ManualRedirectPolicy
                                : request.sameOriginRedirectsOnly ? QNetworkRequest::SameOriginRedirectPolicy
                                                                  : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (request.maxRedirects && followsRedirects)
        networkRequest.setMaximumRedirectsAllowed(*request.maxRedirects);
    if (m_sslConfiguration)
        networkRequest.setSslConfiguration(*m_sslConfiguration);

    if (request.body.isEmpty()) {
        if (request.method == "GET")
            return m_manager->get(networkRequest);
        if (request.method == "HEAD")
            return m_manager->head(networkRequest);
        if (request.method == "DELETE")
            return m_manager->deleteResource(networkRequest);
    }
    return m_manager->sendCustomRequest(networkRequest, request.method, request.body);
}

QCoro::Task<HttpResponse> HttpTransport::send(HttpRequest request)
{
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpError(HttpClientErrorType::cancel, request, std::nullopt, QStringLiteral("Request cancelled"));
    if (request.namesGoneLogin())
        throw HttpError(HttpClientErrorType::unknown, request, std::nullopt, QStringLiteral("The source of the address was removed"));
    if (request.readsBodyItself && request.method == "GET" && request.body.isEmpty())
        co_return co_await Http1Transport::send(std::move(request), m_clock, m_sslConfiguration);

    QNetworkReply *reply = start(request);
    // A streamed body is read as it is consumed: the network waits while the reader is behind, instead
    // of the whole body piling up in memory.
    if (request.responseBody == ResponseBody::stream)
        reply->setReadBufferSize(kStreamedReadBufferBytes);
    const std::shared_ptr<ReplyExchange> exchange = ReplyExchange::start(reply, request, m_clock);
    co_await exchange->waitForDataOrEnd();
    // The reply goes with its network manager when the transport is destroyed mid-request.
    if (!exchange->reply())
        throw *exchange->transportError();
    HttpResponse response = responseOf(*exchange->reply(), request);
    // Once an answer has begun, a later failure belongs to its body and surfaces where the body is read.
    if (response.status == 0) {
        if (const std::optional<HttpError> error = exchange->transportError())
            throw *error;
        throw HttpError(HttpClientErrorType::unknown, request, std::nullopt,
                        QStringLiteral("Answer without an HTTP status"));
    }
    if (!request.accepts(response.status)) {
        response.body = co_await readToEnd(exchange);
        throw HttpError(HttpClientErrorType::badResponse, request, response,
                        QStringLiteral("HTTP status %1").arg(response.status));
    }
    if (request.responseBody == ResponseBody::stream)
        response.stream = std::make_shared<HttpBodyStream>(exchange);
    else
        response.body = co_await readToEnd(exchange);
    co_return response;
}
