#pragma once

// The two HTTP clients the player uses to look at a stream address around the engine: one that walks
// redirects one hop at a time and collects cookies before opening, and one that diagnoses a catch-up
// stream that failed. Each is made on first use and kept for the life of the process.
#include "core/network/http_client.h"

class PlayerHttpClients {
public:
    PlayerHttpClients() = delete;

    // Follows no redirect (a 3xx is the answer, its Location read by the caller); 5 s to connect and to
    // receive; a missing status or one of 400 or more fails the request.
    static HttpClient &redirectInspector();
    // Follows up to 5 redirects; 8 s to connect, 12 s to receive; every status is an answer.
    static HttpClient &probe();

    static HttpClientOptions redirectInspectorOptions();
    static HttpClientOptions probeOptions();
};
