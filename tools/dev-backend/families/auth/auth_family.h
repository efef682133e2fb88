#pragma once

// The account endpoints: registration, sign-in, token refresh, the signed-in account, sign-out (one
// session or all of them), account deletion and password reset requests. Seeds the demo account.
#include "server/endpoint_family.h"

class AuthFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("auth"); }
    void createSchema(BackendDatabase::Session &db) override;
    void seed(BackendContext &context) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
