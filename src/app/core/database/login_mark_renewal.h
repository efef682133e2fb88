#pragma once

// A source whose login changes (a new password, another user name) keeps its stored addresses: they hold
// the old login's mark, which names no login once the row is written, so each takes the new login's.
// Where another source still holds the old login, its mark stays.
#include "core/database/connection/sqlite_connection.h"

#include <QHash>

class PlaylistCredentialCipher;

class LoginMarkRenewal {
public:
    // Taken before the sources that `where` names are written.
    LoginMarkRenewal(SqliteConnection &db, const PlaylistCredentialCipher &cipher, const QString &where, const SqlParams &params);

    // Once they are: the addresses that hold an old mark take the new one.
    void apply();

private:
    QHash<qint64, QString> marksBySource() const;

    SqliteConnection &m_db;
    const PlaylistCredentialCipher &m_cipher;
    QHash<qint64, QString> m_before;
};
