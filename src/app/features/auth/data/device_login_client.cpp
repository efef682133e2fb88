/*
 * Speaks the backend's device sign-in endpoints. create must come first: it yields the id and
 * secret that status, session and cancel send back, the id in the path and the secret as a bearer
 * token. The class stores nothing about a request, so the caller keeps the DeviceLoginRequest and
 * passes it to each later call. All calls go through send.
 */
#include "features/auth/data/device_login_client.h"

#include "core/errors/app_exception.h"
#include "core/network/http_error.h"
#include "features/auth/data/standalone_backend_client.h"

#include <QJsonObject>
#include <QUrl>

namespace {

const QString kPath = QStringLiteral("/device-logins");
constexpr int kNotFound = 404;

// Missing and non-text values both throw ParseException; an empty text is accepted.
QString requiredText(const QJsonObject &reply, const char *key)
{
    const QJsonValue value = reply.value(QLatin1String(key));
    if (!value.isString())
        throw ParseException(QStringLiteral("The device sign-in answer has no text \"%1\"").arg(QLatin1String(key)));
    return value.toString();
}

// A 404 about a request the backend does not know carries a "DEVICE_LOGIN_" code; any other 404 means
// the backend has no such route.
bool isMissingRoute(const HttpError &error)
{
    if (error.statusCode() != kNotFound)
        return false;
    const std::optional<QJsonValue> body = error.response() ? decodeJsonValue(error.response()->body) : std::nullopt;
    // A 404 whose body is absent, not JSON or not an object, such as an HTML error page, counts as
    // a missing route.
    if (!body || !body->isObject())
        return true;
    const QJsonValue code = body->toObject().value(QStringLiteral("code"));
    return !(code.isString() && code.toString().startsWith(QLatin1String("DEVICE_LOGIN_")));
}

} // namespace

std::unique_ptr<DeviceLoginClient> DeviceLoginClient::standalone(Clock &clock)
{
    return std::make_unique<DeviceLoginClient>(
        std::make_unique<HttpClient>(std::make_shared<HttpTransport>(clock), StandaloneBackendClient::options()));
}

DeviceLoginClient::DeviceLoginClient(std::unique_ptr<HttpClient> client) : m_client(std::move(client)) {}

QCoro::Task<DeviceLoginRequest> DeviceLoginClient::create(std::optional<QString> deviceName)
{
    QJsonObject body;
    // An empty name is treated like none: the key is left out and the body is an empty object.
    if (deviceName && !deviceName->isEmpty())
        body.insert(QStringLiteral("deviceName"), *deviceName);
    QJsonObject reply;
    try {
        reply = co_await send("POST", kPath, body, QString());
    } catch (const HttpError &error) {
        // Only create makes this distinction; in the later calls a 404 reaches the caller as the
        // plain HttpError.
        if (isMissingRoute(error))
            throw DeviceLoginUnsupportedException();
        throw;
    }
    DeviceLoginRequest request{requiredText(reply, "id"), requiredText(reply, "secret"), requiredText(reply, "displayCode"),
                               requiredText(reply, "verifyUrl")};
    // The expiry is checked, not returned: a reply with all four texts but an unreadable date is
    // still refused.
    if (!QDateTime::fromString(requiredText(reply, "expiresAt"), Qt::ISODateWithMs).isValid())
        throw ParseException(QStringLiteral("The device sign-in answer has no valid \"expiresAt\""));
    co_return request;
}

QCoro::Task<DeviceLoginState> DeviceLoginClient::status(DeviceLoginRequest request)
{
    const QString path = requestPath(request, QStringLiteral("/status"));
    const QJsonObject reply = co_await send("POST", path, std::nullopt, request.secret);
    const QJsonValue status = reply.value(QStringLiteral("status"));
    // A status that is missing or not a text is passed on as an empty string, so
    // parseDeviceLoginState decides what it means.
    co_return parseDeviceLoginState(status.isString() ? status.toString() : QString());
}

QCoro::Task<QJsonObject> DeviceLoginClient::session(DeviceLoginRequest request)
{
    const QString path = requestPath(request, QStringLiteral("/session"));
    co_return co_await send("POST", path, std::nullopt, request.secret);
}

QCoro::Task<> DeviceLoginClient::cancel(DeviceLoginRequest request)
{
    const QString path = requestPath(request);
    co_await send("DELETE", path, std::nullopt, request.secret);
}

QCoro::Task<QJsonObject> DeviceLoginClient::send(QByteArray method, QString path, std::optional<QJsonObject> body,
                                                QString secret)
{
    // Without a body the request is built as a GET and its method is then replaced, so status and
    // session go out as POST with no JSON. The assignment must therefore follow the construction.
    HttpRequest request = body ? HttpRequest::withJson(method, path, QJsonDocument(*body)) : HttpRequest::get(path);
    request.method = method;
    if (!secret.isEmpty())
        request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + secret);
    const HttpResponse response = co_await m_client->send(std::move(request));
    co_return StandaloneBackendClient::objectBody(response);
}

QString DeviceLoginClient::requestPath(const DeviceLoginRequest &request, const QString &suffix)
{
    // Encoding keeps the id within one path segment: an id "a/b" with the suffix "/status" gives
    // "/device-logins/a%2Fb/status".
    return kPath + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(request.id)) + suffix;
}
