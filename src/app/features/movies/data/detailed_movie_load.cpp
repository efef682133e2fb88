/*
 * Loads one movie row for its detail page and completes it on the way. run() reads the row, starts
 * the portal fetch without waiting for it, gives the TMDB step a limited time, then reads the row
 * again and returns that second reading. Both side steps may outlast run(), so what they touch is
 * passed by value or held by shared pointers, and the shared disposed flag tells them and run()
 * whether the holder still wants its reloads. Each step leaves a mark with its duration in the
 * trace.
 */
#include "features/movies/data/detailed_movie_load.h"

#include "core/concurrency/shared_task.h"
#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "core/sync/one_shot.h"

#include <QElapsedTimer>

namespace {

const QString kArea = QStringLiteral("DETAIL.MOVIE");

bool present(const std::optional<QString> &text)
{
    // A missing text and one of only spaces both count as absent.
    return text && !text->trimmed().isEmpty();
}

QVariant orNull(const std::optional<QString> &text)
{
    // Missing text becomes an invalid QVariant, which debugLine writes as null; an empty text
    // stays a valid value.
    return text ? QVariant(*text) : QVariant();
}

PerfMeta joined(PerfMeta head, const PerfMeta &tail)
{
    head.append(tail);
    return head;
}

void tell(const QString &event, const PerfMeta &fields)
{
    DiagnosticsLogger::developerLog(QStringLiteral("DetailMovie"), DetailedMovieLoad::debugLine(event, fields));
}

// A TMDB id text that needs no matching: a plain positive number (not an IMDb id, "n/a" or blank).
qint64 usableTmdbId(const std::optional<QString> &text)
{
    bool number = false;
    // " 603 " gives 603, while "tt603", "-5" and an empty text all give 0, the sign for no usable
    // id.
    const qint64 id = text.value_or(QString()).trimmed().toLongLong(&number);
    return number && id > 0 ? id : 0;
}

QCoro::Task<std::optional<Movie>> readMarked(std::function<QCoro::Task<std::optional<Movie>>(qint64)> readRow, qint64 movieId,
                                             std::shared_ptr<PerfSpan> span, QString mark)
{
    // The arguments are coroutine parameters taken by value, so the reader and the span stay alive
    // while the read is suspended.
    QElapsedTimer step;
    step.start();
    std::optional<Movie> row = co_await readRow(movieId);
    span->mark(mark, {{QStringLiteral("stepMs"), step.elapsed()}, {QStringLiteral("movieFound"), row.has_value()}});
    co_return row;
}

// What the TMDB step found, as far as it got: it may go on after the run stopped waiting.
struct TmdbFlags {
    bool hasValidTmdbId = false;
    bool detailsUpdated = false;
};

QCoro::Task<bool> completeFromTmdb(qint64 movieId, std::optional<QString> tmdbText, DetailedMovieLoad::Services services,
                                   std::shared_ptr<TmdbFlags> flags, std::shared_ptr<PerfSpan> span)
{
    QElapsedTimer step;
    step.start();
    if (const qint64 tmdbId = usableTmdbId(tmdbText)) {
        // The flags are set as soon as each answer is known, not at the end, because run() reads
        // them even when its wait ran out halfway.
        flags->hasValidTmdbId = true;
        span->mark(QStringLiteral("ensureMovieHasValidTmdbId"), {{QStringLiteral("stepMs"), 0},
                                                                {QStringLiteral("hasValidTmdbId"), true},
                                                                {QStringLiteral("skipped"), true},
                                                                {QStringLiteral("tmdbId"), tmdbId}});
    } else {
        // Only a row without a usable id pays for this lookup, whose yes or no decides whether
        // details are asked for at all.
        flags->hasValidTmdbId = co_await services.ensureValidTmdbId(movieId);
        span->mark(QStringLiteral("ensureMovieHasValidTmdbId"), {{QStringLiteral("stepMs"), step.elapsed()},
                                                                {QStringLiteral("hasValidTmdbId"), flags->hasValidTmdbId},
                                                                {QStringLiteral("skipped"), false}});
    }
    if (!flags->hasValidTmdbId)
        co_return false;
    // The timer starts again so that the next mark holds the time of the details alone, without
    // the id lookup.
    step.restart();
    flags->detailsUpdated = co_await services.ensureTmdbDetails(movieId);
    span->mark(QStringLiteral("ensureMovieDetailsLoaded"),
               {{QStringLiteral("stepMs"), step.elapsed()}, {QStringLiteral("detailsUpdated"), flags->detailsUpdated}});
    co_return flags->detailsUpdated;
}

// Never waited for; a failure is logged and changes nothing.
QCoro::Task<> fetchPortalInfoInBackground(qint64 movieId, std::function<QCoro::Task<bool>(qint64)> fetch, std::function<void()> onUpdated,
                                          std::shared_ptr<const bool> disposed)
{
    // This work has a span of its own, since it may finish long after the one of run() was closed.
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureXtreamMovieInfoLoaded.background"), {{QStringLiteral("movieId"), movieId}});
    try {
        const bool updated = co_await fetch(movieId);
        span.end({{QStringLiteral("updated"), updated}, {QStringLiteral("disposed"), *disposed}});
        // The flag is read after the fetch, when the holder may have gone in the meantime; the
        // reload callback is then not called.
        if (updated && !*disposed && onUpdated)
            onUpdated();
    } catch (...) {
        span.fail(std::current_exception());
        DiagnosticsLogger::developerLog(QStringLiteral("detailedMovieProvider"),
                                        QStringLiteral("Background Xtream movie info load failed: ") + ErrorDescription(std::current_exception()).text);
    }
}

} // namespace

