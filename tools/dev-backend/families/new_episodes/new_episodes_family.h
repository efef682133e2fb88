#pragma once

// Each profile's notifications that a series it follows got new episodes, one per series key
// ("tmdb:<id>" or "name:<name>"), listed unseen or seen, marked seen one by one or cleared at once.
// Asking for a demo episode adds the next episode to the demo source's series and notifies that
// profile of it, so the player's bell can be seen working.
#include "server/endpoint_family.h"

class NewEpisodesFamily final : public EndpointFamily {
public:
    // A list answers at most this many notifications, newest first.
    static constexpr int kMaxListed = 500;
    // "name:" and a series name of the player's longest.
    static constexpr int kMaxSeriesKeyLength = 505;

    QString name() const override { return QStringLiteral("new-episodes"); }
    void createSchema(BackendDatabase::Session &db) override;
    void install(ApiRouter &router, BackendContext &context) override;
};
