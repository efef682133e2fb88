#pragma once

// The logins of the sources a file stores, as SourceLogins publishes them. A password enciphered under
// a key not held yet, or under a key that was lost, is left out (the key loads once the file is open):
// the login that a source's list address carries is read all the same. Each login carries its address
// mark while the key is held.
#include "core/database/connection/sqlite_connection.h"
#include "core/utils/source_logins.h"

#include <vector>

class PlaylistCredentialCipher;

struct StoredSourceLogin {
    qint64 sourceId = 0;
    SourceLogin login;
};

namespace StoredSourceLogins {

std::vector<SourceLogin> read(SqliteConnection &db, const PlaylistCredentialCipher *cipher);
// The same with the source that holds each login.
std::vector<StoredSourceLogin> readBySource(SqliteConnection &db, const PlaylistCredentialCipher *cipher);
// The sources whose stored password the key held cannot read (one enciphered under a lost key).
std::vector<qint64> withUnreadablePassword(SqliteConnection &db, const PlaylistCredentialCipher *cipher);
// For the upgrades that take passwords out of stored addresses: the logins `read` gives, and the login
// of each source whose password the key cannot read, learnt from where its own addresses hold it in
// clear (a file restored beside a reset keyring), so that those are marked too; the source asks for
// its password again all the same.
std::vector<SourceLogin> readForUpgrade(SqliteConnection &db, const PlaylistCredentialCipher *cipher);

} // namespace StoredSourceLogins
