/*
 * Fills gaps in the stored movie, series, season and episode rows with what TMDB answers. Movies
 * and series follow the same path: read the row, resolve its TMDB id, note what it lacks, ask for
 * the details only if something is lacking, gather the new values in a companion object and write
 * them under the row's id. Season facts come from the same answer as the series, while episodes
 * need one more request per season. The only member is the repository reference, so each run
 * decides from the rows it read at its start.
 */
#include "features/tmdb/data/tmdb_details_loader.h"

#include "core/services/diagnostics_logger.h"
#include "domain/series/localized_text.h"
#include "features/tmdb/data/tmdb_best_logo.h"
#include "features/tmdb/data/tmdb_details_json.h"
#include "features/tmdb/data/tmdb_id_text.h"
#include "features/tmdb/data/tmdb_row_text.h"
#include "features/tmdb/data/tmdb_text_language.h"
#include "shared/utils/image_address_rules.h"

#include <QJsonArray>

namespace {

using TmdbDetailsJson::text;
using TmdbRowText::isBlank;
using TmdbRowText::isEmpty;

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

// Accepts a JSON number or a numeric text: 121.6 gives 121 and "97" gives 97. Null, a missing key
// or other text reads as an empty or unparsable string and gives none.
std::optional<qint64> runtimeOf(const QJsonObject &details)
{
    const QJsonValue runtime = details.value(QStringLiteral("runtime"));
    if (runtime.isDouble())
        return qint64(runtime.toDouble());
    bool isNumber = false;
    const qint64 parsed = runtime.toString().trimmed().toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(parsed) : std::nullopt;
}

} // namespace

// Only the reference is kept, so the repository must outlive the loader and every task the loader
// has started.
TmdbDetailsLoader::TmdbDetailsLoader(TmdbRepository &repository)
    : m_repository(repository)
{
}

QCoro::Task<bool> TmdbDetailsLoader::ensureMovieDetailsLoaded(qint64 movieId, QString reason)
{
    try {
        // The co_await has to stay inside the try block: an exception from loadMovie surfaces
        // here, and handing its task on unawaited would carry the exception past the handler.
        co_return co_await loadMovie(movieId, std::move(reason));
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error ensuring TMDB movie details: ") + QString::fromUtf8(error.what()));
    }
    co_return false;
}

