#include "features/player/data/player_http_clients.h"

using namespace std::chrono_literals;

HttpClientOptions PlayerHttpClients::redirectInspectorOptions()
{
    HttpClientOptions options;
    options.connectTimeout = 5s;
    options.receiveTimeout = 5s;
    options.maxRedirects = 0;
    options.acceptStatus = [](int status) { return status > 0 && status <= 399; };
    return options;
}

HttpClientOptions PlayerHttpClients::probeOptions()
{
    HttpClientOptions options;
    options.connectTimeout = 8s;
    options.receiveTimeout = 12s;
    options.maxRedirects = 5;
    options.acceptStatus = [](int) { return true; };
    return options;
}

HttpClient &PlayerHttpClients::redirectInspector()
{
    static HttpClient client(std::make_shared<HttpTransport>(), redirectInspectorOptions());
    return client;
}

HttpClient &PlayerHttpClients::probe()
{
    static HttpClient client(std::make_shared<HttpTransport>(), probeOptions());
    return client;
}
