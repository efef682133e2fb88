#pragma once

// Gives a catalogue series a local row of `series` (found by its item id, else inserted), so that what
// hangs on local rows (new-episode notifications, favourites, history) can point to it.
#include "core/database/app_database.h"
#include "core/database/tables/series_table.h"
#include "core/utils/clock.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

class CatalogSeriesMirror {
public:
    explicit CatalogSeriesMirror(AppDatabase &db, Clock &clock = Clock::system()) : m_db(db), m_clock(clock) {}

    // The row, inserted or refreshed; throws when the view's profile or source is not on this device.
    QCoro::Task<SeriesData> ensureSeriesMirror(CatalogV2SeriesView view, std::optional<QString> tmdbId);

private:
    AppDatabase &m_db;
    Clock &m_clock;
};
