#pragma once

// What the player writes and reads of the watch history, the episode progress and the favourites.
// Those stores belong to their own features; the player reaches them through these interfaces, found in
// the service locator, and skips their steps while none is registered.
#include "features/history/domain/history_progress_write.h"
#include "features/player/domain/playback_resume.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class PlayerHistoryStore {
public:
    virtual ~PlayerHistoryStore() = default;

    virtual QCoro::Task<> saveProgress(HistoryProgressWrite write) = 0;
    // The newest progress of that title in the profile.
    virtual QCoro::Task<std::optional<ResumeProgress>> getProgress(QString streamUrl, QString itemType,
                                                                   QString profileId) = 0;
    virtual QCoro::Task<> removeFromHistory(QString streamUrl, QString itemType, QString profileId) = 0;
    virtual QCoro::Task<> removeSeriesEpisodesFromProgress(QString profileId, qint64 seriesId) = 0;
};

struct EpisodeProgressWrite {
    std::optional<qint64> durationSeconds;
    qint64 episodeId = 0;
    qint64 positionSeconds = 0;
    qint64 profileId = 0;
    bool syncToBackend = true;
};

class PlayerEpisodeProgressStore {
public:
    virtual ~PlayerEpisodeProgressStore() = default;

    virtual QCoro::Task<> saveEpisodeProgress(EpisodeProgressWrite write) = 0;
    virtual QCoro::Task<std::optional<ResumeProgress>> getEpisodeProgress(qint64 episodeId, qint64 profileId) = 0;
    virtual QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileId) = 0;
    virtual QCoro::Task<bool> isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId) = 0;
    virtual QCoro::Task<> markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId) = 0;
};

class PlayerFavoritesStore {
public:
    virtual ~PlayerFavoritesStore() = default;

    virtual QCoro::Task<bool> isFavorite(QString itemId, QString itemType, QString profileId) = 0;
    // The new state: true when the item is now a favourite.
    virtual QCoro::Task<bool> toggleFavorite(QString itemId, QString itemName, QString itemType, QString profileId) = 0;
    // The profile's favourite live channels as channel rows.
    virtual QCoro::Task<QList<Channel>> favoriteChannels(QString profileId) = 0;
};

// A completed download of the profile that plays in place of the network; the downloads feature answers.
class PlayerDownloadLookup {
public:
    virtual ~PlayerDownloadLookup() = default;

    // The file of a completed download of that movie or episode whose file exists; none on any failure.
    virtual QCoro::Task<std::optional<QString>> findOfflinePlaybackPath(Channel channel, qint64 profileId) = 0;
    // True for a record made to play a listed download whose file is no longer on disk: it has nothing
    // to stream in its place. False on any failure.
    virtual QCoro::Task<bool> isMissingDownload(Channel channel, qint64 profileId) = 0;
};
