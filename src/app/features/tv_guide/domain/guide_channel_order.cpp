/*
 * Decides how a guide orders its channels and cleans the values that feed that choice.
 * `applyGuideChannelOrder` works on indexes into the source list; for the recent order it has
 * `recentRanks` map item ids to positions and `recentRankForChannel` look each channel up there.
 * Lists of fewer than two channels come back unchanged.
 */
#include "features/tv_guide/domain/guide_channel_order.h"

#include "core/utils/history_stable_id.h"

#include <algorithm>
#include <numeric>

EpgGuideChannelOrder parseGuideChannelOrder(const QString &stored)
{
    const QString value = stored.trimmed().toLower();
    if (value == u"favorites_first")
        return EpgGuideChannelOrder::favoritesFirst;
    if (value == u"recent_first")
        return EpgGuideChannelOrder::recentFirst;
    return EpgGuideChannelOrder::source;
}

std::optional<QString> normalizeGuideGroupValue(const std::optional<QString> &group)
{
    if (!group)
        return std::nullopt;
    const QString value = group->trimmed();
    if (value.isEmpty() || value == u"__favorites__" || value == u"__history__")
        return std::nullopt;
    return value;
}

QHash<QString, int> recentRanks(const QStringList &recentItemIds)
{
    QHash<QString, int> ranks;
    // Looking up the existing rank first keeps the earliest position: ids a, b, a give a = 0 and b
    // = 1, where a plain insert would leave a = 2.
    for (int i = 0; i < recentItemIds.size(); ++i)
        ranks.insert(recentItemIds[i], ranks.value(recentItemIds[i], i));
    return ranks;
}

std::optional<int> recentRankForChannel(const Channel &channel, const QHash<QString, int> &rankByItemId)
{
    QStringList keys;
    const auto addPair = [&keys](const QString &prefix, const QString &raw) {
        const QString value = raw.trimmed();
        if (!value.isEmpty())
            keys << prefix + value << value;
    };
    addPair(QStringLiteral("tvg:"), channel.tvgId);
    addPair(QStringLiteral("url:"), channel.streamUrl);
    // The form the history stores a channel's address in: without the source's login.
    if (const QString address = HistoryStableId::ofAddress(channel.streamUrl); !address.isEmpty())
        keys << address;
    addPair(QStringLiteral("name:"), channel.name);
    // Several keys may match different entries; the smallest rank, the most recent play, counts.
    std::optional<int> best;
    for (const QString &key : keys)
        if (const auto found = rankByItemId.constFind(key); found != rankByItemId.constEnd())
            best = best ? std::min(*best, *found) : *found;
    return best;
}

QList<Channel> applyGuideChannelOrder(const QList<Channel> &channels, EpgGuideChannelOrder order,
                                      const std::optional<QStringList> &recentItemIds)
{
    if (channels.size() < 2 || order == EpgGuideChannelOrder::source)
        return channels;
    std::vector<int> indexes(static_cast<size_t>(channels.size()));
    std::iota(indexes.begin(), indexes.end(), 0);
    if (order == EpgGuideChannelOrder::favoritesFirst) {
        std::stable_partition(indexes.begin(), indexes.end(), [&](int i) { return channels[i].isFavorite; });
    } else {
        // No history at all differs from an empty one, but both end in the source order.
        if (!recentItemIds)
            return channels;
        const QHash<QString, int> ranks = recentRanks(*recentItemIds);
        std::vector<std::optional<int>> rankOf;
        rankOf.reserve(indexes.size());
        // Ranks are worked out once per channel, since the sort compares the same channel
        // repeatedly.
        for (const Channel &channel : channels)
            rankOf.push_back(recentRankForChannel(channel, ranks));
        std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
            const auto &ra = rankOf[static_cast<size_t>(a)];
            const auto &rb = rankOf[static_cast<size_t>(b)];
            if (ra && rb)
                return *ra < *rb;
            // Ranked channels go before unranked ones, and two unranked ones count as equal, so
            // the stable sort keeps their order. Ranks none, 3, 0 give the indexes 2, 1, 0.
            return ra.has_value() && !rb.has_value();
        });
    }
    QList<Channel> ordered;
    ordered.reserve(channels.size());
    for (const int i : indexes)
        ordered.append(channels[i]);
    return ordered;
}

int clampGuidePageOffset(int offset, int totalCount)
{
    // The inner `max` keeps the upper bound from falling below 0, which `std::clamp` requires. An
    // offset of 130 with 100 channels becomes 100, just past the last one.
    return std::clamp(offset, 0, std::max(totalCount, 0));
}
