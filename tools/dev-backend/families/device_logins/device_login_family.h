#pragma once

// Device sign-in: a device without a keyboard asks for a request ("/device-logins"), shows its code and
// polls it with the request's secret; a signed-in client approves or refuses the code
// ("/device-logins/approve", "/device-logins/deny"), or somebody does it on the browser page "/tv".
// Once approved the device fetches an account session once.
#include "server/endpoint_family.h"

class DeviceLoginFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("device-logins"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
