/*
 * Answers in the same steps for films and series: read the row, resolve its TMDB id, return the
 * row's own facts when they suffice, otherwise take the details, store what the row lacks and
 * build the answer. The public methods only guard movie() and series(), turning a std::exception
 * into a log entry and none. The row is read once, so the gap tests after the request still judge
 * the state from before it. Stored columns and answer are built separately: the companion collects
 * the changes for updateRow(), while the answer may also carry facts that are not written.
 */
#include "features/tmdb/data/tmdb_enriched_metadata.h"

#include "core/services/diagnostics_logger.h"
#include "core/utils/string_cleaner.h"
#include "domain/series/localized_text.h"
#include "features/tmdb/data/tmdb_best_logo.h"
#include "features/tmdb/data/tmdb_details_json.h"
#include "features/tmdb/data/tmdb_id_text.h"
#include "features/tmdb/data/tmdb_row_text.h"
#include "features/tmdb/data/tmdb_text_language.h"
#include "shared/utils/image_address_rules.h"

namespace {

using TmdbRowText::firstNonEmpty;
using TmdbRowText::isBlank;
using TmdbRowText::isEmpty;

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

// A missing or null JSON field reads as an empty string through toString(); this turns it back
// into none before an image address is built from it.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Zero-padded to the form TMDB uses for its dates, so 5 March 2024 gives "2024-03-05". No date
// gives an empty string. The time of day is dropped without converting the time zone.
QString formatDateOnly(const std::optional<QDateTime> &date)
{
    if (!date)
        return QString();
    const QDate day = date->date();
    return QStringLiteral("%1-%2-%3").arg(day.year(), 4, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.day(), 2, 10, QLatin1Char('0'));
}

// What a row shows as backdrop and poster before TMDB is asked.
struct RowArtwork {
    std::optional<QString> backdrop;
    std::optional<QString> poster;
};

// A poster can stand in for the backdrop and a logo for both, but a backdrop never stands in for
// the poster. A row holding only a poster therefore has a backdrop here, although its backdropPath
// column is still a gap to fill.
template <typename Row> RowArtwork artworkOf(const Row &row)
{
    return {firstNonEmpty({row.backdropPath, row.posterPath, row.logo}), firstNonEmpty({row.posterPath, row.logo})};
}

// The TMDB facts that films and series take into their rows the same way.
struct SharedFacts {
    std::optional<QString> title;
    std::optional<double> vote;
    QString poster;
    QString backdrop;
    // Set only when the stored logo is to change: the comparison with the row is made before this
    // is filled, so fillSharedGaps() writes it without a further test.
    std::optional<QString> logo;
};

// Sets the columns the row lacks, and a TMDB poster in place of a provider's; true when any is set.
template <typename Row, typename Companion> bool fillSharedGaps(const Row &row, bool lacksBackdrop, const SharedFacts &facts, Companion &values)
{
    bool filled = false;
    // Setting a column and raising the flag belong together: a column set without the flag could
    // miss being written, since the callers use the result to decide on the update.
    const auto fill = [&filled](auto &column, auto value) {
        column = value;
        filled = true;
    };
    // Cleaned first, so a stored title of spaces counts as missing.
    if (isBlank(TmdbIdText::cleanTitle(row.tmdbTitle)) && facts.title)
        fill(values.tmdbTitle, facts.title);
    // A rating of 0 or below counts as unrated and gives way to TMDB's vote; a stored 6.5 stays.
    if ((!row.rating || *row.rating <= 0) && facts.vote)
        fill(values.rating, facts.vote);
    if (shouldReplaceWithTmdbImage(row.posterPath, facts.poster))
        fill(values.posterPath, std::optional<QString>(facts.poster));
    // The caller decides what a missing backdrop is, because films test the column with isEmpty()
    // and series with isBlank().
    if (lacksBackdrop && !facts.backdrop.isEmpty())
        fill(values.backdropPath, std::optional<QString>(facts.backdrop));
    if (facts.logo)
        fill(values.logoPath, facts.logo);
    return filled;
}

// Takes the companion by value and copies it with the id into the job, so the job does not refer
// to the caller's variables. The caller goes on only once the write has finished.
template <typename Companion> QCoro::Task<> updateRow(AppDatabase &database, qint64 id, Companion values)
{
    auto job = [values, id](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
    co_await database.write(std::move(job));
}

} // namespace

TmdbEnrichedMetadata::TmdbEnrichedMetadata(TmdbRepository &repository) : m_repository(repository) {}

QCoro::Task<std::optional<TmdbMetadata>> TmdbEnrichedMetadata::getEnrichedMetadataForMovie(qint64 id)
{
    try {
        // Awaited inside the try block on purpose: handing the task on unawaited would let its
        // exceptions surface after the handler is gone.
        co_return co_await movie(id);
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error getting enriched TMDB metadata for movie: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TmdbMetadata>> TmdbEnrichedMetadata::getEnrichedMetadataForSeries(qint64 id)
{
    try {
        co_return co_await series(id);
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Error getting enriched TMDB metadata for series: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TmdbMetadata>> TmdbEnrichedMetadata::movie(qint64 id)
{
    const std::optional<Movie> row = co_await m_repository.movieRow(id);
    if (!row)
        co_return std::nullopt;
    const std::optional<qint64> tmdbId = co_await m_repository.resolveMovieTmdbId(*row);
    if (!tmdbId)
        co_return std::nullopt;

    // Read once, so that the check of the stored text and the choice of the column written later
    // use the same language.
    const QString language = m_repository.textLanguage();
    const RowArtwork artwork = artworkOf(*row);
    const std::optional<QString> storedTitle = TmdbIdText::cleanTitle(row->tmdbTitle);
    // Two readings of the stored text: localOverview decides whether the row suffices, resolved is
    // the text that is shown. A film with a resolved text but no local one still goes on to the
    // details.
    const std::optional<QString> localOverview = overviewForLanguage(*row, language);
    const std::optional<QString> resolved = resolvedOverview(*row, language);
    const QString rowTitle = storedTitle.value_or(StringCleaner::cleanDisplayTitle(row->name, row->group));

    TmdbMetadata answer;
    answer.tmdbId = *tmdbId;
    answer.mediaType = QStringLiteral("movie");
    // All three must hold, otherwise the details are fetched. The test on artwork.backdrop also
    // permits its dereference below.
    if (localOverview && artwork.backdrop && !needsTmdbImageBackfill(artwork.poster)) {
        answer.title = rowTitle;
        answer.originalTitle = row->name;
        answer.overview = resolved.value_or(QString());
        answer.posterPath = artwork.poster.value_or(QString());
        answer.backdropPath = *artwork.backdrop;
        answer.voteAverage = row->rating;
        answer.releaseDate = row->releaseDate.value_or(QString());
        co_return answer;
    }

    const std::optional<QJsonObject> found =
        co_await m_repository.getMovieDetailsCached(*tmdbId, false, QStringLiteral("enriched_movie_metadata_fetch"));
    if (!found)
        co_return std::nullopt;
    const QJsonObject &details = *found;
    const QJsonValue overview = details.value(QStringLiteral("overview"));
    const QString tmdbOverview = overview.toString();
    const QString backdrop = TmdbService::getBackdropUrl(nonEmpty(details.value(QStringLiteral("backdrop_path")).toString()));
    const QString poster = TmdbService::getPosterUrl(nonEmpty(details.value(QStringLiteral("poster_path")).toString()));
    const std::optional<QString> logo = TmdbBestLogo::replacementFor(details, m_repository.imageLanguage(), row->logoPath);
    const std::optional<double> vote = TmdbDetailsJson::vote(details);
    const QString releaseDate = details.value(QStringLiteral("release_date")).toString();
    // The two calls swap the keys: the shown title prefers "title", the source title prefers
    // "original_title", and each takes the other when its first choice gives nothing.
    const std::optional<QString> tmdbTitle = TmdbDetailsJson::textOr(details, "title", "original_title");
    const QString sourceTitle = TmdbDetailsJson::textOr(details, "original_title", "title").value_or(row->name);

    MoviesCompanion values;
    const SharedFacts facts{tmdbTitle, vote, poster, backdrop, logo};
    // Tests the row's own column rather than artwork.backdrop, which may be a poster standing in;
    // otherwise such a row would never receive its real backdrop.
    bool triggered = fillSharedGaps(*row, isEmpty(row->backdropPath), facts, values);
    if (isEmpty(row->overview) && !tmdbOverview.isEmpty()) {
        values.overview = std::optional<QString>(tmdbOverview);
        triggered = true;
    }
    if (isEmpty(row->releaseDate) && !releaseDate.isEmpty()) {
        values.releaseDate = std::optional<QString>(releaseDate);
        triggered = true;
    }
    // The second condition covers a row whose other columns are full but which has no overview for
    // this language: TMDB's text alone is then reason enough to write.
    if (triggered || (!localOverview && !tmdbOverview.isEmpty())) {
        TmdbTextLanguage::write(TmdbTextLanguage::localizedValues(tmdbOverview, language), values.overviewFr, values.overviewEn);
        co_await updateRow(m_repository.database(), id, values);
    }

    answer.title = tmdbTitle.value_or(rowTitle);
    answer.originalTitle = sourceTitle;
    // An empty string from TMDB is an answer and is kept; only a null or missing overview falls
    // back to the row's text.
    answer.overview = overview.isString() ? tmdbOverview : resolved.value_or(QString());
    // Artwork, vote and date of a film come from the details alone here, whereas series() falls
    // back to the row for them.
    answer.posterPath = poster;
    answer.backdropPath = backdrop;
    answer.voteAverage = vote;
    answer.releaseDate = releaseDate;
    co_return answer;
}

QCoro::Task<std::optional<TmdbMetadata>> TmdbEnrichedMetadata::series(qint64 id)
{
    const std::optional<SeriesData> row = co_await m_repository.seriesRow(id);
    if (!row)
        co_return std::nullopt;
    const std::optional<qint64> tmdbId = co_await m_repository.resolveSeriesTmdbId(*row);
    if (!tmdbId)
        co_return std::nullopt;

    const QString language = m_repository.textLanguage();
    const RowArtwork artwork = artworkOf(*row);
    const std::optional<QString> storedTitle = TmdbIdText::cleanTitle(row->tmdbTitle);
    const std::optional<QString> resolved = resolvedPlot(*row, language);
    const QString rowTitle = storedTitle.value_or(StringCleaner::cleanDisplayTitle(row->name, row->groupTitle));
    const QString storedDate = formatDateOnly(row->releaseDate);

    TmdbMetadata answer;
    answer.tmdbId = *tmdbId;
    answer.mediaType = QStringLiteral("tv");
    // Filled from the row up front because three exits build on it: the row suffices, TMDB has no
    // details, or the details replace single fields further down.
    answer.title = rowTitle;
    answer.originalTitle = row->name;
    answer.overview = resolved.value_or(QString());
    answer.voteAverage = row->rating;
    answer.releaseDate = storedDate;
    // Unlike for films, the resolved plot itself is the test, so whatever text resolvedPlot()
    // finds can spare the request.
    if (resolved && artwork.backdrop && !needsTmdbImageBackfill(artwork.poster)) {
        answer.posterPath = artwork.poster.value_or(QString());
        answer.backdropPath = *artwork.backdrop;
        co_return answer;
    }

    const std::optional<QJsonObject> found =
        co_await m_repository.getTvDetailsCached(*tmdbId, false, QStringLiteral("enriched_series_metadata_fetch"));
    if (!found) {
        answer.posterPath = artwork.poster.value_or(QString());
        // Leaves out the poster, the same order as at the end of this method when TMDB names no
        // backdrop.
        answer.backdropPath = firstNonEmpty({row->backdropPath, row->logo}).value_or(QString());
        co_return answer;
    }
    const QJsonObject &details = *found;
    const QJsonValue overview = details.value(QStringLiteral("overview"));
    const QString tmdbOverview = overview.toString().trimmed();
    const QJsonValue firstAirDate = details.value(QStringLiteral("first_air_date"));
    const QString firstAired = firstAirDate.toString().trimmed();
    const QDateTime airDate = TmdbDetailsJson::dateOf(firstAired);
    const QString backdrop = TmdbService::getBackdropUrl(nonEmpty(details.value(QStringLiteral("backdrop_path")).toString()));
    const QString poster = TmdbService::getPosterUrl(nonEmpty(details.value(QStringLiteral("poster_path")).toString()));
    const std::optional<QString> logo = TmdbBestLogo::replacementFor(details, m_repository.imageLanguage(), row->logoPath);
    const std::optional<double> vote = TmdbDetailsJson::vote(details);
    const std::optional<QString> tmdbTitle = TmdbDetailsJson::textOr(details, "name", "original_name");
    const QString sourceTitle = TmdbDetailsJson::textOr(details, "original_name", "name").value_or(row->name);

    SeriesCompanion values;
    const SharedFacts facts{tmdbTitle, vote, poster, backdrop, logo};
    bool triggered = fillSharedGaps(*row, isBlank(row->backdropPath), facts, values);
    // The column holds a date, not text, so only a first air date that parsed is stored. The
    // answer further down uses TMDB's text itself.
    if (!row->releaseDate && airDate.isValid()) {
        values.releaseDate = std::optional<QDateTime>(airDate);
        triggered = true;
    }
    if (triggered || (!plotForLanguage(*row, language) && !tmdbOverview.isEmpty())) {
        // A blank plot does not set the flag; it is filled along with a write that is happening
        // anyway.
        if (isBlank(row->plot) && !tmdbOverview.isEmpty())
            values.plot = std::optional<QString>(tmdbOverview);
        TmdbTextLanguage::write(TmdbTextLanguage::localizedValues(tmdbOverview, language), values.plotFr, values.plotEn);
        co_await updateRow(m_repository.database(), id, values);
    }

    answer.title = tmdbTitle.value_or(rowTitle);
    answer.originalTitle = sourceTitle;
    // Without a text from TMDB the plot set from the row at the start stays.
    if (overview.isString())
        answer.overview = tmdbOverview;
    // TMDB's poster first, then the row's own poster, then its logo; an empty string only when
    // none of them is there.
    answer.posterPath = firstNonEmpty({nonEmpty(poster), row->posterPath, row->logo}).value_or(QString());
    answer.backdropPath = firstNonEmpty({nonEmpty(backdrop), row->backdropPath, row->logo}).value_or(QString());
    if (vote)
        answer.voteAverage = vote;
    // An empty text from TMDB also replaces the stored date; null or a missing field keeps it.
    if (firstAirDate.isString())
        answer.releaseDate = firstAired;
    co_return answer;
}
