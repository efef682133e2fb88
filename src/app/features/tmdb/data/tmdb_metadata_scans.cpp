/*
 * Turns each public scan into a run of the paged engine: `exclusive` guards the run with a flag,
 * `idScan` or `coreScan` counts the rows and describes pages and row work in a `TmdbPagedScan`,
 * and `run` adds the repository's clock, generation and metrics. Id scans hand each row's name to
 * the repository for matching; core scans fetch details and write only what the row lacks. Running
 * scans compare the generation they hold with the repository's, so one advance stops them all. The
 * automatic lock is separate from the flags: its holder calls `tryBeginAutomaticScan` first and
 * `endAutomaticScan` last.
 */
#include "features/tmdb/data/tmdb_metadata_scans.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "features/tmdb/data/tmdb_details_json.h"
#include "features/tmdb/data/tmdb_id_text.h"

namespace {

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

const QString kCategory = QStringLiteral("TMDB");

// Gives one of two fixed names, so it can go straight into the SQL text; row values are bound as
// parameters instead.
const char *tableOf(bool movies)
{
    return movies ? "movies" : "series";
}

// A rating of 0 or less counts as missing. The OR terms need their brackets because `coreScan`
// appends `AND id > ?`: AND binds tighter, so without them the id bound would apply to the last
// term alone.
QString movieCoreCondition()
{
    return QStringLiteral("tmdb_id IS NOT NULL AND (release_date IS NULL OR release_date = '' OR rating IS NULL OR rating <= 0"
                          " OR tmdb_title IS NULL OR tmdb_title = '')");
}

// The release date has no test for empty text here: `fillCoreMetadata` fills it from a QDateTime
// for series and from text for movies.
QString seriesCoreCondition()
{
    return QStringLiteral("tmdb_id IS NOT NULL AND (rating IS NULL OR rating <= 0 OR release_date IS NULL OR tmdb_title IS NULL"
                          " OR tmdb_title = '')");
}

// Text of spaces only counts as blank too; a number never does.
bool isBlank(const SqlValue &value)
{
    return value.isNull() || (value.isText() && value.text().trimmed().isEmpty());
}

// The rating and TMDB title a row lacks and the details have.
struct CoreFacts {
    // None leaves the column alone, either because the row has a value or because the details
    // offer none.
    std::optional<double> rating;
    std::optional<QString> title;
};

// Sets the two fields both kinds of row share; the caller adds the release date, whose type
// differs. A missing fact leaves its field as in an empty companion, which is how `writeIfAny`
// sees that there is nothing to write.
template <typename Companion> Companion companionWith(const CoreFacts &facts)
{
    Companion values;
    if (facts.rating)
        values.rating = facts.rating;
    if (facts.title)
        values.tmdbTitle = facts.title;
    return values;
}

// One update of the row when there is anything to write.
template <typename Companion> QCoro::Task<bool> writeIfAny(AppDatabase &database, qint64 id, Companion values)
{
    // Equal to a fresh companion means that no field was set: the database is not touched and the
    // row does not count as updated.
    if (values == Companion())
        co_return false;
    auto job = [values, id](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
    co_await database.write(std::move(job));
    co_return true;
}

} // namespace

TmdbMetadataScans::TmdbMetadataScans(TmdbRepository &repository, TmdbScanPacing pacing)
    : m_repository(repository)
    , m_pacing(pacing)
{
}

// The text is taken by value and copied into the job, so it lasts across the await. A result that
// is not an integer counts as 0.
QCoro::Task<int> TmdbMetadataScans::countRows(QString sql)
{
    auto job = [sql](DbSession &s) { return s.scalar(sql); };
    const SqlValue value = co_await m_repository.database().read(std::move(job));
    co_return value.isInteger() ? int(value.integer()) : 0;
}

// The generation goes in as a function, not a number, so that the engine notices a cancel made
// while it runs.
QCoro::Task<int> TmdbMetadataScans::run(TmdbPagedScan scan)
{
    co_return co_await runPagedScan(std::move(scan), [this] { return m_repository.scanGeneration(); }, m_repository.clock(), m_pacing,
                                    m_repository.scanMetrics());
}

// `scan` has to stay a by-value parameter: some callers pass a lambda that is itself a coroutine,
// and it reads its captures from this copy until it has finished.
QCoro::Task<int> TmdbMetadataScans::exclusive(bool &running, QString skippedLine, QString skippedRecord, std::function<QCoro::Task<int>()> scan)
{
    // No await lies between this test and setting the flag, so another call on the same thread
    // cannot get in between.
    if (running) {
        developerLog(skippedLine);
        diagnostics().debug(kCategory, skippedRecord);
        co_return 0;
    }
    running = true;
    // The flag is cleared on both ways out; left set after an exception, it would make every later
    // scan of this kind give 0.
    try {
        const int count = co_await scan();
        running = false;
        co_return count;
    } catch (...) {
        running = false;
        throw;
    }
}

// Movies and series have separate flags, so one scan of each can run together.
QCoro::Task<int> TmdbMetadataScans::scanMissingMovies(Progress onProgress)
{
    co_return co_await exclusive(m_scanningMovies, QStringLiteral("[TMDB] Movies scan already running, skipping."),
                                 QStringLiteral("Movies scan already running, skipping"),
                                 [this, onProgress] { return idScan(Kind::movie, onProgress); });
}

QCoro::Task<int> TmdbMetadataScans::scanMissingSeries(Progress onProgress)
{
    co_return co_await exclusive(m_scanningSeries, QStringLiteral("[TMDB] Series scan already running, skipping."),
                                 QStringLiteral("Series scan already running, skipping"), [this, onProgress]() -> QCoro::Task<int> {
                                     // The error is logged and thrown on, so `exclusive` still
                                     // clears the flag and the caller still learns of the failure.
                                     try {
                                         co_return co_await idScan(Kind::series, onProgress);
                                     } catch (const std::exception &error) {
                                         developerLog(QStringLiteral("Error scanning missing series: ") + QString::fromUtf8(error.what()));
                                         diagnostics().error(kCategory, QStringLiteral("Error scanning missing series"), std::nullopt,
                                                             ErrorDescription(error));
                                         throw;
                                     }
                                 });
}

QCoro::Task<int> TmdbMetadataScans::idScan(Kind kind, Progress onProgress)
{
    const bool movies = kind == Kind::movie;
    // Read before the first await: a cancel during the count or the profile query then stops the
    // scan before its first page.
    const int generation = m_repository.scanGeneration();
    const QString table = QLatin1String(tableOf(movies));
    const int total = co_await countRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tmdb_id IS NULL").arg(table));
    developerLog(QStringLiteral("[SCAN] Scanning %1 %2 missing tmdbId...").arg(total).arg(table));
    diagnostics().info(kCategory, QStringLiteral("Scanning %1 %2 missing TMDB ID").arg(total).arg(table));

    // Lists only profiles that have a row without an id. When there are none, the list is empty
    // but present and the engine walks nothing; an absent list would mean one pass without a
    // profile.
    auto profilesJob = [table](DbSession &s) {
        QList<qint64> ids;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT DISTINCT profile_id FROM %1 WHERE tmdb_id IS NULL AND profile_id IS NOT NULL"
                                                        " ORDER BY profile_id")
                                             .arg(table)))
            ids.append(row.at(0).integer());
        return ids;
    };
    const QList<qint64> profileIds = co_await m_repository.database().read(std::move(profilesJob));

    TmdbPagedScan scan;
    scan.generation = generation;
    scan.label = movies ? QStringLiteral("Movies scan") : QStringLiteral("Series scan");
    scan.total = total;
    scan.onProgress = std::move(onProgress);
    scan.profileIds = profileIds;
    // Matched rows drop out of the condition while the scan runs, so pages go on by id and not by
    // offset. With 50 of the first 200 rows matched, OFFSET 200 would jump over 50 open rows; `id
    // > cursor` goes on right after the last row seen and does not bring unmatched rows up again.
    scan.loadPage = [this, table](std::optional<qint64> profileId, qint64 cursor, int limit) -> QCoro::Task<SqlRows> {
        auto job = [table, profileId, cursor, limit](DbSession &s) {
            return s.query(QStringLiteral("SELECT id, name FROM %1 WHERE tmdb_id IS NULL AND profile_id = ? AND id > ? ORDER BY id LIMIT ?").arg(table),
                           {profileId.value_or(0), cursor, limit});
        };
        co_return co_await m_repository.database().read(std::move(job));
    };
    // The generation travels with each row, so the repository can tell when a match belongs to a
    // cancelled scan.
    scan.work = [this, movies, generation](SqlRow row) -> QCoro::Task<bool> {
        const qint64 id = row.value(u"id").integer();
        const QString name = row.value(u"name").text();
        if (movies)
            co_return co_await m_repository.autoMatchMovieIdOnly(id, name, generation);
        co_return co_await m_repository.autoMatchSeriesIdOnly(id, name, generation);
    };
    const int matched = co_await run(std::move(scan));

    if (movies) {
        developerLog(QStringLiteral("[SCAN] Scan finished. Matched %1 / %2 movies.").arg(matched).arg(total));
        diagnostics().info(kCategory, QStringLiteral("Movie scan finished. Matched %1 / %2").arg(matched).arg(total));
    } else {
        developerLog(QStringLiteral("[SCAN] Series Scan finished. Matched %1 / %2 series.").arg(matched).arg(total));
        diagnostics().info(kCategory, QStringLiteral("Series scan finished. Matched %1 / %2").arg(matched).arg(total));
    }
    co_return matched;
}

