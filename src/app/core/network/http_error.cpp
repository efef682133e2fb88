/*
 * Gives the base error the address, and the status if an answer arrived, and keeps the request and
 * response themselves.
 */
#include "core/network/http_error.h"

// The base is initialised before the members, so the address and status are read before both
// arguments are moved from.
HttpError::HttpError(HttpClientErrorType type, HttpRequest request, std::optional<HttpResponse> response,
                     QString message, QNetworkReply::NetworkError networkError)
    : HttpClientError(type, request.url(), response ? std::optional<int>(response->status) : std::nullopt,
                      std::move(message), networkError)
    , m_request(std::move(request))
    , m_response(std::move(response))
{
}
