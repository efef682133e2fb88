/*
 * Answers requests for TMDB details from a timed cache, from a fetch already running or from a new
 * fetch, in that order. get() registers an Outcome in m_inFlight that later callers await too;
 * fetchInto() runs the fetch in a slot, stores the answer, removes the registration and sets the
 * Outcome. Failures reach callers as an empty result, and a not-found answer is remembered as an
 * empty entry.
 */
#include "features/tmdb/data/tmdb_details_cache.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/perf_trace.h"
#include "features/tmdb/data/tmdb_not_found.h"

namespace {

QString inFlightKey(const QString &key, bool includeExtras)
{
    // Cached entries share one key for both kinds, while running fetches are told apart: id 12 in
    // "fr-FR" is cached as "12:fr-FR" and runs as "12:fr-FR:basic" or "12:fr-FR:extras".
    return key + (includeExtras ? QStringLiteral(":extras") : QStringLiteral(":basic"));
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

} // namespace

TmdbDetailsCache::TmdbDetailsCache(QString mediaType, Clock &clock, TmdbFetchSlots &fetchSlots, Fetch fetch)
    : m_mediaType(std::move(mediaType))
    , m_clock(clock)
    , m_slots(fetchSlots)
    , m_fetch(std::move(fetch))
{
}

void TmdbDetailsCache::trace(const QString &event, qint64 tmdbId, bool includeExtras, const QString &reason,
                             std::optional<bool> cachedHasExtras) const
{
    PerfMeta meta{{QStringLiteral("tmdbId"), tmdbId}, {QStringLiteral("includeExtras"), includeExtras}, {QStringLiteral("reason"), reason}};
    if (cachedHasExtras)
        meta.append({QStringLiteral("cachedHasExtras"), *cachedHasExtras});
    PerfTrace::event(QStringLiteral("TMDB"), m_mediaType + QStringLiteral(".details"), event, meta);
}

QCoro::Task<std::optional<QJsonObject>> TmdbDetailsCache::get(qint64 tmdbId, bool includeExtras, QString languageKey, QString reason)
{
    const QString key = QStringLiteral("%1:%2").arg(tmdbId).arg(languageKey);
    const auto cached = m_cache.find(key);
    if (cached != m_cache.end() && cached->second.isValid(m_clock.now())) {
        const Entry &entry = cached->second.value;
        // An empty entry stands for not found and settles requests with and without extras until
        // it expires.
        if (entry.data.isEmpty()) {
            trace(QStringLiteral("CACHE_HIT_EMPTY"), tmdbId, includeExtras, reason);
            co_return std::nullopt;
        }
        // An entry without extras cannot serve a request for them: the code goes on to a fetch,
        // whose answer replaces the entry under the same key.
        if (!includeExtras || entry.hasExtras) {
            trace(QStringLiteral("CACHE_HIT"), tmdbId, includeExtras, reason, entry.hasExtras);
            co_return entry.data;
        }
    }

    auto running = m_inFlight.find(inFlightKey(key, includeExtras));
    // A request without extras may join a fetch with extras, which brings more than it needs; the
    // reverse would lack data.
    if (running == m_inFlight.end() && !includeExtras)
        running = m_inFlight.find(inFlightKey(key, true));
    if (running != m_inFlight.end()) {
        trace(QStringLiteral("INFLIGHT_REUSED"), tmdbId, includeExtras, reason);
        // Copied out of the map, because fetchInto() erases the entry while this caller waits.
        const Outcome shared = running->second;
        co_return co_await shared;
    }

    const Outcome outcome;
    const QString flightKey = inFlightKey(key, includeExtras);
    // Registered before the first wait, so that calls arriving while the fetch queues for a slot
    // share it and start no second one.
    m_inFlight.emplace(flightKey, outcome);
    co_await fetchInto(outcome, tmdbId, includeExtras, key, reason);
    co_return co_await outcome;
}

QCoro::Task<> TmdbDetailsCache::fetchInto(Outcome outcome, qint64 tmdbId, bool includeExtras, QString key, QString reason)
{
    std::optional<QJsonObject> result;
    try {
        const QJsonObject answer = co_await m_slots.run([&]() -> QCoro::Task<QJsonObject> {
            trace(QStringLiteral("FETCH_START"), tmdbId, includeExtras, reason);
            qInfo().noquote() << QStringLiteral("[TMDB][DETAILS][%1] tmdbId=%2 includeExtras=%3 reason=%4")
                                     .arg(m_mediaType)
                                     .arg(tmdbId)
                                     .arg(includeExtras ? QStringLiteral("true") : QStringLiteral("false"))
                                     .arg(reason);
            co_return co_await m_fetch(tmdbId, includeExtras);
        });
        result = store(key, includeExtras, answer);
    } catch (const TmdbNotFoundException &) {
        // Stored so that the next requests for a missing title are answered without a fetch.
        store(key, includeExtras, QJsonObject());
        developerLog(QStringLiteral("[TMDB] %1 details not found for tmdbId=%2 (404)")
                         .arg(m_mediaType == QLatin1String("tv") ? QStringLiteral("TV") : QStringLiteral("Movie"))
                         .arg(tmdbId));
    } catch (const std::exception &error) {
        // Nothing is stored here, so the next get() may fetch again. An earlier entry without
        // extras also survives a failed fetch for extras.
        developerLog(QStringLiteral("Error getting TMDB %1 details: %2")
                         .arg(m_mediaType == QLatin1String("tv") ? QStringLiteral("TV") : QStringLiteral("movie"), QString::fromUtf8(error.what())));
    }
    // The registration goes before the Outcome is set, so a caller that asks again once answered
    // does not join a finished fetch. sameAs() makes sure that only this fetch's own registration
    // is removed.
    const QString flightKey = inFlightKey(key, includeExtras);
    const auto running = m_inFlight.find(flightKey);
    if (running != m_inFlight.end() && running->second.sameAs(outcome))
        m_inFlight.erase(running);
    outcome.set(result);
}

std::optional<QJsonObject> TmdbDetailsCache::store(const QString &key, bool includeExtras, QJsonObject answer)
{
    // One time serves for both the new entry's stamp and the pruning, so the two agree on its age.
    const QDateTime now = m_clock.now();
    m_cache.insert_or_assign(key, TmdbTimedCache<Entry>{{answer, includeExtras}, now});
    pruneTmdbCache(m_cache, now);
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}
