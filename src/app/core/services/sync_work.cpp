#include "core/services/sync_work.h"

#include "core/utils/clock.h"

#include <algorithm>

QString SyncWorkPhase::toString() const
{
    QString text = QStringLiteral("%1 %2ms").arg(label).arg(durationMs());
    if (items)
        text += QStringLiteral(" items=%1").arg(*items);
    return text;
}

SyncWork::Recorder::Recorder(QString label, std::optional<int> items)
    : m_label(std::move(label))
    , m_items(items)
    , m_start(PerfTrace::clock().now())
{
}

SyncWork::Recorder::~Recorder()
{
    SyncWorkPhase phase{m_label, m_start, PerfTrace::clock().now(), m_items};
    if (phase.durationMs() >= kMinRecordedMs)
        record(std::move(phase));
}

void SyncWork::record(SyncWorkPhase phase)
{
    std::deque<SyncWorkPhase> &phases = recent();
    phases.push_back(std::move(phase));
    while (phases.size() > kMaxRecorded)
        phases.pop_front();
}

std::deque<SyncWorkPhase> &SyncWork::recent()
{
    static std::deque<SyncWorkPhase> phases;
    return phases;
}

std::vector<SyncWorkPhase> SyncWork::overlapping(const QDateTime &from, const QDateTime &to)
{
    std::vector<SyncWorkPhase> result;
    for (const SyncWorkPhase &phase : recent()) {
        if (phase.end > from && phase.start < to)
            result.push_back(phase);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const SyncWorkPhase &a, const SyncWorkPhase &b) { return a.durationMs() > b.durationMs(); });
    return result;
}