// The early exits (no row, no TMDB id, nothing lacking, no details) return false before any update
// is made here. True follows only after the write has been awaited.
QCoro::Task<bool> TmdbDetailsLoader::loadMovie(qint64 movieId, QString reason)
{
    const std::optional<Movie> row = co_await m_repository.movieRow(movieId);
    if (!row)
        co_return false;
    const std::optional<qint64> tmdbId = co_await m_repository.resolveMovieTmdbId(*row);
    if (!tmdbId)
        co_return false;

    // These flags describe the row before the fetch and serve twice: together they decide whether
    // to ask TMDB at all, and below they decide one by one which fields may be filled. A field
    // added to one use usually needs the other too.
    const bool lacksLocalOverview = !overviewForLanguage(*row, m_repository.textLanguage());
    const bool lacksOverview = isEmpty(row->overview);
    const bool lacksBackdrop = isEmpty(row->backdropPath);
    const bool lacksGenres = isEmpty(row->genres);
    const bool lacksDirector = isEmpty(row->director);
    // A stored cast without a single photo counts as lacking, so it can be replaced by one that
    // has photos.
    const bool lacksCast = !TmdbDetailsJson::hasRichCastProfiles(row->cast);
    // Zero and negative values count as lacking, the same as null: a runtime of 0 or a rating of
    // 0.0 triggers a fetch.
    const bool lacksRuntime = !row->runtime || *row->runtime < 1;
    const bool lacksRating = !row->rating || *row->rating <= 0;
    const bool lacksReleaseDate = isEmpty(row->releaseDate);
    const bool lacksTitle = isBlank(row->tmdbTitle);
    const bool lacksProviders = isEmpty(row->productionCompanies);
    const bool needsTmdb = lacksLocalOverview || lacksOverview || lacksBackdrop || needsTmdbImageBackfill(row->posterPath) || lacksGenres
        || lacksDirector || lacksCast || lacksRuntime || lacksRating || lacksReleaseDate || lacksTitle || isBlank(row->logoPath)
        || lacksProviders;
    if (!needsTmdb)
        co_return false;

    const std::optional<QJsonObject> found = co_await m_repository.getMovieDetailsCached(*tmdbId, true, reason);
    if (!found)
        co_return false;
    const QJsonObject &details = *found;
    const QJsonValue overview = details.value(QStringLiteral("overview"));
    const QString poster = TmdbService::getPosterUrl(text(details, "poster_path"));

    MoviesCompanion values;
    // The answer must hold a title as well, so one without "title" and "original_title" does not
    // touch the column.
    if (const std::optional<QString> title = TmdbDetailsJson::textOr(details, "title", "original_title"); lacksTitle && title)
        values.tmdbTitle = title;
    if (lacksOverview)
        values.overview = overview.isString() ? std::optional<QString>(overview.toString()) : std::nullopt;
    // Runs for every fetched answer, whatever the reason for the fetch, unlike the general
    // overview above, which is filled only when it was empty.
    TmdbTextLanguage::write(TmdbTextLanguage::localizedValues(overview.toString(), m_repository.textLanguage()), values.overviewFr,
                            values.overviewEn);
    if (lacksReleaseDate)
        values.releaseDate = text(details, "release_date");
    if (lacksRating)
        values.rating = TmdbDetailsJson::vote(details);
    // No lacking flag here, because a poster that is already set may still give way to TMDB's. The
    // decision rests on the stored path and the new address together.
    if (shouldReplaceWithTmdbImage(row->posterPath, poster))
        values.posterPath = std::optional<QString>(poster);
    if (lacksBackdrop)
        values.backdropPath = std::optional<QString>(TmdbService::getBackdropUrl(text(details, "backdrop_path")));
    // The stored logo is passed in so that the helper can decide whether a replacement is due; no
    // result means the row keeps what it has.
    if (const std::optional<QString> logo = TmdbBestLogo::replacementFor(details, m_repository.imageLanguage(), row->logoPath))
        values.logoPath = logo;
    if (lacksGenres)
        values.genres = TmdbDetailsJson::genres(details);
    if (lacksDirector)
        values.director = TmdbDetailsJson::director(details);
    // When the answer has no cast, a stored cast without photos is kept rather than cleared.
    if (const std::optional<QString> cast = TmdbDetailsJson::cast(details); lacksCast && cast)
        values.cast = cast;
    if (lacksRuntime)
        values.runtime = runtimeOf(details);
    values.productionCompanies = TmdbDetailsJson::watchProviders(details);

    // Values and id are captured by copy, so the closure owns all it needs whenever the database
    // runs it.
    auto write = [values, movieId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {movieId}); };
    co_await m_repository.database().write(std::move(write));
    co_return true;
}

