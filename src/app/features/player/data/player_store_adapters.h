/*
 * Three final classes implement the player's store interfaces, each over one repository received
 * at construction. The repositories are only forward declared, so including this header does not
 * pull in their definitions. The adapters hold references and own nothing, so a repository must
 * outlive its adapter.
 */
#pragma once

// The watch history, episode progress and favourites stores as the player uses them.
#include "features/player/data/player_progress_stores.h"

class EpisodeWatchRepository;
class FavoritesRepository;
class HistoryRepository;

class HistoryPlayerStore final : public PlayerHistoryStore {
public:
    explicit HistoryPlayerStore(HistoryRepository &history);

    // Arguments come by value, so a coroutine that implements a method keeps its own copies after
    // the caller's variables are gone.
    QCoro::Task<> saveProgress(HistoryProgressWrite write) override;
    // The profile id is text here but a qint64 in removeSeriesEpisodesFromProgress and in the
    // episode store, so a caller that holds one form must convert it for the other.
    QCoro::Task<std::optional<ResumeProgress>> getProgress(QString streamUrl, QString itemType, QString profileId) override;
    QCoro::Task<> removeFromHistory(QString streamUrl, QString itemType, QString profileId) override;
    QCoro::Task<> removeSeriesEpisodesFromProgress(QString profileId, qint64 seriesId) override;

private:
    HistoryRepository &m_history;
};

class EpisodeProgressPlayerStore final : public PlayerEpisodeProgressStore {
public:
    explicit EpisodeProgressPlayerStore(EpisodeWatchRepository &episodes);

    QCoro::Task<> saveEpisodeProgress(EpisodeProgressWrite write) override;
    QCoro::Task<std::optional<ResumeProgress>> getEpisodeProgress(qint64 episodeId, qint64 profileId) override;
    QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileId) override;
    QCoro::Task<bool> isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId) override;
    QCoro::Task<> markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId) override;

private:
    EpisodeWatchRepository &m_episodes;
};

class FavoritesPlayerStore final : public PlayerFavoritesStore {
public:
    explicit FavoritesPlayerStore(FavoritesRepository &favorites);

    QCoro::Task<bool> isFavorite(QString itemId, QString itemType, QString profileId) override;
    QCoro::Task<bool> toggleFavorite(QString itemId, QString itemName, QString itemType, QString profileId) override;
    QCoro::Task<QList<Channel>> favoriteChannels(QString profileId) override;

private:
    FavoritesRepository &m_favorites;
};
