#include "features/playlist/data/writing/catalog_reconciler.h"

#include "features/playlist/data/writing/catalog_keys.h"
#include "features/playlist/data/writing/live_channel_writer.h"
#include "features/playlist/data/writing/movie_writer.h"
#include "features/playlist/data/writing/series_item_writer.h"
#include "core/database/write_pacing.h"

namespace {

constexpr qsizetype kInListLimit = 900;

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

struct LiveKind {
    using Entry = Channel;
    using Table = ChannelsTable;
    using Row = ChannelRecord;
    using Companion = ChannelsCompanion;

    static QString storedKey(const Row &row, qint64 playlistId)
    {
        return CatalogKeys::buildLiveDedupKey(row.name, playlistId, row.sourceItemId, row.streamUrl,
                                              row.tvgId.value_or(QString()));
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
    static bool hasTmdb(const Companion &) { return false; }
    static constexpr const char *kTable = "channels";
};

struct MovieKind {
    using Entry = Channel;
    using Table = MoviesTable;
    using Row = Movie;
    using Companion = MoviesCompanion;

    static QString storedKey(const Row &row, qint64 playlistId)
    {
        return CatalogKeys::buildMovieDedupKey(row.name, playlistId, row.sourceItemId, row.streamUrl,
                                               row.tmdbId.value_or(QString()));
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
    static bool hasTmdb(const Companion &row) { return row.tmdbId.present() && row.tmdbId.get().has_value(); }
    static constexpr const char *kTable = "movies";
};

struct SeriesKind {
    using Entry = XtreamSeriesEntry;
    using Table = SeriesTable;
    using Row = SeriesData;
    using Companion = SeriesCompanion;

    static QString storedKey(const Row &row, qint64 playlistId)
    {
        return CatalogKeys::buildSeriesDedupKey(row.name, playlistId, row.tmdbId.value_or(QString()), row.xtreamId.value_or(QString()));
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
    static bool hasTmdb(const Companion &row) { return row.tmdbId.present() && row.tmdbId.get().has_value(); }
    static constexpr const char *kTable = "series";
};

template<typename Row>
struct StoredState {
    QHash<QString, Row> byKey;
    QList<qint64> duplicates;
};

template<typename Kind>
StoredState<typename Kind::Row> readStored(DbSession &s, qint64 playlistId)
{
    StoredState<typename Kind::Row> state;
    for (auto &row : s.select<typename Kind::Table>(QStringLiteral("WHERE playlist_id = ? ORDER BY id"), {playlistId})) {
        QString key = Kind::storedKey(row, playlistId);
        if (state.byKey.contains(key))
            state.duplicates.append(row.id);
        else
            state.byKey.insert(std::move(key), std::move(row));
    }
    return state;
}

} // namespace

CatalogReconciler::CatalogReconciler(AppDatabase &db, CatalogKnownKeys &knownKeys)
    : m_db(db)
    , m_knownKeys(knownKeys)
{
}

QCoro::Task<ReconcileCounts> CatalogReconciler::reconcileLive(qint64 playlistId, qint64 profileId, QList<Channel> channels,
                                                              ChunkProgress onChunkProgress)
{
    co_return co_await reconcile<LiveKind>(playlistId, profileId, std::move(channels), std::move(onChunkProgress));
}

QCoro::Task<ReconcileCounts> CatalogReconciler::reconcileMovies(qint64 playlistId, qint64 profileId, QList<Channel> movies,
                                                                ChunkProgress onChunkProgress)
{
    co_return co_await reconcile<MovieKind>(playlistId, profileId, std::move(movies), std::move(onChunkProgress));
}

QCoro::Task<ReconcileCounts> CatalogReconciler::reconcileXtreamSeries(qint64 playlistId, qint64 profileId,
                                                                      QList<XtreamSeriesEntry> series, ChunkProgress onChunkProgress)
{
    co_return co_await reconcile<SeriesKind>(playlistId, profileId, std::move(series), std::move(onChunkProgress));
}

template<typename Kind>
QCoro::Task<ReconcileCounts> CatalogReconciler::reconcile(qint64 playlistId, qint64 profileId, QList<typename Kind::Entry> incoming,
                                                          ChunkProgress onChunkProgress)
{
    using Row = typename Kind::Row;
    using Companion = typename Kind::Companion;
    auto job = [playlistId](DbSession &s) { return readStored<Kind>(s, playlistId); };
    StoredState<Row> stored = co_await m_db.read(std::move(job));

    QHash<QString, qsizetype> wantedIndex;
    std::vector<Companion> wanted;
    QList<QString> wantedKeys;
    for (qsizetype i = 0; i < incoming.size(); ++i) {
        co_await WritePacing::yieldCooperatively(i);
        const typename Kind::Entry &entry = incoming[i];
        std::optional<Companion> row = Kind::desired(entry, playlistId, profileId);
        if (!row)
            continue;
        QString key = Kind::incomingKey(entry, playlistId);
        if (const auto it = wantedIndex.constFind(key); it != wantedIndex.cend()) {
            Kind::mergeDuplicate(wanted[size_t(*it)], entry);
            continue;
        }
        wantedIndex.insert(key, qsizetype(wanted.size()));
        wanted.push_back(std::move(*row));
        wantedKeys.append(std::move(key));
    }
    incoming.clear();

    ReconcileCounts counts;
    std::vector<Companion> inserts;
    std::vector<std::pair<qint64, Companion>> updates;
    for (qsizetype i = 0; i < qsizetype(wanted.size()); ++i) {
        co_await WritePacing::yieldCooperatively(i);
        const auto it = stored.byKey.find(wantedKeys[i]);
        if (it == stored.byKey.end()) {
            counts.insertedWithTmdb += Kind::hasTmdb(wanted[size_t(i)]) ? 1 : 0;
            inserts.push_back(std::move(wanted[size_t(i)]));
            continue;
        }
        if (auto update = Kind::changes(*it, wanted[size_t(i)]))
            updates.emplace_back(it->id, std::move(*update));
        stored.byKey.erase(it);
    }
    QList<qint64> removals = stored.duplicates;
    for (const Row &row : std::as_const(stored.byKey))
        removals.append(row.id);
    counts.inserted = qsizetype(inserts.size());
    counts.updated = qsizetype(updates.size());
    counts.removed = removals.size();

    for (size_t start = 0; start < updates.size(); start += size_t(kBatchSize)) {
        const size_t end = std::min(updates.size(), start + size_t(kBatchSize));
        std::vector<std::pair<qint64, Companion>> batch(updates.begin() + qsizetype(start), updates.begin() + qsizetype(end));
        auto job = [batch = std::move(batch)](DbSession &s) {
            for (const auto &[id, values] : batch)
                s.update(values, QStringLiteral("id = ?"), {id});
        };
        co_await m_db.write(std::move(job));
    }
    co_await insertInBatches(m_db, std::move(inserts), kBatchSize, std::move(onChunkProgress));
    for (qsizetype start = 0; start < removals.size(); start += kInListLimit) {
        const QList<qint64> chunk = removals.mid(start, kInListLimit);
        auto job = [chunk](DbSession &s) {
            SqlParams params;
            QStringList marks;
            for (const qint64 id : chunk) {
                params.push_back(id);
                marks << QStringLiteral("?");
            }
            s.execute(QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(QLatin1String(Kind::kTable), marks.join(QStringLiteral(", "))),
                      params);
        };
        co_await m_db.write(std::move(job));
    }
    m_knownKeys.forget(playlistId);
    co_return counts;
}
