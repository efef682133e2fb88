/*
 * Lets a running player leave its holder only once: taking and disposing both empty the same
 * pointer, so whichever comes second throws or does nothing.
 */
#include "features/player/playback/player_playback_handoff.h"

#include "core/errors/state_error.h"
#include "features/player/playback/player.h"

PlayerPlaybackHandoff::PlayerPlaybackHandoff(std::unique_ptr<Player> player, QString streamUrl, SharedTask<> openFuture)
    : m_player(std::move(player))
    , m_streamUrl(std::move(streamUrl))
    , m_openFuture(std::move(openFuture))
{
}

PlayerPlaybackHandoff::~PlayerPlaybackHandoff() = default;

std::unique_ptr<Player> PlayerPlaybackHandoff::takePlayer()
{
    if (!m_player)
        throw StateError(QStringLiteral("Playback has already been transferred or disposed."));
    return std::move(m_player);
}

QCoro::Task<> PlayerPlaybackHandoff::disposeIfUnclaimed()
{
    // Moved into the coroutine before waiting: a call arriving meanwhile finds nothing, and the
    // player lives until its disposal ends.
    std::unique_ptr<Player> player = std::move(m_player);
    if (player)
        co_await player->dispose();
}