PerfMeta DetailedMovieLoad::debugMeta(const std::optional<Movie> &row)
{
    // Both branches give the same keys in the same order, so the log lines of a missing and a
    // found row can be compared field by field. For a missing row the values are null and the
    // has... fields false.
    if (!row)
        return {{QStringLiteral("found"), false},
                {QStringLiteral("id"), QVariant()},
                {QStringLiteral("name"), QVariant()},
                {QStringLiteral("profileId"), QVariant()},
                {QStringLiteral("playlistId"), QVariant()},
                {QStringLiteral("tmdbId"), QVariant()},
                {QStringLiteral("catalogV2ItemId"), QVariant()},
                {QStringLiteral("catalogV2ProfileId"), QVariant()},
                {QStringLiteral("catalogV2StreamId"), QVariant()},
                {QStringLiteral("streamUrlEmpty"), QVariant()},
                {QStringLiteral("hasLogo"), false},
                {QStringLiteral("hasPoster"), false},
                {QStringLiteral("hasBackdrop"), false},
                {QStringLiteral("hasOverview"), false}};
    return {{QStringLiteral("found"), true},
            {QStringLiteral("id"), row->id},
            {QStringLiteral("name"), row->name},
            {QStringLiteral("profileId"), row->profileId},
            {QStringLiteral("playlistId"), row->playlistId},
            {QStringLiteral("tmdbId"), orNull(row->tmdbId)},
            {QStringLiteral("catalogV2ItemId"), orNull(row->catalogV2ItemId)},
            {QStringLiteral("catalogV2ProfileId"), orNull(row->catalogV2ProfileId)},
            {QStringLiteral("catalogV2StreamId"), orNull(row->catalogV2StreamId)},
            {QStringLiteral("streamUrlEmpty"), row->streamUrl.trimmed().isEmpty()},
            {QStringLiteral("hasLogo"), present(row->logo)},
            {QStringLiteral("hasPoster"), present(row->posterPath)},
            {QStringLiteral("hasBackdrop"), present(row->backdropPath)},
            {QStringLiteral("hasOverview"), present(row->overview)}};
}

QString DetailedMovieLoad::debugLine(const QString &event, const PerfMeta &fields)
{
    QString line = QStringLiteral("[DBG][DETAIL_MOVIE] ") + event;
    // An event final_row with movieId 7 and no tmdbId ends in "final_row movieId=7 tmdbId=null".
    for (const auto &[key, value] : fields)
        line += u' ' + key + u'=' + (value.isValid() && !value.isNull() ? value.toString() : QStringLiteral("null"));
    return line;
}

