#include "features/playlist/data/writing/catalog_reconciler.h"

#include "core/concurrency/worker_future.h"
#include "core/database/connection/row_fingerprint.h"
#include "core/utils/parallel_chunks.h"
#include "domain/catalog/catalog_keys.h"
#include "features/playlist/data/writing/catalog_key_index.h"
#include "features/playlist/data/writing/live_channel_writer.h"
#include "features/playlist/data/writing/movie_writer.h"
#include "features/playlist/data/writing/series_item_writer.h"


#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <mutex>

namespace {

constexpr qsizetype kInListLimit = 900;
constexpr qsizetype kStoredPage = 2000;
// New rows made and written at a time: enough to fill the session's shared insert statements.
constexpr qsizetype kInsertedTogether = 256;
// Enough entries per chunk that handing a chunk to another core pays.
constexpr qsizetype kKeyedPerChunk = 2000;

template<typename T>
void takeIfDiffers(Value<T> &update, const T &stored, const Value<T> &desired, bool &changed)
{
    if (desired.present() && !(desired.get() == stored)) {
        update = desired.get();
        changed = true;
    }
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// Whether the list gives a value for a column it may leave out.
template<typename T>
bool gives(const Value<std::optional<T>> &value)
{
    return value.present() && value.get().has_value();
}

std::optional<QString> textOrNone(const SqlValue &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toText());
}

// Fills a column the stored row lacks; a value fetched later (details, TMDB) is never replaced.
template<typename T>
void fillIfMissing(Value<std::optional<T>> &update, const std::optional<T> &stored, const Value<std::optional<T>> &desired,
                   bool &changed)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (!isBlank(stored) || !desired.present() || isBlank(desired.get()))
            return;
    } else {
        if (stored || !desired.present() || !desired.get())
            return;
    }
    update = desired.get();
    changed = true;
}

// A key column that a row's source item id makes needless is read as NULL: a source item id that holds
// a letter or a digit is never blank once trimmed, and then it alone makes the key. Such rows (every
// row of a portal's list) are read without their longest texts.
QString unlessKeyedBySourceItem(const char *column)
{
    return QStringLiteral("CASE WHEN source_item_id GLOB '*[0-9A-Za-z]*' THEN NULL ELSE %1 END").arg(QLatin1String(column));
}

// The key columns of a kind keyed by its source item id, else by `guideColumn`, its address or its name.
QString sourceKeyedColumns(const char *guideColumn)
{
    return QStringList{unlessKeyedBySourceItem("name"), QStringLiteral("source_item_id"), unlessKeyedBySourceItem("stream_url"),
                       unlessKeyedBySourceItem(guideColumn)}
        .join(QStringLiteral(", "));
}

struct LiveKind {
    using Entry = Channel;
    using Entries = ChannelRange;
    using Table = ChannelsTable;
    using Row = ChannelRecord;
    using Companion = ChannelsCompanion;

