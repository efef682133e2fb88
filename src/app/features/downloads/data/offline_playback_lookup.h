#pragma once

// Answers the player's question whether a movie or an episode about to play was downloaded by the
// profile: the path of the completed file, when it is on disk.
#include "core/models/channel.h"
#include "features/downloads/data/download_manager.h"
#include "features/player/data/player_progress_stores.h"

class OfflinePlaybackLookup final : public PlayerDownloadLookup {
public:
    OfflinePlaybackLookup(AppDatabase &database, DownloadsRepository &repository, DownloadManager &manager);

    // Never throws: on any failure the player streams as if nothing were downloaded.
    QCoro::Task<std::optional<QString>> findOfflinePlaybackPath(Channel channel, qint64 profileId) override;
    QCoro::Task<bool> isMissingDownload(Channel channel, qint64 profileId) override;

    // Every identity the download may be stored under, strongest first. A movie's source id is read
    // also when it carries a TMDB id, so a download made before the TMDB id was known is found.
    QCoro::Task<QStringList> movieCandidates(const Channel &channel, qint64 profileId);
    QCoro::Task<QStringList> episodeCandidates(const Channel &channel, qint64 profileId);

private:
    // The completed download a record was made from (the download's id negated, its address): the
    // record plays that download's file, whatever the catalogue holds now.
    QCoro::Task<std::optional<DownloadItem>> listedDownload(const Channel &channel, qint64 profileId);

    AppDatabase &m_database;
    DownloadsRepository &m_repository;
    DownloadManager &m_manager;
};
