#pragma once

// Keeps, per channel, every candidate programme that overlaps none kept before it. Candidates arrive in
// priority order, all of one channel together, so a higher-priority source wins every overlap and a
// lower one only fills the gaps. Intervals that only touch do not overlap.
#include <QString>

#include <map>
#include <vector>

struct EpgSelectionMetrics {
    qint64 examined = 0;
    qint64 comparisons = 0;
    qint64 accepted = 0;
    qint64 rejected = 0;
    qint64 inserts = 0;
    qint64 exactLookups = 0;
    qint64 predecessorLookups = 0;
    qint64 successorLookups = 0;

    QString toString() const;
};

class NonOverlappingProgramSelector {
public:
    explicit NonOverlappingProgramSelector(EpgSelectionMetrics &metrics)
        : m_metrics(metrics)
    {
    }

    // `groupKey`, `startMs` and `endMs` read a candidate; the kept candidates come back in input order.
    template <typename Candidate, typename GroupKey, typename StartMs, typename EndMs>
    std::vector<Candidate> select(const std::vector<Candidate> &candidates, GroupKey groupKey, StartMs startMs,
                                  EndMs endMs)
    {
        std::vector<Candidate> kept;
        std::map<qint64, qint64> intervals;
        bool first = true;
        decltype(groupKey(candidates.front())) previousKey{};
        for (const Candidate &candidate : candidates) {
            ++m_metrics.examined;
            const auto key = groupKey(candidate);
            if (first || key != previousKey)
                intervals.clear();
            first = false;
            previousKey = key;
            const qint64 start = startMs(candidate);
            const qint64 end = endMs(candidate);
            if (overlapsNeighbours(intervals, start, end)) {
                ++m_metrics.rejected;
                continue;
            }
            intervals.emplace(start, end);
            ++m_metrics.inserts;
            ++m_metrics.accepted;
            kept.push_back(candidate);
        }
        return kept;
    }

private:
    bool overlapsNeighbours(const std::map<qint64, qint64> &intervals, qint64 start, qint64 end);
    static bool overlaps(qint64 start, qint64 end, qint64 keptStart, qint64 keptEnd)
    {
        return start < keptEnd && end > keptStart;
    }

    EpgSelectionMetrics &m_metrics;
};
