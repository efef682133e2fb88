#pragma once

// One family of backend endpoints ("/auth/...", "/profiles/...", ...) in its own source file. A family
// creates its tables, seeds what it needs, and installs its routes; families/endpoint_families.cpp
// lists them all. A family never reaches into another family's tables: what several share (accounts,
// sessions) lives in server/.
#include "server/api_router.h"

class EndpointFamily {
public:
    virtual ~EndpointFamily() = default;

    // For the start-up log: "auth", "device-logins", ...
    virtual QString name() const = 0;
    // Runs at every start, after the shared tables exist: CREATE TABLE IF NOT EXISTS, and
    // Session::ensureColumn for columns added later.
    virtual void createSchema(BackendDatabase::Session &) {}
    // Runs at every start after every schema exists; must leave existing data alone.
    virtual void seed(BackendContext &) {}
    virtual void install(ApiRouter &router, BackendContext &context) = 0;
};
