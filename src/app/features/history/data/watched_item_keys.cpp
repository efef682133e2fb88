/*
 * Gathers the watched rows' own ids, then reads the catalogue rows those ids name and adds their
 * identities to the same set. Collector::collect takes in the history rows, putting each id into
 * the keys and sorting its value into the lookup sets by prefix and type. Once the rows are in,
 * catalogueRows reads the tables asked for, and addRow feeds what they hold back into the keys.
 * The lookup sets must therefore be full before the first catalogue read, and identities found
 * there start no further lookup.
 */
#include "features/history/data/watched_item_keys.h"

#include "core/database/db_session.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/utils/integer_text.h"
#include "features/history/domain/history_item_ids.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <map>

using namespace HistoryItemIds;

namespace {

// Values bound per slice; the column reads bind the profile id as well, so 401 at most. With 900
// values the slices start at 0, 400 and 800, the last one holding 100.
constexpr qsizetype kSlice = 400;

bool isIntegerText(const QString &text)
{
    return readIntegerText(text).has_value();
}

// What the watched ids name in the catalogue, by column.
struct Lookups {
    // Values stand here without their history prefix, ready to compare with the bare columns. A
    // set left empty skips the sliced reads of its column.
    QSet<QString> movieUrls, movieTmdbIds, movieSourceIds, movieNames;
    QSet<QString> seriesTmdbIds, seriesSourceIds, seriesNames;
    QSet<QString> channelGuideIds, channelSourceIds, channelUrls, channelNames;
};

class Collector {
public:
    // A bare number among the keys stands for a row id, so a number from another numbering is kept
    // out: the 603 of "tmdb:603" would otherwise mark catalogue row 603 as watched.
    void addKey(const QString &text)
    {
        const QString value = text.trimmed();
        if (!value.isEmpty() && !isIntegerText(value))
            keys.insert(value);
    }

    void collect(const QString &itemId, const QString &itemType)
    {
        const QString type = normalizeItemType(itemType);
        const QString id = itemId.trimmed();
        if (id.isEmpty())
            return;
        // The id goes in as it stands, even a number, because here it is the history row's own id
        // and not a value cut out of one.
        keys.insert(id);
        if (hasKnownPrefix(id)) {
            const QString value = stripPrefix(id).trimmed();
            // A prefix with nothing after it names no item: "tmdb:" stays as a key but starts no
            // lookup.
            if (value.isEmpty())
                return;
            addKey(value);
            // The cut is after the first colon, so "tmdb:603" gives "tmdb:" and "603", while later
            // colons inside an address stay in the value.
            sort(id.left(id.indexOf(u':') + 1), value, type);
        } else if (looksLikeUrl(id)) {
            sort(QStringLiteral("url:"), id, type);
        } else if (!isIntegerText(id)) {
            // Reached only by text that is neither prefixed, an address nor a number; a bare
            // number adds just itself to the keys.
            if (const std::optional<QString> tmdb = normalizeTmdbId(id)) {
                if (type == u"MOVIE")
                    lookups.movieTmdbIds.insert(*tmdb);
                else if (type == u"SERIES")
                    lookups.seriesTmdbIds.insert(*tmdb);
            } else if (type == u"MOVIE") {
                lookups.movieNames.insert(id);
            } else if (type == u"SERIES") {
                lookups.seriesNames.insert(id);
            } else if (type == u"CHANNEL") {
                // Bare text of a channel may be its guide id or its name, so both columns are
                // asked.
                lookups.channelGuideIds.insert(id);
                lookups.channelNames.insert(id);
            }
        }
    }

    // Adds the row id and the catalogue row's identities, each also under its history prefix.
    void addRow(const SqlRow &row, const std::vector<std::pair<QStringView, QString>> &identities)
    {
        keys.insert(row.value(u"id").toText());
        for (const auto &[column, prefix] : identities) {
            const QString value = row.value(column).toText().trimmed();
            if (value.isEmpty())
                continue;
            // With tmdb_id "603" only "tmdb:603" goes in, as addKey drops the number; with
            // source_item_id "a7" both "a7" and "src:a7" do. An empty prefix, as the callers give
            // for addresses, leaves just the bare value.
            addKey(value);
            if (!prefix.isEmpty())
                keys.insert(prefix + value);
        }
    }

