#pragma once

// What the resource proxy client hands its callers, whichever transport it used: the status, the
// headers, a body that may be read once, and a cancel action that runs once.
#include "core/network/byte_stream.h"
#include "core/network/http_headers.h"
#include "core/network/proxy_resource_types.h"

#include <functional>
#include <memory>

class ProxyResourceResponse {
public:
    ProxyResourceResponse(std::shared_ptr<ByteStream> stream, std::function<void()> cancelAction, int status,
                          HttpHeaders headers, ProxyResourceTransport transport, std::optional<qint64> contentLength);

    // Throws std::logic_error when the body was already taken.
    std::shared_ptr<ByteStream> stream();
    void cancel();

    int status() const { return m_status; }
    const HttpHeaders &headers() const { return m_headers; }
    ProxyResourceTransport transport() const { return m_transport; }
    // The legacy transport holds the whole body in memory already.
    bool buffered() const { return m_transport == ProxyResourceTransport::proxyLegacyJson; }
    const std::optional<qint64> &contentLength() const { return m_contentLength; }
    QString toString() const;

private:
    // Copies of a response share whether the body was read and whether it was cancelled.
    struct Once {
        std::shared_ptr<ByteStream> stream;
        std::function<void()> cancelAction;
        bool streamRead = false;
        bool cancelled = false;
    };

    std::shared_ptr<Once> m_once;
    int m_status;
    HttpHeaders m_headers;
    ProxyResourceTransport m_transport;
    std::optional<qint64> m_contentLength;
};