QCoro::Task<bool> TmdbDetailsLoader::ensureSeriesDetailsLoaded(qint64 seriesId, QString reason)
{
    try {
        co_return co_await loadSeries(seriesId, std::move(reason));
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error ensuring TMDB series details: ") + QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<bool> TmdbDetailsLoader::loadSeries(qint64 seriesId, QString reason)
{
    // The series and its seasons are read in one callback, on the same session, so that the checks
    // below work on one reading of both.
    auto read = [seriesId](DbSession &s) {
        return std::make_pair(s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {seriesId}),
                              s.select<SeasonsTable>(QStringLiteral("WHERE series_id = ? ORDER BY id"), {seriesId}));
    };
    const auto [row, seasons] = co_await m_repository.database().read(std::move(read));
    if (!row)
        co_return false;
    const std::optional<qint64> tmdbId = co_await m_repository.resolveSeriesTmdbId(*row);
    if (!tmdbId)
        co_return false;

    const bool lacksLocalPlot = !plotForLanguage(*row, m_repository.textLanguage());
    const bool lacksReleaseDate = !row->releaseDate;
    const bool lacksRating = !row->rating || *row->rating <= 0;
    const bool lacksBackdrop = isEmpty(row->backdropPath);
    const bool lacksTitle = isBlank(row->tmdbTitle);
    const bool lacksLogo = isBlank(row->logoPath);
    const bool lacksGenres = isEmpty(row->genres);
    const bool lacksCast = !TmdbDetailsJson::hasRichCastProfiles(row->cast);
    const bool lacksCreator = isEmpty(row->creator);
    const bool lacksTrailer = isEmpty(row->trailerKey);
    const bool lacksSeasonCount = !row->numberOfSeasons || *row->numberOfSeasons < 1;
    const bool lacksStatus = isEmpty(row->status);
    const bool lacksProviders = isEmpty(row->networks);
    // Season 0 is left out, so a missing date there never causes a fetch, while a missing date on
    // season 2 does. Once an answer has been fetched for any reason, syncSeasons updates season 0
    // as well.
    const bool seasonLacksDate = std::any_of(seasons.begin(), seasons.end(),
                                             [](const SeasonsData &season) { return season.seasonNumber > 0 && !season.airDate; });
    const bool rowNeedsTmdb = lacksLocalPlot || lacksReleaseDate || lacksRating || needsTmdbImageBackfill(row->posterPath) || lacksBackdrop
        || lacksTitle || lacksLogo || lacksGenres || lacksCast || lacksCreator || lacksTrailer || lacksSeasonCount || lacksStatus || lacksProviders;
    // Two separate reasons to fetch: a gap in the series row, or a dated season still to be found.
    // They are kept apart because the second alone does not call for an update of the series row.
    if (!rowNeedsTmdb && !seasonLacksDate)
        co_return false;

    const std::optional<QJsonObject> found = co_await m_repository.getTvDetailsCached(*tmdbId, true, reason);
    if (!found)
        co_return false;
    const QJsonObject &details = *found;

    bool wrote = false;
    const std::optional<QString> logo = TmdbBestLogo::replacementFor(details, m_repository.imageLanguage(), row->logoPath);
    // With a complete row and only a season date missing, this block is skipped unless the answer
    // brings a logo that should replace the stored one.
    if (rowNeedsTmdb || logo) {
        const QString overview = details.value(QStringLiteral("overview")).toString();
        const QString poster = TmdbService::getPosterUrl(text(details, "poster_path"));
        const QString backdrop = TmdbService::getBackdropUrl(text(details, "backdrop_path"));
        const QDateTime firstAired = TmdbDetailsJson::dateOf(details.value(QStringLiteral("first_air_date")).toString());
        const QJsonValue seasonCount = details.value(QStringLiteral("number_of_seasons"));

        SeriesCompanion values;
        if (const std::optional<QString> title = TmdbDetailsJson::textOr(details, "name", "original_name"); lacksTitle && title)
            values.tmdbTitle = title;
        // The general plot is filled only when blank, so a provider's text stays, while the French
        // and English columns are handled separately just below.
        if (isBlank(row->plot) && !overview.isEmpty())
            values.plot = std::optional<QString>(overview);
        TmdbTextLanguage::write(TmdbTextLanguage::localizedValues(overview, m_repository.textLanguage()), values.plotFr, values.plotEn);
        if (logo)
            values.logoPath = logo;
        // An absent or unreadable date comes back invalid from dateOf. Testing for that leaves the
        // column alone, and the next call will see it as lacking again.
        if (lacksReleaseDate && firstAired.isValid())
            values.releaseDate = std::optional<QDateTime>(firstAired);
        if (const std::optional<double> vote = TmdbDetailsJson::vote(details); lacksRating && vote)
            values.rating = vote;
        if (shouldReplaceWithTmdbImage(row->posterPath, poster))
            values.posterPath = std::optional<QString>(poster);
        if (lacksBackdrop && !backdrop.isEmpty())
            values.backdropPath = std::optional<QString>(backdrop);
        if (const std::optional<QString> genres = TmdbDetailsJson::genres(details); lacksGenres && genres)
            values.genres = genres;
        // Here, as with the other optional facts in this block, both sides must agree: the row
        // lacks the value and the answer has one. An incomplete answer therefore cannot blank a
        // stored value.
        if (const std::optional<QString> cast = TmdbDetailsJson::cast(details); lacksCast && cast)
            values.cast = cast;
        if (const std::optional<QString> creators = TmdbDetailsJson::creators(details); lacksCreator && creators)
            values.creator = creators;
        if (const std::optional<QString> trailer = TmdbDetailsJson::trailerKey(details); lacksTrailer && trailer)
            values.trailerKey = trailer;
        if (lacksSeasonCount && seasonCount.isDouble())
            values.numberOfSeasons = std::optional<qint64>(qint64(seasonCount.toDouble()));
        if (const std::optional<QString> status = text(details, "status"); lacksStatus && status)
            values.status = status;
        if (const std::optional<QString> providers = TmdbDetailsJson::watchProviders(details); lacksProviders && providers)
            values.networks = providers;
        auto write = [values, seriesId](DbSession &s) { return s.update(values, QStringLiteral("id = ?"), {seriesId}); };
        // The flag follows the number the update returns, not the mere attempt, so an update that
        // reports nothing leaves it false.
        wrote = co_await m_repository.database().write(std::move(write)) > 0;
    }
    // The series row is written already: a failed season sync must not report it as unchanged.
    bool seasonsUpdated = false;
    try {
        // Runs for every fetched answer, also when the series row itself needed nothing.
        seasonsUpdated = co_await syncSeasons(seasons, details);
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error syncing TMDB seasons: ") + QString::fromUtf8(error.what()));
    }
    co_return wrote || seasonsUpdated;
}

// Matches TMDB seasons to local ones by season number and updates only those found on both sides:
// no season is created or removed. Unlike the series row, where mostly gaps are filled, a season
// takes TMDB's value wherever it differs from the stored one. Returns true only if at least one
// season differed, so a second run with the same answer and freshly read rows writes nothing.
QCoro::Task<bool> TmdbDetailsLoader::syncSeasons(std::vector<SeasonsData> seasons, QJsonObject details)
{
    const QJsonValue tmdbSeasons = details.value(QStringLiteral("seasons"));
    if (!tmdbSeasons.isArray() || seasons.empty())
        co_return false;
    std::map<qint64, SeasonsData> byNumber;
    // If two local seasons share a number, the later one in the list replaces the earlier, and
    // only that row is updated. loadSeries passes them ordered by id, so the highest id wins.
    for (const SeasonsData &season : seasons)
        byNumber.insert_or_assign(season.seasonNumber, season);

    std::vector<std::pair<qint64, SeasonsCompanion>> updates;
    for (const QJsonValue &value : tmdbSeasons.toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue number = entry.value(QStringLiteral("season_number"));
        // A season number that is not a JSON number gets the same end marker as an unknown season,
        // so one test skips both.
        const auto local = number.isDouble() ? byNumber.find(qint64(number.toDouble())) : byNumber.end();
        if (local == byNumber.end())
            continue;
        const SeasonsData &row = local->second;
        SeasonsCompanion values;
        bool changed = false;
        const QDateTime aired = TmdbDetailsJson::dateOf(entry.value(QStringLiteral("air_date")).toString());
        // Calendar days are compared in local time, not exact instants, since dateOf yields a
        // local start of day. In a zone one hour ahead of UTC, a stored 2024-03-14 23:00 UTC is
        // locally 2024-03-15 and matches TMDB's "2024-03-15", so nothing is rewritten.
        if (aired.isValid() && (!row.airDate || row.airDate->toLocalTime().date() != aired.date())) {
            values.airDate = std::optional<QDateTime>(aired);
            changed = true;
        }
        const QJsonValue id = entry.value(QStringLiteral("id"));
        // The conversion through qint64 keeps all digits: 1234567 gives "1234567", whereas
        // formatting the double directly would give "1.23457e+06". A missing id gives an empty
        // text and is ignored.
        const QString idText = id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
        if (!idText.isEmpty() && idText != row.tmdbId.value_or(QString())) {
            values.tmdbId = std::optional<QString>(idText);
            changed = true;
        }
        if (const std::optional<QString> name = text(entry, "name"); name && *name != row.name) {
            values.name = *name;
            changed = true;
        }
        const qint64 episodes = qint64(entry.value(QStringLiteral("episode_count")).toDouble());
        // A missing or non-numeric count reads as 0, and the lower bound keeps it from replacing a
        // real one.
        if (episodes >= 1 && episodes != row.episodeCount) {
            values.episodeCount = episodes;
            changed = true;
        }
        if (const std::optional<QString> path = text(entry, "poster_path")) {
            const QString cover = TmdbService::getPosterUrl(path);
            // The full address is compared, because that is what the column stores, not the bare
            // path of the answer.
            if (cover != row.cover.value_or(QString())) {
                values.cover = std::optional<QString>(cover);
                changed = true;
            }
        }
        if (const std::optional<QString> plot = text(entry, "overview"); plot && *plot != row.plot.value_or(QString())) {
            values.plot = plot;
            changed = true;
        }
        if (changed)
            updates.emplace_back(row.id, values);
    }
    if (updates.empty())
        co_return false;
    // All changed seasons go into a single database write instead of one write for each.
    auto write = [updates](DbSession &s) {
        for (const auto &[id, values] : updates)
            s.update(values, QStringLiteral("id = ?"), {id});
    };
    co_await m_repository.database().write(std::move(write));
    co_return true;
}

QCoro::Task<bool> TmdbDetailsLoader::ensureSeriesEpisodesEnriched(qint64 seriesId)
{
    try {
        auto read = [seriesId](DbSession &s) {
            return std::make_pair(s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {seriesId}),
                                  s.selectOne<EpisodesTable>(QStringLiteral("WHERE series_id = ? ORDER BY id LIMIT 1"), {seriesId}));
        };
        const auto [row, firstEpisode] = co_await m_repository.database().read(std::move(read));
        if (!row)
            co_return false;
        const std::optional<qint64> tmdbId = co_await m_repository.resolveSeriesTmdbId(*row);
        // A series without local episodes ends here, as there is nothing to enrich.
        if (!tmdbId || !firstEpisode)
            co_return false;
        // The episode with the lowest id stands for the whole series, which spares reading them
        // all. If it has both texts, gaps in later episodes do not start a run.
        if (!isBlank(firstEpisode->tmdbTitle) && plotForLanguage(*firstEpisode, m_repository.textLanguage()))
            co_return false;
        developerLog(QStringLiteral("[TMDB] Enriching episodes for series %1 with TMDB data...").arg(seriesId));
        // Exceptions inside are caught and logged there, so the true below also follows a run in
        // which some seasons failed.
        co_await enrichSeriesEpisodes(seriesId, *tmdbId);
        co_return true;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error ensuring series episodes enriched: ") + QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<> TmdbDetailsLoader::enrichSeriesEpisodes(qint64 seriesId, qint64 tmdbId)
{
    try {
        developerLog(QStringLiteral("[TMDB] Enriching episodes for series %1 (TMDB: %2)...").arg(seriesId).arg(tmdbId));
        auto read = [seriesId](DbSession &s) {
            return std::make_pair(s.select<SeasonsTable>(QStringLiteral("WHERE series_id = ? ORDER BY id"), {seriesId}),
                                  s.select<EpisodesTable>(QStringLiteral("WHERE series_id = ? ORDER BY id"), {seriesId}));
        };
        const auto [seasons, episodes] = co_await m_repository.database().read(std::move(read));
        if (seasons.empty()) {
            developerLog(QStringLiteral("[TMDB] No local seasons found for series %1.").arg(seriesId));
            co_return;
        }
        // Grouped by the local row id of the season, not by its number, since that is what
        // episodes refer to.
        std::map<qint64, std::vector<EpisodesData>> bySeason;
        for (const EpisodesData &episode : episodes)
            bySeason[episode.seasonId].push_back(episode);
        for (const SeasonsData &season : seasons) {
            // The inner handler lets the loop go on to the next season; the outer one covers the
            // reading of the rows. Each season is awaited before the next starts, which keeps the
            // requests in sequence.
            try {
                // The lookup creates an empty list for a season without episodes, and enrichSeason
                // returns without writing for such a list.
                co_await enrichSeason(tmdbId, season, bySeason[season.id]);
            } catch (const std::exception &error) {
                developerLog(QStringLiteral("[TMDB] Error processing season %1: %2").arg(season.seasonNumber).arg(QString::fromUtf8(error.what())));
            }
        }
        developerLog(QStringLiteral("[TMDB] Finished enriching series %1.").arg(seriesId));
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("[TMDB] Error enriching series episodes: ") + QString::fromUtf8(error.what()));
    }
}

// Indexes TMDB's episodes by number, then walks the local ones and gathers an update for each
// match. Exceptions are not handled here but left to the caller's loop.
QCoro::Task<> TmdbDetailsLoader::enrichSeason(qint64 tmdbId, SeasonsData season, std::vector<EpisodesData> episodes)
{
    const QJsonObject details = co_await m_repository.service().getTvSeasonDetails(tmdbId, int(season.seasonNumber));
    const QJsonValue listed = details.value(QStringLiteral("episodes"));
    if (!listed.isArray() || episodes.empty())
        co_return;
    std::map<qint64, QJsonObject> byNumber;
    for (const QJsonValue &value : listed.toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue number = entry.value(QStringLiteral("episode_number"));
        bool isNumber = number.isDouble();
        // One flag covers both forms: for a JSON number it is already true, otherwise toLongLong
        // sets it. So 7 and "7" both give episode 7, and an entry with neither is dropped. If a
        // number occurs twice, the later entry wins.
        const qint64 episodeNumber = isNumber ? qint64(number.toDouble()) : number.toString().trimmed().toLongLong(&isNumber);
        if (isNumber)
            byNumber.insert_or_assign(episodeNumber, entry);
    }

    const QString language = m_repository.textLanguage();
    std::vector<std::pair<qint64, EpisodesCompanion>> updates;
    // The loop runs over local rows, so TMDB episodes without a local counterpart are ignored, and
    // two local rows with the same number both receive the same entry.
    for (const EpisodesData &episode : episodes) {
        const auto found = byNumber.find(episode.episodeNumber);
        if (found == byNumber.end())
            continue;
        const QJsonObject &entry = found->second;
        EpisodesCompanion values;
        const QJsonValue name = entry.value(QStringLiteral("name"));
        if (name.isString())
            values.tmdbTitle = std::optional<QString>(name.toString());
        const TmdbTextLanguage::LocalizedText plot = TmdbTextLanguage::localizedValues(entry.value(QStringLiteral("overview")).toString(), language);
        // The general plot is filled only when blank, with the French text preferred over the
        // English. The title above it, by contrast, is taken whenever TMDB gives one as text.
        if (isBlank(episode.plot) && (plot.french || plot.english))
            values.plot = plot.french ? plot.french : plot.english;
        TmdbTextLanguage::write(plot, values.plotFr, values.plotEn);
        // What TMDB lacks (a still, a rating, an id) leaves the provider's value in place.
        if (const std::optional<QString> still = text(entry, "still_path"))
            values.cover = std::optional<QString>(TmdbService::getPosterUrl(still));
        if (const std::optional<double> vote = TmdbDetailsJson::vote(entry))
            values.rating = vote;
        const QJsonValue id = entry.value(QStringLiteral("id"));
        if (id.isDouble())
            values.tmdbId = std::optional<QString>(QString::number(qint64(id.toDouble())));
        // A companion equal to a fresh one carries no value, so the episode is left out. The
        // gathered values are not compared with the stored row, so the count logged below is of
        // episodes written, not of episodes that differed.
        if (values != EpisodesCompanion())
            updates.emplace_back(episode.id, values);
    }
    if (updates.empty())
        co_return;
    auto write = [updates](DbSession &s) {
        for (const auto &[id, values] : updates)
            s.update(values, QStringLiteral("id = ?"), {id});
    };
    co_await m_repository.database().write(std::move(write));
    developerLog(QStringLiteral("[TMDB] Updated %1 episodes in season %2.").arg(updates.size()).arg(season.seasonNumber));
}
