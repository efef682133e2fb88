/*
 * Compares each event with the one taken physical key; repeats leave that key taken, a down or up
 * frees it.
 */
#include "core/input/key_release_guard.h"

bool KeyReleaseGuard::swallow(const remote_keys::KeyEventInfo &event)
{
    if (!m_taken || *m_taken != event.physicalKey)
        return false;
    if (event.phase == remote_keys::KeyPhase::repeat)
        return m_repeats == Repeats::swallow;
    m_taken.reset();
    return event.phase == remote_keys::KeyPhase::up;
}
