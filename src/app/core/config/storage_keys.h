#pragma once

// Builders of per-id preference keys: a fixed prefix ending in "_" followed by the id.
#include <QString>

namespace StorageKeys {

inline QString favoritesPendingAdds(const QString &backendProfileId) { return "favorites_pending_adds_" + backendProfileId; }
inline QString favoritesPendingRemovals(const QString &backendProfileId)
{
    return "favorites_pending_removals_" + backendProfileId;
}
inline QString favoritesRefusedAdds(const QString &backendProfileId) { return "favorites_refused_adds_" + backendProfileId; }
// The favourite writes of a local profile that is not linked to the account yet.
inline QString favoritesUnlinkedAdds(qint64 localProfileId) { return "favorites_unlinked_adds_" + QString::number(localProfileId); }
inline QString favoritesUnlinkedRemovals(qint64 localProfileId)
{
    return "favorites_unlinked_removals_" + QString::number(localProfileId);
}
inline QString historyPendingRemovals(const QString &backendProfileId)
{
    return "history_pending_removals_" + backendProfileId;
}
inline QString historySyncCursor(const QString &backendProfileId) { return "history_sync_cursor_" + backendProfileId; }
inline QString historySyncCount(const QString &backendProfileId) { return "history_sync_count_" + backendProfileId; }
inline QString episodeProgressPendingPushes(const QString &backendProfileId)
{
    return "episode_progress_pending_pushes_" + backendProfileId;
}
inline QString episodeProgressPendingRemovals(const QString &backendProfileId)
{
    return "episode_progress_pending_removals_" + backendProfileId;
}
inline QString episodeProgressSynced(const QString &backendProfileId) { return "episode_progress_synced_" + backendProfileId; }
inline QString playlistPendingRetirements(const QString &key) { return "playlist_pending_retirements_" + key; }
inline QString playlistBackendEpgUrl(qint64 playlistId) { return "playlist_backend_epg_url_" + QString::number(playlistId); }
inline QString activePlaylistId(qint64 profileId) { return "active_playlist_id_" + QString::number(profileId); }
inline QString providerReadinessSnapshot(const QString &key) { return "provider_readiness_snapshot_" + key; }
inline QString sportsHideScores(qint64 profileId) { return "sports_hide_scores_" + QString::number(profileId); }
inline QString sportsFavorites(qint64 profileId) { return "sports_favorites_" + QString::number(profileId); }
inline QString sportsChannelChoices(qint64 profileId) { return "sports_channel_choices_" + QString::number(profileId); }
inline QString epgAutoRetryAt(qint64 guideSourceId) { return "epg_auto_retry_at_" + QString::number(guideSourceId); }
inline QString pendingXtreamMutation(qint64 id) { return "pending_xtream_mutation_" + QString::number(id); }
inline QString favoritesSyncCursor(const QString &backendProfileId) { return "favorites_sync_cursor_" + backendProfileId; }
inline QString favoritesSyncCount(const QString &backendProfileId) { return "favorites_sync_count_" + backendProfileId; }

} // namespace StorageKeys
