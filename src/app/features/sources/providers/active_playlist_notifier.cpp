/*
 * Stores one source id per profile in the preferences and picks the active source from a list.
 * storedId returns the saved id unchecked; a caller passes it to resolve, which falls back without
 * writing anything, so a source that returns to the list becomes active again.
 */
#include "features/sources/providers/active_playlist_notifier.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

ActivePlaylistNotifier::ActivePlaylistNotifier(PreferencesStore &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
}

QString ActivePlaylistNotifier::storageKey(qint64 profileId)
{
    return StorageKeys::activePlaylistId(profileId);
}

std::optional<qint64> ActivePlaylistNotifier::storedId(qint64 profileId) const
{
    return m_preferences.getInt(storageKey(profileId));
}

// The stored id wins even if that source has a load error, hence the separate first loop. With 9
// stored and the list 4 (load error), 6, the result is 6.
std::optional<qint64> ActivePlaylistNotifier::resolve(const QList<Playlist> &playlists, std::optional<qint64> stored)
{
    if (playlists.isEmpty())
        return std::nullopt;
    for (const Playlist &playlist : playlists) {
        if (stored && playlist.id == *stored)
            return playlist.id;
    }
    for (const Playlist &playlist : playlists) {
        if (playlist.loadError.isEmpty())
            return playlist.id;
    }
    return playlists.constFirst().id;
}

void ActivePlaylistNotifier::setActivePlaylistId(qint64 profileId, std::optional<qint64> playlistId)
{
    if (playlistId)
        m_preferences.setInt(storageKey(profileId), *playlistId);
    else
        m_preferences.remove(storageKey(profileId));
    emit changed();
}
