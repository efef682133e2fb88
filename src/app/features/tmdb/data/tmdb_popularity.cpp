/*
 * Keeps TMDB's popular movie and series lists, links their entries to playlist rows and gives
 * local rows in TMDB's order. `popular` serves a fresh, complete list, joins a running fetch or
 * starts one; `fetchPopular` stores the pages and plans a retry when one came back empty. A scan
 * first counts rows that already carry a popular id and looks up titles by full text only if these
 * are too few. Calls that arrive during a fetch or scan share its `SharedOutcome`. The sorted
 * lists use only what is cached or under way, and recommendations have their own caches.
 */
#include "features/tmdb/data/tmdb_popularity.h"

#include "core/database/write_pacing.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/perf_trace.h"
#include "core/utils/fuzzy_search.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/tmdb/data/tmdb_details_json.h"
#include "features/tmdb/data/tmdb_matcher.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "shared/utils/described_version.h"

#include <QElapsedTimer>

#include <set>

namespace {

using Kind = TmdbPopularity::Kind;

const QString kArea = QStringLiteral("TMDB");

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(kArea, message);
}

// A timing line of a sampled run only.
void perfLine(const QString &message)
{
    if (PerfTrace::enabled())
        qInfo().noquote() << QStringLiteral("[PERF] ") + message;
}

// What differs between the film and the series side.
struct Side {
    QString table;
    QString ftsTable;
    // Keys of a TMDB entry: a movie is named under `title`, a series under `name`.
    const char *titleKey;
    const char *originalTitleKey;
    QString traceName;
    QString plural;
};

// Both sides are built on first use and live until the program ends, so callers may hold the
// reference across an await.
const Side &sideOf(Kind kind)
{
    static const Side movies{QStringLiteral("movies"), QStringLiteral("movies_fts"), "title", "original_title",
                             QStringLiteral("popularMovies"), QStringLiteral("movies")};
    static const Side series{QStringLiteral("series"), QStringLiteral("series_fts"), "name", "original_name",
                             QStringLiteral("popularSeries"), QStringLiteral("series")};
    return kind == Kind::movie ? movies : series;
}

// JSON numbers arrive as doubles, so only a whole one is taken as an id: 603.0 gives 603, while
// 603.5, text or a missing key gives none.
std::optional<qint64> idOf(const QJsonObject &entry)
{
    const QJsonValue id = entry.value(QStringLiteral("id"));
    if (!id.isDouble() || id.toDouble() != double(qint64(id.toDouble())))
        return std::nullopt;
    return qint64(id.toDouble());
}

// The ids as text, the form in which rows store `tmdb_id`. Duplicates are dropped, since the same
// title can turn up on two pages.
QStringList idTexts(const QList<QJsonObject> &entries)
{
    QStringList ids;
    for (const QJsonObject &entry : entries) {
        if (const std::optional<qint64> id = idOf(entry); id && !ids.contains(QString::number(*id)))
            ids << QString::number(*id);
    }
    return ids;
}

// Keeps TMDB's order, which decides the order of the local rows. A repeated id may stay, because
// `inIdOrder` uses up a row the first time it is placed.
QList<qint64> idsInOrder(const QList<QJsonObject> &entries)
{
    QList<qint64> ids;
    for (const QJsonObject &entry : entries) {
        if (const std::optional<qint64> id = idOf(entry))
            ids << *id;
    }
    return ids;
}

// Reads " 603 " as 603; null, empty or other text gives none.
std::optional<qint64> storedIdOf(const std::optional<QString> &tmdbId)
{
    bool isNumber = false;
    const qint64 id = tmdbId.value_or(QString()).trimmed().toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(id) : std::nullopt;
}

// Two overloads under one name let the row template read the group, which movies and series keep
// in differently named fields.
const QString &groupOf(const Movie &row)
{
    return row.group;
}

const QString &groupOf(const SeriesData &row)
{
    return row.groupTitle;
}

