/*
 * Lets the player's store interfaces be answered by the history, episode and favourites
 * repositories. Calls go straight through with their arguments, and each one waits for the
 * repository, so its task ends only when that work has ended and a failure reaches the player
 * unchanged. The two progress reads do more: they turn a repository row into a ResumeProgress,
 * which keeps the row types out of the player.
 */
#include "features/player/data/player_store_adapters.h"

#include "features/favorites/data/favorites_repository.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"

HistoryPlayerStore::HistoryPlayerStore(HistoryRepository &history)
    : m_history(history)
{
}

QCoro::Task<> HistoryPlayerStore::saveProgress(HistoryProgressWrite write)
{
    co_await m_history.saveProgress(write);
}

QCoro::Task<std::optional<ResumeProgress>> HistoryPlayerStore::getProgress(QString streamUrl, QString itemType,
                                                                           QString profileId)
{
    const std::optional<PlaybackProgressData> row = co_await m_history.getProgress(streamUrl, itemType, profileId);
    // No row stays none and does not become position 0, so the caller can tell a title without
    // progress from one saved at its very start.
    if (!row)
        co_return std::nullopt;
    co_return ResumeProgress{
        .durationSeconds = row->duration, .isWatched = row->isWatched, .positionSeconds = row->position, .lastPlayedAt = row->lastPlayedAt};
}

QCoro::Task<> HistoryPlayerStore::removeFromHistory(QString streamUrl, QString itemType, QString profileId)
{
    co_await m_history.removeFromHistory(streamUrl, itemType, profileId);
}

QCoro::Task<> HistoryPlayerStore::removeSeriesEpisodesFromProgress(QString profileId, qint64 seriesId)
{
    co_await m_history.removeSeriesEpisodesFromProgress(profileId, seriesId);
}

EpisodeProgressPlayerStore::EpisodeProgressPlayerStore(EpisodeWatchRepository &episodes)
    : m_episodes(episodes)
{
}

QCoro::Task<> EpisodeProgressPlayerStore::saveEpisodeProgress(EpisodeProgressWrite write)
{
    // The named fields become positional arguments here, with the profile ahead of the episode.
    // The ids and the position are all qint64, so a swapped pair would still compile and save
    // under the wrong row.
    co_await m_episodes.saveEpisodeProgress(write.profileId, write.episodeId, write.positionSeconds, write.durationSeconds,
                                            write.syncToBackend);
}

QCoro::Task<std::optional<ResumeProgress>> EpisodeProgressPlayerStore::getEpisodeProgress(qint64 episodeId,
                                                                                          qint64 profileId)
{
    const std::optional<EpisodeWatchProgressData> row = co_await m_episodes.getEpisodeProgress(episodeId, profileId);
    if (!row)
        co_return std::nullopt;
    // Gives the same shape as HistoryPlayerStore::getProgress, so resuming can treat both sources
    // alike, although this row is found by episode id and not by address and type.
    co_return ResumeProgress{
        .durationSeconds = row->duration, .isWatched = row->isWatched, .positionSeconds = row->position, .lastPlayedAt = row->lastPlayedAt};
}

QCoro::Task<> EpisodeProgressPlayerStore::removeEpisodeProgress(qint64 episodeId, qint64 profileId)
{
    co_await m_episodes.removeEpisodeProgress(episodeId, profileId);
}

QCoro::Task<bool> EpisodeProgressPlayerStore::isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId)
{
    co_return co_await m_episodes.isLastEpisodeOfSeries(episodeId, seriesId);
}

QCoro::Task<> EpisodeProgressPlayerStore::markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId)
{
    // The profile comes first here, whereas the calls for a single episode's removal and reading
    // take it last; both ids are qint64, so the compiler does not notice a mix-up.
    co_await m_episodes.markAllSeriesEpisodesAsWatched(profileId, seriesId);
}

FavoritesPlayerStore::FavoritesPlayerStore(FavoritesRepository &favorites)
    : m_favorites(favorites)
{
}

QCoro::Task<bool> FavoritesPlayerStore::isFavorite(QString itemId, QString itemType, QString profileId)
{
    co_return co_await m_favorites.isFavorite(itemId, itemType, profileId);
}

QCoro::Task<bool> FavoritesPlayerStore::toggleFavorite(QString itemId, QString itemName, QString itemType,
                                                       QString profileId)
{
    // All four arguments are strings, so only their order tells id, name, type and profile apart.
    co_return co_await m_favorites.toggleFavorite(itemId, itemName, itemType, profileId);
}

QCoro::Task<QList<Channel>> FavoritesPlayerStore::favoriteChannels(QString profileId)
{
    co_return co_await m_favorites.getFavoriteChannels(profileId);
}
