/*
 * Ties local film and series rows to TMDB ids and reads titles, trailers and details through them.
 * A row whose stored id does not parse goes to the matcher by its name; a hit is written to the
 * row, while a miss is remembered by title so that the next request for it ends early. Details are
 * then asked for by id from two caches, one for films and one for series, along with the current
 * language. Callers that need the id after a match read the row again, since matching reports only
 * success or failure.
 */
#include "features/tmdb/data/tmdb_repository.h"

#include "core/services/diagnostics_logger.h"
#include "features/tmdb/data/tmdb_details_json.h"
#include "features/tmdb/data/tmdb_id_text.h"
#include "features/tmdb/data/tmdb_text_language.h"

namespace {

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

// Blank text counts as absent: "  " gives none and " Dune " gives "Dune".
std::optional<QString> nonEmpty(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The matcher takes a channel, so a row is dressed up as one with just its id and title set.
Channel channelNamed(qint64 rowId, const QString &title)
{
    Channel channel;
    channel.id = rowId;
    channel.name = title;
    return channel;
}

} // namespace

// Both details caches are given the same m_detailsSlots, so films and series draw on one set of
// slots. Their fetch functions hold `this`, so the repository must stay at its address for as long
// as they can run.
TmdbRepository::TmdbRepository(AppDatabase &database, TmdbService &service, Clock &clock)
    : m_database(database)
    , m_service(service)
    , m_clock(clock)
    , m_matcher(service)
    , m_movieDetails(QStringLiteral("movie"), clock, m_detailsSlots,
                     [this](qint64 id, bool extras) { return m_service.getMovieDetails(id, extras); })
    , m_tvDetails(QStringLiteral("tv"), clock, m_detailsSlots, [this](qint64 id, bool extras) { return m_service.getTvDetails(id, extras); })
    , m_movieNegativeMatches(clock)
    , m_seriesNegativeMatches(clock)
{
}

// Trimmed and lowercased so that " fr-FR " and "fr-fr" give the details caches the same key; a
// blank setting counts as "fr-fr".
QString TmdbRepository::languageKey() const
{
    const QString language = m_service.language().trimmed().toLower();
    return language.isEmpty() ? QStringLiteral("fr-fr") : language;
}

QString TmdbRepository::textLanguage() const
{
    return TmdbTextLanguage::ofTag(m_service.language());
}

QString TmdbRepository::imageLanguage() const
{
    return TmdbTextLanguage::preferredImageLanguage(m_service.language());
}

QCoro::Task<std::optional<QJsonObject>> TmdbRepository::getMovieDetailsCached(qint64 tmdbId, bool includeExtras, QString reason)
{
    co_return co_await m_movieDetails.get(tmdbId, includeExtras, languageKey(), std::move(reason));
}

QCoro::Task<std::optional<QJsonObject>> TmdbRepository::getTvDetailsCached(qint64 tmdbId, bool includeExtras, QString reason)
{
    co_return co_await m_tvDetails.get(tmdbId, includeExtras, languageKey(), std::move(reason));
}

QCoro::Task<std::optional<Movie>> TmdbRepository::movieRow(qint64 movieId)
{
    auto read = [movieId](DbSession &s) { return s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {movieId}); };
    co_return co_await m_database.read(std::move(read));
}

QCoro::Task<std::optional<SeriesData>> TmdbRepository::seriesRow(qint64 seriesId)
{
    auto read = [seriesId](DbSession &s) { return s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {seriesId}); };
    co_return co_await m_database.read(std::move(read));
}

QCoro::Task<bool> TmdbRepository::autoMatchMovieIdOnly(qint64 movieId, QString title, std::optional<int> scanGeneration)
{
    co_return co_await autoMatch(Kind::movie, movieId, std::move(title), scanGeneration);
}

QCoro::Task<bool> TmdbRepository::autoMatchSeriesIdOnly(qint64 seriesId, QString title, std::optional<int> scanGeneration)
{
    co_return co_await autoMatch(Kind::series, seriesId, std::move(title), scanGeneration);
}