// The rows whose TMDB id is among `ids`, in the order of `ids`, one row per id (the version every screen
// describes), at most `limit`.
template <typename Row> QList<Row> inIdOrder(const std::vector<Row> &rows, const QList<qint64> &ids, int limit)
{
    std::map<qint64, Row> byId;
    for (const Row &row : rows) {
        if (const std::optional<qint64> id = storedIdOf(row.tmdbId)) {
            const auto kept = byId.find(*id);
            // Several rows can share one id, such as two versions of a film; the one that
            // `describedBefore` prefers replaces the one kept so far.
            if (kept == byId.end() || DescribedVersion::describedBefore(row.id, kept->second.id))
                byId.insert_or_assign(*id, row);
        }
    }
    // Ids 5, 9, 5 with local rows for 5 and 9 give two rows: the first 5 removes its row from the
    // map, so the second finds nothing. Ids without a local row are passed over and do not count
    // towards the limit.
    QList<Row> ordered;
    for (const qint64 id : ids) {
        if (int(ordered.size()) >= limit)
            break;
        const auto found = byId.find(id);
        if (found == byId.end())
            continue;
        ordered.append(found->second);
        byId.erase(found);
    }
    return ordered;
}

// The profile's rows whose TMDB id is among `ids`, outside `hiddenGroups`, in the order of `ids`.
template <typename Table>
QCoro::Task<QList<typename Table::RowType>> profileRowsInOrder(AppDatabase &database, QList<qint64> ids, qint64 profileId,
                                                               QSet<QString> hiddenGroups, int limit)
{
    using Row = typename Table::RowType;
    // Without ids there is nothing to put in order, so the database is not asked.
    if (ids.isEmpty())
        co_return QList<Row>();
    auto read = [ids, profileId](DbSession &s) {
        QStringList texts;
        for (const qint64 id : ids)
            texts << QString::number(id);
        SqlParams params{profileId};
        return s.select<Table>(QStringLiteral("WHERE profile_id = ?") + CatalogSql::andIn(QStringLiteral("tmdb_id"), texts, params), params);
    };
    std::vector<Row> rows = co_await database.read(std::move(read));
    // Hidden groups go before one row per id is chosen; otherwise a hidden version could win and
    // take a visible version of the same title with it.
    std::erase_if(rows, [&hiddenGroups](const Row &row) { return hiddenGroups.contains(groupOf(row)); });
    co_return inIdOrder(rows, ids, limit);
}

// An entry without a path gives none rather than the address of an empty path, so the picture
// field stays unset.
std::optional<QString> imageUrlOf(const QJsonObject &entry, const char *key, const QString &size)
{
    const QString path = entry.value(QLatin1String(key)).toString();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(TmdbService::getImageUrl(path, size));
}

// The TMDB id and core facts a popular entry gives the row it was matched to.
template <typename Companion> Companion popularFacts(const QJsonObject &entry, qint64 id, const char *titleKey)
{
    // Each field apart from the id is set only when the entry has a value for it.
    Companion values;
    values.tmdbId = std::optional<QString>(QString::number(id));
    if (const QString title = entry.value(QLatin1String(titleKey)).toString().trimmed(); !title.isEmpty())
        values.tmdbTitle = std::optional<QString>(title);
    // A vote of 0 is taken over as it is; the core scan's condition treats such a rating as
    // missing.
    if (const QJsonValue vote = entry.value(QStringLiteral("vote_average")); vote.isDouble())
        values.rating = std::optional<double>(vote.toDouble());
    if (const std::optional<QString> poster = imageUrlOf(entry, "poster_path", QStringLiteral("w500")))
        values.posterPath = poster;
    if (const std::optional<QString> backdrop = imageUrlOf(entry, "backdrop_path", QStringLiteral("w780")))
        values.backdropPath = backdrop;
    return values;
}

// The movie release date stays the text TMDB sent, while `seriesFacts` turns its date into a
// QDateTime.
MoviesCompanion movieFacts(const QJsonObject &entry, qint64 id)
{
    MoviesCompanion values = popularFacts<MoviesCompanion>(entry, id, "title");
    if (const QString released = entry.value(QStringLiteral("release_date")).toString(); !released.isEmpty())
        values.releaseDate = std::optional<QString>(released);
    return values;
}

