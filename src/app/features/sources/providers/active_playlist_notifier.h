#pragma once

// The active source of each profile, stored on the device; when none is stored (or it is gone) the
// first source without a load error is the active one, else the first source.
#include "core/models/playlist.h"

#include <QObject>

#include <optional>

class PreferencesStore;

class ActivePlaylistNotifier : public QObject {
    Q_OBJECT

public:
    explicit ActivePlaylistNotifier(PreferencesStore &preferences, QObject *parent = nullptr);

    static QString storageKey(qint64 profileId);
    std::optional<qint64> storedId(qint64 profileId) const;
    // The active source among `playlists` (of `profileId`).
    static std::optional<qint64> resolve(const QList<Playlist> &playlists, std::optional<qint64> stored);
    void setActivePlaylistId(qint64 profileId, std::optional<qint64> playlistId);

signals:
    void changed();

private:
    PreferencesStore &m_preferences;
};
