#pragma once

// Sampled performance tracing: in one run out of a hundred, timed spans and events print one-line
// traces "[PERF][area][name] EVENT k=v ...". Outside a sampled run a span is one small object and
// nothing is printed.
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <exception>
#include <optional>

class Clock;

// Ordered key/value pairs; a null QVariant is an absent value and is left out of the line.
using PerfMeta = QList<QPair<QString, QVariant>>;

class PerfSpan {
public:
    PerfSpan(QString area, QString name, bool timed);

    void mark(const QString &label, const PerfMeta &meta = {});
    // A span ends once: later calls to end or fail print nothing.
    void end(const PerfMeta &meta = {});
    void fail(const QString &error, const PerfMeta &meta = {});
    void fail(const std::exception_ptr &error, const PerfMeta &meta = {});

    const QString &area() const { return m_area; }
    const QString &name() const { return m_name; }

private:
    PerfMeta withElapsed(const PerfMeta &meta) const;
    bool finish();

    QString m_area;
    QString m_name;
    std::optional<QElapsedTimer> m_stopwatch;
    bool m_ended = false;
};

class PerfTrace {
public:
    // Decides once per process whether this run traces; the entry point calls it first thing.
    static void resolveProductionSampling();
    // The sampling rule for a uniform draw in [0, 1): one run in a hundred, or every run when forced.
    static bool isSampled(double draw, bool forced);
    static bool enabled();
    // Settles tracing for this run outright; sampling no longer changes it. For tests and tools.
    static void setEnabled(bool enabled);

    static PerfSpan start(const QString &area, const QString &name, const PerfMeta &meta = {});
    static void event(const QString &area, const QString &name, const QString &eventWord, const PerfMeta &meta = {});

    static QString sessionId();
    static QString formatLine(const QString &area, const QString &name, const QString &eventWord, const PerfMeta &meta);
    // Entries of `overrides` replace entries of `base` with the same key in place; new keys follow.
    static PerfMeta merged(PerfMeta base, const PerfMeta &overrides);

    // The wall clock of the monitors (work phases, frames, the event-loop heartbeat).
    static Clock &clock();
    static void useClock(Clock &clock);

private:
    friend class PerfSpan;
    static void print(const QString &area, const QString &name, const QString &eventWord, const PerfMeta &meta);
};
