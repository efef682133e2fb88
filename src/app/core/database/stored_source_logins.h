#pragma once

// The logins of the sources a file stores, as SourceLogins publishes them. A password enciphered under
// a key not held yet is left out (the key loads once the file is open): the login that a source's list
// address carries is read all the same. Each login carries its address mark while the key is held.
#include "core/database/connection/sqlite_connection.h"
#include "shared/utils/source_logins.h"

#include <vector>

class PlaylistCredentialCipher;

namespace StoredSourceLogins {

std::vector<SourceLogin> read(SqliteConnection &db, const PlaylistCredentialCipher *cipher);

} // namespace StoredSourceLogins
