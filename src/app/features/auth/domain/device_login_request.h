#pragma once

// One device sign-in request of the backend: what the device shows (a QR code of the verification
// address and a short code) and the credential it polls the request with.
#include <QString>

struct DeviceLoginRequest {
    QString id;
    // Bearer credential of this one request; sent only on its own endpoints.
    QString secret;
    QString displayCode;
    QString verifyUrl;

    // The verification address as a user types it: host and path when it has a host, else as given.
    QString typedAddress() const;

    friend bool operator==(const DeviceLoginRequest &, const DeviceLoginRequest &) = default;
};

enum class DeviceLoginState { pending, opened, approved, consumed, denied, cancelled, expired };

// The known status texts give their state; anything else, a missing value included, is `expired`.
DeviceLoginState parseDeviceLoginState(const QString &status);
