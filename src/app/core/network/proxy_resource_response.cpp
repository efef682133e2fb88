#include "core/network/proxy_resource_response.h"

#include <stdexcept>

ProxyResourceResponse::ProxyResourceResponse(std::shared_ptr<ByteStream> stream, std::function<void()> cancelAction,
                                             int status, HttpHeaders headers, ProxyResourceTransport transport,
                                             std::optional<qint64> contentLength)
    : m_once(std::make_shared<Once>(Once{std::move(stream), std::move(cancelAction)}))
    , m_status(status)
    , m_headers(std::move(headers))
    , m_transport(transport)
    , m_contentLength(contentLength)
{
}

std::shared_ptr<ByteStream> ProxyResourceResponse::stream()
{
    if (m_once->streamRead)
        throw std::logic_error("ProxyResourceResponse.stream may only be read once");
    m_once->streamRead = true;
    return std::move(m_once->stream);
}

void ProxyResourceResponse::cancel()
{
    if (m_once->cancelled)
        return;
    m_once->cancelled = true;
    if (m_once->cancelAction)
        m_once->cancelAction();
}

QString ProxyResourceResponse::toString() const
{
    return QStringLiteral("ProxyResourceResponse(status: %1, transport: %2, buffered: %3, contentLength: %4)")
        .arg(m_status)
        .arg(m_transport == ProxyResourceTransport::proxyStream ? QStringLiteral("proxyStream")
                                                                : QStringLiteral("proxyLegacyJson"),
             buffered() ? QStringLiteral("true") : QStringLiteral("false"),
             m_contentLength ? QString::number(*m_contentLength) : QStringLiteral("null"));
}