SeriesCompanion seriesFacts(const QJsonObject &entry, qint64 id)
{
    SeriesCompanion values = popularFacts<SeriesCompanion>(entry, id, "name");
    // Empty or unreadable text gives an invalid date, and the release date is then left unset.
    const QDate aired = QDate::fromString(entry.value(QStringLiteral("first_air_date")).toString(), Qt::ISODate);
    if (aired.isValid())
        values.releaseDate = std::optional<QDateTime>(aired.startOfDay());
    return values;
}

// The row ids of a full-text lookup; none on any error.
std::set<qint64> ftsRowids(DbSession &s, const QString &ftsTable, const QString &expression)
{
    std::set<qint64> rowids;
    try {
        for (const SqlRow &row : s.query(QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(ftsTable), {expression}))
            rowids.insert(row.value(u"rowid").integer());
    } catch (const std::exception &) {
        // Rows read before the error are dropped too, so a lookup counts either whole or not at
        // all.
        rowids.clear();
    }
    return rowids;
}

// The little a title comparison needs of a row; the full row is not loaded.
struct Candidate {
    qint64 id = 0;
    QString name;
};

} // namespace

TmdbPopularity::TmdbPopularity(TmdbRepository &repository, std::chrono::milliseconds pagePause)
    : m_repository(repository)
    , m_pagePause(pagePause)
{
}

// `retryNow` may be waiting for TMDB while this object goes; its copy of the flag tells it not to
// touch members any more.
TmdbPopularity::~TmdbPopularity()
{
    *m_alive = false;
}

// Builds a full-text query that wants every word, each as a prefix: the words dune and part give
// "dune* part*". Hyphens become spaces because the query syntax does not accept them inside a
// plain word. Stop words and repeats are left out, and when no word remains the result is none, as
// a lone star is no query.
std::optional<QString> TmdbPopularity::buildPopularFtsExpression(const QString &cleanedTitle)
{
    QStringList words;
    for (const QString &split : FuzzySearchService::normalize(cleanedTitle).replace(QLatin1Char('-'), QLatin1Char(' ')).split(QLatin1Char(' '))) {
        const QString word = split.trimmed();
        if (!word.isEmpty() && !FuzzySearchService::isStopWord(word) && !words.contains(word))
            words << word;
    }
    if (words.isEmpty())
        return std::nullopt;
    return words.join(QStringLiteral("* ")) + QLatin1Char('*');
}

// `needComplete` separates two uses: `popular` wants all pages and asks again otherwise, while
// `cachedOrInFlight` is content with a list that has gaps. Both need one that is within the cache
// lifetime.
bool TmdbPopularity::isFresh(const PopularList &list, bool needComplete) const
{
    return list.entries && list.cachedAt.isValid() && list.cachedAt.msecsTo(m_repository.clock().now()) < TmdbTimedCache<int>::kLifetimeMs
        && (list.complete || !needComplete);
}

QCoro::Task<QList<QJsonObject>> TmdbPopularity::popular(Kind kind)
{
    PopularList &list = listOf(kind);
    const Side &side = sideOf(kind);
    if (isFresh(list, true)) {
        PerfTrace::event(kArea, side.traceName, QStringLiteral("CACHE_HIT"),
                         {{QStringLiteral("pages"), kPopularPages}, {QStringLiteral("count"), int(list.entries->size())}});
        // A copy: a task's co_return of a member would move the member out.
        co_return QList<QJsonObject>(*list.entries);
    }
    std::optional<QList<QJsonObject>> fetched;
    // Joins the running fetch. The outcome is copied because `fetchPopular` clears `inFlight`
    // before it sets the result.
    if (list.inFlight) {
        PerfTrace::event(kArea, side.traceName, QStringLiteral("INFLIGHT_REUSED"), {{QStringLiteral("pages"), kPopularPages}});
        const SharedOutcome<std::optional<QList<QJsonObject>>> outcome = *list.inFlight;
        fetched = co_await outcome;
    } else {
        const SharedOutcome<std::optional<QList<QJsonObject>>> outcome;
        // Stored before the first await, so a call that comes in during the fetch joins it instead
        // of asking TMDB for the same pages.
        list.inFlight = outcome;
        co_await fetchPopular(kind, outcome);
        fetched = co_await outcome;
    }
    // Callers that started the fetch and callers that joined it both get this exception when it
    // failed.
    if (!fetched)
        throw std::runtime_error("the popular list could not be fetched");
    co_return *fetched;
}

