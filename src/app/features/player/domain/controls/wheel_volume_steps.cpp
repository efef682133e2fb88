/*
 * Turns wheel events into volume steps, carrying the touchpad distance not yet used from one event
 * to the next.
 */
#include "features/player/domain/controls/wheel_volume_steps.h"

#include <cmath>

int WheelVolumeSteps::onWheel(double angleDeltaY, double pixelDeltaY)
{
    if (pixelDeltaY == 0) {
        m_pixels = 0;
        return angleDeltaY > 0 ? 1 : angleDeltaY < 0 ? -1 : 0;
    }
    if ((m_pixels > 0 && pixelDeltaY < 0) || (m_pixels < 0 && pixelDeltaY > 0))
        m_pixels = 0;
    m_pixels += pixelDeltaY;
    // Truncation works alike in both directions: 150 pixels make 2 steps and leave 30, -150 make
    // -2 and leave -30.
    const int steps = int(std::trunc(m_pixels / kTouchpadPixelsPerStep));
    m_pixels -= steps * kTouchpadPixelsPerStep;
    return steps;
}
