#pragma once

// Each profile's progress in series episodes, one entry per episode key, answered as a whole list. A
// push that played the episode later than the stored entry replaces it; an older one is ignored, so
// that devices that come back online late never wind another device's progress back.
#include "server/endpoint_family.h"

class EpisodeProgressFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("episode-progress"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