// Shares its flag with the release date scan, since both run the same core scan over movies: while
// one runs, the other gives 0. Errors reach the caller here, whereas the release date scan logs
// them.
QCoro::Task<int> TmdbMetadataScans::scanMissingMovieRatings(int limit)
{
    co_return co_await exclusive(m_scanningMovieCore, QStringLiteral("[TMDB] Movie rating scan already running, skipping."),
                                 QStringLiteral("Movie rating scan already running, skipping"),
                                 [this, limit] { return coreScan(Kind::movie, limit, {}); });
}

QCoro::Task<int> TmdbMetadataScans::scanMissingMovieReleaseDates(std::optional<int> limit, Progress onProgress)
{
    co_return co_await exclusive(m_scanningMovieCore, QStringLiteral("[TMDB] ReleaseDate scan already running, skipping."),
                                 QStringLiteral("Release date scan already running, skipping"),
                                 [this, limit, onProgress]() -> QCoro::Task<int> {
                                     try {
                                         co_return co_await coreScan(Kind::movie, limit, onProgress);
                                     } catch (const std::exception &error) {
                                         developerLog(QStringLiteral("Error scanning missing movie release dates: ") + QString::fromUtf8(error.what()));
                                         diagnostics().error(kCategory, QStringLiteral("Error scanning missing movie release dates"), std::nullopt,
                                                             ErrorDescription(error));
                                     }
                                     // Reached only after a logged error: the caller gets 0
                                     // updated rows instead of an exception.
                                     co_return 0;
                                 });
}

