#pragma once

// A player already running in the live preview, carried into the full player so that going full
// screen does not open the stream again. It holds the player until it is taken or disposed, once.
#include "core/concurrency/shared_task.h"

#include <QString>

#include <memory>

class Player;

class PlayerPlaybackHandoff {
public:
    PlayerPlaybackHandoff(std::unique_ptr<Player> player, QString streamUrl, SharedTask<> openFuture);
    ~PlayerPlaybackHandoff();

    const QString &streamUrl() const { return m_streamUrl; }
    // The preview's open call.
    const SharedTask<> &openFuture() const { return m_openFuture; }

    // The new owner must dispose the player. Fails with a StateError when it was taken or disposed already.
    std::unique_ptr<Player> takePlayer();
    // Disposes the player unless somebody took it; a second call does nothing.
    QCoro::Task<> disposeIfUnclaimed();

private:
    std::unique_ptr<Player> m_player;
    QString m_streamUrl;
    SharedTask<> m_openFuture;
};