    // The stored columns the key is made of, and the key of a stored row from them (from `first` on).
    static QString keyColumns() { return sourceKeyedColumns("tvg_id"); }
    static QString storedKey(const SqlRow &row, int first, qint64 playlistId)
    {
        return CatalogKeys::buildLiveDedupKey(row.at(first).toText(), playlistId, textOrNone(row.at(first + 1)),
                                              row.at(first + 2).toText(), row.at(first + 3).toText());
    }
    static QString incomingKey(const Channel &channel, qint64 playlistId) { return CatalogKeys::liveKeyOf(channel, playlistId); }
    static std::optional<Companion> desired(const Channel &channel, qint64 playlistId, qint64 profileId)
    {
        return LiveChannelWriter::newRow(channel, playlistId, profileId,
                                         CatalogKeys::extractXtreamSourceItemId(channel.streamUrl));
    }
    // A later entry with the same key completes the catch-up columns of the first one.
    static void mergeDuplicate(Companion &first, const Channel &duplicate)
    {
        Row asStored;
        asStored.catchupType = first.catchupType.get();
        asStored.catchupDays = first.catchupDays.get();
        asStored.catchupSource = first.catchupSource.get();
        if (const auto update = LiveChannelWriter::catchupUpdate(asStored, duplicate)) {
            if (update->catchupType.present())
                first.catchupType = update->catchupType.get();
            if (update->catchupDays.present())
                first.catchupDays = update->catchupDays.get();
            if (update->catchupSource.present())
                first.catchupSource = update->catchupSource.get();
        }
    }
    static std::optional<Companion> changes(const Row &stored, const Companion &wanted)
    {
        Companion update;
        bool changed = false;
        takeIfDiffers(update.name, stored.name, wanted.name, changed);
        takeIfDiffers(update.streamUrl, stored.streamUrl, wanted.streamUrl, changed);
        takeIfDiffers(update.group, stored.group, wanted.group, changed);
        takeIfDiffers(update.logo, stored.logo, wanted.logo, changed);
        takeIfDiffers(update.tvgId, stored.tvgId, wanted.tvgId, changed);
        takeIfDiffers(update.epgChannelId, stored.epgChannelId, wanted.epgChannelId, changed);
        takeIfDiffers(update.sourceItemId, stored.sourceItemId, wanted.sourceItemId, changed);
        takeIfDiffers(update.tmdbId, stored.tmdbId, wanted.tmdbId, changed);
        takeIfDiffers(update.duration, stored.duration, wanted.duration, changed);
        takeIfDiffers(update.originalName, stored.originalName, wanted.originalName, changed);
        takeIfDiffers(update.catchupType, stored.catchupType, wanted.catchupType, changed);
        takeIfDiffers(update.catchupDays, stored.catchupDays, wanted.catchupDays, changed);
        takeIfDiffers(update.catchupSource, stored.catchupSource, wanted.catchupSource, changed);
        return changed ? std::optional<Companion>(update) : std::nullopt;
    }
    // The columns `changes` takes from the list whenever they differ: equal fingerprints of these
    // settle that a row is unchanged, unless `comparedWhole` says its other columns need a look.
    static constexpr std::array kPlainColumns = {"name", "stream_url", "group", "logo", "tvg_id", "epg_channel_id",
                                                 "source_item_id", "tmdb_id", "duration", "original_name", "catchup_type",
                                                 "catchup_days", "catchup_source"};
    static bool comparedWhole(const Companion &) { return false; }
    static bool hasTmdb(const Companion &) { return false; }
    static constexpr const char *kTable = "channels";
};

struct MovieKind {
    using Entry = Channel;
    using Entries = ChannelRange;
    using Table = MoviesTable;
    using Row = Movie;
    using Companion = MoviesCompanion;

    static QString keyColumns() { return sourceKeyedColumns("tmdb_id"); }
    static QString storedKey(const SqlRow &row, int first, qint64 playlistId)
    {
        return CatalogKeys::buildMovieDedupKey(row.at(first).toText(), playlistId, textOrNone(row.at(first + 1)),
                                               row.at(first + 2).toText(), row.at(first + 3).toText());
    }
    static QString incomingKey(const Channel &movie, qint64 playlistId) { return MovieWriter::keyOf(movie, playlistId); }
    static std::optional<Companion> desired(const Channel &movie, qint64 playlistId, qint64 profileId)
    {
        return MovieWriter::newRow(movie, playlistId, profileId);
    }
    static void mergeDuplicate(Companion &, const Channel &) {}
    // Metadata the source does not give (a TMDB id, a rating) is kept as fetched; the poster follows
    // the source's image only while it still is that image.
    static std::optional<Companion> changes(const Row &stored, const Companion &wanted)
    {
        Companion update;
        bool changed = false;
        takeIfDiffers(update.name, stored.name, wanted.name, changed);
        takeIfDiffers(update.streamUrl, stored.streamUrl, wanted.streamUrl, changed);
        takeIfDiffers(update.group, stored.group, wanted.group, changed);
        takeIfDiffers(update.duration, stored.duration, wanted.duration, changed);
        takeIfDiffers(update.sourceItemId, stored.sourceItemId, wanted.sourceItemId, changed);
        if (wanted.logo.get() != stored.logo) {
            update.logo = wanted.logo.get();
            if (!stored.posterPath || stored.posterPath->isEmpty() || stored.posterPath == stored.logo)
                update.posterPath = wanted.logo.get();
            changed = true;
        }
        if (wanted.tmdbId.get() && wanted.tmdbId.get() != stored.tmdbId) {
            update.tmdbId = wanted.tmdbId.get();
            changed = true;
        }
        if (wanted.rating.get() && wanted.rating.get() != stored.rating) {
            update.rating = wanted.rating.get();
            changed = true;
        }
        if (wanted.addedAt.present() && !MovieWriter::sameStoredTime(wanted.addedAt.get(), stored.addedAt)) {
            update.addedAt = wanted.addedAt.get();
            changed = true;
        }
        return changed ? std::optional<Companion>(update) : std::nullopt;
    }
    // The poster follows the logo, so the logo settles it.
    static constexpr std::array kPlainColumns = {"name", "stream_url", "group", "duration", "source_item_id", "logo"};
    // A TMDB id, a rating or an added time is taken only when the list gives one.
    static bool comparedWhole(const Companion &wanted)
    {
        return gives(wanted.tmdbId) || gives(wanted.rating) || wanted.addedAt.present();
    }
    static bool hasTmdb(const Companion &row) { return row.tmdbId.present() && row.tmdbId.get().has_value(); }
    static constexpr const char *kTable = "movies";
};

