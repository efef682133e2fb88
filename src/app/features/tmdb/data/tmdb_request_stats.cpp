/*
 * Sorts finished TMDB requests into endpoint labels, counts them and now and then writes a summary
 * line. The service takes a label from endpointOf before it sends and calls record once the
 * request has ended; record updates the counters, then leaves it to maybeLogSummary to decide
 * whether a line is due. The counts cover the object's whole life: a summary does not reset them.
 */
#include "features/tmdb/data/tmdb_request_stats.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSummaryEvery = 20;
constexpr qint64 kSummaryGapMs = 15'000;
constexpr int kSummaryEndpoints = 6;

} // namespace

TmdbRequestStats::TmdbRequestStats(Clock &clock)
    : m_clock(clock)
{
}

QString TmdbRequestStats::endpointOf(const QString &urlOrPath)
{
    const QUrl url(urlOrPath, QUrl::StrictMode);
    // A full address is cut down to its path, so words in its query cannot match a label; text
    // that gives no URL path is searched as it stands.
    const QString path = url.isValid() && !url.path().isEmpty() ? url.path() : urlOrPath;
    const auto has = [&](const char *part) { return path.contains(QLatin1String(part)); };
    if (has("/search/multi"))
        return QStringLiteral("search.multi");
    if (has("/search/movie"))
        return QStringLiteral("search.movie");
    if (has("/search/tv"))
        return QStringLiteral("search.tv");
    if (has("/movie/popular"))
        return QStringLiteral("movie.popular");
    if (has("/tv/popular"))
        return QStringLiteral("tv.popular");
    // The narrower patterns must come before plain /movie/ and /tv/: "/tv/5/season/2" contains
    // "/tv/" too and would otherwise count as tv.details.
    if (has("/movie/") && has("/recommendations"))
        return QStringLiteral("movie.recommendations");
    if (has("/tv/") && has("/recommendations"))
        return QStringLiteral("tv.recommendations");
    if (has("/tv/") && has("/season/"))
        return QStringLiteral("tv.season.details");
    if (has("/movie/"))
        return QStringLiteral("movie.details");
    if (has("/tv/"))
        return QStringLiteral("tv.details");
    return QStringLiteral("other");
}

void TmdbRequestStats::record(qint64 elapsedMs, const QString &label, bool ok)
{
    ++m_requestCount;
    if (ok) {
        ++m_okCount;
        // Failures add no time, so the average covers successes only.
        m_okLatencyTotalMs += elapsedMs;
    } else {
        ++m_errorCount;
    }
    const auto entry = std::find_if(m_endpointCounts.begin(), m_endpointCounts.end(),
                                    [&](const QPair<QString, int> &count) { return count.first == label; });
    if (entry == m_endpointCounts.end())
        m_endpointCounts.append({label, 1});
    else
        ++entry->second;
    maybeLogSummary(ok ? QStringLiteral("ok") : QStringLiteral("error"));
}

void TmdbRequestStats::maybeLogSummary(const QString &outcome)
{
    // The first test also stops a direct call at zero requests, since 0 % 20 is 0.
    if (m_requestCount < kSummaryEvery || m_requestCount % kSummaryEvery != 0)
        return;
    const qint64 now = m_clock.nowMs();
    // A summary refused here is not made up for at the next request: if 40 comes too early, the
    // next try is at 60.
    if (m_lastSummaryAtMs && now - *m_lastSummaryAtMs < kSummaryGapMs)
        return;

    const qint64 average = m_okCount == 0 ? 0 : std::llround(double(m_okLatencyTotalMs) / m_okCount);
    QList<QPair<QString, int>> busiest = m_endpointCounts;
    // Sorting a copy leaves the counters in first-seen order, which equal counts keep here too.
    std::stable_sort(busiest.begin(), busiest.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) { return a.second > b.second; });
    QStringList endpoints;
    for (const auto &[label, count] : busiest.mid(0, kSummaryEndpoints))
        endpoints << QStringLiteral("%1:%2").arg(label).arg(count);
    const QString summary = QStringLiteral("[Profile][%1] req=%2 ok=%3 err=%4 avg=%5ms endpoints=[%6]")
                                .arg(outcome)
                                .arg(m_requestCount)
                                .arg(m_okCount)
                                .arg(m_errorCount)
                                .arg(average)
                                .arg(endpoints.join(QStringLiteral(", ")));
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), QStringLiteral("[TMDB] ") + summary);
    diagnostics().debug(QStringLiteral("TMDB"), summary);
    m_lastSummaryAtMs = now;
}
