#pragma once

// The TMDB details of one media type as every caller of the process gets them: remembered for 24 hours
// per id and language (a 404 too, as a miss), one fetch shared by callers that ask at once (an answer
// with extras serves a caller without them), and fetches run through the shared slots.
#include "core/network/shared_outcome.h"
#include "core/utils/clock.h"
#include "features/tmdb/data/tmdb_fetch_slots.h"
#include "features/tmdb/data/tmdb_timed_cache.h"

#include <QJsonObject>

#include <functional>
#include <map>
#include <optional>

class TmdbDetailsCache {
public:
    using Fetch = std::function<QCoro::Task<QJsonObject>(qint64 tmdbId, bool includeExtras)>;

    // `mediaType` is "movie" or "tv"; `fetch` raises TmdbNotFoundException for a 404.
    TmdbDetailsCache(QString mediaType, Clock &clock, TmdbFetchSlots &fetchSlots, Fetch fetch);

    // The details, or none when TMDB does not know the id (now or within 24 h), gave an empty answer, or
    // the fetch failed. Never raises. `languageKey` is the lower-cased metadata language.
    QCoro::Task<std::optional<QJsonObject>> get(qint64 tmdbId, bool includeExtras, QString languageKey, QString reason);

    std::size_t size() const { return m_cache.size(); }

private:
    struct Entry {
        // Empty: TMDB answered 404 or nothing.
        QJsonObject data;
        bool hasExtras = false;
    };
    using Outcome = SharedOutcome<std::optional<QJsonObject>>;

    QCoro::Task<> fetchInto(Outcome outcome, qint64 tmdbId, bool includeExtras, QString key, QString reason);
    // Remembers the answer (an empty one as a miss) and gives it, or none for a miss.
    std::optional<QJsonObject> store(const QString &key, bool includeExtras, QJsonObject answer);
    void trace(const QString &event, qint64 tmdbId, bool includeExtras, const QString &reason, std::optional<bool> cachedHasExtras = {}) const;

    QString m_mediaType;
    Clock &m_clock;
    TmdbFetchSlots &m_slots;
    Fetch m_fetch;
    std::map<QString, TmdbTimedCache<Entry>> m_cache;
    std::map<QString, Outcome> m_inFlight;
};
