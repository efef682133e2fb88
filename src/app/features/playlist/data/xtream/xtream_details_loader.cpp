/*
 * Fetches a title's details from the portal when its stored row lacks them, and merges the answer
 * into the database. The ensure methods read the row, check its playlist and portal id, and decide
 * whether a fetch is needed; the load methods then fetch and write, run through a single-flight
 * map keyed by playlist and title. The static functions in between decide what is missing and
 * which columns change, so stored details are mostly filled in rather than replaced. Series also
 * remember fetches that brought no episodes, which stops the same empty request from being
 * repeated, until forget drops that memory for a playlist.
 */
#include "features/playlist/data/xtream/xtream_details_loader.h"

#include "core/services/perf_trace.h"
#include "core/utils/string_cleaner.h"
#include "domain/catalog/catalog_keys.h"

namespace {

const QString kArea = QStringLiteral("DETAIL.HELPER");

// Null, empty and whitespace-only texts all count as blank, so a stored value of three spaces is
// treated as missing.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

std::optional<QString> present(const std::optional<QString> &text)
{
    return text ? CatalogKeys::trimmedOrNull(*text) : std::nullopt;
}

// Tests for emptiness alone and does not trim, so a text of spaces is kept as it is.
std::optional<QString> nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// Keeps a reference to the context, which must therefore outlive the loader.
XtreamDetailsLoader::XtreamDetailsLoader(XtreamContext &context)
    : m_context(context)
{
}

// One missing field is enough to ask for a fetch, and a rating of zero or less counts as missing.
// A detail the portal never supplies thus keeps the series eligible on later calls.
bool XtreamDetailsLoader::needsSeriesInfo(const SeriesData &row)
{
    return isBlank(row.logo) || isBlank(row.posterPath) || isBlank(row.plot) || isBlank(row.tmdbId) || isBlank(row.tmdbTitle)
        || !row.releaseDate || !row.rating || *row.rating <= 0 || !row.resolution;
}

// Compares the stored row with the portal's answer and gives just the columns to write, or null
// when nothing changes, so the caller can skip the update. The name follows the portal; the other
// columns are set only where the row has no value yet.
std::optional<SeriesCompanion> XtreamDetailsLoader::seriesInfoUpdate(const SeriesData &row, const XtreamSeriesInfo &info)
{
    SeriesCompanion update;
    bool changed = false;
    const std::optional<QString> name = present(info.name);
    if (name && *name != row.name) {
        update.name = name->left(SeriesItemWriter::kMaxNameLength);
        changed = true;
    }
    // One cover image serves both the logo and the poster, each judged by itself: a row with a
    // logo but no poster gets just the poster.
    const std::optional<QString> cover = present(info.cover);
    if (cover && (!row.logo || row.logo->isEmpty())) {
        update.logo = cover;
        changed = true;
    }
    if (cover && (!row.posterPath || row.posterPath->isEmpty())) {
        update.posterPath = cover;
        changed = true;
    }
    const std::optional<QString> plot = present(info.plot);
    if (plot && (!row.plot || row.plot->isEmpty())) {
        update.plot = plot;
        changed = true;
    }
    if (!row.releaseDate && info.releaseDate.isValid()) {
        update.releaseDate = std::optional<QDateTime>(info.releaseDate);
        changed = true;
    }
    // A portal rating of zero is not taken over, because it would leave the row looking unrated as
    // before.
    if ((!row.rating || *row.rating <= 0) && info.rating && *info.rating > 0) {
        update.rating = info.rating;
        changed = true;
    }
    const std::optional<QString> tmdb = CatalogKeys::normalizeTmdbId(info.tmdbId.value_or(QString()));
    if (tmdb && (!row.tmdbId || row.tmdbId->isEmpty())) {
        update.tmdbId = tmdb;
        changed = true;
    }
    // The title for TMDB is derived from the portal's name, with the row's group title passed
    // along for the cleaning. Without a name in the answer it stays unset.
    if (name && isBlank(row.tmdbTitle)) {
        update.tmdbTitle = std::optional<QString>(StringCleaner::cleanDisplayTitle(*name, row.groupTitle));
        changed = true;
    }
    if (!row.resolution && info.resolution) {
        update.resolution = info.resolution;
        changed = true;
    }
    return changed ? std::optional<SeriesCompanion>(update) : std::nullopt;
}

// Merges the answer into the stored rows using the caller's session, so it takes part in the
// caller's write. Rows are updated or inserted but never deleted: a season or episode absent from
// the answer stays stored.
void XtreamDetailsLoader::writeSeasonsAndEpisodes(DbSession &s, qint64 seriesId, qint64 profileId, const XtreamSeriesInfo &info)
{
    QMap<qint64, QList<XtreamEpisodeInfo>> episodesBySeason;
    for (const XtreamEpisodeInfo &episode : info.episodes)
        episodesBySeason[episode.seasonNumber].append(episode);
    // If the answer lists a season number twice, the later entry wins.
    QMap<qint64, XtreamSeasonInfo> seasonsByNumber;
    for (const XtreamSeasonInfo &season : info.seasons)
        seasonsByNumber.insert(season.seasonNumber, season);
    // Takes the union of both sources, since a portal may list a season without episodes or
    // episodes without their season. With seasons 1 and 2 listed and episodes in 2 and 3, rows are
    // written for 1, 2 and 3.
    QSet<qint64> numbers;
    for (auto it = episodesBySeason.cbegin(); it != episodesBySeason.cend(); ++it)
        numbers.insert(it.key());
    for (auto it = seasonsByNumber.cbegin(); it != seasonsByNumber.cend(); ++it)
        numbers.insert(it.key());
    if (numbers.isEmpty())
        return;
    // A QSet has no defined order; sorting makes new seasons go in by ascending number.
    QList<qint64> ordered(numbers.begin(), numbers.end());
    std::sort(ordered.begin(), ordered.end());

    QHash<qint64, SeasonsData> storedSeasons;
    for (SeasonsData &row : s.select<SeasonsTable>(QStringLiteral("WHERE profile_id = ? AND series_id = ?"), {profileId, seriesId}))
        storedSeasons.insert(row.seasonNumber, std::move(row));
    // Reads the episodes of the whole series in one query and groups them by the row id of their
    // season, which saves a query per season in the loop below.
    QHash<qint64, QList<EpisodesData>> storedEpisodes;
    for (EpisodesData &row : s.select<EpisodesTable>(QStringLiteral("WHERE profile_id = ? AND series_id = ?"), {profileId, seriesId}))
        storedEpisodes[row.seasonId].append(std::move(row));

    for (const qint64 number : ordered) {
        const std::optional<XtreamSeasonInfo> seasonInfo =
            seasonsByNumber.contains(number) ? std::optional<XtreamSeasonInfo>(seasonsByNumber.value(number)) : std::nullopt;
        const QList<XtreamEpisodeInfo> episodes = episodesBySeason.value(number);
        // A season the portal does not name gets a generated name, such as "Season 3" for number
        // 3.
        const QString name = seasonInfo && !seasonInfo->name.isEmpty() ? seasonInfo->name : QStringLiteral("Season ") + QString::number(number);
        // The portal's own count is preferred, even if it differs from the episodes received;
        // without it, the episodes in this answer are counted.
        const qint64 episodeCount = seasonInfo && seasonInfo->episodeCount ? *seasonInfo->episodeCount : qint64(episodes.size());
        // These values are set without looking at the stored season, unlike the fill-in rule of
        // seriesInfoUpdate.
        SeasonsCompanion values;
        values.name = name;
        values.seasonNumber = number;
        values.airDate = seasonInfo && seasonInfo->airDate.isValid() ? std::optional<QDateTime>(seasonInfo->airDate) : std::nullopt;
        values.episodeCount = episodeCount;
        values.tmdbId = seasonInfo ? seasonInfo->tmdbId : std::nullopt;
        values.cover = seasonInfo ? seasonInfo->cover : std::nullopt;
        values.plot = seasonInfo ? seasonInfo->plot : std::nullopt;
        qint64 seasonId = 0;
        if (const auto stored = storedSeasons.constFind(number); stored != storedSeasons.cend()) {
            // Updating in place keeps the season's row id, which the stored episodes refer to
            // through season_id. The profile and series are set for new rows only, as a stored row
            // was selected by them.
            seasonId = stored->id;
            s.update(values, QStringLiteral("id = ?"), {seasonId});
        } else {
            values.profileId = profileId;
            values.seriesId = seriesId;
            seasonId = s.insert(values);
        }
        // The season row is already written at this point; its stored episodes are left alone.
        if (episodes.isEmpty())
            continue;
        // Both lookups cover this season alone, so an episode is not matched with one of the same
        // number in another season.
        QHash<QString, qint64> byStreamId;
        QHash<qint64, qint64> byNumber;
        for (const EpisodesData &row : storedEpisodes.value(seasonId)) {
            if (const auto stream = present(row.streamId))
                byStreamId.insert(*stream, row.id);
            // When stored rows share a number, the first one read is kept as the match.
            if (!byNumber.contains(row.episodeNumber))
                byNumber.insert(row.episodeNumber, row.id);
        }
        for (const XtreamEpisodeInfo &episode : episodes) {
            // An entry without a stream address is not stored, though loadSeries still counts it
            // as received.
            if (episode.streamUrl.isEmpty())
                continue;
            EpisodesCompanion row;
            row.seasonId = seasonId;
            row.episodeNumber = episode.episodeNumber;
            // An untitled episode takes the name of its season.
            row.name = episode.title.isEmpty() ? name : episode.title;
            row.streamUrl = episode.streamUrl;
            row.duration = episode.durationSeconds;
            row.containerExtension = nullIfEmpty(episode.containerExtension);
            row.streamId = nullIfEmpty(episode.streamId);
            row.rating = episode.rating;
            row.tmdbId = episode.tmdbId;
            row.cover = episode.cover;
            row.plot = episode.plot;
            std::optional<qint64> match;
            // The stream id is tried first, so an episode that was renumbered keeps its row:
            // stored as id 501, number 3, and received as id 501, number 4, it is updated to
            // number 4. The number is the fallback when the id is empty or unknown. Both sides are
            // trimmed for the comparison, though the id is stored as received.
            if (const auto stream = byStreamId.constFind(episode.streamId.trimmed()); !episode.streamId.trimmed().isEmpty() && stream != byStreamId.cend())
                match = *stream;
            else if (const auto numbered = byNumber.constFind(episode.episodeNumber); numbered != byNumber.cend())
                match = *numbered;
            if (match) {
                s.update(row, QStringLiteral("id = ?"), {*match});
                continue;
            }
            row.profileId = profileId;
            row.seriesId = seriesId;
            const qint64 id = s.insert(row);
            // Adds the new row to the lookups, so a later entry of the same answer that repeats
            // its stream id updates this row instead of inserting another.
            if (!episode.streamId.trimmed().isEmpty())
                byStreamId.insert(episode.streamId.trimmed(), id);
            byNumber.insert(episode.episodeNumber, id);
        }
    }
}

// Takes both counts in one read job. A result that is not an integer counts as zero.
QCoro::Task<std::pair<qint64, qint64>> XtreamDetailsLoader::countSeasonsAndEpisodes(qint64 seriesId, qint64 profileId)
{
    auto job = [seriesId, profileId](DbSession &s) {
        const SqlValue seasons = s.scalar(QStringLiteral("SELECT COUNT(*) FROM seasons WHERE profile_id = ? AND series_id = ?"), {profileId, seriesId});
        const SqlValue episodes = s.scalar(QStringLiteral("SELECT COUNT(*) FROM episodes WHERE profile_id = ? AND series_id = ?"), {profileId, seriesId});
        return std::pair<qint64, qint64>(seasons.isInteger() ? seasons.integer() : 0, episodes.isInteger() ? episodes.integer() : 0);
    };
    co_return co_await m_context.db.read(std::move(job));
}

// Loads the details, seasons and episodes of a series unless they are already there. An unknown
// series, a missing portal id or a playlist without Xtream credentials ends the call quietly, with
// the reason in the trace; errors from the fetch or the write are traced and passed on to the
// caller.
QCoro::Task<> XtreamDetailsLoader::ensureSeriesInfoLoaded(qint64 seriesId, bool refreshExisting)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureXtreamSeriesInfoLoaded"),
                                     {{QStringLiteral("seriesId"), seriesId}, {QStringLiteral("refreshExisting"), refreshExisting}});
    try {
        auto read = [seriesId](DbSession &s) { return s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {seriesId}); };
        const std::optional<SeriesData> series = co_await m_context.db.read(std::move(read));
        if (!series) {
            span.end({{QStringLiteral("skipped"), true}, {QStringLiteral("reason"), QStringLiteral("series_not_found")}});
            co_return;
        }
        const std::optional<QString> xtreamId = present(series->xtreamId);
        if (!xtreamId) {
            span.end({{QStringLiteral("skipped"), true}, {QStringLiteral("reason"), QStringLiteral("missing_xtream_id")}});
            co_return;
        }
        const std::optional<PlaylistRecord> playlist = co_await m_context.rows.playlistRow(series->playlistId);
        if (!playlist || playlist->type != QLatin1String("XTREAM") || !XtreamContext::hasCredentials(*playlist)) {
            span.end({{QStringLiteral("skipped"), true}, {QStringLiteral("reason"), QStringLiteral("invalid_xtream_playlist")}});
            co_return;
        }
        const auto [seasonsBefore, episodesBefore] = co_await countSeasonsAndEpisodes(seriesId, series->profileId);
        // For playlist 7 and series 42 the key is "series-info:7:42". forget relies on this layout
        // to find the keys of a playlist.
        const QString key = QStringLiteral("series-info:%1:%2").arg(series->playlistId).arg(seriesId);
        // A forced refresh or the presence of episodes makes an earlier empty attempt irrelevant,
        // so it is cleared before being consulted.
        if (refreshExisting || episodesBefore > 0)
            m_emptyAttempts.remove(key);
        const bool attempted = m_emptyAttempts.contains(key);
        // Skips only if seasons exist, the details are complete, and there are episodes or a fetch
        // has already come back without any. A complete series with 2 seasons and 0 episodes is
        // fetched once; if it still has none, the next unforced call stops here.
        if (!refreshExisting && seasonsBefore > 0 && !needsSeriesInfo(*series) && (episodesBefore > 0 || attempted)) {
            span.end({{QStringLiteral("skipped"), true},
                      {QStringLiteral("reason"), QStringLiteral("already_loaded")},
                      {QStringLiteral("seasonCount"), seasonsBefore},
                      {QStringLiteral("episodeCount"), episodesBefore},
                      {QStringLiteral("emptyEpisodeRefreshAlreadyAttempted"), attempted}});
            co_return;
        }
        // Must be read before run, which registers this call's own load under the key.
        const bool joined = m_seriesLoads.contains(key);
        const int fetched = co_await m_seriesLoads.run(key, [&] { return loadSeries(seriesId, *playlist, *xtreamId); });
        // Counts again because the result of the load is the number of episodes received, not the
        // number stored.
        const auto [seasonsAfter, episodesAfter] = co_await countSeasonsAndEpisodes(seriesId, series->profileId);
        // An attempt is remembered as empty only when nothing was received and nothing is stored;
        // this includes a portal that gave no answer. An exception bypasses this step, so a failed
        // load is not remembered as empty.
        if (episodesAfter > 0 || fetched > 0)
            m_emptyAttempts.remove(key);
        else
            m_emptyAttempts.insert(key);
        // A call that joined a running load reports 0 fetched episodes, so the same fetch is not
        // counted twice in the traces.
        span.end({{QStringLiteral("seasonCountBefore"), seasonsBefore},
                  {QStringLiteral("episodeCountBefore"), episodesBefore},
                  {QStringLiteral("fetchedEpisodeCount"), joined ? 0 : fetched},
                  {QStringLiteral("seasonCountAfter"), seasonsAfter},
                  {QStringLiteral("episodeCountAfter"), episodesAfter}});
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// Takes the playlist and id by value, so the coroutine owns them across its suspensions. Gives the
// number of episodes in the answer, or 0 without an answer, in which case nothing is written.
QCoro::Task<int> XtreamDetailsLoader::loadSeries(qint64 seriesId, PlaylistRecord playlist, QString xtreamId)
{
    const std::optional<XtreamSeriesInfo> info = co_await m_context.parser.fetchSeriesInfo(XtreamContext::sourceOf(playlist), xtreamId);
    if (!info)
        co_return 0;
    const int received = int(info->episodes.size());
    const XtreamSeriesInfo details = *info;
    auto write = [seriesId, details](DbSession &s) {
        // Reads the row again inside the write, because it may have changed or been deleted while
        // the portal was answering. The update is then worked out against its current values.
        const std::optional<SeriesData> row = s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {seriesId});
        if (!row)
            return;
        if (const auto update = seriesInfoUpdate(*row, details))
            s.update(*update, QStringLiteral("id = ?"), {seriesId});
        // The savepoint groups the season and episode changes as one unit inside the write.
        s.savepoint([&] { writeSeasonsAndEpisodes(s, seriesId, row->profileId, details); });
    };
    co_await m_context.db.write(std::move(write));
    // Has to follow the write, so that the seasons and episodes just stored are in the database
    // when the restore runs.
    if (m_context.carryOver.hasPending(playlist.id))
        co_await m_context.carryOver.restore(playlist.id);
    co_return received;
}

