/*
 * Each one-time look-up packs its query into a job, hands it to the database's read call and waits
 * for the rows, while `watchSeries` hands the same kind of query to an object that keeps following
 * it.
 */
#include "features/series/data/series_lookups.h"

#include "features/playlist/data/queries/catalog_reads.h"

namespace {

const QString kById = QStringLiteral("WHERE id = ?");

} // namespace

QCoro::Task<std::optional<SeriesData>> SeriesLookups::getSeriesById(qint64 id)
{
    auto job = [id](DbSession &s) { return s.selectOne<SeriesTable>(kById, {id}); };
    co_return co_await m_db.read(std::move(job));
}

std::unique_ptr<WatchedQuery<std::optional<SeriesData>>> SeriesLookups::watchSeries(qint64 id, QObject *parent)
{
    auto query = [id](DbSession &s) { return s.selectOne<SeriesTable>(kById, {id}); };
    // The query reads only `series`, so no other table is named; a query that also read a second
    // table would have to list it here to stay current.
    return std::make_unique<WatchedQuery<std::optional<SeriesData>>>(m_db, QStringList{QStringLiteral("series")}, std::move(query),
                                                                      parent);
}

QCoro::Task<std::vector<SeasonsData>> SeriesLookups::getSeasonsForSeries(qint64 seriesId)
{
    // Without an ORDER BY, a caller that needs the seasons by number has to sort them itself.
    auto job = [seriesId](DbSession &s) { return s.select<SeasonsTable>(QStringLiteral("WHERE series_id = ?"), {seriesId}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::vector<EpisodesData>> SeriesLookups::getEpisodesForSeason(qint64 seasonId)
{
    auto job = [seasonId](DbSession &s) { return s.select<EpisodesTable>(QStringLiteral("WHERE season_id = ?"), {seasonId}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<qint64> SeriesLookups::getEpisodeCountForSeries(qint64 seriesId)
{
    // Specials in season 0 are counted here, unlike in `getFirstEpisode`.
    co_return co_await CatalogReads::count(m_db, QStringLiteral("SELECT COUNT(id) FROM episodes WHERE series_id = ?"), {seriesId});
}
