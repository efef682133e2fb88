/*
 * Builds a player around one backend, either the libmpv one made from a configuration or one
 * handed in. The view controller caches nothing: it asks the backend for picture output and
 * subtitle text on each call, and the stream's signal tells when to ask again.
 */
#include "features/player/playback/player.h"

#include "features/player/playback/engine_backend.h"

VideoController::VideoController(Player &player)
    : m_player(player)
{
    connect(&player.stream(), &PlayerStream::subtitleTextChanged, this, &VideoController::subtitleTextChanged);
}

EngineVideoOutput *VideoController::output() const
{
    return m_player.backend().videoOutput();
}

QString VideoController::subtitleText() const
{
    return m_player.backend().subtitleText();
}

// The controller's constructor already reaches through the player to the backend's stream, so
// m_backend must stay declared before m_videoController.
Player::Player(const PlayerConfiguration &configuration)
    : m_backend(resolveBackend(configuration))
    , m_videoController(std::make_unique<VideoController>(*this))
{
}

Player::Player(std::unique_ptr<PlayerBackend> backend)
    : m_backend(std::move(backend))
    , m_videoController(std::make_unique<VideoController>(*this))
{
}

Player::~Player() = default;

std::unique_ptr<PlayerBackend> Player::resolveBackend(const PlayerConfiguration &configuration)
{
    return std::make_unique<EngineBackend>(configuration);
}

QCoro::Task<> Player::setVolumeBoostDb(double)
{
    co_return;
}
