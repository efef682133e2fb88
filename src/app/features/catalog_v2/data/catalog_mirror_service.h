#pragma once

// Gives the catalogue movies a user touches a local row of `movies`, so favourites, progress and detail
// pages work on them: it finds the row that stands for the item (by item id, else by stream), inserts
// one when none exists and refreshes it otherwise. A batch is one transaction; a failing item does not
// fail the others; an unchanged item writes nothing.
#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "core/utils/clock.h"
#include "domain/movies/movie_item.h"

#include <exception>

struct CatalogMovieMirrorResult {
    // Exactly one of the two is set.
    std::optional<Movie> row;
    std::exception_ptr error;
};

class CatalogMirrorService {
public:
    explicit CatalogMirrorService(AppDatabase &db, Clock &clock = Clock::system()) : m_db(db), m_clock(clock) {}

    // One result per item, in the items' order.
    QCoro::Task<QList<CatalogMovieMirrorResult>> ensureMovieMirrors(QList<MovieItem> items);
    // Throws what the item's result holds.
    QCoro::Task<Movie> ensureMovieMirror(MovieItem item);

    // Every column present in `values`, except the sync time, already holds that value in `row`.
    static bool mirrorRowAlreadyHolds(const Movie &row, const MoviesCompanion &values);

private:
    AppDatabase &m_db;
    Clock &m_clock;
};