struct SeriesKind {
    using Entry = XtreamSeriesEntry;
    using Entries = QList<XtreamSeriesEntry>;
    using Table = SeriesTable;
    using Row = SeriesData;
    using Companion = SeriesCompanion;

    static QString keyColumns() { return QStringLiteral("name, tmdb_id, xtream_id"); }
    static QString storedKey(const SqlRow &row, int first, qint64 playlistId)
    {
        return CatalogKeys::buildSeriesDedupKey(row.at(first).toText(), playlistId, row.at(first + 1).toText(),
                                                row.at(first + 2).toText());
    }
    static QString incomingKey(const Entry &entry, qint64 playlistId)
    {
        return CatalogKeys::buildSeriesDedupKey(entry.item.name.trimmed().left(SeriesItemWriter::kMaxNameLength), playlistId,
                                                entry.item.tmdbId.value_or(QString()), entry.item.seriesId);
    }
    static std::optional<Companion> desired(const Entry &entry, qint64 playlistId, qint64 profileId)
    {
        return SeriesItemWriter::newRow(entry.item, playlistId, profileId, entry.categoryName);
    }
    // A series listed again in a later category takes the name (and that category) when the name has
    // a preferred language marker, as a lazy load of both categories would.
    static void mergeDuplicate(Companion &first, const Entry &duplicate)
    {
        if (CatalogKeys::seriesLocalePriority(first.name.get()) < CatalogKeys::seriesLocalePriority(duplicate.item.name)) {
            first.name = duplicate.item.name.trimmed().left(SeriesItemWriter::kMaxNameLength);
            first.groupTitle = duplicate.categoryName;
        }
    }
    // The portal's own columns follow the list; what details and TMDB filled in stays.
    static std::optional<Companion> changes(const Row &stored, const Companion &wanted)
    {
        Companion update;
        bool changed = false;
        takeIfDiffers(update.name, stored.name, wanted.name, changed);
        takeIfDiffers(update.groupTitle, stored.groupTitle, wanted.groupTitle, changed);
        if (wanted.logo.get() != stored.logo) {
            update.logo = wanted.logo.get();
            if (isBlank(stored.posterPath) || stored.posterPath == stored.logo)
                update.posterPath = wanted.logo.get();
            changed = true;
        }
        fillIfMissing(update.plot, stored.plot, wanted.plot, changed);
        fillIfMissing(update.releaseDate, stored.releaseDate, wanted.releaseDate, changed);
        fillIfMissing(update.tmdbId, stored.tmdbId, wanted.tmdbId, changed);
        if ((!stored.rating || *stored.rating <= 0) && wanted.rating.present() && wanted.rating.get() && *wanted.rating.get() > 0) {
            update.rating = wanted.rating.get();
            changed = true;
        }
        if (wanted.addedAt.present() && !MovieWriter::sameStoredTime(wanted.addedAt.get(), stored.addedAt)) {
            update.addedAt = wanted.addedAt.get();
            changed = true;
        }
        return changed ? std::optional<Companion>(update) : std::nullopt;
    }
    static constexpr std::array kPlainColumns = {"name", "group_title", "logo"};
    // What details and TMDB fill in is compared with what is stored.
    static bool comparedWhole(const Companion &wanted)
    {
        return gives(wanted.plot) || gives(wanted.releaseDate) || gives(wanted.tmdbId) || gives(wanted.rating)
            || wanted.addedAt.present();
    }
    static bool hasTmdb(const Companion &row) { return row.tmdbId.present() && row.tmdbId.get().has_value(); }
    static constexpr const char *kTable = "series";
};

