/*
 * Decides from the passed values alone when the next-episode card and the quick action are due,
 * and which second the countdown reads.
 */
#include "features/player/domain/episodes/next_episode_rules.h"

#include <algorithm>
#include <cmath>

std::optional<bool> NextEpisodeRules::cardWanted(const NextEpisodeCardInputs &inputs)
{
    // Tested first, so switching auto-next off gives a firm no even where the checks below would
    // leave the card as it was.
    if (!inputs.autoNextEnabled)
        return false;
    const std::chrono::milliseconds remaining = inputs.duration - inputs.position;
    if (!inputs.nextEpisodeKnown || inputs.dismissed || inputs.streamSwitching || !inputs.playingEpisode ||
        inputs.duration <= std::chrono::milliseconds::zero() || remaining <= std::chrono::milliseconds::zero())
        return std::nullopt;
    if (!inputs.credits)
        return remaining <= kCardLeadWithoutCredits;
    // A known credits segment replaces the 35 s lead altogether; the time remaining no longer
    // brings up the card.
    return inputs.credits->containsPosition(inputs.position, inputs.duration);
}

bool NextEpisodeRules::isQuickActionVisible(bool playingEpisode, bool nextEpisodeKnown, bool skipPromptVisible,
                                            bool autoNextEnabled, bool cardShown)
{
    if (!playingEpisode || !nextEpisodeKnown || skipPromptVisible)
        return false;
    return !autoNextEnabled || !cardShown;
}

int NextEpisodeRules::countdownSecondsLeft(double progress)
{
    const double leftMs = (1.0 - std::clamp(progress, 0.0, 1.0)) * double(std::chrono::milliseconds(kCountdown).count());
    // Rounding up keeps 1 on screen until the end: progress 0.95 leaves 500 ms and reads 1, and
    // only 1.0 reads 0.
    return int(std::ceil(leftMs / 1000.0));
}
