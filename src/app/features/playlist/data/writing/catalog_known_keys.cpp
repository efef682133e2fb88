/*
 * Builds the sets of stored keys for a playlist and holds them as shared sets, so what one holder
 * adds is seen by the others. Live and movie keys are read page by page, each page turned into
 * keys inside the database job, with a pause for the event loop in between. A generation number
 * per playlist, noted before the first page and compared after the last, decides whether such a
 * load is stored. Series ids come from one unpaged query.
 */
#include "features/playlist/data/writing/catalog_known_keys.h"

#include "core/database/write_pacing.h"
#include "domain/catalog/catalog_keys.h"

namespace {

const QString kSeriesIdsSql = QStringLiteral("SELECT xtream_id FROM series WHERE playlist_id = ? AND xtream_id IS NOT NULL");

// `keys` and `addedAt` run in parallel, one element per row, even when two rows make the same key.
struct KeyPage {
    QList<QString> keys;
    QList<QDateTime> addedAt;
    qint64 lastId = 0;
    qsizetype rows = 0;
};

// Keeps a NULL column apart from an empty text for the key builders.
std::optional<QString> textOrNone(const SqlValue &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toText());
}

// One page of stored keys (the key of each row, and the row's added-at time when it has one), computed
// on the database thread. Each query gives the id first.
template<typename KeyOf>
KeyPage readPage(DbSession &s, const QString &sql, qint64 playlistId, qint64 afterId, KeyOf keyOf)
{
    KeyPage page;
    const SqlRows rows = s.query(sql, {playlistId, afterId, CatalogKnownKeys::kPageSize});
    page.rows = qsizetype(rows.size());
    for (const SqlRow &row : rows) {
        page.lastId = row.at(0).integer();
        page.keys.append(keyOf(row));
        // A row without an integer time gets a null QDateTime, which keeps both lists the same
        // length.
        const SqlValue addedAt = row.value(u"added_at");
        page.addedAt.append(addedAt.isInteger() ? QDateTime::fromSecsSinceEpoch(addedAt.integer()) : QDateTime());
    }
    return page;
}

KeyPage readLivePage(DbSession &s, qint64 playlistId, qint64 afterId)
{
    // The key builder reads these columns by index, so their order must match the calls below.
    // Paging resumes after the last id instead of by OFFSET, so rows removed between two pages do
    // not shift later ones out of the read.
    static const QString sql = QStringLiteral("SELECT id, stream_url, name, source_item_id, tvg_id FROM channels "
                                              "WHERE playlist_id = ? AND id > ? ORDER BY id ASC LIMIT ?");
    return readPage(s, sql, playlistId, afterId, [playlistId](const SqlRow &row) {
        return CatalogKeys::buildLiveDedupKey(row.at(2).toText(), playlistId, textOrNone(row.at(3)), row.at(1).toText(),
                                              row.at(4).toText());
    });
}

KeyPage readMoviePage(DbSession &s, qint64 playlistId, qint64 afterId)
{
    static const QString sql = QStringLiteral("SELECT id, stream_url, name, source_item_id, tmdb_id, added_at FROM movies "
                                              "WHERE playlist_id = ? AND id > ? ORDER BY id ASC LIMIT ?");
    return readPage(s, sql, playlistId, afterId, [playlistId](const SqlRow &row) {
        return CatalogKeys::buildMovieDedupKey(row.at(2).toText(), playlistId, textOrNone(row.at(3)), row.at(1).toText(),
                                               row.at(4).toText());
    });
}

} // namespace

CatalogKnownKeys::CatalogKnownKeys(AppDatabase &db)
    : m_db(db)
{
}

QCoro::Task<KeySet> CatalogKnownKeys::liveKeys(qint64 playlistId)
{
    if (const auto it = m_liveKeys.constFind(playlistId); it != m_liveKeys.cend())
        co_return *it;
    co_return co_await m_liveLoads.run(playlistId, [&] { return loadLiveKeys(playlistId); });
}

