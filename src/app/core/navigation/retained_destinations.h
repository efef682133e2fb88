#pragma once

// Which destinations stay built: the current one and the most recently shown others, up to a limit;
// the least recently shown inactive one is dropped first and loses its state.
#include <QList>

class RetainedDestinations {
public:
    explicit RetainedDestinations(int limit) : m_limit(limit) {}

    // Shows `index`: answers whether it was newly built.
    bool remember(int index);
    bool isKept(int index) const { return m_retentionOrder.contains(index); }
    // Least recently shown first; the current destination last.
    const QList<int> &retentionOrder() const { return m_retentionOrder; }

private:
    void prune(int current);

    int m_limit;
    QList<int> m_retentionOrder;
};
