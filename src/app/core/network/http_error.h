#pragma once

// A failed request of our clients: the kind of failure, the request as it was sent, and the answer when
// one arrived (its status, headers and body).
#include "core/errors/http_client_error.h"
#include "core/network/http_response.h"

class HttpError final : public HttpClientError {
public:
    HttpError(HttpClientErrorType type, HttpRequest request, std::optional<HttpResponse> response, QString message,
              QNetworkReply::NetworkError networkError = QNetworkReply::NoError);

    const HttpRequest &request() const { return m_request; }
    const std::optional<HttpResponse> &response() const { return m_response; }

private:
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
};