QCoro::Task<KeySet> CatalogKnownKeys::loadLiveKeys(qint64 playlistId)
{
    // Must be read before the first page: if it is 0 here and `forgetLoads` makes it 1 during a
    // pause, the comparison at the end fails and the set is not stored.
    const qint64 generation = m_generation.value(playlistId, 0);
    auto keys = std::make_shared<QSet<QString>>();
    for (qint64 afterId = 0;;) {
        auto job = [playlistId, afterId](DbSession &s) { return readLivePage(s, playlistId, afterId); };
        const KeyPage page = co_await m_db.read(std::move(job));
        for (const QString &key : page.keys)
            keys->insert(key);
        // A short page is the last one: 4500 rows read as 2000, 2000 and 500. Exactly 4000 rows
        // take a third, empty page.
        if (page.rows < kPageSize)
            break;
        afterId = page.lastId;
        co_await WritePacing::yieldToEventLoop();
    }
    if (m_generation.value(playlistId, 0) == generation)
        m_liveKeys.insert(playlistId, keys);
    co_return keys;
}

QCoro::Task<KnownMovieKeys> CatalogKnownKeys::movieKeys(qint64 playlistId)
{
    if (const auto it = m_movieKeys.constFind(playlistId); it != m_movieKeys.cend())
        co_return KnownMovieKeys{*it, m_movieAddedAt.value(playlistId)};
    const MovieLoad load = co_await m_movieLoads.run(playlistId, [&] { return loadMovieKeys(playlistId); });
    // The times come from the stored map, not from the load, so the pointer is null if nothing was
    // stored for the playlist.
    co_return KnownMovieKeys{load.keys, m_movieAddedAt.value(playlistId)};
}

QCoro::Task<CatalogKnownKeys::MovieLoad> CatalogKnownKeys::loadMovieKeys(qint64 playlistId)
{
    const qint64 generation = m_generation.value(playlistId, 0);
    MovieLoad load{std::make_shared<QSet<QString>>(), std::make_shared<QHash<QString, QDateTime>>()};
    for (qint64 afterId = 0;;) {
        auto job = [playlistId, afterId](DbSession &s) { return readMoviePage(s, playlistId, afterId); };
        const KeyPage page = co_await m_db.read(std::move(job));
        for (qsizetype i = 0; i < page.keys.size(); ++i) {
            load.keys->insert(page.keys[i]);
            // When several rows share a key, the time of the row with the highest id wins, even a
            // null one.
            load.addedAt->insert(page.keys[i], page.addedAt[i]);
        }
        if (page.rows < kPageSize)
            break;
        afterId = page.lastId;
        co_await WritePacing::yieldToEventLoop();
    }
    // Both maps are filled together, because a hit in `m_movieKeys` returns the times without
    // loading them.
    if (m_generation.value(playlistId, 0) == generation) {
        m_movieKeys.insert(playlistId, load.keys);
        m_movieAddedAt.insert(playlistId, load.addedAt);
    }
    co_return load;
}

QCoro::Task<KeySet> CatalogKnownKeys::seriesIds(qint64 playlistId)
{
    if (const auto it = m_seriesIds.constFind(playlistId); it != m_seriesIds.cend())
        co_return *it;
    auto job = [playlistId](DbSession &s) { return s.query(kSeriesIdsSql, {playlistId}); };
    const SqlRows rows = co_await m_db.read(std::move(job));
    auto ids = std::make_shared<QSet<QString>>();
    for (const SqlRow &row : rows)
        ids->insert(row.at(0).toText());
    // An empty set is stored as well, so a playlist without series ids is not queried again until
    // it is forgotten.
    m_seriesIds.insert(playlistId, ids);
    co_return ids;
}

// Sets already stored stay in use; only loads still running are affected.
void CatalogKnownKeys::forgetLoads(qint64 playlistId)
{
    m_liveLoads.forget(playlistId);
    m_movieLoads.forget(playlistId);
    m_generation[playlistId] += 1;
}

// Holders of a set keep their copy of the pointer, but the next request reads the database anew.
// The generation is raised, not removed: starting again at 0 could match a load that began before.
void CatalogKnownKeys::forget(qint64 playlistId)
{
    m_seriesIds.remove(playlistId);
    m_liveKeys.remove(playlistId);
    m_movieKeys.remove(playlistId);
    m_movieAddedAt.remove(playlistId);
    forgetLoads(playlistId);
}