qsizetype sizeOf(const ChannelRange &entries)
{
    return entries.size();
}

qsizetype sizeOf(const QList<XtreamSeriesEntry> &entries)
{
    return entries.size();
}

Channel entryAt(const ChannelRange &entries, qsizetype index)
{
    return entries.at(index);
}

const XtreamSeriesEntry &entryAt(const QList<XtreamSeriesEntry> &entries, qsizetype index)
{
    return entries[index];
}

QString inList(const QList<qint64> &ids, SqlParams &params)
{
    QStringList marks;
    for (const qint64 id : ids) {
        params.push_back(id);
        marks << QStringLiteral("?");
    }
    return marks.join(QStringLiteral(", "));
}

// The stored rows of `ids`, by id.
template<typename Kind>
QHash<qint64, typename Kind::Row> readRows(DbSession &s, const QList<qint64> &ids)
{
    QHash<qint64, typename Kind::Row> rows;
    for (qsizetype start = 0; start < ids.size(); start += kInListLimit) {
        SqlParams params;
        const QString marks = inList(ids.mid(start, kInListLimit), params);
        for (auto &row : s.select<typename Kind::Table>(QStringLiteral("WHERE id IN (%1)").arg(marks), params))
            rows.insert(row.id, std::move(row));
    }
    return rows;
}

// The incoming list with the later entries of a de-duplication key, which complete the first one.
// Filled once on the caller's thread, then only read (also on the database thread).
template<typename Kind>
struct IncomingList {
    using Companion = typename Kind::Companion;

    qint64 playlistId = 0;
    qint64 profileId = 0;
    typename Kind::Entries entries;
    // Later entries with the key of an earlier one, by the earlier one's position.
    QHash<qsizetype, QList<qsizetype>> duplicates;

    Companion desiredAt(qsizetype index) const
    {
        Companion row = *Kind::desired(entryAt(entries, index), playlistId, profileId);
        for (const qsizetype duplicate : duplicates.value(index))
            Kind::mergeDuplicate(row, entryAt(entries, duplicate));
        return row;
    }
};

// A stored row as the comparison found it: the incoming entry with its key (none: gone from the list)
// and whether that entry changes the row.
struct StoredMatch {
    qint64 id = 0;
    qsizetype entry = -1;
    bool changed = false;
};

// What the comparison keeps of the row an incoming entry wants: the fingerprint of its plain columns,
// unless the stored row needs comparing whole (the row takes some columns only on conditions).
struct WantedRow {
    quint64 fingerprint = 0;
    bool comparedWhole = true;
};

// Whether each column of `Kind`'s table is one of its plain columns.
template<typename Kind>
const std::vector<bool> &plainColumns()
{
    static const std::vector<bool> plain = [] {
        const auto columns = Kind::Table::description().columns;
        std::vector<bool> found(columns.size(), false);
        for (size_t i = 0; i < columns.size(); ++i) {
            const char *name = columns[i].sqlName;
            found[i] = std::any_of(Kind::kPlainColumns.begin(), Kind::kPlainColumns.end(),
                                   [name](const char *plainName) { return qstrcmp(name, plainName) == 0; });
        }
        return found;
    }();
    return plain;
}

// The plain columns are fingerprinted in the order of the table's columns, here and in SQL.
template<typename Kind>
WantedRow wantedRow(const typename Kind::Companion &wanted)
{
    const std::vector<bool> &plain = plainColumns<Kind>();
    RowFingerprint fingerprint;
    size_t place = 0;
    bool absent = false;
    Kind::Companion::visitFields(wanted, [&](const auto &member) {
        if (plain[place++]) {
            if (member.present())
                fingerprint.add(SqlValue(member.get()));
            else
                absent = true;
        }
    });
    // A column the list leaves out keeps what is stored, which only the whole row tells.
    return {fingerprint.value(), absent || Kind::comparedWhole(wanted)};
}

// "SELECT id, <key columns>, <fingerprint of the plain columns> FROM <table> ", as the stored rows are
// read for the comparison.
template<typename Kind>
QString comparedColumnsSql()
{
    const auto columns = Kind::Table::description().columns;
    QStringList plain;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (plainColumns<Kind>()[i])
            plain << quoteIdentifier(columns[i].name());
    }
    return QStringLiteral("SELECT id, %1, %2(%3) FROM %4 ")
        .arg(Kind::keyColumns(), QLatin1String(RowFingerprint::kFunction), plain.join(QStringLiteral(", ")),
             QLatin1String(Kind::kTable));
}

