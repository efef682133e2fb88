#pragma once

// "/sports/events": the sports schedule of the demo days. Every local day has the same few events at
// fixed hours, one game at the current hour so that one is always in play: games of a league whose
// rights holder names the demo source's channels ("Orvik Demo*"), events that only a user's own guide
// or event channels can carry, and one that no channel carries.
// An event's status follows the clock (live for two hours from its start, then finished). Summaries
// answer for the demo games, weekends for the demo race; another id answers 404. Started with
// "--sports-refusal", it refuses every sports request with 503 and the sports service's code.
#include "server/endpoint_family.h"

class SportsFamily final : public EndpointFamily {
public:
    QString name() const override { return QStringLiteral("sports"); }
    void install(ApiRouter &router, BackendContext &context) override;
};
