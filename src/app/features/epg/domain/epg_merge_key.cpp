/*
 * Turns a merge request into a value that can be compared and hashed, whatever order the channel
 * set iterates in. The metrics types here only format their counters as text.
 */
#include "features/epg/domain/epg_merge_key.h"

#include <algorithm>

EpgMergeKey EpgMergeKey::of(qint64 profileId, const std::optional<QSet<qint64>> &channelIds)
{
    EpgMergeKey key{profileId, std::nullopt};
    // None (all channels) stays none and is a different key from an empty set (no channels).
    if (channelIds) {
        QList<qint64> sorted(channelIds->begin(), channelIds->end());
        // Lists compare element by element, so the sets {7, 3} and {3, 7} must both become [3, 7]
        // to be equal.
        std::sort(sorted.begin(), sorted.end());
        key.channelIds = std::move(sorted);
    }
    return key;
}

QString EpgMergeKey::toString() const
{
    // Prints the number of channels, not their ids, so different keys can read alike.
    return QStringLiteral("EpgMergeKey(profileId: %1, channels: %2)")
        .arg(profileId)
        .arg(channelIds ? QString::number(channelIds->size()) : QStringLiteral("all"));
}

size_t qHash(const EpgMergeKey &key, size_t seed)
{
    size_t idsHash = 0;
    if (key.channelIds)
        idsHash = qHashRange(key.channelIds->begin(), key.channelIds->end());
    // The has_value flag tells none from an empty list, as both leave idsHash at 0.
    return qHashMulti(seed, key.profileId, idsHash, key.channelIds.has_value());
}

QString EpgMergeMetrics::toString() const
{
    return QStringLiteral("EpgMergeMetrics(requested: %1, executed: %2, coalesced: %3, skippedEmptyScope: %4, "
                          "batchedCycles: %5, failed: %6)")
        .arg(requested)
        .arg(executed)
        .arg(coalesced)
        .arg(skippedEmptyScope)
        .arg(batchedCycles)
        .arg(failed);
}

QString EpgMergeWindowMetrics::toString() const
{
    return QStringLiteral(
               "EpgMergeWindowMetrics(materialised: %1, rejectedAfterSqlFilter: %2, fusionReads: %3, peakRowsInOneRead: %4)")
        .arg(materialised)
        .arg(rejectedAfterSqlFilter)
        .arg(fusionReads)
        .arg(peakRowsInOneRead);
}
