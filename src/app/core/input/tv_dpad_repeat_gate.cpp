/*
 * Lets through everything but arrow repeats, and drops those that follow the last accepted repeat
 * on their axis too closely.
 */
#include "core/input/tv_dpad_repeat_gate.h"

#include <QtCore/qnamespace.h>

bool TvDpadRepeatGate::shouldProcess(const remote_keys::KeyEventInfo &event)
{
    if (event.phase != remote_keys::KeyPhase::repeat)
        return true;
    std::optional<quint64> *last = nullptr;
    quint64 interval = 0;
    if (event.key == Qt::Key_Left || event.key == Qt::Key_Right) {
        last = &m_lastHorizontal;
        interval = m_fastHorizontal ? kFastHorizontalRepeatMs : kHorizontalRepeatMs;
    } else if (event.key == Qt::Key_Up || event.key == Qt::Key_Down) {
        last = &m_lastVertical;
        interval = kVerticalRepeatMs;
    } else {
        return true;
    }
    // Only accepted repeats move the stamp: vertical ones at 0, 60 and 120 ms pass, drop and pass.
    // A stamp older than the stored one passes instead of wrapping around.
    if (*last && event.timestampMs >= **last && event.timestampMs - **last < interval)
        return false;
    *last = event.timestampMs;
    return true;
}

void TvDpadRepeatGate::reset()
{
    m_lastHorizontal.reset();
    m_lastVertical.reset();
}
