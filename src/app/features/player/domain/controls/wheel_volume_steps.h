#pragma once

// How many volume steps a wheel event makes. A mouse wheel reports notches: each event is one step. A
// touchpad reports pixels, dozens of small events for one swipe: its steps come from the distance
// swiped, and a change of direction starts the count again.
class WheelVolumeSteps {
public:
    // The swipe distance of one step.
    static constexpr double kTouchpadPixelsPerStep = 60;

    // Positive steps lower the volume (the content moves down), negative ones raise it; 0 for none yet.
    int onWheel(double angleDeltaY, double pixelDeltaY);

private:
    double m_pixels = 0;
};
