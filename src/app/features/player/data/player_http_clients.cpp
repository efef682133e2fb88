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

// Kept until the process ends and never destroyed: their network managers must not outlive the
// application object in a static destructor.
HttpClient &PlayerHttpClients::redirectInspector()
{
    static HttpClient *const client = new HttpClient(std::make_shared<HttpTransport>(), redirectInspectorOptions());
    return *client;
}

HttpClient &PlayerHttpClients::probe()
{
    static HttpClient *const client = new HttpClient(std::make_shared<HttpTransport>(), probeOptions());
    return *client;
}
