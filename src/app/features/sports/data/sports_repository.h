#pragma once

// The only client of the backend's sports endpoints: the schedule of one local day, the summary of an
// event and the weekend of a race, each kept a short while so the hub's views and refreshes share one
// answer, with one request per key in flight. Transport failures become SportsUnavailableException
// with the reason the hub shows.
#include "core/concurrency/shared_task.h"
#include "features/sports/data/sports_recent_cache.h"
#include "features/sports/domain/sports_event_summary.h"
#include "features/sports/domain/sports_f1_weekend.h"
#include "features/sports/domain/sports_schedule.h"

#include <QDate>
#include <QDateTime>

#include <QCoro/QCoroTask>

#include <chrono>

class Clock;
class HttpClient;

class SportsRepository {
public:
    static constexpr qsizetype kDaysKept = 8;
    static constexpr qsizetype kSummariesKept = 24;
    static constexpr qsizetype kWeekendsKept = 24;
    static constexpr std::chrono::seconds kReuseWindow{20};
    static constexpr std::chrono::seconds kReceiveTimeout{15};

    explicit SportsRepository(HttpClient &backend);
    SportsRepository(HttpClient &backend, Clock &clock);

    // Local midnight of the time's local calendar day.
    static QDateTime dayOf(const QDateTime &time);
    // The cached day, whatever its age; never asks the backend.
    std::optional<SportsDay> cachedDay(const QDateTime &time) const;
    QCoro::Task<SportsDay> fetchDay(QDateTime time);
    QCoro::Task<SportsEventSummary> fetchSummary(QString eventId);
    // Keyed by the event alone: the start only tells the backend which weekend to read.
    QCoro::Task<SportsF1Weekend> fetchF1Weekend(QString eventId, QDateTime startsAt);

private:
    // The cached value while it is younger than the reuse window, else the running or a new request.
    template<typename Key, typename Value, typename Request>
    QCoro::Task<Value> reuseOrFetch(SportsRecentCache<Key, Value> &cache, SingleFlight<Key, Value> &requests, Key key, Request request);
    QCoro::Task<SportsDay> requestDay(QDateTime day);
    QCoro::Task<SportsEventSummary> requestSummary(QString eventId);
    QCoro::Task<SportsF1Weekend> requestWeekend(QString eventId, QDateTime startsAt);

    HttpClient &m_backend;
    Clock &m_clock;
    SportsRecentCache<QDate, SportsDay> m_days{kDaysKept};
    SingleFlight<QDate, SportsDay> m_dayRequests;
    SportsRecentCache<QString, SportsEventSummary> m_summaries{kSummariesKept};
    SingleFlight<QString, SportsEventSummary> m_summaryRequests;
    SportsRecentCache<QString, SportsF1Weekend> m_weekends{kWeekendsKept};
    SingleFlight<QString, SportsF1Weekend> m_weekendRequests;
};
