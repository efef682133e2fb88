#pragma once

// The event stream of one trailer media session. A terminal event (completion or error) sent while
// nobody listens is held back, the first one only, and given to the next listener that arrives when
// nobody was listening; other events sent with no listener are lost. After close nothing is sent.
#include "features/trailers/domain/trailer_playback_event.h"

#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <optional>

using TrailerEventListener = std::function<void(const TrailerPlaybackEvent &)>;

// Listening lasts as long as this handle.
class TrailerEventSubscription {
public:
    virtual ~TrailerEventSubscription() = default;
};

class TrailerEventBroadcast {
public:
    TrailerEventBroadcast();
    ~TrailerEventBroadcast();

    std::unique_ptr<TrailerEventSubscription> listen(TrailerEventListener listener);
    void send(const TrailerPlaybackEvent &event);
    void close();
    bool isClosed() const;
    bool hasListeners() const;

private:
    struct State {
        std::map<quint64, TrailerEventListener> listeners;
        quint64 nextId = 1;
        std::optional<TrailerPlaybackEvent> heldBack;
        bool closed = false;
    };
    class Subscription;
    std::shared_ptr<State> m_state;
};