QCoro::Task<int> TmdbMetadataScans::scanMissingSeriesRatings(std::optional<int> limit, Progress onProgress)
{
    co_return co_await exclusive(m_scanningSeriesCore, QStringLiteral("[TMDB] Series rating scan already running, skipping."),
                                 QStringLiteral("Series rating scan already running, skipping"),
                                 [this, limit, onProgress] { return coreScan(Kind::series, limit, onProgress); });
}

// Runs as one pass over the whole table, without a profile list, so a limit counts rows across all
// profiles.
QCoro::Task<int> TmdbMetadataScans::coreScan(Kind kind, std::optional<int> limit, Progress onProgress)
{
    const bool movies = kind == Kind::movie;
    const QString table = QLatin1String(tableOf(movies));
    const QString condition = movies ? movieCoreCondition() : seriesCoreCondition();
    const int candidates = co_await countRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition));
    if (candidates == 0) {
        developerLog(QStringLiteral("[TMDB] No %1 missing core metadata.").arg(table));
        if (movies)
            diagnostics().info(kCategory, QStringLiteral("No movies missing core metadata"));
        co_return 0;
    }
    // The number progress is measured against. With 120 candidates, a limit of 50 gives 50 and a
    // limit of 500 gives 120; no limit, 0 or a negative one gives 120 as well.
    const int total = limit && *limit > 0 && *limit < candidates ? *limit : candidates;
    if (movies) {
        developerLog(QStringLiteral("[TMDB] Scanning %1 movies missing release/rating/title...").arg(total));
        diagnostics().info(kCategory, QStringLiteral("Scanning %1 movies missing release/rating/title").arg(total));
    }

    TmdbPagedScan scan;
    scan.generation = m_repository.scanGeneration();
    scan.label = movies ? QStringLiteral("Movie core-metadata scan") : QStringLiteral("Series core-metadata scan");
    scan.total = total;
    scan.onProgress = std::move(onProgress);
    // Follows the same rule as `total`: a limit below 1 leaves `maxItems` unset and all candidates
    // are walked.
    if (limit && *limit >= 1)
        scan.maxItems = *limit;
    // Filled rows leave the condition, while rows TMDB has no value for stay in it; the id cursor
    // passes each of them once per scan.
    scan.loadPage = [this, table, condition](std::optional<qint64>, qint64 cursor, int pageLimit) -> QCoro::Task<SqlRows> {
        auto job = [table, condition, cursor, pageLimit](DbSession &s) {
            return s.query(QStringLiteral("SELECT id, tmdb_id, release_date, rating, tmdb_title FROM %1 WHERE %2 AND id > ? ORDER BY id LIMIT ?")
                               .arg(table, condition),
                           {cursor, pageLimit});
        };
        co_return co_await m_repository.database().read(std::move(job));
    };
    scan.work = [this, kind](SqlRow row) { return fillCoreMetadata(kind, std::move(row)); };
    const int updated = co_await run(std::move(scan));

    const QString noun = movies ? QStringLiteral("Movie") : QStringLiteral("Series");
    developerLog(QStringLiteral("[TMDB] %1 core metadata scan finished. Updated %2 / %3%4")
                     .arg(noun)
                     .arg(updated)
                     .arg(total)
                     .arg(movies ? QStringLiteral(" movies.") : QStringLiteral(".")));
    diagnostics().info(kCategory, QStringLiteral("%1 core metadata scan finished. Updated %2 / %3").arg(noun).arg(updated).arg(total));
    co_return updated;
}

