#pragma once

// The requests of the backend's profile endpoints. Each carries "Authorization: Bearer " and the access
// token held at the moment of the call; answers come back as decoded JSON (null when the body is not
// JSON). Failures are the backend client's HttpError.
#include "core/network/http_client.h"

#include <QJsonObject>
#include <QJsonValue>

class ProfileAccount;

class ProfileBackendClient {
public:
    ProfileBackendClient(HttpClient &backend, ProfileAccount &account);

    QCoro::Task<QJsonValue> listProfiles();
    QCoro::Task<QJsonValue> createProfile(QJsonObject body);
    QCoro::Task<QJsonValue> updateProfile(QString backendId, QJsonObject body);
    QCoro::Task<> deleteProfile(QString backendId);
    // GET "/profiles/sync", with "since" when a cursor is given.
    QCoro::Task<QJsonValue> fetchSync(std::optional<QString> since);
    QCoro::Task<QJsonValue> fetchSettings(QString backendId);
    QCoro::Task<> saveSettings(QString backendId, QJsonObject settings);

    // "/profiles/" and the backend id as one path segment (encoded, so that no id can reach another
    // path), then `suffix`.
    static QString profilePath(const QString &backendId, const QString &suffix = {});

private:
    QCoro::Task<QJsonValue> send(HttpRequest request);

    HttpClient &m_backend;
    ProfileAccount &m_account;
};
