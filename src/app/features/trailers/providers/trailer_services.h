#pragma once

// The trailer services as views reach them: one key resolver, one stream resolver and one media
// adapter for the run, each created on first use by the service locator, beside the auto-trailer
// setting.
#include "features/trailers/domain/trailer_key_resolver.h"
#include "features/trailers/domain/trailer_media_adapter.h"
#include "features/trailers/domain/trailer_stream_resolver.h"

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class ServiceLocator;

struct TrailerServices {
    TrailerKeyResolver *keys = nullptr;
    TrailerStreamResolver *streams = nullptr;
    TrailerMediaAdapter *media = nullptr;
    Clock *clock = nullptr;

    bool isComplete() const { return keys && streams && media && clock; }
    // None of them when the locator has not registered the trailer services.
    static TrailerServices fromLocator();
};

// What tests point elsewhere: the manifest host, the lookup of a film's trailer key, and how long a
// trailer may take to show its first frame (a window test on a loaded machine takes longer than the
// player's own limit).
struct TrailerServiceOverrides {
    QString manifestBaseUrl;
    std::function<QCoro::Task<std::optional<QString>>(qint64 movieId)> movieKeyLookup;
    std::optional<std::chrono::milliseconds> playLimit;

    static void overrideForTesting(TrailerServiceOverrides overrides);
};

void registerTrailerServices(ServiceLocator &locator, Clock &clock);