// Which fields matter depends on the TMDB id. Without one, a gap in any of the listed details asks
// for a fetch; with one, only duration and resolution count, so a movie with an id, a duration of
// 5400 and a resolution is left alone even if its overview is empty.
bool XtreamDetailsLoader::needsMovieInfo(const Movie &row)
{
    if (isBlank(row.tmdbId)) {
        const bool complete = !isBlank(row.overview) && !isBlank(row.posterPath) && !isBlank(row.backdropPath) && !isBlank(row.releaseDate)
            && row.rating && *row.rating > 0 && row.runtime && *row.runtime > 0 && row.duration > 0 && !isBlank(row.genres)
            && !isBlank(row.director) && !isBlank(row.cast);
        return !complete;
    }
    return !(row.duration > 0 && row.resolution);
}

// Pads with zeros to a fixed width, so 7 March 2024 becomes "2024-03-07" and the texts sort in
// date order.
QString XtreamDetailsLoader::formatReleaseDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Fills the gaps of a movie row from the portal's answer and gives null when there is nothing to
// write. Here movieId is the portal's id for the movie, not the database id held in the row.
std::optional<MoviesCompanion> XtreamDetailsLoader::movieInfoUpdate(const Movie &row, const XtreamVodInfo &info, const QString &movieId)
{
    MoviesCompanion update;
    bool changed = false;
    // Sets a text column only if the stored text is blank and the answer has a usable one, and
    // notes the change, so a complete row yields no update.
    const auto fill = [&changed](Value<std::optional<QString>> &field, const std::optional<QString> &stored, const std::optional<QString> &value) {
        const std::optional<QString> trimmed = present(value);
        if (isBlank(stored) && trimmed) {
            field = trimmed;
            changed = true;
        }
    };
    // Storing the portal id spares later calls from deriving it from the stream address.
    if ((!row.sourceItemId || row.sourceItemId->isEmpty()) && !movieId.isEmpty()) {
        update.sourceItemId = std::optional<QString>(movieId);
        changed = true;
    }
    fill(update.overview, row.overview, info.plot);
    // The cover fills the poster and the logo independently, as for series.
    fill(update.posterPath, row.posterPath, info.cover);
    fill(update.logo, row.logo, info.cover);
    fill(update.backdropPath, row.backdropPath, info.backdropPath);
    if (isBlank(row.releaseDate) && info.releaseDate.isValid()) {
        update.releaseDate = std::optional<QString>(formatReleaseDate(info.releaseDate.date()));
        changed = true;
    }
    if ((!row.rating || *row.rating <= 0) && info.rating && *info.rating > 0) {
        update.rating = info.rating;
        changed = true;
    }
    // Runtime is in minutes and duration in seconds, two separate columns; values below 1 are not
    // taken from the answer.
    if ((!row.runtime || *row.runtime <= 0) && info.runtimeMinutes && *info.runtimeMinutes >= 1) {
        update.runtime = info.runtimeMinutes;
        changed = true;
    }
    if (row.duration <= 0 && info.durationSeconds >= 1) {
        update.duration = info.durationSeconds;
        changed = true;
    }
    const std::optional<QString> tmdb = CatalogKeys::normalizeTmdbId(info.tmdbId.value_or(QString()));
    if ((!row.tmdbId || row.tmdbId->isEmpty()) && tmdb) {
        update.tmdbId = tmdb;
        changed = true;
    }
    fill(update.genres, row.genres, info.genresJson);
    fill(update.director, row.director, info.director);
    fill(update.cast, row.cast, info.castJson);
    if (!row.resolution && info.resolution) {
        update.resolution = info.resolution;
        changed = true;
    }
    return changed ? std::optional<MoviesCompanion>(update) : std::nullopt;
}

