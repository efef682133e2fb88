#pragma once

// Records long synchronous work phases in sampled runs, so that an event-loop stall can be blamed on
// the work that overlapped it.
#include "core/services/perf_trace.h"

#include <QDateTime>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

struct SyncWorkPhase {
    QString label;
    QDateTime start;
    QDateTime end;
    std::optional<int> items;

    qint64 durationMs() const { return start.msecsTo(end); }
    // "<label> <duration>ms", then " items=<count>" when counted.
    QString toString() const;
};

class SyncWork {
public:
    static constexpr qint64 kMinRecordedMs = 8;
    static constexpr std::size_t kMaxRecorded = 64;

    // Runs `body` and returns its result; in a sampled run a phase of at least 8 ms is recorded, also
    // when the body throws (the exception goes on unchanged).
    template <typename Body>
    static auto measure(const QString &label, Body &&body, std::optional<int> items = std::nullopt)
    {
        if (!PerfTrace::enabled())
            return body();
        const Recorder recorder(label, items);
        return body();
    }

    // The phases that overlap [from, to], longest first.
    static std::vector<SyncWorkPhase> overlapping(const QDateTime &from, const QDateTime &to);

private:
    class Recorder {
    public:
        Recorder(QString label, std::optional<int> items);
        ~Recorder();
        Recorder(const Recorder &) = delete;
        Recorder &operator=(const Recorder &) = delete;

    private:
        QString m_label;
        std::optional<int> m_items;
        QDateTime m_start;
    };

    static void record(SyncWorkPhase phase);
    static std::deque<SyncWorkPhase> &recent();
};
