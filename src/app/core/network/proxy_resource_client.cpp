#include "core/network/proxy_resource_client.h"

#include "core/config/api_config.h"
#include "core/errors/app_exception.h"
#include "core/services/sensitive_data_redactor.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr qint64 kCapabilityLifetimeMs = 1800 * 1000;
constexpr int kFirstServerError = 500;
constexpr int kNotModified = 304;
constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr int kMethodNotAllowed = 405;
constexpr int kStreamingVersion = 1;
constexpr int kLargestByte = 255;

const QString kFetchPath = QStringLiteral("/proxy/fetch");

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

std::optional<qint64> integralValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number))
        return std::nullopt;
    return static_cast<qint64>(number);
}

ProxyStreamingCapability interpretCapability(const HttpResponse &response)
{
    if (response.status == kNotFound || response.status == kMethodNotAllowed)
        return ProxyStreamingCapability::ProxyLegacyServer;
    if (response.status != kOk)
        return ProxyStreamingCapability::ProxyCapabilityUnavailable;
    const std::optional<QJsonValue> body = decodeJsonValue(response.body);
    if (!body || !body->isObject())
        return ProxyStreamingCapability::ProxyCapabilityInvalid;
    const std::optional<qint64> version =
        integralValue(body->toObject().value(QStringLiteral("proxyStreamingVersion")));
    if (!version)
        return ProxyStreamingCapability::ProxyCapabilityInvalid;
    return *version == kStreamingVersion ? ProxyStreamingCapability::ProxyStreamingSupported
                                         : ProxyStreamingCapability::ProxyStreamingUnsupported;
}

QByteArray legacyPayload(const QByteArray &body)
{
    const std::optional<QJsonValue> decoded = decodeJsonValue(body);
    if (!decoded)
        return body;
    if (decoded->isString())
        return decoded->toString().toUtf8();
    if (decoded->isObject() && decoded->toObject().value(QStringLiteral("data")).isString())
        return decoded->toObject().value(QStringLiteral("data")).toString().toUtf8();
    if (decoded->isArray()) {
        QByteArray bytes;
        for (const QJsonValue &item : decoded->toArray()) {
            const std::optional<qint64> byte = integralValue(item);
            if (!byte || *byte < 0 || *byte > kLargestByte)
                throw ParseException(QStringLiteral("Format de réponse proxy invalide"));
            bytes.append(static_cast<char>(*byte));
        }
        return bytes;
    }
    throw ParseException(QStringLiteral("Format de réponse proxy invalide"));
}

// Passes the body through and turns a transfer that breaks off into ProxyStreamInterruptedException.
class InterruptibleStream final : public ByteStream {
public:
    InterruptibleStream(std::shared_ptr<ByteStream> body, std::shared_ptr<ProxyResourceMetrics> metrics)
        : m_body(std::move(body))
        , m_metrics(std::move(metrics))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        std::exception_ptr failure;
        QString failureText;
        try {
            std::optional<QByteArray> chunk = co_await m_body->next();
            m_chunkSeen = m_chunkSeen || chunk.has_value();
            co_return chunk;
        } catch (const std::exception &error) {
            failure = std::current_exception();
            failureText = QString::fromUtf8(error.what());
        }
        if (m_chunkSeen)
            ++m_metrics->lateFailures;
        throw ProxyStreamInterruptedException(failure, failureText);
    }

private:
    std::shared_ptr<ByteStream> m_body;
    std::shared_ptr<ProxyResourceMetrics> m_metrics;
    bool m_chunkSeen = false;
};

std::function<void()> cancelling(CancelToken token)
{
    return [token]() mutable {
        if (!token.isCancelled())
            token.cancel(QStringLiteral("cancelled"));
    };
}

} // namespace

HttpHeaders proxyAuthorizationHeader(const std::optional<QString> &token)
{
    HttpHeaders headers;
    if (!isBlank(token))
        headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token->trimmed());
    return headers;
}

ProxyResourceClient::ProxyResourceClient(HttpClient &client, AccessTokenSupplier accessToken, Clock &clock)
    : m_client(client)
    , m_accessToken(std::move(accessToken))
    , m_clock(clock)
    , m_endpoint(ApiConfig::baseUrl().toString() + kFetchPath)
{
}

QString ProxyResourceClient::toString() const
{
    return QStringLiteral("ProxyResourceClient(%1)").arg(SensitiveDataRedactor::redactUrl(m_endpoint));
}

QCoro::Task<ProxyResourceResponse> ProxyResourceClient::fetch(QString providerUrl, ProxyFetchOptions options)
{
    const ProxyStreamingCapability capability = co_await resolveCapability();
    if (capability == ProxyStreamingCapability::ProxyStreamingSupported)
        co_return co_await fetchStreamed(std::move(providerUrl), std::move(options));
    ++m_metrics->fallbacks;
    co_return co_await fetchLegacy(std::move(providerUrl), std::move(options));
}

