#pragma once

// The client of the backend's device sign-in requests ("/device-logins"): create one, poll its status
// with the request's own secret, fetch the account session once approved, cancel it. It has its own
// HTTP client without token refresh or replays.
#include "core/network/http_client.h"
#include "features/auth/domain/device_login_request.h"

#include <QJsonObject>

#include <stdexcept>

// The backend has no device sign-in.
class DeviceLoginUnsupportedException : public std::runtime_error {
public:
    DeviceLoginUnsupportedException() : std::runtime_error("device sign-in is not offered by the backend") {}
};

class DeviceLoginClient {
public:
    // A client of its own on the backend base URL.
    static std::unique_ptr<DeviceLoginClient> standalone(Clock &clock = Clock::system());
    explicit DeviceLoginClient(std::unique_ptr<HttpClient> client);

    // "deviceName" is sent when a non-empty name is given. Throws DeviceLoginUnsupportedException for a
    // 404 that is not about a device-login request; other failures pass unchanged.
    QCoro::Task<DeviceLoginRequest> create(std::optional<QString> deviceName);
    QCoro::Task<DeviceLoginState> status(DeviceLoginRequest request);
    // The session map ("user", "accessToken", "refreshToken") of an approved request.
    QCoro::Task<QJsonObject> session(DeviceLoginRequest request);
    QCoro::Task<> cancel(DeviceLoginRequest request);

private:
    // Without a body nothing is sent after the headers.
    QCoro::Task<QJsonObject> send(QByteArray method, QString path, std::optional<QJsonObject> body, QString secret);
    static QString requestPath(const DeviceLoginRequest &request, const QString &suffix = {});

    std::unique_ptr<HttpClient> m_client;
};
