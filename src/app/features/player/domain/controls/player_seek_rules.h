#pragma once

// The seek arithmetic of the on-demand controls and of touch: what the progress bar covers, where a
// seek lands (whole seconds, within the item), the buffered mark, and the touch double tap that seeks
// 10 s from the left or right third of the view.
#include <chrono>
#include <optional>

using std::chrono::milliseconds;

class PlayerSeekRules {
public:
    PlayerSeekRules() = delete;

    static constexpr std::chrono::seconds kTouchSeekStep{10};

    // Zero for a live channel, else the duration.
    static milliseconds seekableDuration(milliseconds duration, bool isLive);
    static bool shouldShowProgressControls(milliseconds duration, bool isLive);
    // Cut to whole seconds and held within 0..seekable; none when nothing can be sought.
    static std::optional<std::chrono::seconds> seekTarget(milliseconds target, milliseconds seekable);
    // The later of the buffered and the playback position, held within the seekable span.
    static milliseconds bufferedPosition(milliseconds buffered, milliseconds duration, bool isLive,
                                         milliseconds position);

    enum class PointerKind { mouse, touch, stylus, invertedStylus, other };
    static bool allowsTouchDoubleTapSeek(PointerKind kind);
    // -1 in the left third, +1 in the right third, 0 in the middle or for a mouse.
    static int touchDoubleTapSeekDirection(PointerKind kind, double x, double width);
    static milliseconds touchDoubleTapSeekTarget(int direction, bool streaking, std::optional<milliseconds> lastTarget,
                                                milliseconds position, milliseconds seekable);
};