QCoro::Task<ProxyStreamingCapability> ProxyResourceClient::resolveCapability()
{
    if (m_cachedCapability && m_clock.nowMs() - m_cachedAtMs < kCapabilityLifetimeMs) {
        ++m_metrics->cacheHits;
        co_return *m_cachedCapability;
    }
    if (m_probeInFlight)
        co_return co_await *m_probeInFlight;
    SharedOutcome<ProxyStreamingCapability> pending;
    m_probeInFlight = pending;
    const ProxyStreamingCapability capability = co_await probe();
    m_probeInFlight.reset();
    pending.set(capability);
    co_return capability;
}

QCoro::Task<ProxyStreamingCapability> ProxyResourceClient::probe()
{
    ++m_metrics->probes;
    QString capabilitiesEndpoint = m_endpoint;
    capabilitiesEndpoint.chop(QStringLiteral("/fetch").size());
    HttpRequest request = proxyRequest(capabilitiesEndpoint + QStringLiteral("/capabilities"));

    ProxyStreamingCapability capability = ProxyStreamingCapability::ProxyCapabilityUnavailable;
    try {
        capability = interpretCapability(co_await m_client.send(std::move(request)));
    } catch (const HttpError &error) {
        if (error.statusCode() == kNotFound)
            capability = ProxyStreamingCapability::ProxyLegacyServer;
    } catch (const std::exception &) {
    }
    if (capability != ProxyStreamingCapability::ProxyCapabilityUnavailable)
        cache(capability);
    co_return capability;
}

void ProxyResourceClient::cache(ProxyStreamingCapability capability)
{
    m_cachedCapability = capability;
    m_cachedAtMs = m_clock.nowMs();
}

HttpRequest ProxyResourceClient::proxyRequest(const QString &endpoint) const
{
    HttpRequest request = HttpRequest::get(endpoint);
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("*/*"));
    try {
        request.headers.set(QStringLiteral("apikey"), ApiConfig::apiKey());
    } catch (const ApiKeyMissingException &) {
    }
    const HttpHeaders authorization = proxyAuthorizationHeader(m_accessToken ? m_accessToken() : std::nullopt);
    for (const auto &[name, value] : authorization.fields())
        request.headers.set(name, value);
    request.extras.insert(QStringLiteral("disableRetries"), true);
    request.acceptStatus = [](int status) { return status < kFirstServerError; };
    return request;
}

HttpRequest ProxyResourceClient::fetchRequest(const QString &endpoint, const QString &providerUrl,
                                              const ProxyFetchOptions &options, const CancelToken &token) const
{
    HttpRequest request = proxyRequest(endpoint);
    request.query.append({QStringLiteral("url"), providerUrl});
    if (!isBlank(options.userAgent))
        request.query.append({QStringLiteral("userAgent"), options.userAgent->trimmed()});
    if (!isBlank(options.etag))
        request.headers.set(QStringLiteral("If-None-Match"), *options.etag);
    if (!isBlank(options.lastModified))
        request.headers.set(QStringLiteral("If-Modified-Since"), *options.lastModified);
    request.cancelToken = token;
    return request;
}

QCoro::Task<ProxyResourceResponse> ProxyResourceClient::fetchStreamed(QString providerUrl, ProxyFetchOptions options)
{
    ++m_metrics->streamed;
    const CancelToken token = options.cancelToken.value_or(CancelToken());
    HttpRequest request = fetchRequest(m_endpoint + QStringLiteral("/stream"), providerUrl, options, token);
    request.responseBody = ResponseBody::stream;
    HttpResponse response = co_await m_client.send(std::move(request));
    if (response.status == kNotModified)
        co_return ProxyResourceResponse(std::make_shared<BufferedByteStream>(), cancelling(token), response.status,
                                        response.headers, ProxyResourceTransport::proxyStream, std::nullopt);
    co_return ProxyResourceResponse(std::make_shared<InterruptibleStream>(response.stream, m_metrics),
                                    cancelling(token), response.status, response.headers,
                                    ProxyResourceTransport::proxyStream, response.contentLength());
}

QCoro::Task<ProxyResourceResponse> ProxyResourceClient::fetchLegacy(QString providerUrl, ProxyFetchOptions options)
{
    ++m_metrics->legacy;
    const CancelToken token = options.cancelToken.value_or(CancelToken());
    const HttpResponse response = co_await m_client.send(fetchRequest(m_endpoint, providerUrl, options, token));
    if (response.status == kNotModified)
        co_return ProxyResourceResponse(std::make_shared<BufferedByteStream>(), {}, response.status, response.headers,
                                        ProxyResourceTransport::proxyLegacyJson, std::nullopt);
    const QByteArray payload = legacyPayload(response.body);
    co_return ProxyResourceResponse(std::make_shared<BufferedByteStream>(QList<QByteArray>{payload}), {},
                                    response.status, response.headers, ProxyResourceTransport::proxyLegacyJson,
                                    payload.size());
}