// Reports through `outcome` and not by throwing: a request error is caught and leaves the result
// empty. The outcome must be set at the end in either case, or those waiting for it would never
// resume.
QCoro::Task<> TmdbPopularity::fetchPopular(Kind kind, SharedOutcome<std::optional<QList<QJsonObject>>> outcome)
{
    PerfSpan span = PerfTrace::start(kArea, sideOf(kind).traceName, {{QStringLiteral("pages"), kPopularPages}});
    std::optional<QList<QJsonObject>> result;
    try {
        QList<QJsonObject> entries;
        bool complete = true;
        for (int page = 1; page <= kPopularPages; ++page) {
            const QList<QJsonObject> found = co_await (kind == Kind::movie ? m_repository.service().getPopularMovies(page)
                                                                           : m_repository.service().getPopularTv(page));
            // The client answers a failed request with an empty list, so one empty page marks the
            // whole list as incomplete.
            complete = complete && !found.isEmpty();
            entries.append(found);
            if (page < kPopularPages)
                co_await m_repository.clock().sleep(m_pagePause);
        }
        PopularList &list = listOf(kind);
        // Stored even when pages are missing, so that the sorted lists have something to show
        // until the retry.
        list.entries = entries;
        list.cachedAt = m_repository.clock().now();
        list.complete = complete;
        // A whole list puts the delay back to its first value, so the next trouble starts again
        // with a short wait.
        if (complete)
            list.retryDelay = kFirstRetryDelay;
        else
            planRetry(kind);
        span.end({{QStringLiteral("count"), int(entries.size())}});
        result = std::move(entries);
    } catch (const std::exception &error) {
        span.fail(QString::fromUtf8(error.what()));
    }
    PopularList &list = listOf(kind);
    // Cleared before the result is handed out, so a waiter that resumes and asks again does not
    // join a finished fetch. The comparison leaves a newer fetch's entry alone.
    if (list.inFlight && list.inFlight->sameAs(outcome))
        list.inFlight.reset();
    outcome.set(std::move(result));
}

// Starts one timer for the list and doubles the delay for the time after: a wait of 5 minutes
// would be followed by 10, then 20, up to `kLongestRetryDelay`.
void TmdbPopularity::planRetry(Kind kind)
{
    PopularList &list = listOf(kind);
    // A timer already set is kept, so several incomplete fetches neither add timers nor lengthen
    // the delay.
    if (list.retry)
        return;
    const std::chrono::minutes delay = list.retryDelay;
    list.retryDelay = std::min(delay * 2, kLongestRetryDelay);
    list.retry = m_repository.clock().startTimer(delay, [this, kind] {
        // The timer goes with its own call: only copies are used after it.
        TmdbPopularity *self = this;
        const Kind which = kind;
        self->listOf(which).retry.reset();
        self->retryNow(which);
    });
}

// Started by the timer with nobody awaiting it, so errors are logged here. After a whole fetch it
// also runs the scan, so rows get linked to the new entries before `onListRenewed` is called.
QCoro::Task<> TmdbPopularity::retryNow(Kind kind)
{
    // A shared copy of the flag, which stays readable after the object itself is gone.
    const std::shared_ptr<bool> alive = m_alive;
    // Fetched whole meanwhile (a scan, the prime): nothing to do.
    if (isFresh(listOf(kind), true))
        co_return;
    // Nothing is asked while TMDB is off, but the list waits on: turned on again, TMDB would be asked by
    // nobody else.
    if (!tmdbEnabled()) {
        // The timer's call cleared `retry` beforehand; otherwise `planRetry` would return without
        // setting a new one.
        planRetry(kind);
        co_return;
    }
    try {
        co_await popular(kind);
        // The flag has to be tested first, since `listOf` reaches into the object. A list that is
        // still incomplete needs nothing more here: the fetch has already planned the next retry.
        if (!*alive || !listOf(kind).complete)
            co_return;
        co_await scanForPopular(kind);
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("[TMDB] Popular %1 asked again, failed: %2").arg(sideOf(kind).plural, QString::fromUtf8(error.what())));
        co_return;
    }
    // Tested once more, because the object may have gone during the scan.
    if (*alive && onListRenewed)
        onListRenewed();
}