// True only when the row was written. An unusable id, missing details and nothing to add give
// false, and so does an error: it is logged here, so that one failing row does not end the scan
// for the others.
QCoro::Task<bool> TmdbMetadataScans::fillCoreMetadata(Kind kind, SqlRow row)
{
    const bool movies = kind == Kind::movie;
    try {
        // A null id goes to the parser as none. Without a parsed id the row ends here and no
        // details are asked for.
        const std::optional<qint64> tmdbId =
            TmdbIdText::parse(row.value(u"tmdb_id").isNull() ? std::nullopt : std::optional<QString>(row.value(u"tmdb_id").text()));
        if (!tmdbId)
            co_return false;
        const std::optional<QJsonObject> details =
            movies ? co_await m_repository.getMovieDetailsCached(*tmdbId, false, QStringLiteral("scan_movie_core_metadata"))
                   : co_await m_repository.getTvDetailsCached(*tmdbId, false, QStringLiteral("scan_series_core_metadata"));
        if (!details)
            co_return false;

        // TMDB reports an average of 0 for a title without votes, so only a number above 0 counts
        // as a rating.
        const QJsonValue vote = details->value(QStringLiteral("vote_average"));
        const std::optional<double> rating = vote.isDouble() && vote.toDouble() > 0 ? std::optional<double>(vote.toDouble()) : std::nullopt;
        std::optional<QString> title = TmdbDetailsJson::text(*details, movies ? "title" : "name");
        if (!title)
            title = TmdbDetailsJson::text(*details, movies ? "original_title" : "original_name");
        const std::optional<QString> released = TmdbDetailsJson::text(*details, movies ? "release_date" : "first_air_date");

        const SqlValue storedRating = row.value(u"rating");
        // SQLite can hand back a whole number as an integer, so both number types are read; null
        // or text becomes 0, which means missing.
        const double storedValue = storedRating.isReal() ? storedRating.real() : storedRating.isInteger() ? double(storedRating.integer()) : 0;
        // With 0 stored and 7.4 from TMDB, 7.4 is written; with 6.1 stored, the rating is left out
        // and stays. The title follows the same rule, so a value the row already has is not
        // replaced.
        const CoreFacts facts{storedValue <= 0 ? rating : std::nullopt, isBlank(row.value(u"tmdb_title")) ? title : std::nullopt};
        const qint64 id = row.value(u"id").integer();
        if (movies) {
            MoviesCompanion values = companionWith<MoviesCompanion>(facts);
            if (isBlank(row.value(u"release_date")) && released)
                values.releaseDate = released;
            co_return co_await writeIfAny(m_repository.database(), id, values);
        }
        SeriesCompanion values = companionWith<SeriesCompanion>(facts);
        // A date such as 2019-04-14 becomes the start of that day. Missing or unreadable text
        // gives an invalid QDateTime, and the release date is then left out of the update.
        const QDateTime firstAired = released ? QDateTime::fromString(*released, Qt::ISODate) : QDateTime();
        if (row.value(u"release_date").isNull() && firstAired.isValid())
            values.releaseDate = std::optional<QDateTime>(firstAired);
        co_return co_await writeIfAny(m_repository.database(), id, values);
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("[TMDB] Core metadata of %1 row failed: %2").arg(QLatin1String(tableOf(movies)), QString::fromUtf8(error.what())));
    }
    co_return false;
}

