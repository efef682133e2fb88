#pragma once

// One run of a film's detailed row, as detailedMovieProvider gives it: the row read; its portal's
// information fetched in the background, never waited for; while TMDB is on, the film matched and
// completed by TMDB, waited for at most 3 s (the work goes on after that and may still write the row);
// then the row read again and given. A run its holder dropped meanwhile reloads nothing. Every step is
// traced (sampled) and told on the developer log ("[DBG][DETAIL_MOVIE] ...").
#include "core/database/tables/movies_table.h"
#include "core/services/perf_trace.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class Clock;

class DetailedMovieLoad {
public:
    static constexpr std::chrono::seconds kTmdbWait{3};

    struct Services {
        std::function<QCoro::Task<std::optional<Movie>>(qint64 movieId)> readRow;
        // True only when the portal wrote new values into the row; empty without portals.
        std::function<QCoro::Task<bool>(qint64 movieId)> fetchPortalInfo;
        // Both empty while TMDB is off. Each answers false on its own failures.
        std::function<QCoro::Task<bool>(qint64 movieId)> ensureValidTmdbId;
        std::function<QCoro::Task<bool>(qint64 movieId)> ensureTmdbDetails;
        Clock *clock = nullptr;
    };
    struct Reloads {
        // The portal wrote into the row.
        std::function<void()> afterPortalInfo;
        // TMDB matched the film and completed its row.
        std::function<void()> afterTmdb;
    };

    // `disposed` turns true once the holder dropped the run. A failed read fails the run.
    static QCoro::Task<std::optional<Movie>> run(qint64 movieId, Services services, Reloads reloads, std::shared_ptr<const bool> disposed);

    // The fourteen fields the debug lines tell of a row, in order.
    static PerfMeta debugMeta(const std::optional<Movie> &row);
    // "[DBG][DETAIL_MOVIE] <event> k=v ...", an absent value written "null".
    static QString debugLine(const QString &event, const PerfMeta &fields = {});
};