    QSet<QString> keys;
    Lookups lookups;

private:
    // Files a value under the column that its prefix names for the type. A pair without a column,
    // such as "tvg:" on a movie or "url:" on a series, is dropped here: its key is already in the
    // set, but nothing is widened from it.
    void sort(const QString &prefix, const QString &value, const QString &type)
    {
        if (prefix == u"url:") {
            // A channel's address is sought among the movies too, so an item saved as a channel
            // but listed as a movie can still be found.
            if (type == u"MOVIE" || type == u"CHANNEL")
                lookups.movieUrls.insert(value);
            if (type == u"CHANNEL")
                lookups.channelUrls.insert(value);
        } else if (prefix == u"tmdb:") {
            if (type == u"MOVIE")
                lookups.movieTmdbIds.insert(value);
            else if (type == u"SERIES")
                lookups.seriesTmdbIds.insert(value);
        } else if (prefix == u"src:") {
            if (type == u"MOVIE")
                lookups.movieSourceIds.insert(value);
            else if (type == u"SERIES")
                lookups.seriesSourceIds.insert(value);
            else if (type == u"CHANNEL")
                lookups.channelSourceIds.insert(value);
        } else if (prefix == u"tvg:") {
            if (type == u"CHANNEL")
                lookups.channelGuideIds.insert(value);
        } else if (prefix == u"name:") {
            if (type == u"MOVIE")
                lookups.movieNames.insert(value);
            else if (type == u"SERIES")
                lookups.seriesNames.insert(value);
            else if (type == u"CHANNEL")
                lookups.channelNames.insert(value);
        }
    }
};

// The catalogue rows of the profile whose columns hold one of the values, each row once, in the order
// of the columns asked. History ids hold addresses without the source's login while the catalogue
// holds them with it: an address that no row holds as it stands is looked up without its login.
template <typename Table>
std::vector<SqlRow> catalogueRows(DbSession &session, const QString &columns, qint64 profileId,
                                  const std::vector<std::pair<QString, const QSet<QString> *>> &lookups)
{
    const QString table = QLatin1String(Table::description().sqlName);
    // Shared by the queries of all columns, so a movie hit by its address and again by its TMDB id
    // is kept once. The id is read from the first column, so `columns` must begin with it.
    std::map<qint64, size_t> seen;
    std::vector<SqlRow> rows;
    const auto keepAll = [&](const QString &clause, SqlParams params) {
        for (SqlRow &row : session.query(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(columns, table) + clause, params))
            if (seen.emplace(row.at(0).integer(), rows.size()).second)
                rows.push_back(std::move(row));
    };
    for (const auto &[column, values] : lookups) {
        const QStringList list(values->begin(), values->end());
        for (qsizetype start = 0; start < list.size(); start += kSlice) {
            // The profile id is bound first because its placeholder stands first in the clause;
            // the slice's values follow it.
            SqlParams params{profileId};
            const QString in = CatalogSql::andIn(column, list.mid(start, kSlice), params);
            keepAll(QStringLiteral("profile_id = ?") + in, params);
        }
        // Compiled only for tables whose row type has a streamUrl. Their `columns` must include
        // stream_url, since the addresses already found are read back from the rows.
        if constexpr (requires(typename Table::RowType row) { row.streamUrl; }) {
            if (column != u"stream_url")
                continue;
            QSet<QString> held;
            for (const SqlRow &row : rows)
                held.insert(row.value(u"stream_url").toText());
            QStringList missing;
            for (const QString &address : list)
                if (!held.contains(address))
                    missing.append(address);
            const QList<qint64> ids = CatalogAddressLookup::idsWithoutLogin<Table>(session, profileId, missing);
            // The ids were sought with the profile id, so this read filters by id alone; keepAll
            // still drops a row that is already taken.
            for (qsizetype start = 0; start < ids.size(); start += kSlice) {
                SqlParams params;
                const QString in = CatalogSql::idIn(QStringLiteral("id"), ids.mid(start, kSlice), params);
                keepAll(in, params);
            }
        }
    }
    return rows;
}

} // namespace

namespace WatchedItemKeys {

QSet<QString> collect(DbSession &session, qint64 profileId, const QString &itemType, const std::vector<PlaybackProgressData> &rows,
                      const std::vector<PlaybackProgressData> &channelRows)
{
    Collector collector;
    for (const PlaybackProgressData &row : rows)
        collector.collect(row.itemId, row.itemType);
    // Channel rows are read as movies, so their "name:", "src:" and "tmdb:" values reach the movie
    // lookups. A "tvg:" id adds its keys but no lookup this way.
    for (const PlaybackProgressData &row : channelRows)
        collector.collect(row.itemId, QStringLiteral("MOVIE"));
    const Lookups &l = collector.lookups;
    const bool all = itemType.isEmpty();
    // The name column serves only to find rows and is not selected: a movie found through
    // "name:Heat" adds its row id, address, TMDB and source ids, but no title.
    if (all || itemType == u"MOVIE")
        for (const SqlRow &row : catalogueRows<MoviesTable>(session, QStringLiteral("id, stream_url, tmdb_id, source_item_id"), profileId,
                                               {{QStringLiteral("stream_url"), &l.movieUrls},
                                                {QStringLiteral("tmdb_id"), &l.movieTmdbIds},
                                                {QStringLiteral("source_item_id"), &l.movieSourceIds},
                                                {QStringLiteral("name"), &l.movieNames}}))
            collector.addRow(row, {{u"stream_url", QString()}, {u"tmdb_id", QStringLiteral("tmdb:")}, {u"source_item_id", QStringLiteral("src:")}});
    if (all || itemType == u"SERIES")
        for (const SqlRow &row : catalogueRows<SeriesTable>(session, QStringLiteral("id, tmdb_id, xtream_id"), profileId,
                                               {{QStringLiteral("tmdb_id"), &l.seriesTmdbIds},
                                                {QStringLiteral("xtream_id"), &l.seriesSourceIds},
                                                {QStringLiteral("name"), &l.seriesNames}}))
            collector.addRow(row, {{u"tmdb_id", QStringLiteral("tmdb:")}, {u"xtream_id", QStringLiteral("src:")}});
    if (all || itemType == u"CHANNEL")
        for (const SqlRow &row : catalogueRows<ChannelsTable>(session, QStringLiteral("id, stream_url, tvg_id, source_item_id"), profileId,
                                               {{QStringLiteral("stream_url"), &l.channelUrls},
                                                {QStringLiteral("tvg_id"), &l.channelGuideIds},
                                                {QStringLiteral("source_item_id"), &l.channelSourceIds},
                                                {QStringLiteral("name"), &l.channelNames}}))
            collector.addRow(row, {{u"stream_url", QString()}, {u"tvg_id", QStringLiteral("tvg:")}, {u"source_item_id", QStringLiteral("src:")}});
    return collector.keys;
}

} // namespace WatchedItemKeys
