/*
 * Resolves watch-history ids to channel rows in two database reads, then puts them back into
 * history order. The ids are first sorted by prefix into one lookup per column, and a read job
 * turns these into a map from history key to row id. Bare ids are then added to that map as
 * aliases of their "tvg:" or "name:" match. A second read fetches the rows by id, and the final
 * walk over the history ids drops unresolved ones and repeats.
 */
#include "features/tv/data/recent_live_channels.h"

#include "core/services/diagnostics_service.h"
#include "core/database/tables/channels_table.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"
#include "features/playlist/data/queries/catalog_reads.h"

#include <QHash>
#include <QSet>

namespace {

const QString kCategory = QStringLiteral("LIVE_TV_HISTORY");

// One batch of history values to be searched in a single column. The prefix is put back in front
// of each value found, so that the keys read the same as the history ids.
struct Lookup {
    QString prefix;
    QString column;
    QStringList values;
};

struct KeyedRow {
    QString key;
    qint64 id = 0;
};

// Placeholders for an IN list: 3 gives "?,?,?", 0 gives an empty string.
QString marks(qsizetype count)
{
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QLatin1Char(','));
}

// Every row of the profile whose column holds one of the values, keyed by prefix and column value; rows
// come in id order so that the last row read of a key wins.
std::vector<KeyedRow> keyedRows(DbSession &s, qint64 profileId, const Lookup &lookup)
{
    // The parameters follow the order of the question marks: the profile first, then the values of
    // the IN list.
    SqlParams params{profileId};
    for (const QString &value : lookup.values)
        params.push_back(value);
    // Only the column name and the placeholders are put into the SQL text, and the column comes
    // from the fixed table in resolve. The history values themselves are bound.
    const QString sql = QStringLiteral("SELECT id, COALESCE(%1, '') FROM channels WHERE profile_id = ? AND %1 IN (%2) ORDER BY id")
                            .arg(lookup.column, marks(lookup.values.size()));
    std::vector<KeyedRow> rows;
    for (const SqlRow &row : s.query(sql, params))
        rows.push_back({lookup.prefix + row.at(1).toText(), row.at(0).integer()});
    return rows;
}

// Copies only the fields named here, so the others keep their defaults, and sets the item type to
// channel whatever the row said.
Channel historyChannel(const Channel &row)
{
    Channel channel;
    channel.id = row.id;
    channel.playlistId = row.playlistId;
    channel.name = row.name;
    channel.streamUrl = row.streamUrl;
    channel.group = row.group;
    channel.logo = row.logo;
    channel.tvgId = row.tvgId;
    channel.duration = row.duration;
    channel.isFavorite = row.isFavorite;
    channel.createdAt = row.createdAt;
    channel.itemType = Channel::kChannelItemType();
    return channel;
}

} // namespace

