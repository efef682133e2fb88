#pragma once

// The profiles of an account: listing, creation, edits guarded by the version the client last saw,
// deletion, the sync by cursor (changed profiles and deleted ids since a time), and the settings that
// each profile keeps on the backend. Deleted profiles stay as tombstones so that other devices learn of
// the deletion.
#include "server/endpoint_family.h"

class ProfilesFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("profiles"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