// Starts no fetch of its own: it gives the cached list, gaps included, or waits for a fetch under
// way. With neither, or when that fetch fails, the list is empty and no exception is thrown.
QCoro::Task<QList<QJsonObject>> TmdbPopularity::cachedOrInFlight(Kind kind)
{
    PopularList &list = listOf(kind);
    if (isFresh(list, false))
        co_return QList<QJsonObject>(*list.entries);
    if (list.inFlight) {
        PerfTrace::event(kArea, sideOf(kind).traceName, QStringLiteral("WAIT_INFLIGHT_CACHE"), {{QStringLiteral("pages"), kPopularPages}});
        const SharedOutcome<std::optional<QList<QJsonObject>>> outcome = *list.inFlight;
        co_return (co_await outcome).value_or(QList<QJsonObject>());
    }
    co_return QList<QJsonObject>();
}

QCoro::Task<> TmdbPopularity::primePopularCaches()
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("primePopularCaches"),
                                     {{QStringLiteral("moviePages"), kPopularPages}, {QStringLiteral("seriesPages"), kPopularPages}});
    // Both fetches start before either is awaited.
    std::vector<QCoro::Task<QList<QJsonObject>>> fetches;
    fetches.push_back(popular(Kind::movie));
    fetches.push_back(popular(Kind::series));
    // A failure of the first fetch is held back until the second has been awaited too; when both
    // fail, the first one is thrown.
    std::exception_ptr failure;
    for (QCoro::Task<QList<QJsonObject>> &fetch : fetches) {
        try {
            co_await fetch;
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    }
    if (failure) {
        span.fail(failure);
        std::rethrow_exception(failure);
    }
    span.end();
}

QCoro::Task<int> TmdbPopularity::scanForPopularMovies()
{
    co_return co_await scanForPopular(Kind::movie);
}

QCoro::Task<int> TmdbPopularity::scanForPopularSeries()
{
    co_return co_await scanForPopular(Kind::series);
}

// Lets one scan per kind run and gives its result to all who ask meanwhile. A failure is logged
// once by the call that ran the scan, and each caller then gets an exception.
QCoro::Task<int> TmdbPopularity::scanForPopular(Kind kind)
{
    PopularList &list = listOf(kind);
    std::optional<int> matched;
    if (list.scan) {
        developerLog(QStringLiteral("[TMDB] Popular %1 scan already running, awaiting in-flight scan.").arg(sideOf(kind).plural));
        // Copied, because the scan's own call clears `list.scan` before it sets the outcome.
        const SharedOutcome<std::optional<int>> running = *list.scan;
        matched = co_await running;
    } else {
        SharedOutcome<std::optional<int>> outcome;
        // Set before the scan's first await, so that later calls find it.
        list.scan = outcome;
        try {
            matched = co_await runPopularScan(kind);
        } catch (const std::exception &error) {
            developerLog(QStringLiteral("[TMDB] Popular %1 scan failed: %2").arg(sideOf(kind).plural, QString::fromUtf8(error.what())));
        }
        // Runs after a failure as well; a leftover entry would make later calls wait for a scan
        // that has ended.
        if (list.scan && list.scan->sameAs(outcome))
            list.scan.reset();
        outcome.set(matched);
    }
    if (!matched)
        throw std::runtime_error("the popular scan failed");
    co_return *matched;
}