QCoro::Task<std::optional<Movie>> DetailedMovieLoad::run(qint64 movieId, Services services, Reloads reloads, std::shared_ptr<const bool> disposed)
{
    // Shared, because the TMDB step keeps marking this span and may still do so after run() has
    // returned.
    const auto span =
        std::make_shared<PerfSpan>(PerfTrace::start(kArea, QStringLiteral("detailedMovieProvider"), {{QStringLiteral("movieId"), movieId}}));
    try {
        QElapsedTimer step;
        step.start();
        const std::optional<Movie> initial = co_await readMarked(services.readRow, movieId, span, QStringLiteral("getFullMovieById_initial"));
        tell(QStringLiteral("initial_row"), joined({{QStringLiteral("movieId"), movieId}, {QStringLiteral("stepMs"), step.elapsed()}}, debugMeta(initial)));
        // Without a row there is nothing to complete, so neither the portal fetch nor the TMDB
        // step is started.
        if (!initial) {
            span->end({{QStringLiteral("found"), false}});
            co_return std::nullopt;
        }
        if (services.fetchPortalInfo) {
            span->mark(QStringLiteral("ensureXtreamMovieInfoLoaded_deferred"), {{QStringLiteral("reason"), QStringLiteral("first_paint_priority")}});
            // The returned task is dropped: a QCoro task starts at once and goes on without its
            // handle. Its errors are caught inside it and never reach the catch below.
            fetchPortalInfoInBackground(movieId, services.fetchPortalInfo, reloads.afterPortalInfo, disposed);
        }
        // The clock is needed as much as the two TMDB services, since the wait is measured by it;
        // if one of the three is missing the whole step is skipped.
        if (services.ensureValidTmdbId && services.ensureTmdbDetails && services.clock) {
            const auto flags = std::make_shared<TmdbFlags>();
            step.restart();
            bool timedOut = false;
            std::exception_ptr failure;
            try {
                const SharedTask<bool> completion = SharedTask<bool>::start(completeFromTmdb(movieId, initial->tmdbId, services, flags, span));
                // An empty result means the time ran out. A completion that found nothing new
                // gives false, which is still a value and no timeout.
                timedOut = !(co_await waitAtMost(completion, *services.clock, kTmdbWait)).has_value();
            } catch (...) {
                // Kept instead of thrown on, so that the outcome is marked and logged first; it is
                // thrown again right after.
                failure = std::current_exception();
            }
            // The flags may show a half-done step: when the wait ends during the details request,
            // timeout and hasValidTmdbId are true and detailsUpdated is false.
            const PerfMeta outcome{{QStringLiteral("stepMs"), step.elapsed()},
                                   {QStringLiteral("timeout"), timedOut},
                                   {QStringLiteral("hasValidTmdbId"), flags->hasValidTmdbId},
                                   {QStringLiteral("detailsUpdated"), flags->detailsUpdated}};
            span->mark(QStringLiteral("tmdbEnrichment"), outcome);
            tell(QStringLiteral("tmdb_enrichment"), joined({{QStringLiteral("movieId"), movieId}}, outcome));
            if (failure)
                std::rethrow_exception(failure);
            // Checked only after the wait, during which the holder may have been disposed.
            // Returning here keeps the reload below from being called for it.
            if (*disposed) {
                // The holder went on without this run: the read only closes its trace.
                std::optional<Movie> row = co_await readMarked(services.readRow, movieId, span, QStringLiteral("getFullMovieById_disposedAfterTmdb"));
                span->end({{QStringLiteral("disposed"), true}});
                co_return row;
            }
            // A reload is asked for only when details were really updated within the wait; a valid
            // id alone does not call for one.
            if (flags->hasValidTmdbId && flags->detailsUpdated && reloads.afterTmdb)
                reloads.afterTmdb();
        } else {
            span->mark(QStringLiteral("tmdbEnrichmentSkipped"));
            tell(QStringLiteral("tmdb_enrichment_skipped"), {{QStringLiteral("movieId"), movieId}});
        }
        step.restart();
        // The first reading may be out of date by now, so the row is read again. It can also be
        // gone, and the result is then empty.
        std::optional<Movie> row = co_await readMarked(services.readRow, movieId, span, QStringLiteral("getFullMovieById_final"));
        tell(QStringLiteral("final_row"), joined({{QStringLiteral("movieId"), movieId}, {QStringLiteral("stepMs"), step.elapsed()}}, debugMeta(row)));
        span->end({{QStringLiteral("found"), row.has_value()}});
        co_return row;
    } catch (...) {
        span->fail(std::current_exception());
        // Thrown on after the span is closed as failed, so the caller still learns of a failed
        // read or TMDB step.
        throw;
    }
}
