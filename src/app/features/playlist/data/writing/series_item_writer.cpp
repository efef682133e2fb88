/*
 * Splits the portal items of one category into new series, which are written in one insert job,
 * and series already known, which are compared with their stored rows and updated where the portal
 * has something better. The set of known portal ids from CatalogKnownKeys decides between the two
 * and grows while the items are walked. Promotions are written before the inserts, and the
 * source's counters are changed after the insert job has returned.
 */
#include "features/playlist/data/writing/series_item_writer.h"

#include "core/database/write_pacing.h"
#include "core/services/perf_trace.h"
#include "domain/catalog/catalog_keys.h"

#include <QElapsedTimer>

namespace {

// Missing, empty and whitespace-only texts all count as blank, so a stored value of spaces is
// filled like a null one.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

std::optional<QString> trimmedPresent(const std::optional<QString> &text)
{
    return text ? CatalogKeys::trimmedOrNull(*text) : std::nullopt;
}

} // namespace

SeriesItemWriter::SeriesItemWriter(AppDatabase &db, CatalogKnownKeys &knownKeys, PlaylistMetadataStore &metadata)
    : m_db(db)
    , m_knownKeys(knownKeys)
    , m_metadata(metadata)
{
}

// Gives no row when the name is empty after trimming. Trimming comes before the cut to
// kMaxNameLength, so leading blanks do not use up the limit. The one cover of the portal serves as
// both logo and poster.
std::optional<SeriesCompanion> SeriesItemWriter::newRow(const XtreamSeriesItem &item, qint64 playlistId, qint64 profileId,
                                                        const QString &categoryName)
{
    const QString name = item.name.trimmed().left(kMaxNameLength);
    if (name.isEmpty())
        return std::nullopt;
    SeriesCompanion row = SeriesCompanion::insert(profileId, playlistId, name);
    row.groupTitle = categoryName;
    const std::optional<QString> cover = trimmedPresent(item.cover);
    row.logo = cover;
    row.posterPath = cover;
    row.plot = item.plot;
    row.releaseDate = item.releaseDate.isValid() ? std::optional<QDateTime>(item.releaseDate) : std::nullopt;
    row.rating = item.rating;
    row.tmdbId = CatalogKeys::normalizeTmdbId(item.tmdbId.value_or(QString()));
    row.xtreamId = std::optional<QString>(item.seriesId);
    if (item.addedAt.isValid())
        row.addedAt = item.addedAt;
    return row;
}

// Returns a companion holding just the fields to change, or nothing when the stored row can stay
// as it is. Details are filled where the stored value is blank; name, group and added-at time may
// replace a value that is there.
std::optional<SeriesCompanion> SeriesItemWriter::promotionUpdate(const SeriesData &stored, const XtreamSeriesItem &incoming,
                                                                 const QString &categoryName)
{
    SeriesCompanion update;
    bool changed = false;
    // The comparison is strict, so a tie keeps the stored name and two equally ranked variants do
    // not replace each other on every load. The group moves together with the name, as the
    // promoted name belongs to the incoming category.
    if (CatalogKeys::seriesLocalePriority(stored.name) < CatalogKeys::seriesLocalePriority(incoming.name)) {
        update.name = incoming.name.trimmed().left(kMaxNameLength);
        update.groupTitle = categoryName;
        changed = true;
    }
    const std::optional<QString> cover = trimmedPresent(incoming.cover);
    if (isBlank(stored.logo) && cover) {
        update.logo = cover;
        changed = true;
    }
    if (isBlank(stored.posterPath) && cover) {
        update.posterPath = cover;
        changed = true;
    }
    const std::optional<QString> plot = trimmedPresent(incoming.plot);
    if (isBlank(stored.plot) && plot) {
        update.plot = plot;
        changed = true;
    }
    if (!stored.releaseDate && incoming.releaseDate.isValid()) {
        update.releaseDate = std::optional<QDateTime>(incoming.releaseDate);
        changed = true;
    }
    // Zero or less counts as no rating on both sides: a stored 0 with an incoming 7.5 becomes 7.5,
    // a stored 6 stays 6, and an incoming 0 changes nothing.
    if ((!stored.rating || *stored.rating <= 0) && incoming.rating && *incoming.rating > 0) {
        update.rating = incoming.rating;
        changed = true;
    }
    const std::optional<QString> tmdb = CatalogKeys::normalizeTmdbId(incoming.tmdbId.value_or(QString()));
    if (isBlank(stored.tmdbId) && tmdb) {
        update.tmdbId = tmdb;
        changed = true;
    }
    // Compared in whole seconds, since a fraction the database does not keep would otherwise make
    // the row look changed on each load.
    if (incoming.addedAt.isValid() && incoming.addedAt.toSecsSinceEpoch() != stored.addedAt.toSecsSinceEpoch()) {
        update.addedAt = incoming.addedAt;
        changed = true;
    }
    return changed ? std::optional<SeriesCompanion>(update) : std::nullopt;
}

