#pragma once

// Each profile's favourites: one entry per item type and item id, with a version that every change
// raises. A push names the version it last saw and is refused with 409 and the current version when
// that is not the one stored; removals stay as tombstones so that other devices learn of them through
// the sync by cursor (changes after a time, in pages); a batch adds the entries that the backend lacks
// and removes the ones it names, at most 200 of each.
#include "server/endpoint_family.h"

class FavoritesFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("favorites"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
