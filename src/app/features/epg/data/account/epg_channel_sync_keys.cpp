/*
 * Reads a profile's channels and computes the key of each, then answers lookups from key back to
 * channel. Building fills three collections in one pass: the current keys by channel, the same
 * pairs in read order, and the former keys. The lookups combine the last two and let current keys
 * win over former ones. Channels that yield no key are counted and left out.
 */
#include "features/epg/data/account/epg_channel_sync_keys.h"

#include "core/sync/channel_sync_key.h"

#include <algorithm>

namespace {

std::optional<QString> textOf(const SqlValue &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.text());
}

} // namespace

QString sqlInList(const QList<qint64> &ids, SqlParams &params)
{
    // Ids 7 and 9 give " IN (?, ?)" and append 7 and 9 to the parameters, so the text must be
    // placed after the placeholders already bound.
    QString sql = QStringLiteral(" IN (");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        params.push_back(ids[i]);
    }
    return sql + QLatin1Char(')');
}

QHash<QString, qint64> EpgChannelSyncKeys::channelIdByKey() const
{
    // Former keys go in first because insert replaces: if a key is channel 3's former one and
    // channel 8's current one, the result is 8.
    QHash<QString, qint64> inverted = channelIdByFormerKey;
    for (const auto &[channelId, key] : inReadOrder)
        inverted.insert(key, channelId);
    return inverted;
}

bool EpgChannelSyncKeys::isFormerKey(const QString &key) const
{
    if (!channelIdByFormerKey.contains(key))
        return false;
    return std::none_of(inReadOrder.cbegin(), inReadOrder.cend(), [&key](const auto &pair) { return pair.second == key; });
}

EpgChannelSyncKeys EpgChannelSyncKeys::build(DbSession &s, qint64 profileId, const std::optional<QSet<qint64>> &onlyChannelIds)
{
    EpgChannelSyncKeys keys;
    // An empty set asks for no channels, while no set at all asks for every channel of the
    // profile.
    if (onlyChannelIds && onlyChannelIds->isEmpty())
        return keys;
    SqlParams params{profileId};
    QString sql = QStringLiteral("SELECT c.id, c.source_item_id, c.tvg_id, c.epg_channel_id, c.name, c.stream_url, p.backend_id "
                                 "FROM channels c INNER JOIN playlists p ON p.id = c.playlist_id WHERE c.profile_id = ?");
    if (onlyChannelIds)
        sql += QStringLiteral(" AND c.id") + sqlInList(QList<qint64>(onlyChannelIds->begin(), onlyChannelIds->end()), params);
    // The fixed order makes the highest id the one read last, so channels sharing a key resolve
    // the same way each time.
    sql += QStringLiteral(" ORDER BY c.id");
    for (const SqlRow &row : s.query(sql, params)) {
        // Counted before the checks, so rowsRead minus skipped equals the number of pairs in
        // inReadOrder.
        ++keys.rowsRead;
        if (!row.at(0).isInteger() || row.at(4).isNull() || row.at(5).isNull()) {
            ++keys.skipped;
            continue;
        }
        const ChannelSyncKeyParts parts{.epgChannelId = textOf(row.at(3)),
                                        .name = textOf(row.at(4)),
                                        .playlistBackendId = textOf(row.at(6)),
                                        .sourceItemId = textOf(row.at(1)),
                                        .streamUrl = textOf(row.at(5)),
                                        .tvgId = textOf(row.at(2))};
        const std::optional<QString> key = buildChannelSyncKey(parts);
        if (!key) {
            ++keys.skipped;
            continue;
        }
        keys.keyByChannelId.insert(row.at(0).integer(), *key);
        keys.inReadOrder.append({row.at(0).integer(), *key});
        // Reached by channels with a current key only, so each former key leads to a channel that
        // has a key to move to.
        if (const std::optional<QString> former = buildFormerChannelSyncKey(parts))
            keys.channelIdByFormerKey.insert(*former, row.at(0).integer());
    }
    return keys;
}
