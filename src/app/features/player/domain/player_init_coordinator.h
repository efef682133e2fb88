#pragma once

// Numbers the player screen's initialisations: a step of an initialisation that a newer one overtook,
// or that outlived the screen, finds its number stale and leaves the player alone.
class PlayerInitCoordinator {
public:
    // The number of the new initialisation; once disposed, the current number unchanged.
    int begin()
    {
        if (!m_disposed)
            ++m_generation;
        return m_generation;
    }
    bool isCurrent(int generation) const { return !m_disposed && generation == m_generation; }
    // Makes every number handed out so far stale; later calls do nothing.
    void dispose()
    {
        if (m_disposed)
            return;
        m_disposed = true;
        ++m_generation;
    }
    int generation() const { return m_generation; }

private:
    int m_generation = 0;
    bool m_disposed = false;
};
