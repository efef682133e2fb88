#pragma once

// Opens trailer media sessions on native engine sessions: paused, at the asked volume, without
// looping, with the separate audio selected when there is one.
#include "features/trailers/data/trailer_native_media_session.h"
#include "features/trailers/domain/trailer_media_adapter.h"

#include <chrono>

class Clock;

inline constexpr std::chrono::seconds kTrailerPlayLimit{4};

// The engine volume of a trailer volume: clamped to 0..1, times 100.
double toEngineTrailerVolume(double volume);

class EngineTrailerMediaAdapter final : public TrailerMediaAdapter {
public:
    EngineTrailerMediaAdapter(std::shared_ptr<TrailerNativeMediaFactory> nativeFactory, Clock &clock,
                              std::chrono::milliseconds playLimit = kTrailerPlayLimit);

    QCoro::Task<std::shared_ptr<TrailerMediaSession>> open(TrailerMediaRequest request) override;

private:
    std::shared_ptr<TrailerNativeMediaFactory> m_nativeFactory;
    Clock &m_clock;
    std::chrono::milliseconds m_playLimit;
};
