/*
 * Sorts incoming channels by de-duplication key into new ones, repeats that carry catch-up data,
 * and repeats that are dropped. The repeats with catch-up data are matched to their stored rows
 * and may fill gaps there; those updates are written before the new rows go in. For new channels
 * only positions are kept, and each row is built when its batch asks for it, which avoids holding
 * a second full copy of a large list. The number of inserted rows goes to the playlist metadata
 * last, after the writes have succeeded.
 */
#include "features/playlist/data/writing/live_channel_writer.h"

#include "core/database/bulk_load.h"
#include "core/database/write_pacing.h"
#include "core/services/perf_trace.h"
#include "domain/catalog/catalog_keys.h"

#include <QElapsedTimer>

namespace {

std::optional<QString> nullIfEmpty(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

// Takes the part before the first colon, so a key that starts with "src:" gives "src". Without a
// colon indexOf returns -1, and left(-1) gives back the whole key.
QString keyKind(const QString &key)
{
    return key.left(key.indexOf(QLatin1Char(':')));
}

ChannelRecord recordOf(DbSession &s, const SqlRow &row)
{
    return s.map<ChannelsTable>(row);
}

// Has to use the same key builder as insertLiveChannels, with the stored columns as input;
// otherwise loadCollisionRows could not match stored rows to candidates. A null tvgId is passed as
// an empty string.
QString storedKey(const ChannelRecord &row, qint64 playlistId)
{
    return CatalogKeys::buildLiveDedupKey(row.name, playlistId, row.sourceItemId, row.streamUrl, row.tvgId.value_or(QString()));
}

} // namespace

LiveChannelWriter::LiveChannelWriter(AppDatabase &db, CatalogKnownKeys &knownKeys, PlaylistMetadataStore &metadata)
    : m_db(db)
    , m_knownKeys(knownKeys)
    , m_metadata(metadata)
{
}

std::optional<ChannelsCompanion> LiveChannelWriter::newRow(const Channel &channel, qint64 playlistId, qint64 profileId,
                                                           const std::optional<QString> &sourceItemId)
{
    const QString name = channel.name.left(kMaxNameLength);
    if (name.isEmpty() || channel.streamUrl.isEmpty())
        return std::nullopt;
    ChannelsCompanion row = ChannelsCompanion::insert(profileId, playlistId, name, channel.streamUrl);
    row.group = channel.group;
    row.logo = nullIfEmpty(channel.logo);
    row.tvgId = nullIfEmpty(channel.tvgId);
    row.epgChannelId = nullIfEmpty(channel.epgChannelId);
    row.sourceItemId = sourceItemId;
    row.tmdbId = nullIfEmpty(channel.tmdbId);
    row.duration = channel.duration;
    row.isFavorite = channel.isFavorite;
    row.originalName = nullIfEmpty(channel.originalName);
    row.catchupType = nullIfEmpty(channel.catchupType);
    row.catchupDays = channel.catchupDays;
    row.catchupSource = nullIfEmpty(channel.catchupSource);
    return row;
}

// Only fills gaps: type and source are taken when the stored value is null or blank, so a value
// already there is not overwritten. The three columns are judged separately, and the result holds
// just those that change.
std::optional<ChannelsCompanion> LiveChannelWriter::catchupUpdate(const ChannelRecord &stored, const Channel &incoming)
{
    if (!CatalogKeys::hasCatchup(incoming))
        return std::nullopt;
    ChannelsCompanion update;
    bool changed = false;
    const QString type = incoming.catchupType.trimmed();
    if (!type.isEmpty() && stored.catchupType.value_or(QString()).trimmed().isEmpty()) {
        update.catchupType = std::optional<QString>(type);
        changed = true;
    }
    const QString source = incoming.catchupSource.trimmed();
    if (!source.isEmpty() && stored.catchupSource.value_or(QString()).trimmed().isEmpty()) {
        update.catchupSource = std::optional<QString>(source);
        changed = true;
    }
    // The number of days can only grow, and a stored null counts as 0. With 3 stored, an incoming
    // 7 is taken and an incoming 2 is ignored; with null stored, an incoming 0 still changes
    // nothing because at least 1 is required.
    if (incoming.catchupDays && *incoming.catchupDays >= 1 && *incoming.catchupDays > stored.catchupDays.value_or(0)) {
        update.catchupDays = std::optional<qint64>(*incoming.catchupDays);
        changed = true;
    }
    // Without this an update with no column set would be returned, and the caller would count and
    // write it as a change.
    if (!changed)
        return std::nullopt;
    return update;
}

QCoro::Task<> LiveChannelWriter::insertLiveChannels(qint64 playlistId, qint64 profileId, ChannelRange channels,
                                                    ChunkProgress onChunkProgress)
{
    QElapsedTimer total;
    total.start();
    PerfSpan span = PerfTrace::start(QStringLiteral("XTREAM_LIVE_CATEGORY"), QStringLiteral("insertLiveChannels"),
                                     {{QStringLiteral("playlistId"), playlistId},
                                      {QStringLiteral("profileId"), profileId},
                                      {QStringLiteral("incoming"), channels.size()}});
    if (channels.isEmpty()) {
        span.end({{QStringLiteral("reason"), QStringLiteral("empty")}});
        co_return;
    }
    const KeySet known = co_await m_knownKeys.liveKeys(playlistId);
    span.mark(QStringLiteral("known_keys_loaded"), {{QStringLiteral("knownKeys"), known->size()}});

    // The positions of the new channels; their rows are made a batch at a time.
    QList<qsizetype> inserts;
    QList<Candidate> candidates;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        co_await WritePacing::yieldCooperatively(i);
        const Channel channel = channels.at(i);
        std::optional<QString> sourceItemId = CatalogKeys::extractXtreamSourceItemId(channel.streamUrl);
        QString key = CatalogKeys::buildLiveDedupKey(channel.name, playlistId, sourceItemId, channel.streamUrl, channel.tvgId);
        // Growth of the set tells a new key from a known one: with 100 keys, a new one makes it
        // 101 and a repeat leaves it at 100. Keys go in as they are met, so a second copy within
        // the same list also counts as a repeat and only the first is inserted.
        const qsizetype before = known->size();
        known->insert(key);
        if (known->size() > before)
            inserts.append(i);
        else if (CatalogKeys::hasCatchup(channel))
            candidates.append({channel, std::move(key), std::move(sourceItemId)});
    }

