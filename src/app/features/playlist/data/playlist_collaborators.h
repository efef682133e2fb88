#pragma once

// What the playlist layer asks of services that live in other features: the guide sources and guide
// store, and the TMDB scans. The repository receives them at construction; tests pass recording fakes.
#include "core/database/tables/playlists_table.h"
#include "core/models/epg_source.h"
#include "domain/guide/epg_program.h"
#include "domain/guide/epg_reload_triggers.h"

#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The guide sources and the guide store as the playlist layer uses them: the guide source that follows
// each playlist, its reloads and their timing rules, and the programme writes of the Xtream fallback.
class PlaylistGuideServices {
public:
    using ChannelLoadProgress = std::function<void(int loaded, int total)>;
    virtual ~PlaylistGuideServices() = default;

    // The source serving the playlist's guide after registering `guideUrl` (none: the row's own); none
    // when the playlist has no guide address.
    virtual QCoro::Task<std::optional<EpgSource>> upsertAutoManagedSourceForPlaylistRow(PlaylistRecord row, QString originType,
                                                                                        std::optional<QString> guideUrl,
                                                                                        std::optional<QString> userAgent) = 0;
    virtual QCoro::Task<std::optional<EpgSource>> findSourceForPlaylist(PlaylistRecord row) = 0;
    virtual QCoro::Task<> releaseAutoManagedSourcesForPlaylist(PlaylistRecord row, bool recordBackendDeletions) = 0;
    virtual QCoro::Task<> anchorSourcesToReplacement(PlaylistRecord row, QSet<QString> retiredBackendIds) = 0;

    virtual QCoro::Task<QList<EpgSource>> getSources(qint64 profileId, bool includeDisabled = true) = 0;
    virtual QCoro::Task<> reloadEpgSource(qint64 sourceId, EpgTelemetryTrigger why, EpgReloadTrigger who, bool force = false) = 0;
    virtual QCoro::Task<> reloadEpgSources(qint64 profileId, QSet<qint64> sourceIds, EpgTelemetryTrigger why, bool force = false) = 0;
    virtual QCoro::Task<> reloadAllEpgSources(qint64 profileId, EpgTelemetryTrigger why, EpgReloadTrigger who, bool force = false) = 0;
    virtual QCoro::Task<bool> isFreshForAutomaticReload(EpgSource source) = 0;
    virtual bool isDueForAutomaticRetry(qint64 sourceId) const = 0;
    virtual std::optional<QDateTime> lastAutomaticRetryAt(qint64 sourceId) const = 0;
    virtual QCoro::Task<> markAutomaticRetry(QList<qint64> sourceIds, QDateTime at) = 0;

    // Downloads one guide URL for the profile when no guide source serves it.
    virtual QCoro::Task<> loadEpg(QString guideUrl, qint64 profileId, std::optional<QString> userAgent) = 0;
    // Replaces every programme of a guide source but those of the kept channels that `programs` leaves
    // out; gives the channels whose programmes changed.
    virtual QCoro::Task<QList<qint64>> replaceSourcePrograms(qint64 sourceId, qint64 profileId, ProgramsByChannel programs,
                                                             QSet<qint64> keptChannelIds) = 0;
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
    // Moves whenever the running scans are cancelled (a profile switch, the shutdown).
    virtual int scanGeneration() const = 0;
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
