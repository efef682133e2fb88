/*
 * Fetches an http address named by the client and hands the provider's answer back in one of two
 * forms. Both raw handlers begin with fetch, which checks the address, follows redirects and
 * returns status, whole body and a few headers; one handler then passes the bytes on with a marker
 * header, the other wraps them as JSON text. Failures are thrown as ApiError before a handler
 * touches the response, so a failed fetch sets neither a provider header nor the marker. Nothing
 * is kept between requests.
 */
#include "families/resource_proxy/resource_proxy_family.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// A body of exactly 33554432 bytes still passes; one byte more is refused.
constexpr std::size_t kMaxBodyBytes = 32u << 20;
constexpr int kConnectSeconds = 5;
constexpr int kReadSeconds = 20;
// Counts redirects, not requests: the loop in fetch runs from 0 to 10 inclusive, so up to eleven
// requests are sent.
constexpr int kMaxRedirects = 10;
// The capabilities route states the same version as the number 1, so the two change together.
constexpr const char *kStreamingVersion = "1";
constexpr const char *kDefaultUserAgent = "OrvikDevBackendProxy/1";
const char *const kRelayedHeaders[] = {"ETag", "Last-Modified", "Content-Type"};

struct Fetched {
    int status = 0;
    std::string body;
    httplib::Headers headers;
};

QUrl providerUrl(const ApiRequest &request)
{
    const QUrl url(request.query("url").trimmed(), QUrl::StrictMode);
    // An address without a scheme or host, such as "list.m3u", ends here as a bad request. The
    // https test comes after, so that a well-formed https address gets its own error code.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw ApiError::badRequest(QStringLiteral("url must be an http or https address"), QStringLiteral("PROXY_URL_INVALID"));
    if (url.scheme() == QLatin1String("https"))
        throw ApiError(502, QStringLiteral("https addresses are not fetched by the development backend"),
                       QStringLiteral("PROXY_SCHEME_UNSUPPORTED"));
    return url;
}

ApiError unreachable()
{
    return ApiError(502, QStringLiteral("The provider could not be reached"), QStringLiteral("PROXY_UPSTREAM_UNREACHABLE"));
}

// Redirects are followed here rather than by the client library, which takes a 304 (a 3xx without a
// Location) for a failed redirect.
Fetched fetch(const ApiRequest &request)
{
    QUrl url = providerUrl(request);
    const QString userAgent = request.query("userAgent").trimmed();
    httplib::Headers headers{{"User-Agent", userAgent.isEmpty() ? std::string(kDefaultUserAgent) : userAgent.toStdString()}};
    // A blank conditional header is left out rather than sent empty. The same headers go out again
    // on each hop, so the final address sees them too.
    for (const char *conditional : {"If-None-Match", "If-Modified-Since"}) {
        const QString value = request.header(conditional).trimmed();
        if (!value.isEmpty())
            headers.emplace(conditional, value.toStdString());
    }

    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        const std::string origin = url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toStdString();
        QString target = url.path(QUrl::FullyEncoded);
        if (target.isEmpty())
            target = QStringLiteral("/");
        if (url.hasQuery())
            target += QLatin1Char('?') + url.query(QUrl::FullyEncoded);

        httplib::Client client(origin);
        client.set_connection_timeout(kConnectSeconds);
        client.set_read_timeout(kReadSeconds);
        Fetched fetched;
        bool tooLarge = false;
        // The limit is tested before the bytes are added, so the buffer never grows past it.
        // Returning false stops the transfer.
        const httplib::Result result = client.Get(target.toStdString(), headers, [&](const char *data, std::size_t length) {
            if (fetched.body.size() + length > kMaxBodyBytes) {
                tooLarge = true;
                return false;
            }
            fetched.body.append(data, length);
            return true;
        });
        // A stopped transfer also leaves a failed result, so this test has to come before the next
        // one or the client would be told the provider was unreachable.
        if (tooLarge)
            throw ApiError(502, QStringLiteral("The provider's answer is larger than the proxy accepts"), QStringLiteral("PROXY_BODY_TOO_LARGE"));
        if (!result)
            throw unreachable();
        const bool redirect = result->status > 300 && result->status < 400 && result->status != 304 && result->has_header("Location");
        if (redirect) {
            const QUrl next = url.resolved(QUrl(QString::fromStdString(result->get_header_value("Location"))));
            if (next.scheme() != QLatin1String("http") || next.host().isEmpty())
                throw unreachable();
            url = next;
            continue;
        }
        // Provider errors such as 404 are answers too and are relayed with their status, not
        // thrown.
        fetched.status = result->status;
        for (const char *name : kRelayedHeaders)
            if (result->has_header(name))
                fetched.headers.emplace(name, result->get_header_value(name));
        return fetched;
    }
    throw unreachable();
}

void relayHeaders(const Fetched &fetched, httplib::Response &response)
{
    for (const auto &[name, value] : fetched.headers)
        response.set_header(name, value);
}

void streamed(const ApiRequest &request, httplib::Response &response)
{
    const Fetched fetched = fetch(request);
    response.status = fetched.status;
    relayHeaders(fetched, response);
    response.set_header("X-Proxy-Streaming-Version", kStreamingVersion);
    // The type is read back because set_content sets that header itself; the fallback serves
    // providers that named none.
    const std::string type = response.get_header_value("Content-Type");
    response.set_content(fetched.body, type.empty() ? "application/octet-stream" : type);
}

void asJson(const ApiRequest &request, httplib::Response &response)
{
    Fetched fetched = fetch(request);
    // The provider's type describes the bare body, not the JSON around it, so it must go before
    // the headers are copied.
    fetched.headers.erase("Content-Type");
    response.status = fetched.status;
    relayHeaders(fetched, response);
    // A 304 has no body to wrap.
    if (fetched.status == 304)
        return;
    // Bytes that are not valid UTF-8 turn into replacement characters here; the streamed form
    // keeps a body byte for byte.
    const QJsonObject body{{QStringLiteral("data"), QString::fromUtf8(fetched.body.data(), qsizetype(fetched.body.size()))}};
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

} // namespace

void ResourceProxyFamily::install(ApiRouter &router, BackendContext &)
{
    router.get(QStringLiteral("/proxy/capabilities"), Access::apiKey, [](const ApiRequest &) {
        return ApiAnswer{200, QJsonObject{{QStringLiteral("proxyStreamingVersion"), 1}}};
    });
    router.getRaw(QStringLiteral("/proxy/fetch"), Access::account, asJson);
    router.getRaw(QStringLiteral("/proxy/fetch/stream"), Access::account, streamed);
}