    QHash<qint64, ChannelsCompanion> updates;
    if (!candidates.isEmpty()) {
        const QHash<QString, ChannelRecord> stored = co_await loadCollisionRows(playlistId, candidates);
        for (const Candidate &candidate : candidates) {
            const auto it = stored.constFind(candidate.key);
            // No stored row has this key, for instance when the candidate repeats a new channel of
            // the same list, whose row is not written yet.
            if (it == stored.cend())
                continue;
            if (auto update = catchupUpdate(*it, candidate.channel))
                updates.insert(it->id, std::move(*update));
        }
    }
    span.mark(QStringLiteral("companions_built"),
              {{QStringLiteral("inserts"), inserts.size()}, {QStringLiteral("catchupUpdates"), updates.size()}});
    if (inserts.isEmpty() && updates.isEmpty()) {
        span.end({{QStringLiteral("reason"), QStringLiteral("no_changes")}, {QStringLiteral("totalMs"), total.elapsed()}});
        co_return;
    }

    QElapsedTimer dbWrite;
    dbWrite.start();
    if (!updates.isEmpty()) {
        // All catch-up updates share one write job. The map is keyed by row id, so a stored row is
        // updated at most once here.
        auto job = [updates](DbSession &s) {
            for (auto it = updates.cbegin(); it != updates.cend(); ++it)
                s.update(it.value(), QStringLiteral("id = ?"), {it.key()});
        };
        co_await m_db.write(std::move(job));
    }
    qsizetype inserted = 0;
    // The index counts within inserts, not within channels: with inserts 0, 3, 7, index 1 stands
    // for channel 3. The source item id is extracted again because only the position was kept.
    std::function<std::optional<ChannelsCompanion>(qsizetype)> rowAt = [&](qsizetype index) {
        const Channel channel = channels.at(inserts[index]);
        return newRow(channel, playlistId, profileId, CatalogKeys::extractXtreamSourceItemId(channel.streamUrl));
    };
    // A coroutine lambda reads its captures from the closure object, so that object must outlive
    // the running coroutine. The named local, and the locals it refers to, stay alive until the
    // await below has finished.
    std::function<QCoro::Task<>()> write = [&]() -> QCoro::Task<> {
        inserted = co_await insertMadeInBatches(m_db, inserts.size(), rowAt, kBatchSize, onChunkProgress);
    };
    const QStringList tables{QStringLiteral("channels")};
    co_await m_db.bulkLoads().runIfWorthIt(tables, inserts.size(), write);
    const qsizetype batches = batchCount(inserts.size(), kBatchSize);
    const qint64 dbWriteMs = dbWrite.elapsed();
    // Also reached when only catch-up columns changed; the live count then grows by 0.
    co_await m_metadata.applyDelta(playlistId, {.live = inserted});
    span.end({{QStringLiteral("inserts"), inserted},
              {QStringLiteral("catchupUpdates"), updates.size()},
              {QStringLiteral("chunks"), batches},
              {QStringLiteral("dbWriteMs"), dbWriteMs},
              {QStringLiteral("totalMs"), total.elapsed()}});
    if (PerfTrace::enabled()) {
        qDebug().noquote() << QStringLiteral("[PERF][DB_WRITE][channels] playlist=%1 rows=%2 catchupUpdates=%3 chunks=%4 "
                                             "db_write=%5ms total=%6ms")
                                  .arg(playlistId)
                                  .arg(inserted)
                                  .arg(updates.size())
                                  .arg(batches)
                                  .arg(dbWriteMs)
                                  .arg(total.elapsed());
    }
}

