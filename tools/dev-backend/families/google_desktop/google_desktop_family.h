#pragma once

// Desktop sign-in with Google, with the provider simulated: "/auth/google/desktop/init" starts a flow
// for a loopback port of the player, whose browser then opens the simulated account chooser
// ("/oauth/google/authorize"); choosing an account authorises the flow and sends the browser to the
// player's loopback address with a one-time code, which the player exchanges for a session
// ("/auth/google/desktop/exchange"). The player polls the flow meanwhile ("/auth/google/desktop/poll",
// with the flow's own secret) and finally shows "/auth/google/desktop/done".
#include "server/endpoint_family.h"

class GoogleDesktopFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("google-desktop"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
