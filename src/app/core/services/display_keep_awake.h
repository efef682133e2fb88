#pragma once

// Keeps the display from sleeping while a video plays. This platform's session offers no such request to
// the application library: the layer keeps the wish, for the host or a later platform service to act on.
class DisplayKeepAwake {
public:
    void setKeepAwake(bool awake) { m_awake = awake; }
    bool isKeepingAwake() const { return m_awake; }

private:
    bool m_awake = false;
};
