#pragma once

// Builders of per-id preference keys: a fixed prefix ending in "_" followed by the id (and, for some,
// more after it). Every key built from the account, one of its profiles (local or backend), a source or
// a guide source belongs to the account: a sign-out and an account deletion remove them all, and the
// purge of another account's profiles removes theirs. A new key of that kind is built here and its
// family listed in storage_keys.cpp.
#include <QSet>
#include <QString>

namespace StorageKeys {

// The ids a set of keys belongs to.
struct AccountKeyOwners {
    QSet<QString> accounts;
    QSet<QString> backendProfiles;
    QSet<qint64> localProfiles;
    QSet<qint64> playlists;
    QSet<qint64> guideSources;
};

// True for a key of the account or of anything it holds.
bool belongsToAccount(const QString &key);
// True for a key of one of `owners`.
bool isOwnedBy(const QString &key, const AccountKeyOwners &owners);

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
inline QString profilesSyncCursor(const QString &accountId) { return "profiles_sync_cursor_" + accountId; }
inline QString profilesSyncCount(const QString &accountId) { return "profiles_sync_count_" + accountId; }
inline QString profilesPendingDeletes(const QString &accountId) { return "profiles_pending_delete_backend_ids_" + accountId; }
inline QString profileUnsentEdit(qint64 profileId) { return "profiles_unsent_edit_" + QString::number(profileId); }
inline QString profilePinThrottle(qint64 profileId) { return "profile_pin_throttle_" + QString::number(profileId); }
inline QString parentalPinThrottle(qint64 profileId) { return "parental_pin_throttle_" + QString::number(profileId); }
inline QString hiddenCategoriesUnsent(qint64 profileId) { return "hidden_categories_unsent_" + QString::number(profileId); }
inline QString hiddenChannelsUnsent(qint64 profileId) { return "hidden_channels_unsent_" + QString::number(profileId); }
inline QString settingsMirrorPending(qint64 profileId) { return "settings_mirror_pending_profile_" + QString::number(profileId); }
inline QString suppressedAutoManagedEpgSources(qint64 profileId)
{
    return "suppressed_auto_managed_epg_sources_" + QString::number(profileId);
}
inline QString epgSourcesSyncCursor(const QString &backendProfileId) { return "epg_sources_sync_cursor_" + backendProfileId; }
inline QString playlistsSyncCursor(const QString &backendProfileId) { return "playlists_sync_cursor_" + backendProfileId; }
inline QString m3uEtag(qint64 playlistId) { return "m3u_etag_" + QString::number(playlistId); }
inline QString m3uLastModified(qint64 playlistId) { return "m3u_last_modified_" + QString::number(playlistId); }
inline QString m3uHash(qint64 playlistId) { return "m3u_hash_" + QString::number(playlistId); }
inline QString loadedCategoriesIds(qint64 playlistId, const QString &contentType)
{
    return "loaded_categories_ids_" + QString::number(playlistId) + '_' + contentType;
}
inline QString loadedCategoriesLastSync(qint64 playlistId, const QString &contentType)
{
    return "loaded_categories_last_sync_" + QString::number(playlistId) + '_' + contentType;
}
inline QString liveReplayRefreshedCategories(qint64 playlistId)
{
    return "live_replay_refreshed_categories_" + QString::number(playlistId);
}
// Followed by the channel's group and name.
inline QString channelVersionPreferencePrefix(const QString &profileKeyPart)
{
    return "channel_version_preference_" + profileKeyPart + '_';
}
// A setting of one local profile: the setting's own key, then this.
inline QString profileScopeSuffix(qint64 profileId) { return "_profile_" + QString::number(profileId); }
// The protections of the profiles of signed-out accounts, which are this device's and no account's:
// a sign-out keeps them (see ParentalProtectionsKeeper).
inline QString keptParentalProtections() { return QStringLiteral("parental_kept_protections"); }
// In the secure store: the dedicated parental PIN kept for the profile `backendProfileId` of `accountId`.
inline QString keptParentalPin(const QString &accountId, const QString &backendProfileId)
{
    return "parental_kept_pin_" + accountId + '_' + backendProfileId;
}
// The time of the last start-up preload of the account's guides.
inline QString lastEpgSync() { return QStringLiteral("last_epg_sync"); }

} // namespace StorageKeys
