#pragma once

// The guide data of an account's profiles: guide sources with versions guarded by "expectedVersion",
// deletions kept as tombstones and a sync by cursor, a health event per reload, and the profile's time
// offsets and programme reminders, merged by their time stamps and answered whole.
#include "server/endpoint_family.h"

class EpgFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("epg"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
