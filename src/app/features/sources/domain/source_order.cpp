/*
 * Reconciles and rearranges lists of source ids without changing its inputs: each function returns
 * a new list or index, and ids already placed are skipped wherever lists are merged.
 */
#include "features/sources/domain/source_order.h"

namespace SourceOrder {

QList<qint64> syncLocalOrder(const std::optional<QList<qint64>> &local, const QList<qint64> &incoming)
{
    if (!local)
        return incoming;
    QList<qint64> order;
    for (const qint64 id : *local) {
        if (incoming.contains(id) && !order.contains(id))
            order.append(id);
    }
    for (const qint64 id : incoming) {
        if (!order.contains(id))
            order.append(id);
    }
    return order;
}

std::optional<QList<qint64>> move(const QList<qint64> &ids, int from, int to)
{
    const int count = static_cast<int>(ids.size());
    if (count < 2 || from == to || from < 0 || to < 0 || from >= count || to >= count)
        return std::nullopt;
    QList<qint64> moved = ids;
    moved.move(from, to);
    return moved;
}

int dropTarget(int from, int reportedTo)
{
    // Dragging index 0 in front of index 2 reports 2; taking the item out shifts the rest down by
    // one, so it lands at 1. An upward move shifts nothing before its target.
    return reportedTo > from ? reportedTo - 1 : reportedTo;
}

QList<qint64> fullOrder(std::optional<qint64> activeId, const QList<qint64> &others)
{
    QList<qint64> order;
    if (activeId)
        order.append(*activeId);
    for (const qint64 id : others) {
        if (!order.contains(id))
            order.append(id);
    }
    return order;
}

} // namespace SourceOrder
