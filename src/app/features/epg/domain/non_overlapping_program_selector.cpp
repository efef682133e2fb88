#include "features/epg/domain/non_overlapping_program_selector.h"

QString EpgSelectionMetrics::toString() const
{
    return QStringLiteral("EpgSelectionMetrics(examined: %1, comparisons: %2, accepted: %3, rejected: %4, inserts: %5)")
        .arg(examined)
        .arg(comparisons)
        .arg(accepted)
        .arg(rejected)
        .arg(inserts);
}

// Kept intervals never overlap each other, so the one with the same start and the nearest ones before and
// after are the only ones that can overlap a new interval.
bool NonOverlappingProgramSelector::overlapsNeighbours(const std::map<qint64, qint64> &intervals, qint64 start,
                                                       qint64 end)
{
    ++m_metrics.exactLookups;
    const auto successor = intervals.lower_bound(start);
    if (successor != intervals.end() && successor->first == start) {
        ++m_metrics.comparisons;
        if (overlaps(start, end, successor->first, successor->second))
            return true;
    }
    ++m_metrics.predecessorLookups;
    if (successor != intervals.begin()) {
        const auto predecessor = std::prev(successor);
        ++m_metrics.comparisons;
        if (overlaps(start, end, predecessor->first, predecessor->second))
            return true;
    }
    ++m_metrics.successorLookups;
    auto next = successor;
    if (next != intervals.end() && next->first == start)
        ++next;
    if (next == intervals.end())
        return false;
    ++m_metrics.comparisons;
    return overlaps(start, end, next->first, next->second);
}
