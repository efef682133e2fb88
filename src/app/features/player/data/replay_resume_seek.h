#pragma once

// Moves a freshly opened catch-up stream to the remembered position and confirms that playback really
// goes on there: catch-up servers are often slow to honour a seek.
#include "core/utils/clock.h"
#include "features/player/playback/player_types.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

struct ReplayResumeSeekInputs {
    // True once the player has evidence of progress on this stream address.
    std::function<bool()> streamHasPlayed;
    // False once the user moved on or a newer start replaced this one.
    std::function<bool()> isCurrentStart;
    std::function<PlayerState()> state;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> seek;
};

constexpr int kReplayResumePolls = 75;
constexpr std::chrono::milliseconds kReplayResumePollInterval{200};
constexpr std::chrono::milliseconds kReplayResumeTolerance{2000};
constexpr std::chrono::milliseconds kReplayResumeMinimumAdvance{100};

// True when playback is confirmed within 2 s of the target; false on a stale start, a player error, a
// failed seek or no confirmation within 75 polls 200 ms apart. Never throws.
QCoro::Task<bool> applyReplayResumeSeek(ReplayResumeSeekInputs inputs, std::chrono::milliseconds target,
                                        Clock &clock = Clock::system());
