/*
 * Works out seek spans, targets and double-tap directions from the values passed in, and keeps no
 * state. A live channel gets a zero span, and that zero is what hides the progress controls and
 * empties the buffered mark. A double tap takes two steps: its place gives a direction, and the
 * direction gives the target.
 */
#include "features/player/domain/controls/player_seek_rules.h"

#include <algorithm>

milliseconds PlayerSeekRules::seekableDuration(milliseconds duration, bool isLive)
{
    return isLive ? milliseconds::zero() : duration;
}

bool PlayerSeekRules::shouldShowProgressControls(milliseconds duration, bool isLive)
{
    return seekableDuration(duration, isLive) > milliseconds::zero();
}

std::optional<std::chrono::seconds> PlayerSeekRules::seekTarget(milliseconds target, milliseconds seekable)
{
    const auto span = std::chrono::duration_cast<std::chrono::seconds>(seekable);
    // An item shorter than a second, such as 900 ms, casts to a span of 0 s and counts as not
    // seekable.
    if (seekable <= milliseconds::zero() || span.count() == 0)
        return std::nullopt;
    // Both values are cut, not rounded: a target of 75.9 s in an item of 60.5 s lands on 60 s.
    return std::clamp(std::chrono::duration_cast<std::chrono::seconds>(target), std::chrono::seconds(0), span);
}

milliseconds PlayerSeekRules::bufferedPosition(milliseconds buffered, milliseconds duration, bool isLive,
                                               milliseconds position)
{
    const milliseconds seekable = seekableDuration(duration, isLive);
    if (seekable < milliseconds(1))
        return milliseconds::zero();
    return std::clamp(std::max(buffered, position), milliseconds::zero(), seekable);
}

bool PlayerSeekRules::allowsTouchDoubleTapSeek(PointerKind kind)
{
    return kind == PointerKind::touch || kind == PointerKind::stylus || kind == PointerKind::invertedStylus;
}

int PlayerSeekRules::touchDoubleTapSeekDirection(PointerKind kind, double x, double width)
{
    if (!allowsTouchDoubleTapSeek(kind) || width <= 0)
        return 0;
    // Both borders belong to the outer thirds: at width 300, x = 100 gives -1 and x = 200 gives 1.
    if (x <= width / 3)
        return -1;
    if (x >= width - width / 3)
        return 1;
    return 0;
}

milliseconds PlayerSeekRules::touchDoubleTapSeekTarget(int direction, bool streaking,
                                                       std::optional<milliseconds> lastTarget, milliseconds position,
                                                       milliseconds seekable)
{
    // Within a streak the step is added to the last target, so two forward taps from 60 s reach 80
    // s even if the reported position still reads 60 s.
    const milliseconds base = streaking && lastTarget ? *lastTarget : position;
    // The span must not be negative, because std::clamp needs a lower bound no greater than the
    // upper one.
    return std::clamp(base + direction * std::chrono::duration_cast<milliseconds>(kTouchSeekStep), milliseconds::zero(),
                      seekable);
}
