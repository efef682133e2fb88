#pragma once

// The TMDB scans an import starts and does not wait for: the popular lists at once, then one full scan of
// what is still unmatched, never two full scans at a time in the process. A cancel (a profile switch,
// the shutdown) ends each chain after the scan that is running.
#include "core/concurrency/background_task.h"
#include "features/playlist/data/playlist_collaborators.h"

class PreferencesStore;

class ImportTmdbScans {
public:
    ImportTmdbScans(PlaylistTmdbScans *scans, PreferencesStore &preferences, BackgroundWork &background);

    // Called after the popular scans; the start-up controller sets it to refresh the home.
    std::function<void()> onPopularScansComplete;

    void runPopularScans();
    void launchBackgroundScan();
    bool backgroundScanRunning() const { return m_backgroundScanRunning; }

private:
    QCoro::Task<> popularScans();
    QCoro::Task<> backgroundScan();
    // True, and said, when the scans were cancelled after `generation` was read.
    bool cancelledSince(int generation) const;

    PlaylistTmdbScans *m_scans;
    PreferencesStore &m_preferences;
    BackgroundWork &m_background;
    bool m_backgroundScanRunning = false;
};
