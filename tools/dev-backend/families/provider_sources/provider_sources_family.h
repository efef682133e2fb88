#pragma once

// "/provider-sources": how far the backend has come with the server catalogue of each source of a
// profile. This backend builds no server catalogue, so every Xtream source reports an ingest that has
// completed without publication and that needs no preparation (the player browses its own copy); an
// ingest retry is recorded and moves the source's ingest generation, once per client mutation id. The
// sources are the playlists family's rows, which this family only reads.
#include "server/endpoint_family.h"

class ProviderSourcesFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("provider_sources"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
