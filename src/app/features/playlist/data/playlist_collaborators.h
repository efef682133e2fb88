#pragma once

// What the playlist layer asks of services that live in other features: the guide sources and guide
// store, and the TMDB scans. The repository receives them at construction; tests pass recording fakes.
#include "core/database/tables/playlists_table.h"

#include <QJsonValue>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class PlaylistGuideServices {
public:
    virtual ~PlaylistGuideServices() = default;

    // Points the source's automatic guide source at `guideUrl` (none: the row's own); gives its id, or
    // none when there is no guide URL.
    virtual QCoro::Task<std::optional<qint64>> upsertAutoManagedSourceForPlaylistRow(PlaylistRecord row, QString originType,
                                                                                     std::optional<QString> guideUrl,
                                                                                     std::optional<QString> userAgent) = 0;
    // Reloads a guide source for a newly configured source, with the automatic trigger.
    virtual QCoro::Task<> reloadEpgSource(qint64 guideSourceId, bool force) = 0;
    // Downloads one guide URL for the profile when no guide source serves it.
    virtual QCoro::Task<> loadEpg(QString guideUrl, qint64 profileId, std::optional<QString> userAgent) = 0;
    virtual QCoro::Task<> releaseAutoManagedSourcesForPlaylist(PlaylistRecord row, bool recordBackendDeletions) = 0;
    virtual QCoro::Task<> anchorSourcesToReplacement(PlaylistRecord row, QSet<QString> retiredBackendIds) = 0;
};

class PlaylistTmdbScans {
public:
    using ScanProgress = std::function<void(int done, int total)>;
    virtual ~PlaylistTmdbScans() = default;

    virtual QCoro::Task<int> scanForPopularMovies() = 0;
    virtual QCoro::Task<int> scanForPopularSeries() = 0;
    virtual QCoro::Task<int> scanMissingMovies(ScanProgress onProgress) = 0;
    virtual QCoro::Task<int> scanMissingMovieReleaseDates(std::optional<int> limit, ScanProgress onProgress) = 0;
    virtual QCoro::Task<int> scanMissingSeries(ScanProgress onProgress) = 0;
    virtual QCoro::Task<int> scanMissingSeriesRatings(std::optional<int> limit, ScanProgress onProgress) = 0;
    virtual QCoro::Task<int> scanMissingMovieRatings(int limit) = 0;
};

// The reconciliation of each M3U source's guide URL with the backend's copy.
class PlaylistGuideUrlSync {
public:
    virtual ~PlaylistGuideUrlSync() = default;

    // The "epgUrl" entry of a push body; none: the body carries no "epgUrl".
    virtual std::optional<QJsonValue> pushEntry(const std::optional<QString> &epgUrl, qint64 playlistId, const QString &type) = 0;
    // The backend accepted `sent` as the source's guide URL.
    virtual void agree(qint64 playlistId, const QJsonValue &sent) = 0;
    virtual void beforeLocalEdit(qint64 playlistId, const std::optional<QString> &currentEpgUrl) = 0;
    virtual void forget(qint64 playlistId) = 0;
    virtual QCoro::Task<> pushM3uEpgUrlChange(PlaylistRecord row) = 0;

    enum class PullAction { none, agree, apply, pushLocal };
    struct PullDecision {
        PullAction action = PullAction::none;
        // The value to agree on or to apply (none: no guide URL).
        std::optional<QString> value;
    };
    // What a pulled server entry of a source means for its guide URL; `serverHasKey` tells whether the
    // entry carries "epgUrl" at all.
    virtual PullDecision onPull(const std::optional<QString> &localEpgUrl, qint64 playlistId, bool serverHasKey,
                                const std::optional<QString> &serverEpgUrl, const QString &type) = 0;
};

// The Xtream guide of each source: registered from its "xmltv.php" address and loaded once per run.
class XtreamGuideHooks {
public:
    virtual ~XtreamGuideHooks() = default;

    virtual bool isEnsured(qint64 playlistId) const = 0;
    virtual QCoro::Task<> ensureLoadedWithHiddenGroups(PlaylistRecord row, QSet<QString> hiddenLiveGroups) = 0;
    virtual QCoro::Task<> reloadForPlaylist(PlaylistRecord row) = 0;
    // Forgets what is held in memory for the source.
    virtual void forget(qint64 playlistId) = 0;
};