// Gives true when this call, or the load it joined, wrote to the movie. A movie that cannot be
// looked up gives false, not an error.
QCoro::Task<bool> XtreamDetailsLoader::ensureMovieInfoLoaded(qint64 movieId)
{
    auto read = [movieId](DbSession &s) { return s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {movieId}); };
    const std::optional<Movie> movie = co_await m_context.db.read(std::move(read));
    if (!movie)
        co_return false;
    const std::optional<PlaylistRecord> playlist = co_await m_context.rows.playlistRow(movie->playlistId);
    if (!playlist || playlist->type != QLatin1String("XTREAM") || !XtreamContext::hasCredentials(*playlist))
        co_return false;
    // The stored portal id is preferred; otherwise it is extracted from the stream address.
    // Without either, the portal cannot be asked about this movie.
    std::optional<QString> portalId = present(movie->sourceItemId);
    if (!portalId)
        portalId = CatalogKeys::extractXtreamSourceItemId(movie->streamUrl);
    if (!portalId)
        co_return false;
    // Calls for the same movie share one load and get the same result.
    if (needsMovieInfo(*movie)) {
        const QString key = QStringLiteral("vod-info:%1:%2").arg(movie->playlistId).arg(movieId);
        co_return co_await m_movieLoads.run(key, [&] { return loadMovie(*movie, *playlist, *portalId); });
    }
    if (movie->sourceItemId && !movie->sourceItemId->isEmpty())
        co_return false;
    // The details are complete but the portal id was found only in the stream address, so it is
    // saved without a fetch.
    const QString id = *portalId;
    auto write = [movieId, id](DbSession &s) {
        MoviesCompanion values;
        values.sourceItemId = std::optional<QString>(id);
        s.update(values, QStringLiteral("id = ?"), {movieId});
    };
    co_await m_context.db.write(std::move(write));
    co_return true;
}