// One reconciliation of a source's rows of one kind with an incoming list: planned step by step against
// what is stored, then written in the caller's transaction.
template<typename Kind>
class Reconciliation final : public CatalogWritePlan {
public:
    using Companion = typename Kind::Companion;
    using Pairs = std::vector<std::pair<qint64, Companion>>;

    Reconciliation(AppDatabase &db, qint64 playlistId, qint64 profileId, typename Kind::Entries incoming)
        : m_db(db)
    {
        auto list = std::make_shared<IncomingList<Kind>>();
        list->playlistId = playlistId;
        list->profileId = profileId;
        list->entries = std::move(incoming);
        m_incoming = std::move(list);
    }

    QCoro::Task<> prepare();
    const char *table() const override { return Kind::kTable; }
    qint64 writes() const override { return m_changed.size() + m_inserts.size() + m_removals.size(); }
    ReconcileCounts apply(DbSession &s) override;

private:
    // The first incoming entry of each de-duplication key; needed only while the plan is made.
    struct Keys {
        CatalogKeyIndex firstByKey;
        // The first entry of each key, in list order.
        QList<qsizetype> firsts;
        // By entry position, for the first entry of each key.
        std::vector<WantedRow> wanted;
    };

    // `fingerprinted`: the source stores rows to compare the entries with.
    static Keys indexIncoming(IncomingList<Kind> &list, bool fingerprinted);
    QCoro::Task<> compareStored(std::shared_ptr<const Keys> keys);
    Pairs desiredBatch(const QList<std::pair<qint64, qsizetype>> &pairs, qsizetype start) const;
    static std::vector<std::optional<Companion>> changesOf(DbSession &s, const Pairs &batch);

    AppDatabase &m_db;
    std::shared_ptr<IncomingList<Kind>> m_incoming;
    // Stored ids that are gone from the list (or duplicates of an older stored row), in id order.
    QList<qint64> m_removals;
    QList<qsizetype> m_inserts;
    // Stored ids the list changes with the entry that changes each, in id order.
    QList<std::pair<qint64, qsizetype>> m_changed;
};

template<typename Kind>
QCoro::Task<> Reconciliation<Kind>::prepare()
{
    const qint64 playlistId = m_incoming->playlistId;
    auto anyStored = [playlistId](DbSession &s) {
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE playlist_id = ? LIMIT 1").arg(QLatin1String(Kind::kTable));
        return s.queryOne(sql, {playlistId}).has_value();
    };
    const bool stored = co_await m_db.read(std::move(anyStored));
    // Off the caller's thread: the keys of a large list take a while, and the other plans of the
    // refresh go on meanwhile. Nothing else touches the list until the keys are back.
    auto index = [list = m_incoming, stored] { return std::make_shared<const Keys>(indexIncoming(*list, stored)); };
    std::shared_ptr<const Keys> keys = co_await runOnWorker(std::move(index));
    co_await compareStored(std::move(keys));
}

