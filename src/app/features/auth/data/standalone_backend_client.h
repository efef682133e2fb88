#pragma once

// Backend clients that stand apart from the shared one (no token refresh, no replays): device sign-in
// and the desktop Google flow carry credentials of their own. Their requests get the JSON headers, the
// API key when one is configured and the client headers.
#include "core/network/http_client.h"

namespace StandaloneBackendClient {

inline constexpr std::chrono::seconds kTimeout{15};

// Base URL, headers and time-outs of such a client.
HttpClientOptions options();
// The request's JSON answer as an object (an empty body counts as an empty object); throws
// ParseException for anything else.
QJsonObject objectBody(const HttpResponse &response);
// The "message" text of a failed answer: none when there is no JSON object or no message; throws
// ParseException when the message is there but is not a text.
std::optional<QString> failureMessage(const HttpError &error);

} // namespace StandaloneBackendClient