// Does not wait for the scans: each finds the changed generation at its next check. Its flag stays
// set until then, so a scan of the same kind started right after a cancel can still be skipped.
void TmdbMetadataScans::cancelRunningScans(const QString &reason)
{
    m_repository.advanceScanGeneration();
    developerLog(QStringLiteral("[TMDB] Enrichment cancelled (reason: %1), generation is now %2.").arg(reason).arg(m_repository.scanGeneration()));
    diagnostics().info(kCategory, QStringLiteral("Enrichment cancelled (reason: %1)").arg(reason));
}

// True hands the lock to the caller, who must call `endAutomaticScan` however the work ends, as
// nothing else here clears it. False leaves the state unchanged.
bool TmdbMetadataScans::tryBeginAutomaticScan()
{
    if (m_automaticScanRunning) {
        developerLog(QStringLiteral("[TMDB] Automatic scan already running, skip trigger from background_loader."));
        return false;
    }
    // Empty until a first automatic scan has ended, so that one meets no cooldown.
    if (m_lastAutomaticScanEndedAt) {
        const qint64 passedMs = m_lastAutomaticScanEndedAt->msecsTo(m_repository.clock().now());
        const qint64 cooldownMs = std::chrono::duration_cast<std::chrono::milliseconds>(kAutomaticCooldown).count();
        // Ended 5 minutes ago: 300,000 ms passed of 1,200,000, so the trigger is refused and the
        // log says 15m left. The division drops the rest, so less than a minute shows as 0m.
        if (passedMs < cooldownMs) {
            developerLog(QStringLiteral("[TMDB] Automatic scan cooldown active (%1m left), skip trigger from background_loader.")
                             .arg((cooldownMs - passedMs) / 60'000));
            return false;
        }
    }
    m_automaticScanRunning = true;
    developerLog(QStringLiteral("[TMDB] Automatic scan lock acquired by background_loader."));
    return true;
}

// The cooldown counts from the end of a scan, so a long run does not use it up.
void TmdbMetadataScans::endAutomaticScan()
{
    m_automaticScanRunning = false;
    m_lastAutomaticScanEndedAt = m_repository.clock().now();
    developerLog(QStringLiteral("[TMDB] Automatic scan lock released by background_loader."));
}

void TmdbMetadataScans::logRuntimeStats(const QString &label)
{
    m_repository.service().stats().maybeLogSummary(label);
}
