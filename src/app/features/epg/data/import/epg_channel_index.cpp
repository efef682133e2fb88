/*
 * Builds the lookup from guide ids to local channel ids that a guide import uses. `build` reads
 * the profile's channels in a database job, then hands the rows to `fromRows` in a worker job. A
 * row with a guide id goes into the id map; a live row without one can go into the name matcher
 * instead, so a row is never entered in both.
 */
#include "features/epg/data/import/epg_channel_index.h"

#include "features/epg/domain/epg_channel_country.h"

#include "features/epg/data/worker_job.h"

namespace {

// `readRows` takes the columns by position, so their order here must match the indexes 0 to 6
// there.
const QString kChannelRowsSql = QStringLiteral(
    "SELECT id, tvg_id, epg_channel_id, name, duration, \"group\", original_name FROM channels WHERE profile_id = ?");

} // namespace

QCoro::Task<EpgChannelIndex> EpgChannelIndexBuilder::build(AppDatabase &db, bool matchRowsByName, qint64 profileId,
                                                           EpgChannelNameMatch::NameKey nameKey)
{
    auto readRows = [profileId](DbSession &session) {
        std::vector<EpgIndexedChannelRow> rows;
        for (const SqlRow &row : session.query(kChannelRowsSql, {profileId})) {
            EpgIndexedChannelRow indexed;
            indexed.id = row.at(0).integer();
            indexed.tvgId = row.at(1).toOptionalText();
            indexed.epgChannelId = row.at(2).toOptionalText();
            indexed.name = row.at(3).toOptionalText();
            // A channel without a stored duration counts as live, which keeps it open to name
            // matching.
            indexed.duration = row.at(4).isNull() ? kLiveDuration : row.at(4).integer();
            indexed.group = row.at(5).toOptionalText();
            indexed.originalName = row.at(6).toOptionalText();
            rows.push_back(std::move(indexed));
        }
        return rows;
    };
    std::vector<EpgIndexedChannelRow> rows = co_await db.read(std::move(readRows));
    // Name keys of a large profile take a while: they are computed off the event loop.
    auto building = [rows = std::move(rows), matchRowsByName, nameKey = std::move(nameKey)] {
        return fromRows(rows, matchRowsByName, nameKey);
    };
    co_return co_await runWorkerJob(building);
}

EpgChannelIndex EpgChannelIndexBuilder::fromRows(const std::vector<EpgIndexedChannelRow> &rows, bool matchRowsByName,
                                                 const EpgChannelNameMatch::NameKey &nameKey)
{
    // Without a name key rows are matched by guide ids alone.
    matchRowsByName = matchRowsByName && bool(nameKey);
    ChannelIdsByGuideId byEpgId;
    QHash<QString, QList<qint64>> rowsByNameKey;
    QHash<qint64, QSet<QString>> rowCountries;
    for (const EpgIndexedChannelRow &row : rows) {
        const std::optional<QString> tvgKey = normalizeEpgId(row.tvgId);
        const std::optional<QString> epgKey = normalizeEpgId(row.epgChannelId);
        if (tvgKey)
            byEpgId[*tvgKey].append(row.id);
        // Equal ids would list the row twice under one key and so stage its programmes twice: tvg
        // id and guide id both "a" give one entry, "a" and "b" give one under each.
        if (epgKey && epgKey != tvgKey)
            byEpgId[*epgKey].append(row.id);
        if (!matchRowsByName || tvgKey || epgKey || row.duration != kLiveDuration)
            continue;
        const QString key = nameKey(row.name.value_or(QString()));
        // A row without a usable name is left out, as all such rows would otherwise share the
        // empty key.
        if (key.isEmpty())
            continue;
        rowsByNameKey[key].append(row.id);
        if (std::optional<QSet<QString>> countries = epgRowCountries(row.group, row.originalName))
            rowCountries.insert(row.id, std::move(*countries));
    }
    // The matcher is created even when name matching is off; it then holds no rows, and users of
    // the index need no null check.
    return EpgChannelIndex{std::move(byEpgId), std::make_shared<EpgChannelNameMatch>(std::move(rowsByNameKey),
                                                                                     std::move(rowCountries), nameKey)};
}
