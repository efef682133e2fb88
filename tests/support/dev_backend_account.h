#pragma once

// An account registered on a development backend for one test, and requests made as that account
// outside any device.
#include "core/network/http_client.h"

#include "dev_backend_process.h"
#include "task_wait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

class DevBackendAccount {
public:
    explicit DevBackendAccount(const DevBackendProcess &backend)
        : m_backend(backend)
    {
        const QJsonObject session = call("POST", QStringLiteral("/auth/register"),
                                         {{QStringLiteral("email"), QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("@example.test")},
                                          {QStringLiteral("password"), QStringLiteral("Correct-Horse-9!")}})
                                        .toObject();
        userId = session.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString();
        accessToken = session.value(QStringLiteral("accessToken")).toString();
    }

    // The account that already exists, signed in again (the demo account the player uses).
    DevBackendAccount(const DevBackendProcess &backend, const QString &email, const QString &password)
        : m_backend(backend)
    {
        const QJsonObject session =
            call("POST", QStringLiteral("/auth/login"), {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}}).toObject();
        userId = session.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString();
        accessToken = session.value(QStringLiteral("accessToken")).toString();
    }

    // The decoded answer; an empty value when it is no JSON.
    QJsonValue call(const QByteArray &method, const QString &path, const QJsonObject &body = {}) const
    {
        HttpClientOptions options;
        options.baseUrl = m_backend.apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        HttpClient client(std::make_shared<HttpTransport>(), options);
        HttpRequest request = HttpRequest::withJson(method, path, QJsonDocument(body));
        if (!accessToken.isEmpty())
            request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken);
        const HttpResponse response = ::waitFor(client.send(std::move(request)));
        return decodeJsonValue(response.body).value_or(QJsonValue());
    }

    // A new profile of the account; gives its id.
    QString addProfile(const QString &name) const
    {
        return call("POST", QStringLiteral("/profiles"), {{QStringLiteral("name"), name}}).toObject().value(QStringLiteral("id")).toString();
    }
    // The backend's own demo portal as an Xtream source of the profile; gives the source's id.
    QString addDemoPortal(const QString &profileId) const
    {
        return call("POST", QStringLiteral("/playlists"),
                    {{QStringLiteral("profileId"), profileId},
                     {QStringLiteral("name"), QStringLiteral("Demo portal")},
                     {QStringLiteral("url"), m_backend.origin()},
                     {QStringLiteral("type"), QStringLiteral("XTREAM")},
                     {QStringLiteral("username"), QStringLiteral("orvik-demo")},
                     {QStringLiteral("password"), QStringLiteral("Orvik-Portal-2024")}})
            .toObject()
            .value(QStringLiteral("id"))
            .toString();
    }

    QString userId;
    QString accessToken;

private:
    const DevBackendProcess &m_backend;
};
