#pragma once

// What a view asks the player route to play, and the one rule that tells a live channel, a catch-up
// programme, a movie and an episode apart.
#include "core/models/channel.h"

// Declared in this order; callers compare positions.
enum class PlayableItemKind { live, replay, movie, episode };

PlayableItemKind playableKindOf(const Channel &channel);

class PlayableItem {
public:
    explicit PlayableItem(Channel channel)
        : m_channel(std::move(channel))
    {
    }
    // Global search and the sport hub name live channels this way; it only wraps the channel.
    static PlayableItem live(Channel channel) { return PlayableItem(std::move(channel)); }

    const Channel &channel() const { return m_channel; }
    qint64 id() const { return m_channel.id; }
    const QString &name() const { return m_channel.name; }
    PlayableItemKind kind() const { return playableKindOf(m_channel); }

private:
    Channel m_channel;
};
