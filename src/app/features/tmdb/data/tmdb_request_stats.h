#pragma once

// Counts of the TMDB client's finished requests by endpoint, and the summary line they give at most
// every 20 requests and 15 s.
#include "core/utils/clock.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class TmdbRequestStats {
public:
    explicit TmdbRequestStats(Clock &clock);

    // The endpoint label of a request path ("search.movie", "tv.season.details", ..., "other").
    static QString endpointOf(const QString &urlOrPath);

    // Adds one finished request and tries a summary with the outcome word "ok" or "error".
    void record(qint64 elapsedMs, const QString &label, bool ok);
    // Writes the summary line with `outcome` when the count and the time since the last one allow it.
    void maybeLogSummary(const QString &outcome);

    int requestCount() const { return m_requestCount; }
    int okCount() const { return m_okCount; }
    int errorCount() const { return m_errorCount; }

private:
    Clock &m_clock;
    QList<QPair<QString, int>> m_endpointCounts;
    int m_requestCount = 0;
    int m_okCount = 0;
    int m_errorCount = 0;
    qint64 m_okLatencyTotalMs = 0;
    std::optional<qint64> m_lastSummaryAtMs;
};
