#pragma once

// Each profile's watch history: one entry per item type and item id, with a version that every change
// raises. A push names the version it last saw and is refused with 409 and the current version when
// that is not the one stored; removals stay as tombstones so that other devices learn of them through
// the sync by cursor (changes after a time, in pages); a batch adds the entries that the backend lacks
// and leaves the others, so that an older copy never overwrites a newer change.
#include "server/endpoint_family.h"

class WatchHistoryFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("watch-history"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