// Every incoming entry is the first of its key or a duplicate that completes an earlier one.
template<typename Kind>
typename Reconciliation<Kind>::Keys Reconciliation<Kind>::indexIncoming(IncomingList<Kind> &list, bool fingerprinted)
{
    Keys keys;
    const qsizetype count = sizeOf(list.entries);
    keys.wanted.resize(size_t(count));
    // The rows and keys of the entries are made over every core (none: an entry that makes no row), each
    // part's keys in one buffer, kept by where the part begins; which entry comes first with its key is
    // then settled in list order.
    std::map<qsizetype, CatalogKeyRun> runs;
    std::mutex runsMutex;
    forEachChunk(count, kKeyedPerChunk, [&](qsizetype begin, qsizetype end) {
        CatalogKeyRun run;
        for (qsizetype i = begin; i < end; ++i) {
            decltype(auto) entry = entryAt(list.entries, i);
            const std::optional<Companion> row = Kind::desired(entry, list.playlistId, list.profileId);
            run.append(row ? Kind::incomingKey(entry, list.playlistId) : QString());
            if (row && fingerprinted)
                keys.wanted[size_t(i)] = wantedRow<Kind>(*row);
        }
        const std::lock_guard lock(runsMutex);
        runs.emplace(begin, std::move(run));
    });
    qsizetype keyed = 0, chars = 0;
    for (const auto &[begin, run] : runs) {
        keyed += run.keyed();
        chars += run.chars();
    }
    keys.firstByKey.reserve(keyed, chars);
    for (auto &[begin, run] : runs) {
        for (qsizetype at = 0; at < run.size(); ++at) {
            if (!run.hasKey(at))
                continue;
            const qsizetype i = begin + at;
            const qsizetype first = keys.firstByKey.insert(run.keyAt(at), i);
            if (first != i) {
                list.duplicates[first].append(i);
                continue;
            }
            keys.firsts.append(i);
        }
        // Let go once indexed, so the list's keys are not held twice.
        run = {};
    }
    if (!fingerprinted)
        return keys;
    // The duplicates complete the rows of their first entries.
    for (auto duplicated = list.duplicates.cbegin(); duplicated != list.duplicates.cend(); ++duplicated)
        keys.wanted[size_t(duplicated.key())] = wantedRow<Kind>(list.desiredAt(duplicated.key()));
    return keys;
}

// The stored rows, read in pages as their key and a fingerprint, and each compared at once with the
// entry of its key (the few rows that need it, whole): a row whose key is gone, or taken by an older
// stored row, is removed; an entry no stored row took is new.
template<typename Kind>
QCoro::Task<> Reconciliation<Kind>::compareStored(std::shared_ptr<const Keys> keys)
{
    std::vector<bool> taken(size_t(sizeOf(m_incoming->entries)), false);
    const QString pageSql =
        comparedColumnsSql<Kind>() + QStringLiteral("WHERE playlist_id = ? AND id > ? ORDER BY id LIMIT %1").arg(kStoredPage);
    for (qint64 afterId = 0;;) {
        auto comparePage = [incoming = std::shared_ptr<const IncomingList<Kind>>(m_incoming), keys, afterId,
                            pageSql](DbSession &s) {
            std::vector<StoredMatch> page;
            const SqlRows rows = s.query(pageSql, {incoming->playlistId, afterId});
            page.reserve(rows.size());
            const int fingerprint = int(rows.empty() ? 0 : rows.front().size() - 1);
            QList<qint64> whole;
            for (const SqlRow &row : rows) {
                StoredMatch match{row.at(0).integer()};
                const qsizetype found = keys->firstByKey.find(Kind::storedKey(row, 1, incoming->playlistId));
                if (found >= 0) {
                    match.entry = found;
                    const WantedRow &wanted = keys->wanted[size_t(found)];
                    if (wanted.comparedWhole)
                        whole.append(match.id);
                    else
                        match.changed = quint64(row.at(fingerprint).integer()) != wanted.fingerprint;
                }
                page.push_back(match);
            }
            if (whole.isEmpty())
                return page;
            const auto stored = readRows<Kind>(s, whole);
            for (StoredMatch &match : page) {
                const auto row = stored.constFind(match.id);
                if (row != stored.cend())
                    match.changed = Kind::changes(*row, incoming->desiredAt(match.entry)).has_value();
            }
            return page;
        };
        const std::vector<StoredMatch> page = co_await m_db.read(std::move(comparePage));
        for (const StoredMatch &match : page) {
            if (match.entry < 0 || taken[size_t(match.entry)]) {
                m_removals.append(match.id);
                continue;
            }
            taken[size_t(match.entry)] = true;
            if (match.changed)
                m_changed.append({match.id, match.entry});
        }
        if (qsizetype(page.size()) < kStoredPage)
            break;
        afterId = page.back().id;
    }
    for (const qsizetype first : keys->firsts) {
        if (!taken[size_t(first)])
            m_inserts.append(first);
    }
}

// For each stored row of the batch, the columns the list changes; none when it changes nothing or the
// row is gone.
template<typename Kind>
std::vector<std::optional<typename Kind::Companion>> Reconciliation<Kind>::changesOf(DbSession &s, const Pairs &batch)
{
    QList<qint64> ids;
    for (const auto &pair : batch)
        ids.append(pair.first);
    const auto stored = readRows<Kind>(s, ids);
    std::vector<std::optional<Companion>> changes;
    for (const auto &[id, wanted] : batch) {
        const auto row = stored.constFind(id);
        changes.push_back(row == stored.cend() ? std::nullopt : Kind::changes(*row, wanted));
    }
    return changes;
}

