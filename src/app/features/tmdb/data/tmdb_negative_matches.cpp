/*
 * Keeps the time of each title's last failed search in a hash and drops entries when they are
 * asked for too late or when the hash grows too large.
 */
#include "features/tmdb/data/tmdb_negative_matches.h"

#include <algorithm>
#include <vector>

TmdbNegativeMatches::TmdbNegativeMatches(Clock &clock)
    : m_clock(clock)
{
}

bool TmdbNegativeMatches::contains(const QString &key)
{
    const auto found = m_failedAt.find(key);
    if (found == m_failedAt.end())
        return false;
    if (found->msecsTo(m_clock.now()) < kLifetimeMs)
        return true;
    m_failedAt.erase(found);
    return false;
}

void TmdbNegativeMatches::store(const QString &key)
{
    if (key.isEmpty())
        return;
    m_failedAt.insert(key, m_clock.now());
    if (m_failedAt.size() <= kMaxEntries)
        return;
    // The hash has no order, so the entries are sorted by time; with 401 entries, the single
    // oldest one goes.
    std::vector<std::pair<QDateTime, QString>> byAge;
    for (auto entry = m_failedAt.cbegin(); entry != m_failedAt.cend(); ++entry)
        byAge.emplace_back(entry.value(), entry.key());
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; m_failedAt.size() > kMaxEntries; ++i)
        m_failedAt.remove(byAge[i].second);
}
