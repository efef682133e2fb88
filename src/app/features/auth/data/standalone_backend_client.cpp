/*
 * Prepares the options of a separate backend client and reads its answers: objectBody() for a
 * successful answer, failureMessage() for the text of a failed one. The functions keep no state
 * between calls.
 */
#include "features/auth/data/standalone_backend_client.h"

#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "core/errors/app_exception.h"
#include "core/network/http_error.h"

#include <QJsonObject>

namespace StandaloneBackendClient {

HttpClientOptions options()
{
    HttpClientOptions options;
    options.baseUrl = ApiConfig::baseUrl().toString();
    // The 15 seconds apply to connecting, sending and receiving separately, so a whole request may
    // take longer than that.
    options.connectTimeout = kTimeout;
    options.receiveTimeout = kTimeout;
    options.sendTimeout = kTimeout;
    options.headers = HttpHeaders{{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                                  {QStringLiteral("Accept"), QStringLiteral("application/json")}};
    // Reading the key may throw; the header is then left out and the options are still returned.
    try {
        if (const QString key = ApiConfig::apiKey(); !key.isEmpty())
            options.headers.set(QStringLiteral("apikey"), key);
    } catch (const std::exception &) {
        // Without a key the backend refuses the requests itself.
    }
    for (auto it = AppClientInfo::headers().cbegin(); it != AppClientInfo::headers().cend(); ++it)
        options.headers.set(it.key(), it.value());
    return options;
}

QJsonObject objectBody(const HttpResponse &response)
{
    // A body of white space alone counts as empty too and does not reach the JSON parser.
    if (response.body.trimmed().isEmpty())
        return {};
    const QJsonDocument document = response.json();
    // Valid JSON of another shape, such as [], ends here.
    if (!document.isObject())
        throw ParseException(QStringLiteral("The backend's answer is not a JSON object"));
    return document.object();
}

std::optional<QString> failureMessage(const HttpError &error)
{
    // Without an answer there is no body to read a message from.
    if (!error.response())
        return std::nullopt;
    const std::optional<QJsonValue> body = decodeJsonValue(error.response()->body);
    if (!body || !body->isObject())
        return std::nullopt;
    const QJsonValue message = body->toObject().value(QStringLiteral("message"));
    // {} and {"message": null} give no message, {"message": ""} gives an empty text, and
    // {"message": 5} throws below.
    if (message.isUndefined() || message.isNull())
        return std::nullopt;
    if (!message.isString())
        throw ParseException(QStringLiteral("The backend's error message is not a text"));
    return message.toString();
}

} // namespace StandaloneBackendClient
