/*
 * Sends the profile and settings requests to the backend and hands back the decoded JSON. Each
 * operation builds its HttpRequest and passes it to send, which adds the authorization header,
 * awaits the response and decodes its body. Ids enter a path only through profilePath.
 */
#include "features/profile/data/profile_backend_client.h"

#include "features/profile/data/profile_account.h"

#include <QJsonDocument>
#include <QUrl>

namespace {
const QString kProfiles = QStringLiteral("/profiles");
} // namespace

ProfileBackendClient::ProfileBackendClient(HttpClient &backend, ProfileAccount &account)
    : m_backend(backend)
    , m_account(account)
{
}

QString ProfileBackendClient::profilePath(const QString &backendId, const QString &suffix)
{
    // Encoding keeps an id within one path segment: "a/b" becomes "a%2Fb".
    return kProfiles + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(backendId)) + suffix;
}

QCoro::Task<QJsonValue> ProfileBackendClient::send(HttpRequest request)
{
    // The token is read again for each request, so a renewed one counts from the next call on.
    request.headers.set(QStringLiteral("Authorization"),
                        QStringLiteral("Bearer ") + m_account.accessToken().value_or(QString()));
    const HttpResponse response = co_await m_backend.send(std::move(request));
    // A body that doesn't decode becomes JSON null, which callers must expect beside real values.
    co_return decodeJsonValue(response.body).value_or(QJsonValue(QJsonValue::Null));
}

QCoro::Task<QJsonValue> ProfileBackendClient::listProfiles()
{
    HttpRequest request = HttpRequest::get(kProfiles);
    co_return co_await send(std::move(request));
}

QCoro::Task<QJsonValue> ProfileBackendClient::createProfile(QJsonObject body)
{
    HttpRequest request = HttpRequest::withJson("POST", kProfiles, QJsonDocument(body));
    co_return co_await send(std::move(request));
}

// The arguments are taken by value so that they live in the coroutine while it is suspended.
QCoro::Task<QJsonValue> ProfileBackendClient::updateProfile(QString backendId, QJsonObject body)
{
    HttpRequest request = HttpRequest::withJson("PUT", profilePath(backendId), QJsonDocument(body));
    co_return co_await send(std::move(request));
}

QCoro::Task<> ProfileBackendClient::deleteProfile(QString backendId)
{
    HttpRequest request = HttpRequest::get(profilePath(backendId));
    // The request starts as a GET for its path, and only the method is swapped.
    request.method = "DELETE";
    co_await send(std::move(request));
}

QCoro::Task<QJsonValue> ProfileBackendClient::fetchSync(std::optional<QString> since)
{
    QueryParameters query;
    if (since)
        query.append({QStringLiteral("since"), *since});
    HttpRequest request = HttpRequest::get(kProfiles + QStringLiteral("/sync"), query);
    co_return co_await send(std::move(request));
}

QCoro::Task<QJsonValue> ProfileBackendClient::fetchSettings(QString backendId)
{
    HttpRequest request = HttpRequest::get(profilePath(backendId, QStringLiteral("/settings")));
    co_return co_await send(std::move(request));
}

QCoro::Task<> ProfileBackendClient::saveSettings(QString backendId, QJsonObject settings)
{
    // The settings travel nested under a "settings" key, not as the body itself.
    const QJsonObject body{{QStringLiteral("settings"), settings}};
    HttpRequest request = HttpRequest::withJson("PATCH", profilePath(backendId, QStringLiteral("/settings")), QJsonDocument(body));
    co_await send(std::move(request));
}