// Gives the number of rows linked to popular titles, old and new together. It does not catch a
// failed fetch, which goes up to `scanForPopular`.
QCoro::Task<int> TmdbPopularity::runPopularScan(Kind kind)
{
    const Side &side = sideOf(kind);
    const QString scanName = kind == Kind::movie ? QStringLiteral("scanForPopularMovies") : QStringLiteral("scanForPopularSeries");
    QElapsedTimer timer;
    timer.start();
    developerLog(QStringLiteral("[SCAN] Scanning for popular TMDB %1...").arg(side.plural));
    perfLine(scanName + QStringLiteral(" START"));
    QElapsedTimer step;
    step.start();
    const QList<QJsonObject> entries = co_await popular(kind);
    perfLine(QStringLiteral("_getPopular%1 API took %2ms").arg(kind == Kind::movie ? QStringLiteral("Movies") : QStringLiteral("Series")).arg(step.elapsed()));
    if (entries.isEmpty()) {
        developerLog(QStringLiteral("[WARN] No popular %1 results from TMDB").arg(kind == Kind::movie ? QStringLiteral("movie") : QStringLiteral("series")));
        co_return 0;
    }
    const QStringList ids = idTexts(entries);
    developerLog(QStringLiteral("[TMDB] Fetched %1 popular IDs").arg(ids.size()));
    int fastCount = 0;
    step.restart();
    // Entries without a usable id leave this list empty; the count then stays 0 and the query is
    // skipped.
    if (!ids.isEmpty()) {
        auto count = [ids, table = side.table](DbSession &s) {
            SqlParams params;
            const QString clause = CatalogSql::andIn(QStringLiteral("tmdb_id"), ids, params);
            // `WHERE 1` is true for every row and gives the added AND clause something to follow.
            return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1").arg(table) + clause, params).integer();
        };
        fastCount = int(co_await m_repository.database().read(std::move(count)));
        perfLine(QStringLiteral("Fast tmdbId match: %1 popular %2 in DB (%3ms)").arg(fastCount).arg(side.plural).arg(step.elapsed()));
    }
    // This counts rows, not titles, so two versions of one film count twice. With enough of them
    // the slower title search is left out.
    if (fastCount >= kWantedPopularRows) {
        developerLog(QStringLiteral("Already have %1 popular %2 via tmdbId").arg(fastCount).arg(side.plural));
        co_return fastCount;
    }
    step.restart();
    // Only the shortfall is searched for: with 30 rows wanted and 12 found by id, it stops after
    // 18 new matches.
    const int matched = co_await matchByTitle(kind, entries, kWantedPopularRows - fastCount);
    perfLine(QStringLiteral("Inverted title scan took %1ms - %2 new matches").arg(step.elapsed()).arg(matched));
    const int total = fastCount + matched;
    developerLog(QStringLiteral("[TMDB] Popular %1 scan finished. Matched %2 %1 (%3 fast path, %4 inverted scan).")
                     .arg(side.plural)
                     .arg(total)
                     .arg(fastCount)
                     .arg(matched));
    perfLine(QStringLiteral("%1 TOTAL: %2ms (%3s)").arg(scanName).arg(timer.elapsed()).arg(timer.elapsed() / 1000));
    co_return total;
}

// Goes through the entries in TMDB's order, so the most popular titles are tried first, and ends
// once `wanted` rows were matched.
QCoro::Task<int> TmdbPopularity::matchByTitle(Kind kind, QList<QJsonObject> entries, int wanted)
{
    const Side &side = sideOf(kind);
    auto readPresent = [ids = idTexts(entries), table = side.table](DbSession &s) {
        SqlParams params;
        const QString clause = CatalogSql::andIn(QStringLiteral("tmdb_id"), ids, params);
        QSet<QString> present;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT tmdb_id FROM %1 WHERE 1").arg(table) + clause, params))
            present.insert(row.value(u"tmdb_id").text());
        return present;
    };
    // Read once before the loop: entries whose id a row already carries need no title search.
    const QSet<QString> present = co_await m_repository.database().read(std::move(readPresent));
    int matched = 0;
    for (const QJsonObject &entry : entries) {
        if (matched >= wanted)
            break;
        const std::optional<qint64> id = idOf(entry);
        if (!id || present.contains(QString::number(*id)))
            continue;
        const QString title = TmdbMatcher::cleanTitle(entry.value(QLatin1String(side.titleKey)).toString());
        const QString original = TmdbMatcher::cleanTitle(entry.value(QLatin1String(side.originalTitleKey)).toString());
        // One usable title is enough; with both empty after cleaning there is nothing to search
        // for.
        if (title.isEmpty() && original.isEmpty())
            continue;
        if (co_await matchEntry(kind, entry))
            ++matched;
        // Gives the event loop a turn after each title, so a long run of lookups does not hold up
        // other work.
        co_await WritePacing::yieldToEventLoop();
    }
    co_return matched;
}

