/*
 * Turns scroll reports into one clamped offset. Each report first stores how far the content is
 * scrolled, since the bounds derive from it, and then goes through moveTo. Downward movement, or a
 * stop between the bounds, starts a settle that the view drives back through settleTick and
 * settleFinished.
 */
#include "shared/widgets/phone/collapsing_chrome.h"

#include <algorithm>

CollapsingChrome::CollapsingChrome(QObject *parent) : QObject(parent) {}

void CollapsingChrome::setTitleHeight(double height)
{
    if (height == m_titleHeight)
        return;
    m_titleHeight = height;
    emit heightsChanged();
    moveTo(m_offset);
}

void CollapsingChrome::setControlsHeight(double height)
{
    if (height == m_controlsHeight)
        return;
    m_controlsHeight = height;
    emit heightsChanged();
    moveTo(m_offset);
}

void CollapsingChrome::setReducedMotion(bool reduced)
{
    if (reduced == m_reducedMotion)
        return;
    m_reducedMotion = reduced;
    emit reducedMotionChanged();
}

double CollapsingChrome::lowerBound() const
{
    return std::min(m_scrolled, m_titleHeight);
}

double CollapsingChrome::upperBound() const
{
    // The outer max keeps this from falling under lowerBound, which std::clamp in moveTo requires.
    return std::max(lowerBound(), std::min(m_scrolled, m_titleHeight + m_controlsHeight));
}

void CollapsingChrome::moveTo(double offset)
{
    const double clamped = std::clamp(offset, lowerBound(), upperBound());
    if (clamped == m_offset)
        return;
    m_offset = clamped;
    emit offsetChanged();
}

void CollapsingChrome::contentMetrics(double scrolled)
{
    m_scrolled = std::max(0.0, scrolled);
    moveTo(m_offset);
}

void CollapsingChrome::contentScrolled(double scrolled, double delta)
{
    m_scrolled = std::max(0.0, scrolled);
    if (delta > 0) {
        m_revealing = false;
        stopSettling();
        moveTo(m_offset + delta);
    } else if (delta < 0) {
        m_revealing = true;
        moveTo(m_offset);
        // With heights 50 and 100 and an offset of 150, a step back to 300 settles on 50; a step
        // back to 30 has already clamped the offset to 30, so nothing is left to settle.
        settleOn(lowerBound());
    }
}

void CollapsingChrome::scrollEnded()
{
    const double lower = lowerBound();
    const double upper = upperBound();
    if (m_offset > lower && m_offset < upper)
        settleOn(m_revealing ? lower : upper);
}

void CollapsingChrome::settleOn(double target)
{
    // Successive downward steps ask for the same target; restarting on each would hold the
    // animation at its start.
    if (m_offset == target || (m_settling && m_settleTarget == target))
        return;
    if (m_reducedMotion) {
        moveTo(target);
        return;
    }
    m_settleStart = m_offset;
    m_settleTarget = target;
    m_settling = true;
    emit settlingChanged();
    emit settleStarted();
}

void CollapsingChrome::settleTick(double eased)
{
    // From 150 to 50, an `eased` of 0.25 gives 125. A tick that arrives after a stop is ignored.
    if (m_settling)
        moveTo(m_settleStart + (m_settleTarget - m_settleStart) * eased);
}

void CollapsingChrome::settleFinished()
{
    if (!m_settling)
        return;
    m_settling = false;
    emit settlingChanged();
}

void CollapsingChrome::stopSettling()
{
    if (!m_settling)
        return;
    m_settling = false;
    emit settlingChanged();
    emit settleStopped();
}

void CollapsingChrome::reset()
{
    stopSettling();
    m_scrolled = 0;
    m_revealing = false;
    if (m_offset != 0) {
        m_offset = 0;
        emit offsetChanged();
    }
}
