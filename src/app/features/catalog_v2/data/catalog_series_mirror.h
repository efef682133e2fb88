#pragma once

// Gives the catalogue series and episodes a user touches local rows of `series`, `seasons` and
// `episodes`, so that what hangs on local rows (new-episode notifications, favourites, history, episode
// playback) can point to them. A row is found by its catalogue identity, inserted when none exists and
// refreshed otherwise; a batch is one transaction, a failing view does not fail the others, and an
// unchanged view writes nothing.
#include "core/database/app_database.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"
#include "core/utils/clock.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <exception>

struct CatalogSeriesMirrorOutcome {
    CatalogV2SeriesView view;
    // Exactly one of the two is set.
    std::optional<SeriesData> row;
    std::exception_ptr error;
};

class CatalogSeriesMirror {
public:
    explicit CatalogSeriesMirror(AppDatabase &db, Clock &clock = Clock::system()) : m_db(db), m_clock(clock) {}

    // One outcome per view, in the views' order. A view whose profile or source is not on this device
    // fails alone; a failing transaction fails the call.
    QCoro::Task<QList<CatalogSeriesMirrorOutcome>> ensureSeriesMirrors(QList<CatalogV2SeriesView> views);
    // Throws what the view's outcome holds.
    QCoro::Task<SeriesData> ensureSeriesMirror(CatalogV2SeriesView view);
    // The episode's row under the mirrored series `seriesId`, with its season row made when missing.
    QCoro::Task<EpisodesData> ensureEpisodeMirror(CatalogV2EpisodeView episode, qint64 seriesId);

    // Every column present in `values`, except the sync time, already holds that value in `row`.
    static bool mirrorRowAlreadyHolds(const SeriesData &row, const SeriesCompanion &values);
    static bool mirrorRowAlreadyHolds(const EpisodesData &row, const EpisodesCompanion &values);

private:
    AppDatabase &m_db;
    Clock &m_clock;
};
