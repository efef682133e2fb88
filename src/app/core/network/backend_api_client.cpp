#include "core/network/backend_api_client.h"

#include "core/config/api_config.h"

#include <QRandomGenerator>

namespace {
std::function<double()> orSystemRandom(std::function<double()> random)
{
    if (random)
        return random;
    return [] { return QRandomGenerator::global()->generateDouble(); };
}
} // namespace

BackendApiClient::BackendApiClient(HttpClient &client, PreferencesStore &preferences, std::function<double()> random)
    : m_client(client)
    , m_interceptor(client.addInterceptor(
          std::make_unique<ApiInterceptor>(preferences, client.sharedTransport(), orSystemRandom(std::move(random)))))
{
    HttpClientOptions &options = m_client.options();
    options.baseUrl = ApiConfig::baseUrl().toString();
    // The network layer offers "gzip, deflate" (and the newer encodings it can decode) by itself and
    // decodes the body; naming the encodings here would turn that decoding off.
    options.headers = HttpHeaders{{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                                  {QStringLiteral("Accept"), QStringLiteral("application/json")}};
}
