#pragma once

// A source as the features exchange it, copied from its `playlists` row. It has no text form, so its
// credentials never end up in one.
#include <QDateTime>
#include <QJsonObject>
#include <QString>

struct Playlist {
    // The id of a source that is not stored yet (the add-source link check).
    static constexpr qint64 kUnsavedId = -1;

    qint64 id = kUnsavedId;
    qint64 profileId = 0;
    QString name;
    QString url;
    // "M3U" or "XTREAM".
    QString type;
    QString backendId;
    QString username;
    QString password;
    QString epgUrl;
    QString userAgent;
    QDateTime lastSync;
    QDateTime createdAt;
    // The stored code of the last load failure (`PlaylistLoadError`).
    QString loadError;
    // The source's first load has not completed: no list of it is stored yet.
    bool neverLoaded = false;

    bool isXtream() const { return type == QLatin1String("XTREAM"); }

    QJsonObject toJson() const;

    friend bool operator==(const Playlist &a, const Playlist &b);
    friend bool operator!=(const Playlist &a, const Playlist &b) { return !(a == b); }
};

size_t qHash(const Playlist &playlist, size_t seed = 0);
