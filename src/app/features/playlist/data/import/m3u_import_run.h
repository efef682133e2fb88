#pragma once

// The one run that fills an M3U source: download and parse (skipped when the provider says the playlist
// is unchanged), then the series library, live channels and movies planned against what the source
// stores and written by one swap (writing/catalog_swap.h), then its guide registered and loaded and the
// TMDB scans started. Nothing stored changes before the swap, and the swap is one transaction: a failed
// download or parse, a failed write or a kill leaves the previous content whole, and a swap that
// commits leaves the new list whole.
#include "core/config/storage_keys.h"
#include "core/network/cancel_token.h"
#include "features/playlist/data/import/import_tmdb_scans.h"
#include "features/playlist/data/m3u/m3u_playlist_reader.h"
#include "features/playlist/data/playlist_collaborators.h"
#include "features/playlist/data/playlist_metadata_store.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/playlist/data/series/series_organizer.h"
#include "features/playlist/data/writing/catalog_reconciler.h"
#include "features/playlist/data/writing/catalog_swap.h"
#include "features/playlist/providers/playlist_import_progress.h"

class PreferencesStore;

struct M3uImportOptions {
    qint64 playlistId = 0;
    qint64 profileId = 0;
    QString type;
    // None: the guide URL of the file's header; the empty text: no guide.
    std::optional<QString> guideUrl;
    QString link;
    std::optional<QString> userAgent;
    // Downloads in full, without the validators of the last download.
    bool forceSync = false;
    bool loadEpg = true;
    bool triggerTmdbScans = true;
    PlaylistProgressCallback onProgress;
    // Stops the run while nothing stored has changed (see refresh_control.h).
    CancelToken cancel;
    // Called when the new list starts being written, after the last look at `cancel`.
    std::function<void()> onWriteStarted;
    // Written by the swap too, after the catalogue (a re-sync's stamp of the source's row).
    std::function<void(DbSession &)> alsoInSwap;
};

// Where the time of the last run went, in milliseconds.
struct M3uImportTimings {
    // Download and parse (on the download worker), as the run waited for them.
    qint64 downloadAndParse = 0;
    // Splitting live from on-demand entries.
    qint64 split = 0;
    // Series detection and the read of the stored library.
    qint64 seriesPlan = 0;
    // Key building and the comparison with the stored rows, live and movies. The live plan is made
    // beside the series detection: its time is what was left of it after that.
    qint64 livePlan = 0;
    qint64 moviePlan = 0;
    // Their processor time, all threads together (the comparison runs on the database thread); the
    // live one from the series detection's start on.
    qint64 livePlanCpu = 0;
    qint64 moviePlanCpu = 0;
    CatalogSwapTimings swap;
    qint64 total = 0;
};

class M3uImportRun {
public:
    struct Services {
        AppDatabase &db;
        PreferencesStore &preferences;
        M3uPlaylistReader &reader;
        SeriesOrganizer &organizer;
        CatalogReconciler &reconciler;
        PlaylistMetadataStore &metadata;
        PlaylistRowStore &rows;
        PlaylistGuideServices *guide;
        ImportTmdbScans &tmdb;
    };

    explicit M3uImportRun(Services services);

    // Where older versions kept a source's validators; its next import moves them to the source's row.
    static QString etagKey(qint64 playlistId) { return StorageKeys::m3uEtag(playlistId); }
    static QString lastModifiedKey(qint64 playlistId) { return StorageKeys::m3uLastModified(playlistId); }
    static QString hashKey(qint64 playlistId) { return StorageKeys::m3uHash(playlistId); }

    // Fails with the handled form of the first error (`ErrorHandler::handle`).
    QCoro::Task<> run(M3uImportOptions options);
    const M3uImportTimings &lastTimings() const { return m_timings; }

private:
    QCoro::Task<> runSteps(const M3uImportOptions &options);
    // Keeps the login the list taught (core/utils/source_list_login.h) with a source that stores none;
    // gives whether it did.
    QCoro::Task<bool> keepListLogin(const M3uImportOptions &options, const QString &servedFrom, const M3uEntryList &entries);
    QCoro::Task<std::optional<qint64>> registerGuide(const M3uImportOptions &options, const QString &guideUrl);
    QCoro::Task<> loadGuide(const M3uImportOptions &options, const QString &guideUrl, std::optional<qint64> guideSourceId);
    struct Validators {
        std::optional<QString> etag, lastModified, hash;
    };
    QCoro::Task<Validators> storedValidators(qint64 playlistId);
    // Writes the validators of what is now stored in the transaction `s`, keeping those not given.
    static void keepValidators(DbSession &s, qint64 playlistId, const Validators &validators);
    void forgetPreferenceValidators(qint64 playlistId);

    Services m_services;
    M3uImportTimings m_timings;
};
