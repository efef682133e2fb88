/*
 * Fans the playback events of one session out to the registered listeners, all on a shared State
 * block. Handles from listen hold that block weakly, while send takes a strong reference for its
 * loop, so neither depends on the broadcast object staying alive.
 */
#include "features/trailers/domain/trailer_event_broadcast.h"

#include <vector>

class TrailerEventBroadcast::Subscription final : public TrailerEventSubscription {
public:
    Subscription(std::weak_ptr<State> state, quint64 id)
        : m_state(std::move(state))
        , m_id(id)
    {
    }
    ~Subscription() override
    {
        // The lock fails once the broadcast is gone, so a handle may outlive it. After close the
        // list is already empty and the erase does nothing.
        if (const auto state = m_state.lock())
            state->listeners.erase(m_id);
    }

private:
    std::weak_ptr<State> m_state;
    quint64 m_id;
};

TrailerEventBroadcast::TrailerEventBroadcast()
    : m_state(std::make_shared<State>())
{
}

TrailerEventBroadcast::~TrailerEventBroadcast() = default;

std::unique_ptr<TrailerEventSubscription> TrailerEventBroadcast::listen(TrailerEventListener listener)
{
    const bool wasUnheard = m_state->listeners.empty();
    const quint64 id = m_state->nextId++;
    m_state->listeners.emplace(id, std::move(listener));
    auto subscription = std::make_unique<Subscription>(m_state, id);
    // The slot is emptied before sending, so a nested listen cannot deliver the event twice. The
    // listener hears it before listen returns its handle.
    if (wasUnheard && m_state->heldBack && !m_state->closed) {
        const TrailerPlaybackEvent heldBack = *std::exchange(m_state->heldBack, std::nullopt);
        send(heldBack);
    }
    return subscription;
}

void TrailerEventBroadcast::send(const TrailerPlaybackEvent &event)
{
    if (m_state->closed)
        return;
    if (m_state->listeners.empty()) {
        if (isTerminalTrailerEvent(event) && !m_state->heldBack)
            m_state->heldBack = event;
        return;
    }
    // A listener may leave, or close the stream, while it is told.
    const std::shared_ptr<State> state = m_state;
    // Ids are copied because a callback may change the map. A listener added meanwhile misses this
    // event.
    std::vector<quint64> ids;
    for (const auto &entry : state->listeners)
        ids.push_back(entry.first);
    for (const quint64 id : ids) {
        if (state->closed)
            return;
        const auto found = state->listeners.find(id);
        if (found == state->listeners.end())
            continue;
        // The copy keeps the function alive if the callback drops its own subscription.
        const TrailerEventListener listener = found->second;
        listener(event);
    }
}

void TrailerEventBroadcast::close()
{
    m_state->closed = true;
    m_state->listeners.clear();
    m_state->heldBack.reset();
}

bool TrailerEventBroadcast::isClosed() const { return m_state->closed; }

bool TrailerEventBroadcast::hasListeners() const { return !m_state->listeners.empty(); }
