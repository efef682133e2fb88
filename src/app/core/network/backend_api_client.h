#pragma once

// Turns the shared HTTP client into the backend client: the backend base URL, JSON headers and the
// ApiInterceptor. Every service that is given the shared client then talks to the backend through it.
#include "core/network/api_interceptor.h"

class BackendApiClient {
public:
    BackendApiClient(HttpClient &client, PreferencesStore &preferences, std::function<double()> random = {});

    HttpClient &client() const { return m_client; }
    // Called once the account repository exists; requests before that go without a token.
    void attachSession(SessionTokens *session) { m_interceptor.attachSession(session); }

private:
    HttpClient &m_client;
    ApiInterceptor &m_interceptor;
};
