/*
 * Keeps indices in order of last showing; with a limit of 3, showing 3 after 0, 1, 2 leaves 1, 2,
 * 3.
 */
#include "core/navigation/retained_destinations.h"

bool RetainedDestinations::remember(int index)
{
    const bool isNew = !m_retentionOrder.removeOne(index);
    m_retentionOrder.append(index);
    prune(index);
    return isNew;
}

void RetainedDestinations::prune(int current)
{
    while (m_retentionOrder.size() > m_limit) {
        const auto oldest = std::find_if(m_retentionOrder.begin(), m_retentionOrder.end(),
                                         [current](int index) { return index != current; });
        // Only the current index is left: it stays even under a limit of 0.
        if (oldest == m_retentionOrder.end())
            return;
        m_retentionOrder.erase(oldest);
    }
}
