/*
 * Tries its sources one after another and stops at the first that yields a title, so a later query
 * runs just when the earlier ones gave nothing. The public entry wraps the chain in a try block,
 * the inner coroutine holds the order, and the history step turns playback entries into a stored
 * movie. Movies and series alike leave as a Channel, so the caller handles one type.
 */
#include "features/home/data/home_featured_content.h"

#include "core/database/app_database.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "features/history/data/history_repository.h"
#include "features/history/domain/history_item_ids.h"
#include "features/home/data/continue_watching/continue_watching_catalog_index.h"
#include "features/home/data/home_local_rails.h"
#include "features/home/domain/continue_watching/history_lookup_ids.h"
#include "features/tmdb/data/tmdb_switch.h"

HomeFeaturedContent::HomeFeaturedContent(AppDatabase &db, HistoryRepository &history, TmdbPopularity *popularity)
    : m_db(db)
    , m_history(history)
    , m_popularity(popularity)
{
}

QCoro::Task<std::optional<Channel>> HomeFeaturedContent::resolve(qint64 profileId, QSet<QString> hiddenMovieGroups,
                                                                 QSet<QString> hiddenSeriesGroups)
{
    // The inner task has to be awaited inside this block: its exception is rethrown at the
    // co_await, and handing the task on unawaited would carry the error past the handler.
    try {
        co_return co_await resolveUnguarded(profileId, std::move(hiddenMovieGroups), std::move(hiddenSeriesGroups));
    } catch (const std::exception &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("home_providers"),
                                        QStringLiteral("Error fetching featured content: ") + ErrorDescription(error).text);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Channel>> HomeFeaturedContent::resolveUnguarded(qint64 profileId, QSet<QString> hiddenMovieGroups,
                                                                          QSet<QString> hiddenSeriesGroups)
{
    // Profile ids start at 1, so 0 or a negative id ends here without a database read.
    if (profileId < 1)
        co_return std::nullopt;
    HomeLocalRails local(m_db, m_popularity);
    // The hidden groups are passed as a copy here because the newest-movie query below still needs
    // them; that one may move them away.
    if (tmdbEnabled())
        if (std::optional<Channel> movie = co_await local.mostPopularMovie(profileId, hiddenMovieGroups))
            co_return movie;
    if (std::optional<Channel> movie = co_await local.newestMovie(profileId, std::move(hiddenMovieGroups)))
        co_return movie;
    if (std::optional<Channel> movie = co_await continueWatchingMovie(profileId))
        co_return movie;
    if (const std::optional<SeriesData> series = co_await local.newestSeries(profileId, std::move(hiddenSeriesGroups)))
        co_return homeSeriesChannel(*series);
    co_return std::nullopt;
}

QCoro::Task<std::optional<Channel>> HomeFeaturedContent::continueWatchingMovie(qint64 profileId)
{
    const QString profile = QString::number(profileId);
    std::vector<PlaybackProgressData> history = co_await m_history.getContinueWatching(profile);
    std::vector<PlaybackProgressData> movies;
    // The order of the history is kept, so the first usable entry below wins. Rows are moved out,
    // and `history` is not read again.
    for (PlaybackProgressData &row : history)
        if (HistoryItemIds::normalizeItemType(row.itemType) == QLatin1String("MOVIE") && !row.itemId.trimmed().isEmpty())
            movies.push_back(std::move(row));
    if (movies.empty())
        co_return std::nullopt;
    // One read job builds the index once for all candidates and then walks them. A catch-up entry,
    // an entry without a stored movie or a movie without a playable-looking address is passed
    // over: if the first two of three fail, the third is featured.
    auto job = [profileId, movies](DbSession &session) -> std::optional<Channel> {
        const ContinueWatchingCatalogIndex index = ContinueWatchingCatalogIndex::build(session, profileId, movies, {}, {});
        for (const PlaybackProgressData &row : movies) {
            if (HistoryLookupIds::isCatchupStreamUrl(HistoryLookupIds::normalize(row.itemId)))
                continue;
            const std::optional<Movie> movie = index.movieFor(row);
            if (movie && HistoryLookupIds::looksLikePlayableUrl(movie->streamUrl))
                return homeMovieChannel(*movie);
        }
        return std::nullopt;
    };
    co_return co_await m_db.read(std::move(job));
}
