/*
 * Sorts the ids on construction, so {3, 1} and {1, 3} give equal keys; repeated ids stay in the
 * key.
 */
#include "features/epg/domain/now_next_query.h"

#include <algorithm>
#include <tuple>

NowNextQuery::NowNextQuery(QList<qint64> ids, std::optional<qint64> profile)
    : channelIds(std::move(ids))
    , profileId(profile)
{
    std::sort(channelIds.begin(), channelIds.end());
}

bool NowNextQuery::operator<(const NowNextQuery &other) const
{
    // A key without a profile sorts before those with one.
    return std::tie(profileId, channelIds) < std::tie(other.profileId, other.channelIds);
}