// True only once the match is written to the row. False covers a remembered miss, no match, an
// outdated scan and a raised error alike; an error is logged but not stored as a miss, so a later
// call can try again.
QCoro::Task<bool> TmdbRepository::autoMatch(Kind kind, qint64 rowId, QString title, std::optional<int> scanGeneration)
{
    ++m_scanMetrics.requested;
    // Misses are kept apart by kind: a title unknown as a film may still be found as a series.
    TmdbNegativeMatches &negatives = kind == Kind::movie ? m_movieNegativeMatches : m_seriesNegativeMatches;
    // The key comes from the title, not the row id, so rows whose titles give the same key share
    // one remembered miss.
    const QString key = TmdbIdText::matchKey(title);
    if (negatives.contains(key)) {
        ++m_scanMetrics.skippedNegativeCache;
        co_return false;
    }
    try {
        const std::optional<TmdbSearchResult> match =
            co_await m_matcher.matchChannel(channelNamed(rowId, title), kind == Kind::movie ? QStringLiteral("movie") : QStringLiteral("tv"));
        if (!match) {
            negatives.store(key);
            co_return false;
        }
        // Checked after the search because the generation can move on while it is suspended: a
        // call begun with 4 that finds 5 here writes nothing. A call without a generation skips
        // this check.
        if (scanGeneration && *scanGeneration != m_scanGeneration) {
            ++m_scanMetrics.staleWritesSuppressed;
            co_return false;
        }
        // Another call with the same key may have stored a miss while this one was waiting.
        negatives.forget(key);
        co_await writeMatch(kind, rowId, *match);
        developerLog(QStringLiteral("[OK] Matched %1 (id-only) \"%2\" -> %3 (%4)")
                         .arg(kind == Kind::movie ? QStringLiteral("movie") : QStringLiteral("series"), title, match->title)
                         .arg(match->id));
        co_return true;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("TMDB match of \"%1\" failed: %2").arg(title, QString::fromUtf8(error.what())));
    }
    co_return false;
}

// Empty fields of the match are left out of the update instead of being set to blank. A film row
// gets only id, title and date; a series row also gets images and rating.
QCoro::Task<> TmdbRepository::writeMatch(Kind kind, qint64 rowId, TmdbSearchResult match)
{
    const std::optional<QString> title = nonEmpty(match.title);
    const std::optional<QString> releaseDate = nonEmpty(match.releaseDate);
    if (kind == Kind::movie) {
        MoviesCompanion values;
        values.tmdbId = std::optional<QString>(QString::number(match.id));
        if (title)
            values.tmdbTitle = title;
        if (releaseDate)
            values.releaseDate = releaseDate;
        auto job = [values, rowId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {rowId}); };
        co_await m_database.write(std::move(job));
        co_return;
    }
    SeriesCompanion values;
    values.tmdbId = std::optional<QString>(QString::number(match.id));
    if (title)
        values.tmdbTitle = title;
    // The path goes through getPosterUrl before it is stored, and an empty result leaves the
    // poster out of the update.
    if (const QString poster = TmdbService::getPosterUrl(nonEmpty(match.posterPath)); !poster.isEmpty())
        values.posterPath = std::optional<QString>(poster);
    if (const QString backdrop = TmdbService::getBackdropUrl(nonEmpty(match.backdropPath)); !backdrop.isEmpty())
        values.backdropPath = std::optional<QString>(backdrop);
    if (releaseDate) {
        // Series keep the release date as a date-time, while films keep the text. "2021-03-05"
        // parses to the start of that day; "2021-02-30" is invalid and is skipped.
        const QDateTime released = QDateTime::fromString(*releaseDate, Qt::ISODate);
        if (released.isValid())
            values.releaseDate = std::optional<QDateTime>(released);
    }
    if (match.voteAverage)
        values.rating = match.voteAverage;
    auto job = [values, rowId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {rowId}); };
    co_await m_database.write(std::move(job));
}

