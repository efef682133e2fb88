#pragma once

// Stops a trailer extraction at once from the UI loop: the extraction thread watches it and aborts its
// transfer in progress, then gives up.
#include <atomic>
#include <memory>

class TrailerKillSwitch {
public:
    void kill() { m_state->store(true); }
    bool isKilled() const { return m_state->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_state = std::make_shared<std::atomic<bool>>(false);
};