QCoro::Task<> SeriesItemWriter::insertSeriesItems(qint64 playlistId, qint64 profileId, QString categoryName,
                                                  QList<XtreamSeriesItem> items, std::function<void()> onInserted)
{
    if (items.isEmpty())
        co_return;
    QElapsedTimer total;
    total.start();
    const KeySet known = co_await m_knownKeys.seriesIds(playlistId);
    // A copy taken before the loop, because the loop adds to the known set. It tells ids that had
    // been known beforehand from ids added since, whose rows may not be written yet and so cannot
    // be promoted.
    const QSet<QString> knownBefore = *known;
    QSet<QString> keysThisCall;
    std::vector<SeriesCompanion> inserts;
    qint64 withTmdb = 0;
    QList<XtreamSeriesItem> candidates;
    for (qsizetype i = 0; i < items.size(); ++i) {
        co_await WritePacing::yieldCooperatively(i);
        const XtreamSeriesItem &item = items[i];
        std::optional<SeriesCompanion> row = newRow(item, playlistId, profileId, categoryName);
        if (!row)
            continue;
        const QString key = CatalogKeys::buildSeriesDedupKey(row->name.get(), playlistId, item.tmdbId.value_or(QString()),
                                                             item.seriesId);
        // The first item of a key wins; a later one with the same key in this call is neither
        // inserted nor considered for promotion.
        if (keysThisCall.contains(key))
            continue;
        keysThisCall.insert(key);
        const qsizetype before = known->size();
        known->insert(item.seriesId);
        // An unchanged size means that the id was there already. If it was known before the call,
        // the item may improve the stored row; if it was added during the call under another key,
        // the item is dropped.
        if (known->size() == before) {
            if (knownBefore.contains(item.seriesId))
                candidates.append(item);
            continue;
        }
        if (row->tmdbId.get())
            ++withTmdb;
        inserts.push_back(std::move(*row));
    }
    const int promoted = co_await applyPromotions(playlistId, categoryName, candidates);
    if (inserts.empty()) {
        if (promoted > 0)
            co_await m_metadata.applyDelta(playlistId, {});
        co_return;
    }
    QElapsedTimer dbWrite;
    dbWrite.start();
    // Counted before the vector is moved into the job, as its size cannot be relied on afterwards.
    const qsizetype inserted = qsizetype(inserts.size());
    auto job = [inserts = std::move(inserts)](DbSession &s) {
        for (const SeriesCompanion &row : inserts)
            s.insert(row);
    };
    co_await m_db.write(std::move(job));
    const qint64 dbWriteMs = dbWrite.elapsed();
    // Follows the write, so a failed job, which throws past this line, adds nothing to the
    // counters and does not reach the callback.
    co_await m_metadata.applyDelta(playlistId, {.series = inserted, .seriesTmdb = withTmdb});
    if (onInserted)
        onInserted();
    if (PerfTrace::enabled()) {
        qDebug().noquote() << QStringLiteral("[PERF][DB_WRITE][series] playlist=%1 rows=%2 db_write=%3ms total=%4ms")
                                  .arg(playlistId)
                                  .arg(inserted)
                                  .arg(dbWriteMs)
                                  .arg(total.elapsed());
    }
}

// Reads the stored rows and updates them within the same write job. Returns how many rows were
// changed, which can be fewer than the candidates.
QCoro::Task<int> SeriesItemWriter::applyPromotions(qint64 playlistId, QString categoryName, QList<XtreamSeriesItem> candidates)
{
    if (candidates.isEmpty())
        co_return 0;
    auto job = [playlistId, categoryName, candidates](DbSession &s) {
        QList<QString> ids;
        for (const XtreamSeriesItem &item : candidates) {
            if (!ids.contains(item.seriesId))
                ids.append(item.seriesId);
        }
        QHash<QString, SeriesData> byId;
        // Bounds the parameters of a statement: 2000 ids take three selects with 900, 900 and 200
        // ids, each binding the playlist id as well.
        for (qsizetype start = 0; start < ids.size(); start += kInListLimit) {
            SqlParams params{playlistId};
            QStringList marks;
            for (const QString &id : ids.mid(start, kInListLimit)) {
                params.push_back(id);
                marks << QStringLiteral("?");
            }
            for (SeriesData &row : s.select<SeriesTable>(
                     QStringLiteral("WHERE playlist_id = ? AND xtream_id IN (%1)").arg(marks.join(QStringLiteral(", "))), params))
                byId.insert(row.xtreamId.value_or(QString()), std::move(row));
        }
        // Keyed by row id, so a stored row gets at most one UPDATE even when several candidates
        // carry its portal id.
        QHash<qint64, SeriesCompanion> updates;
        for (const XtreamSeriesItem &item : candidates) {
            const auto stored = byId.constFind(item.seriesId);
            // A known id without a stored row in this playlist has nothing to promote.
            if (stored == byId.cend())
                continue;
            if (auto update = promotionUpdate(*stored, item, categoryName))
                updates.insert(stored->id, std::move(*update));
        }
        for (auto it = updates.cbegin(); it != updates.cend(); ++it)
            s.update(it.value(), QStringLiteral("id = ?"), {it.key()});
        return int(updates.size());
    };
    co_return co_await m_db.write(std::move(job));
}