// A stored id that parses ends the call without a search; otherwise the result is that of the
// match. A row that is gone gives false.
QCoro::Task<bool> TmdbRepository::ensureMovieHasValidTmdbId(qint64 movieId)
{
    const std::optional<Movie> row = co_await movieRow(movieId);
    if (!row)
        co_return false;
    if (TmdbIdText::parse(row->tmdbId))
        co_return true;
    co_return co_await autoMatchMovieIdOnly(movieId, row->name);
}

QCoro::Task<bool> TmdbRepository::ensureSeriesHasValidTmdbId(qint64 seriesId)
{
    const std::optional<SeriesData> row = co_await seriesRow(seriesId);
    if (!row)
        co_return false;
    if (TmdbIdText::parse(row->tmdbId))
        co_return true;
    co_return co_await autoMatchSeriesIdOnly(seriesId, row->name);
}

// Takes the row by value, so the caller's copy keeps its old id even when a match is written here.
QCoro::Task<std::optional<qint64>> TmdbRepository::resolveMovieTmdbId(Movie row)
{
    if (const std::optional<qint64> stored = TmdbIdText::parse(row.tmdbId))
        co_return stored;
    if (!co_await autoMatchMovieIdOnly(row.id, row.name))
        co_return std::nullopt;
    // The match returned only true, so the new id has to be read back; none if the row went in the
    // meantime.
    const std::optional<Movie> matched = co_await movieRow(row.id);
    co_return matched ? TmdbIdText::parse(matched->tmdbId) : std::nullopt;
}

QCoro::Task<std::optional<qint64>> TmdbRepository::resolveSeriesTmdbId(SeriesData row)
{
    if (const std::optional<qint64> stored = TmdbIdText::parse(row.tmdbId))
        co_return stored;
    if (!co_await autoMatchSeriesIdOnly(row.id, row.name))
        co_return std::nullopt;
    const std::optional<SeriesData> matched = co_await seriesRow(row.id);
    co_return matched ? TmdbIdText::parse(matched->tmdbId) : std::nullopt;
}

// Reads only the stored TMDB title and never starts a match, so an unmatched row without one gives
// none. A database error is logged and also gives none.
QCoro::Task<std::optional<QString>> TmdbRepository::getMovieTitle(qint64 movieId)
{
    try {
        const std::optional<Movie> row = co_await movieRow(movieId);
        co_return row ? TmdbIdText::cleanTitle(row->tmdbTitle) : std::nullopt;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error getting movie title: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TmdbRepository::getSeriesTitle(qint64 seriesId)
{
    try {
        const std::optional<SeriesData> row = co_await seriesRow(seriesId);
        co_return row ? TmdbIdText::cleanTitle(row->tmdbTitle) : std::nullopt;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error getting series title: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

// Can write to the database: a row without a usable id is matched first. Each missing step, from
// row to id to details, ends with none.
QCoro::Task<std::optional<QString>> TmdbRepository::getMovieTrailerKey(qint64 movieId)
{
    try {
        const std::optional<Movie> row = co_await movieRow(movieId);
        if (!row)
            co_return std::nullopt;
        const std::optional<qint64> tmdbId = co_await resolveMovieTmdbId(*row);
        if (!tmdbId)
            co_return std::nullopt;
        // Extras are requested because the trailer key is read from this same answer.
        const std::optional<QJsonObject> details = co_await getMovieDetailsCached(*tmdbId, true, QStringLiteral("movie_trailer_lookup"));
        co_return details ? TmdbDetailsJson::trailerKey(*details) : std::nullopt;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error getting movie trailer key: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

// Unlike the trailer lookup, this catches nothing: what the details cache raises reaches the
// caller.
QCoro::Task<std::optional<QJsonObject>> TmdbRepository::getTvDetails(qint64 tmdbId)
{
    co_return co_await getTvDetailsCached(tmdbId, true, QStringLiteral("catalog_v2_series_detail"));
}