// A missing answer and an answer with nothing new both end in false, without a write. Errors are
// traced and rethrown, so they reach the caller of ensureMovieInfoLoaded.
QCoro::Task<bool> XtreamDetailsLoader::loadMovie(Movie row, PlaylistRecord playlist, QString movieId)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureXtreamMovieInfoLoaded"), {{QStringLiteral("movieId"), row.id}});
    try {
        const std::optional<XtreamVodInfo> info = co_await m_context.parser.fetchVodInfo(XtreamContext::sourceOf(playlist), movieId);
        const std::optional<MoviesCompanion> update = info ? movieInfoUpdate(row, *info, movieId) : std::nullopt;
        if (update) {
            const qint64 id = row.id;
            const MoviesCompanion values = *update;
            auto write = [id, values](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
            co_await m_context.db.write(std::move(write));
        }
        span.end({{QStringLiteral("updated"), bool(update)}});
        co_return bool(update);
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// Replaces the stored duration whatever it was, unlike movieInfoUpdate, which only fills a missing
// one. The value is in seconds and is not checked here.
QCoro::Task<> XtreamDetailsLoader::updateMovieDuration(qint64 movieId, qint64 durationSeconds)
{
    auto write = [movieId, durationSeconds](DbSession &s) {
        MoviesCompanion values;
        values.duration = durationSeconds;
        s.update(values, QStringLiteral("id = ?"), {movieId});
    };
    co_await m_context.db.write(std::move(write));
}

// Drops what is remembered about a playlist's titles, so a series once found empty can be fetched
// again.
void XtreamDetailsLoader::forget(qint64 playlistId)
{
    // The closing colon keeps playlists apart: "series-info:7:" matches the keys of playlist 7 but
    // not those of playlist 70.
    const QString series = QStringLiteral("series-info:%1:").arg(playlistId);
    const QString movies = QStringLiteral("vod-info:%1:").arg(playlistId);
    m_seriesLoads.forgetIf([&](const QString &key) { return key.startsWith(series); });
    m_movieLoads.forgetIf([&](const QString &key) { return key.startsWith(movies); });
    m_emptyAttempts.removeIf([&](const QString &key) { return key.startsWith(series); });
}
