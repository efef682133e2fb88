#pragma once

// Titles that TMDB knew no match for, remembered for 12 hours so that scans do not search them again;
// at most 400, the oldest forgotten first.
#include "core/utils/clock.h"

#include <QHash>
#include <QString>

class TmdbNegativeMatches {
public:
    static constexpr qint64 kLifetimeMs = 12LL * 3600 * 1000;
    static constexpr int kMaxEntries = 400;

    explicit TmdbNegativeMatches(Clock &clock);

    // An expired entry is forgotten as it is asked for.
    bool contains(const QString &key);
    // A repeated failure starts its 12 hours again; an empty key is never kept.
    void store(const QString &key);
    void forget(const QString &key) { m_failedAt.remove(key); }
    int size() const { return int(m_failedAt.size()); }

private:
    Clock &m_clock;
    QHash<QString, QDateTime> m_failedAt;
};
