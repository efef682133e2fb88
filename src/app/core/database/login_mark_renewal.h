#pragma once

// A source whose login changes (a new password, another user name) keeps its stored addresses: they hold
// the old login's mark, which names no login once the row is written, so each takes the new login, its
// mark and its user name. Where another source still holds the old login, its mark stays.
#include "core/database/connection/sqlite_connection.h"
#include "core/utils/source_logins.h"

#include <QHash>

class PlaylistCredentialCipher;

class LoginMarkRenewal {
public:
    // Taken before the sources that `where` names are written.
    LoginMarkRenewal(SqliteConnection &db, const PlaylistCredentialCipher &cipher, const QString &where, const SqlParams &params);

    // Once they are: the addresses that hold an old login take the new one.
    void apply();

private:
    QHash<qint64, SourceLogin> loginsBySource() const;
    // Every stored address that holds `before`'s mark takes `after`.
    void move(const SourceLogin &before, const SourceLogin &after);

    SqliteConnection &m_db;
    const PlaylistCredentialCipher &m_cipher;
    QHash<qint64, SourceLogin> m_before;
};
