#pragma once

// When the next-episode card shows, when the quick "next episode" action is offered, and what the
// card's countdown reads.
#include "features/player/domain/segment_timestamp.h"

#include <chrono>
#include <optional>

struct NextEpisodeCardInputs {
    bool autoNextEnabled = true;
    // The next episode's information and channel are both known.
    bool nextEpisodeKnown = false;
    bool dismissed = false;
    bool streamSwitching = false;
    bool playingEpisode = false;
    std::chrono::milliseconds position{0};
    std::chrono::milliseconds duration{0};
    // The first credits segment of the media, whatever the position.
    std::optional<SegmentTimestamp> credits;
};

class NextEpisodeRules {
public:
    NextEpisodeRules() = delete;

    // Without a known credits segment the card shows for the last 35 s.
    static constexpr std::chrono::seconds kCardLeadWithoutCredits{35};
    static constexpr std::chrono::seconds kCountdown{10};

    // Whether the card is wanted at this position; none keeps whatever it was.
    static std::optional<bool> cardWanted(const NextEpisodeCardInputs &inputs);
    // With auto-next on, offered only while the card is away; with it off, always while one is known.
    static bool isQuickActionVisible(bool playingEpisode, bool nextEpisodeKnown, bool skipPromptVisible,
                                     bool autoNextEnabled, bool cardShown);
    // The seconds the countdown shows at a progress from 0 to 1: 10 … 1, then 0 at the end.
    static int countdownSecondsLeft(double progress);
};
