/*
 * Rethrows a stored exception to recover its type, so callers can tell one specific backend
 * refusal from other failures.
 */
#include "features/catalog_v2/domain/search_server_catalog.h"

#include "core/network/http_error.h"

#include <QJsonDocument>
#include <QJsonObject>

bool isCatalogRelevanceUnavailable(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &http) {
        const std::optional<HttpResponse> &response = http.response();
        if (!response || response->status != 503)
            return false;
        // A body that is not JSON parses to a null document, whose isObject() is false.
        const QJsonDocument body = QJsonDocument::fromJson(response->body);
        return body.isObject() && body.object().value(QStringLiteral("code")).toString() == QLatin1String("CATALOG_RELEVANCE_UNAVAILABLE");
    } catch (...) {
        return false;
    }
}
