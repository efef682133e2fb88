#pragma once

// What the repository remembers of an Xtream source's lazily loaded categories, per content type
// ("live_tv", "movies", "series"): the categories whose rows are in the database (kept in memory and
// mirrored in the preferences), the time of the last whole-catalogue sync, the live categories fetched
// for catch-up within the last day, the prefetch generation and the categories whose details were
// prefetched.
#include "core/utils/clock.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

class PreferencesStore;

enum class XtreamContentType { live, movies, series };

QString xtreamContentTypeKey(XtreamContentType type);

class XtreamLoadedCategories {
public:
    static constexpr qint64 kReplayFreshnessMs = 24LL * 60 * 60 * 1000;
    static constexpr int kDefaultRefreshRateDays = 3;

    // Whether the source still has rows of that type; a stored record without rows is dropped.
    using HasRows = std::function<QCoro::Task<bool>(qint64 playlistId, XtreamContentType type)>;

    XtreamLoadedCategories(PreferencesStore &preferences, Clock &clock, HasRows hasRows);

    static QString loadedCategoriesKey(qint64 playlistId, XtreamContentType type);
    static QString syncKey(qint64 playlistId, XtreamContentType type);
    static QString replayRefreshedKey(qint64 playlistId);

    // "playlist_refresh_rate_days", 3 when absent, clamped to 1..30.
    int refreshRateDays() const;
    std::chrono::milliseconds ttl() const;

    // Reads the stored record of the type back once per process.
    QCoro::Task<> ensureRestored(XtreamContentType type, qint64 playlistId);
    // The loaded set, created empty when missing.
    QSet<qint64> &loaded(XtreamContentType type, qint64 playlistId);
    // A copy; empty when none is recorded.
    QSet<qint64> loadedIds(XtreamContentType type, qint64 playlistId) const;
    // Appends the ids the stored list lacks, in order; writes only when something was appended.
    void persist(const QList<qint64> &ids, XtreamContentType type, qint64 playlistId);
    // Adds `ids` to the loaded set and stores those that were new, in order.
    void markLoaded(const QList<qint64> &ids, XtreamContentType type, qint64 playlistId);
    void clear(qint64 playlistId, XtreamContentType type);

    void markSynced(qint64 playlistId, bool includeMovies = true, bool includeSeries = true);
    std::optional<QDateTime> lastSync(qint64 playlistId, XtreamContentType type) const;
    bool isOlderThanTtl(const QDateTime &stamp) const;

    QSet<qint64> &replayRefreshed(qint64 playlistId);
    void persistReplayRefresh(qint64 categoryId, qint64 playlistId);
    // Category id → stamp of the entries younger than a day, in stored order of first appearance.
    QList<std::pair<qint64, qint64>> freshReplayRefreshes(qint64 playlistId) const;

    qint64 generation(qint64 playlistId) const { return m_generation.value(playlistId, 0); }
    qint64 bumpGeneration(qint64 playlistId);

    // Categories whose post-load detail prefetch is scheduled, running or done (movies and series).
    QSet<qint64> &prefetchMarks(XtreamContentType type, qint64 playlistId);
    void unmarkPrefetch(XtreamContentType type, qint64 playlistId, qint64 categoryId);

    // Forgets everything held in memory for the source (not the stored records) and moves its generation.
    void forgetInMemory(qint64 playlistId);

private:
    struct PerType {
        QHash<qint64, QSet<qint64>> loaded;
        QSet<qint64> restored;
    };
    PerType &perType(XtreamContentType type);
    const PerType &perType(XtreamContentType type) const;
    void restoreReplayRefreshes(qint64 playlistId, const QSet<qint64> &loadedLive);

    PreferencesStore &m_preferences;
    Clock &m_clock;
    HasRows m_hasRows;
    PerType m_live, m_movies, m_series;
    QHash<qint64, QSet<qint64>> m_replayRefreshed;
    QHash<qint64, qint64> m_generation;
    QHash<qint64, QSet<qint64>> m_vodPrefetchMarks, m_seriesPrefetchMarks;
};