// Finds the stored rows behind the candidates' keys. The key itself is not looked up in SQL: each
// candidate is searched by the one column its key kind stands for, and the key of every row that
// comes back is then computed and compared. Candidates without a match are simply absent from the
// result.
QCoro::Task<QHash<QString, ChannelRecord>> LiveChannelWriter::loadCollisionRows(qint64 playlistId, QList<Candidate> candidates)
{
    auto job = [playlistId, candidates](DbSession &s) {
        QSet<QString> wanted;
        QHash<QString, QSet<QString>> valuesByColumn;
        for (const Candidate &candidate : candidates) {
            wanted.insert(candidate.key);
            const QString kind = keyKind(candidate.key);
            // The value must come from the field that the key kind names. Any kind other than src,
            // tvg and url falls through to the name.
            const QString value = kind == u"src"   ? candidate.sourceItemId.value_or(QString()).trimmed()
                                  : kind == u"tvg" ? candidate.channel.tvgId.trimmed()
                                  : kind == u"url" ? candidate.channel.streamUrl.trimmed()
                                                   : candidate.channel.name.trimmed();
            if (!value.isEmpty())
                valuesByColumn[kind].insert(value);
        }
        QHash<QString, ChannelRecord> found;
        const std::pair<const char *, const char *> columns[] = {
            {"src", "source_item_id"}, {"tvg", "tvg_id"}, {"url", "stream_url"}, {"name", "name"}};
        for (const auto &[kind, column] : columns) {
            const QList<QString> values = valuesByColumn.value(QLatin1String(kind)).values();
            // Splits long value lists to bound the parameters of one statement, which SQLite
            // limits. For 2000 values the queries take 900, 900 and 200, each with the playlist id
            // as one more parameter.
            for (qsizetype start = 0; start < values.size(); start += kInListLimit) {
                const QList<QString> chunk = values.mid(start, kInListLimit);
                SqlParams params{playlistId};
                QStringList marks;
                for (const QString &value : chunk) {
                    params.push_back(value);
                    marks << QStringLiteral("?");
                }
                const SqlRows rows = s.query(QStringLiteral("SELECT * FROM channels WHERE playlist_id = ? AND \"%1\" IN (%2)")
                                                 .arg(QLatin1String(column), marks.join(QStringLiteral(", "))),
                                             params);
                for (const SqlRow &row : rows) {
                    const ChannelRecord record = recordOf(s, row);
                    // An equal column value is not yet a match. A row found by its name may have a
                    // key built from its source item id, and then it is a different channel for
                    // this purpose. If several rows share a wanted key, the first one read is
                    // kept.
                    const QString key = storedKey(record, playlistId);
                    if (wanted.contains(key) && !found.contains(key))
                        found.insert(key, record);
                }
            }
        }
        return found;
    };
    co_return co_await m_db.read(std::move(job));
}
