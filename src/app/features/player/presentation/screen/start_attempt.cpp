/*
 * Tells a resumed step, after a wait, whether its screen can still be touched and whether its
 * generation is still the one the coordinator holds as current.
 */
#include "features/player/presentation/screen/start_attempt.h"

#include "features/player/presentation/screen/engine_player_screen_state.h"

StartAttempt::StartAttempt(EnginePlayerScreenState &screen, int generation)
    : m_screen(&screen)
    , m_generation(generation)
{
}

bool StartAttempt::screenAlive() const
{
    return m_screen && m_screen->mounted() && !m_screen->fields().isLeaving;
}

bool StartAttempt::current() const
{
    return screenAlive() && m_screen->fields().initCoordinator.isCurrent(m_generation);
}
