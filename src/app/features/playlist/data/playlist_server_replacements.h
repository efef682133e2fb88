#pragma once

// The server copies of sources that an edit made obsolete: kept per backend profile in the preferences
// until a replacement pass has pushed the edited source and deleted the old copies on the backend.
#include <QSet>
#include <QString>

#include <QList>

class PreferencesStore;

struct PlaylistReplacementEntry {
    QString backendId;
    qint64 playlistId = 0;

    // The stored form: the local id, "::", the backend id.
    QString text() const { return QString::number(playlistId) + QStringLiteral("::") + backendId; }
    bool operator==(const PlaylistReplacementEntry &) const = default;
};

class PlaylistServerReplacements {
public:
    PlaylistServerReplacements(PreferencesStore &preferences, QString backendProfileId);

    // Readable entries in stored order; unreadable texts are skipped and kept.
    QList<PlaylistReplacementEntry> entries() const;
    void add(qint64 playlistId, const QString &backendId);
    void remove(const PlaylistReplacementEntry &entry);
    bool replacesAny(qint64 playlistId) const;
    QSet<QString> retiredBackendIds() const;

    static std::optional<PlaylistReplacementEntry> parse(const QString &text);

private:
    QString key() const;
    QStringList stored() const;

    PreferencesStore &m_preferences;
    QString m_backendProfileId;
};

// Whether an edit gives the source another identity on the server: another type, another address, or,
// for an Xtream source, another user name.
bool changesServerPlaylistIdentity(const QString &oldType, const QString &oldUrl, const QString &oldUsername,
                                   const QString &newType, const QString &newUrl, const QString &newUsername);
