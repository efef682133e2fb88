#pragma once

// The background scans that give imported titles their TMDB data without anyone opening them: id scans
// match the rows without a TMDB id, profile by profile; core scans fill the release date, rating and
// TMDB title of rows that have an id. Each kind runs once at a time (a second call gives 0 at once),
// all of them stop when cancelled, and the automatic chain takes a lock with a 20-minute cooldown.
// Whatever a scan wrote stays, so a scan cut short by a restart goes on with the rows still missing.
#include "features/tmdb/data/tmdb_paged_scan.h"
#include "features/tmdb/data/tmdb_repository.h"

class TmdbMetadataScans {
public:
    using Progress = TmdbPagedScan::Progress;
    static constexpr std::chrono::minutes kAutomaticCooldown{20};

    explicit TmdbMetadataScans(TmdbRepository &repository, TmdbScanPacing pacing = {});

    // The number of rows matched.
    QCoro::Task<int> scanMissingMovies(Progress onProgress = {});
    QCoro::Task<int> scanMissingSeries(Progress onProgress = {});
    // The number of rows updated.
    QCoro::Task<int> scanMissingMovieRatings(int limit);
    QCoro::Task<int> scanMissingMovieReleaseDates(std::optional<int> limit = std::nullopt, Progress onProgress = {});
    QCoro::Task<int> scanMissingSeriesRatings(std::optional<int> limit = std::nullopt, Progress onProgress = {});

    // Running scans stop at their next page or batch; matches they still find are not written.
    void cancelRunningScans(const QString &reason);
    // Moves at each cancel: a chain of scans started under another one stops before its next scan.
    int scanGeneration() const { return m_repository.scanGeneration(); }
    bool tryBeginAutomaticScan();
    void endAutomaticScan();
    void logRuntimeStats(const QString &label);

private:
    enum class Kind { movie, series };

    // Runs `scan` unless a scan of its kind runs already (then 0 at once, with the skipped texts); the
    // flag is clear again however the scan ends.
    QCoro::Task<int> exclusive(bool &running, QString skippedLine, QString skippedRecord, std::function<QCoro::Task<int>()> scan);
    QCoro::Task<int> idScan(Kind kind, Progress onProgress);
    QCoro::Task<int> coreScan(Kind kind, std::optional<int> limit, Progress onProgress);
    QCoro::Task<bool> fillCoreMetadata(Kind kind, SqlRow row);
    QCoro::Task<int> countRows(QString sql);
    QCoro::Task<int> run(TmdbPagedScan scan);

    TmdbRepository &m_repository;
    TmdbScanPacing m_pacing;
    bool m_scanningMovies = false;
    bool m_scanningSeries = false;
    bool m_scanningMovieCore = false;
    bool m_scanningSeriesCore = false;
    bool m_automaticScanRunning = false;
    std::optional<QDateTime> m_lastAutomaticScanEndedAt;
};