// Finds candidate rows by full text, scores their cleaned names and writes the entry's facts to
// the best one. The entry must have an id, which `matchByTitle` has checked, and must outlive the
// await, as it is taken by reference.
QCoro::Task<bool> TmdbPopularity::matchEntry(Kind kind, const QJsonObject &entry)
{
    const Side &side = sideOf(kind);
    const qint64 id = *idOf(entry);
    const QString title = TmdbMatcher::cleanTitle(entry.value(QLatin1String(side.titleKey)).toString());
    const QString original = TmdbMatcher::cleanTitle(entry.value(QLatin1String(side.originalTitleKey)).toString());
    const std::optional<QString> titleExpression = buildPopularFtsExpression(title);
    std::optional<QString> originalExpression = buildPopularFtsExpression(original);
    // Many titles equal their original title; the second lookup would then bring the same rows.
    if (originalExpression == titleExpression)
        originalExpression.reset();

    auto readCandidates = [titleExpression, originalExpression, side](DbSession &s) {
        std::set<qint64> rowids;
        // Row ids of both lookups go into one set, so a row found under either title is scored
        // once.
        for (const std::optional<QString> &expression : {titleExpression, originalExpression}) {
            if (expression)
                rowids.merge(ftsRowids(s, side.ftsTable, *expression));
        }
        std::vector<Candidate> candidates;
        if (rowids.empty())
            return candidates;
        SqlParams params;
        const QString clause = CatalogSql::idIn(QStringLiteral("id"), QList<qint64>(rowids.begin(), rowids.end()), params);
        // Only rows without an id are candidates, so an earlier match is not overwritten.
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, name FROM %1 WHERE tmdb_id IS NULL AND").arg(side.table) + clause, params))
            candidates.push_back({row.value(u"id").integer(), row.value(u"name").text()});
        return candidates;
    };
    const std::vector<Candidate> candidates = co_await m_repository.database().read(std::move(readCandidates));

    std::optional<Candidate> best;
    double bestScore = 0;
    for (const Candidate &candidate : candidates) {
        const QString name = TmdbMatcher::cleanTitle(candidate.name);
        // The TMDB title comes first because the score is measured against the words of the first
        // argument; the better of the two titles counts.
        const double score = std::max(TmdbMatcher::calculateTitleScore(title, name), TmdbMatcher::calculateTitleScore(original, name));
        // Strictly greater, so of two equal scores the candidate read first stays, and a score of
        // 0 is never chosen.
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    // Uses the matcher's own threshold: a best score of 49.9 is refused, 50 is accepted.
    if (!best || bestScore < TmdbMatcher::kAcceptedScore)
        co_return false;

    const qint64 rowId = best->id;
    if (kind == Kind::movie) {
        // The facts are built here and stored in the job, which then no longer depends on the
        // entry.
        auto write = [values = movieFacts(entry, id), rowId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {rowId}); };
        co_await m_repository.database().write(std::move(write));
    } else {
        auto write = [values = seriesFacts(entry, id), rowId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {rowId}); };
        co_await m_repository.database().write(std::move(write));
    }
    developerLog(QStringLiteral("[TMDB] Popular match (inverted/%1): \"%2\" -> %3 (%4, score: %5)")
                     .arg(kind == Kind::movie ? QStringLiteral("movie") : QStringLiteral("series"), best->name,
                          entry.value(QLatin1String(side.titleKey)).toString())
                     .arg(id)
                     .arg(bestScore, 0, 'f', 1));
    co_return true;
}