namespace RecentLiveChannels {

QCoro::Task<QList<Channel>> resolve(AppDatabase &db, qint64 profileId, QStringList itemIds)
{
    if (itemIds.isEmpty())
        co_return QList<Channel>();
    // The order matters: the code below reaches the tvg id, address and name lookups by the
    // positions 0, 1 and 3.
    std::vector<Lookup> lookups{{QStringLiteral("tvg:"), QStringLiteral("tvg_id"), {}},
                                {QStringLiteral("url:"), QStringLiteral("stream_url"), {}},
                                {QStringLiteral("src:"), QStringLiteral("source_item_id"), {}},
                                {QStringLiteral("name:"), QStringLiteral("name"), {}}};
    for (const QString &id : itemIds) {
        bool prefixed = false;
        for (Lookup &lookup : lookups) {
            if (id.startsWith(lookup.prefix)) {
                // The prefix is cut off for the column search: "tvg:news1" is looked up as "news1"
                // in tvg_id.
                lookup.values.append(id.mid(lookup.prefix.size()));
                prefixed = true;
                break;
            }
        }
        // A bare id does not tell its column, so it is searched both as a tvg id and as a name;
        // which one counts is decided after the read.
        if (!prefixed) {
            lookups[0].values.append(id);
            lookups[3].values.append(id);
        }
    }

    // The job holds its own copies of the profile id and the lookups, so it does not lean on the
    // locals of this coroutine.
    auto job = [profileId, lookups](DbSession &s) {
        QHash<QString, qint64> idsByKey;
        for (const Lookup &lookup : lookups) {
            if (lookup.values.isEmpty())
                continue;
            for (const KeyedRow &row : keyedRows(s, profileId, lookup))
                idsByKey.insert(row.key, row.id);
        }
        // The history names a channel by its address without the source's login; the catalogue holds it with it.
        QStringList withoutLogin;
        // Only addresses that matched no stored address exactly go on to the second search, so an
        // exact match is never replaced by a looser one.
        for (const QString &address : lookups[1].values)
            if (!idsByKey.contains(lookups[1].prefix + address))
                withoutLogin.append(address);
        const QHash<QString, qint64> found = CatalogAddressLookup::idsByAddressWithoutLogin<ChannelsTable>(s, profileId, withoutLogin);
        // The match is stored under the address as the history wrote it, because the final walk
        // looks it up by that very id.
        for (auto match = found.constBegin(); match != found.constEnd(); ++match)
            idsByKey.insert(lookups[1].prefix + match.key(), match.value());
        return idsByKey;
    };
    QHash<QString, qint64> idsByKey = co_await db.read(std::move(job));
    // Counted before the bare ids are added, so the log shows how many keys the database lookups
    // gave.
    const qsizetype keysInMap = idsByKey.size();
    for (const QString &id : itemIds) {
        if (id.contains(QLatin1Char(':')))
            continue;
        // The tvg id wins over the name: if "tvg:news1" gave row 7 and "name:news1" gave row 9,
        // the bare "news1" points to 7.
        if (const auto tvg = idsByKey.constFind(QStringLiteral("tvg:") + id); tvg != idsByKey.constEnd())
            idsByKey.insert(id, *tvg);
        else if (const auto name = idsByKey.constFind(QStringLiteral("name:") + id); name != idsByKey.constEnd())
            idsByKey.insert(id, *name);
    }

    QList<qint64> wanted;
    // A row id can occur here several times, once for each key that led to it. The IN list returns
    // the row once all the same.
    for (const qint64 id : idsByKey)
        wanted.append(id);
    QHash<qint64, Channel> rowsById;
    if (!wanted.isEmpty()) {
        SqlParams params;
        for (const qint64 id : wanted)
            params.push_back(id);
        const QList<Channel> rows = co_await CatalogReads::channels(db, QStringLiteral("WHERE id IN (%1)").arg(marks(wanted.size())), params);
        for (const Channel &row : rows)
            rowsById.insert(row.id, row);
    }

    QList<Channel> channels;
    QSet<qint64> taken;
    // Walking the history ids, not the map, restores the order, since a hash has none. If "tvg:a"
    // and "url:b" both lead to row 7, the earlier one places the channel and the later one is
    // skipped. An id without a fetched row is skipped too, as the row may have gone between the
    // two reads.
    for (const QString &id : itemIds) {
        const auto found = idsByKey.constFind(id);
        if (found == idsByKey.constEnd() || taken.contains(*found) || !rowsById.contains(*found))
            continue;
        taken.insert(*found);
        channels.append(historyChannel(rowsById.value(*found)));
    }

    diagnostics().info(kCategory, QStringLiteral("📺 [RecentChannels] Resolved %1/%2 channels (keys in map: %3)")
                                      .arg(channels.size())
                                      .arg(itemIds.size())
                                      .arg(keysInMap));
    // Samples of at most five keys from each side show whether the ids and the map disagree in
    // form.
    if (channels.isEmpty()) {
        diagnostics().warning(kCategory, QStringLiteral("[WARN] [RecentChannels] Resolution failed. Keys in map: ") +
                                             QStringList(idsByKey.keys().mid(0, 5)).join(QStringLiteral(", ")));
        diagnostics().warning(kCategory, QStringLiteral("[WARN] [RecentChannels] Looking for: ") + itemIds.mid(0, 5).join(QStringLiteral(", ")));
    }
    co_return channels;
}

} // namespace RecentLiveChannels
