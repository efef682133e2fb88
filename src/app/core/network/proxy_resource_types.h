#pragma once

// Values of the resource proxy client: what the backend's proxy can do, how a body was fetched, the
// client's counters, and the failure of a streamed body that broke off.
#include <QString>

#include <exception>
#include <stdexcept>

enum class ProxyStreamingCapability {
    ProxyStreamingSupported,
    ProxyStreamingUnsupported,
    ProxyLegacyServer,
    // The probe got no usable answer; never cached.
    ProxyCapabilityUnavailable,
    ProxyCapabilityInvalid,
};

enum class ProxyResourceTransport { proxyStream, proxyLegacyJson };

struct ProxyResourceMetrics {
    int probes = 0;
    int cacheHits = 0;
    int streamed = 0;
    int legacy = 0;
    // Fetches that had to use the legacy transport.
    int fallbacks = 0;
    // Streams that failed after at least one chunk.
    int lateFailures = 0;

    QString toString() const
    {
        return QStringLiteral("ProxyResourceMetrics(probes: %1, cacheHits: %2, streamed: %3, legacy: %4, "
                              "fallbacks: %5, lateFailures: %6)")
            .arg(probes)
            .arg(cacheHits)
            .arg(streamed)
            .arg(legacy)
            .arg(fallbacks)
            .arg(lateFailures);
    }
};

// A streamed proxy body that broke off; `cause` is the transfer error.
class ProxyStreamInterruptedException final : public std::runtime_error {
public:
    ProxyStreamInterruptedException(std::exception_ptr cause, const QString &causeText)
        : std::runtime_error(QStringLiteral("ProxyStreamInterruptedException(%1)").arg(causeText).toStdString())
        , m_cause(std::move(cause))
    {
    }

    const std::exception_ptr &cause() const { return m_cause; }
    QString toString() const { return QString::fromStdString(what()); }

private:
    std::exception_ptr m_cause;
};
