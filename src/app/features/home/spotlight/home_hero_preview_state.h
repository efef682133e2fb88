#pragma once

// The phase of the hero's trailer preview, as the preview controller publishes it.
#include "features/trailers/domain/trailer_target.h"

#include <QString>

#include <optional>

enum class HeroPreviewState { idle, waiting, loading, playing, cinematic };

// "idle", "waiting", "loading", "playing" or "cinematic".
QString heroPreviewStateName(HeroPreviewState state);

struct HomeHeroPreviewState {
    HeroPreviewState state = HeroPreviewState::idle;
    std::optional<QString> itemKey;
    std::optional<TrailerTarget> target;
    qint64 generation = 0;
    // True once the session reported that it plays.
    bool hasVideo = false;

    // Item key and target are kept.
    HomeHeroPreviewState copyWith(HeroPreviewState newState, std::optional<qint64> newGeneration = std::nullopt,
                                  std::optional<bool> newHasVideo = std::nullopt) const
    {
        HomeHeroPreviewState copy = *this;
        copy.state = newState;
        copy.generation = newGeneration.value_or(generation);
        copy.hasVideo = newHasVideo.value_or(hasVideo);
        return copy;
    }

    bool operator==(const HomeHeroPreviewState &) const = default;
};