// Makes no request of its own: before a popular list has been fetched or is under way, the result
// is empty. Rows come from the given profile only.
QCoro::Task<QList<Movie>> TmdbPopularity::getLocalMoviesSortedByTmdbPopularity(QSet<QString> hiddenGroups, int limit, qint64 profileId)
{
    const QList<QJsonObject> entries = co_await cachedOrInFlight(Kind::movie);
    co_return co_await profileRowsInOrder<MoviesTable>(m_repository.database(), idsInOrder(entries), profileId, std::move(hiddenGroups), limit);
}

// Works like the movie list, but with a fixed limit instead of one from the caller.
QCoro::Task<QList<SeriesData>> TmdbPopularity::getLocalSeriesSortedByTmdbPopularity(QSet<QString> hiddenGroups, qint64 profileId)
{
    const QList<QJsonObject> entries = co_await cachedOrInFlight(Kind::series);
    co_return co_await profileRowsInOrder<SeriesTable>(m_repository.database(), idsInOrder(entries), profileId, std::move(hiddenGroups),
                                                       kSeriesRailLimit);
}

QCoro::Task<QList<qint64>> TmdbPopularity::getMovieRecommendationIds(qint64 tmdbId)
{
    co_return co_await recommendationIds(Kind::movie, tmdbId);
}

QCoro::Task<QList<qint64>> TmdbPopularity::getTvRecommendationIds(qint64 tmdbId)
{
    co_return co_await recommendationIds(Kind::series, tmdbId);
}

// Serves ids from the cache of its kind while they are valid, and asks TMDB otherwise. Movies and
// series need separate caches because the same number can name a title of each kind.
QCoro::Task<QList<qint64>> TmdbPopularity::recommendationIds(Kind kind, qint64 tmdbId)
{
    auto &cache = kind == Kind::movie ? m_movieRecommendations : m_tvRecommendations;
    const QDateTime now = m_repository.clock().now();
    if (const auto cached = cache.find(tmdbId); cached != cache.end() && cached->second.isValid(now))
        co_return QList<qint64>(cached->second.value);
    const QList<QJsonObject> entries = co_await (kind == Kind::movie ? m_repository.service().getMovieRecommendations(tmdbId)
                                                                     : m_repository.service().getTvRecommendations(tmdbId));
    const QList<qint64> ids = idsInOrder(entries);
    // The client answers a failed request with an empty list: that is not kept, so the next page asks again.
    if (!ids.isEmpty()) {
        // The time is read again after the request, so the lifetime starts when the answer came
        // and not when it was asked for.
        cache.insert_or_assign(tmdbId, TmdbTimedCache<QList<qint64>>{ids, m_repository.clock().now()});
        // Pruned after each addition, so the cache does not grow with every title opened.
        pruneTmdbCache(cache, m_repository.clock().now());
    }
    co_return ids;
}

QCoro::Task<QList<Movie>> TmdbPopularity::getLocalMovieRecommendations(QString tmdbId, qint64 profileId)
{
    co_return co_await localRecommendations<MoviesTable>(Kind::movie, std::move(tmdbId), profileId);
}

QCoro::Task<QList<SeriesData>> TmdbPopularity::getLocalSeriesRecommendations(QString tmdbId, qint64 profileId)
{
    co_return co_await localRecommendations<SeriesTable>(Kind::series, std::move(tmdbId), profileId);
}

// One body for both kinds: the table type decides the rows, `kind` decides which TMDB list is
// asked.
template <typename Table>
QCoro::Task<QList<typename Table::RowType>> TmdbPopularity::localRecommendations(Kind kind, QString tmdbId, qint64 profileId)
{
    // Text that is no number gives an empty list without a request.
    const std::optional<qint64> id = storedIdOf(tmdbId);
    if (!id)
        co_return QList<typename Table::RowType>();
    const QList<qint64> recommended = co_await recommendationIds(kind, *id);
    // The empty set means that no group is hidden here, so rows from all the profile's groups can
    // be recommended.
    co_return co_await profileRowsInOrder<Table>(m_repository.database(), recommended, profileId, {}, kMaxRecommendations);
}
