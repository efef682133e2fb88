#pragma once

// The id-only scan that follows a completed background load of the catalogue: 15 s later, when TMDB is
// on and the automatic-scan lock is free, films, their release dates and series are matched in turn.
// With TMDB off, the scans that run are stopped instead.
#include "core/concurrency/background_task.h"
#include "features/tmdb/data/tmdb_metadata_scans.h"

class PreferencesStore;

class TmdbAutomaticIdScan {
public:
    static constexpr std::chrono::seconds kDelay{15};

    TmdbAutomaticIdScan(TmdbMetadataScans &scans, PreferencesStore &preferences, Clock &clock);

    void trigger();
    // Stops the waiting and the running scans, then waits for the scan to end.
    QCoro::Task<> stop();

private:
    QCoro::Task<> runChain();

    TmdbMetadataScans &m_scans;
    PreferencesStore &m_preferences;
    Clock &m_clock;
    std::unique_ptr<ClockTimer> m_delay;
    BackgroundWork m_background;
};