template<typename Kind>
typename Reconciliation<Kind>::Pairs Reconciliation<Kind>::desiredBatch(const QList<std::pair<qint64, qsizetype>> &pairs,
                                                                        qsizetype start) const
{
    Pairs batch;
    for (qsizetype i = start; i < std::min(pairs.size(), start + CatalogReconciler::kBatchSize); ++i)
        batch.emplace_back(pairs[i].first, m_incoming->desiredAt(pairs[i].second));
    return batch;
}

// New rows first, then one pass in id order over the stored rows the list changes or removes, so that
// each page of the table is changed once; all in the caller's transaction.
template<typename Kind>
ReconcileCounts Reconciliation<Kind>::apply(DbSession &s)
{
    ReconcileCounts counts;
    std::vector<Companion> rows;
    for (qsizetype start = 0; start < m_inserts.size(); start += kInsertedTogether) {
        rows.clear();
        for (qsizetype i = start; i < std::min(m_inserts.size(), start + kInsertedTogether); ++i) {
            rows.push_back(m_incoming->desiredAt(m_inserts[i]));
            counts.insertedWithTmdb += Kind::hasTmdb(rows.back()) ? 1 : 0;
        }
        s.insertAll(std::span<const Companion>(rows));
        counts.inserted += qsizetype(rows.size());
    }
    // One statement per run of removals: each statement costs its own journal and trigger set-up,
    // which cost more than removing a row.
    const QString removal = QStringLiteral("DELETE FROM %1 WHERE id IN (SELECT value FROM json_each(?))").arg(QLatin1String(Kind::kTable));
    qsizetype removed = 0;
    const auto removeBefore = [&](qint64 id) {
        QByteArray ids;
        for (; removed < m_removals.size() && m_removals[removed] < id; ++removed)
            ids += (ids.isEmpty() ? '[' : ',') + QByteArray::number(m_removals[removed]);
        if (!ids.isEmpty())
            counts.removed += s.execute(removal, {QString::fromLatin1(ids + ']')});
    };
    for (qsizetype start = 0; start < m_changed.size(); start += CatalogReconciler::kBatchSize) {
        const Pairs batch = desiredBatch(m_changed, start);
        const std::vector<std::optional<Companion>> changes = changesOf(s, batch);
        removeBefore(batch.back().first);
        for (size_t i = 0; i < batch.size(); ++i) {
            if (changes[i])
                counts.updated += s.update(*changes[i], QStringLiteral("id = ?"), {batch[i].first}) > 0 ? 1 : 0;
        }
    }
    removeBefore(std::numeric_limits<qint64>::max());
    return counts;
}

} // namespace

CatalogReconciler::CatalogReconciler(AppDatabase &db, CatalogKnownKeys &knownKeys)
    : m_db(db)
    , m_knownKeys(knownKeys)
{
}

QCoro::Task<std::shared_ptr<CatalogWritePlan>> CatalogReconciler::planLive(qint64 playlistId, qint64 profileId, ChannelRange channels)
{
    co_return co_await plan<LiveKind>(playlistId, profileId, std::move(channels));
}

QCoro::Task<std::shared_ptr<CatalogWritePlan>> CatalogReconciler::planMovies(qint64 playlistId, qint64 profileId, ChannelRange movies)
{
    co_return co_await plan<MovieKind>(playlistId, profileId, std::move(movies));
}

QCoro::Task<std::shared_ptr<CatalogWritePlan>> CatalogReconciler::planXtreamSeries(qint64 playlistId, qint64 profileId,
                                                                                   QList<XtreamSeriesEntry> series)
{
    co_return co_await plan<SeriesKind>(playlistId, profileId, std::move(series));
}

template<typename Kind>
QCoro::Task<std::shared_ptr<CatalogWritePlan>> CatalogReconciler::plan(qint64 playlistId, qint64 profileId,
                                                                       typename Kind::Entries incoming)
{
    auto reconciliation = std::make_shared<Reconciliation<Kind>>(m_db, playlistId, profileId, std::move(incoming));
    co_await reconciliation->prepare();
    co_return reconciliation;
}

void CatalogReconciler::written(qint64 playlistId)
{
    m_knownKeys.forget(playlistId);
}
