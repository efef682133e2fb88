#pragma once

// The XMLTV address of an Xtream source ("xmltv.php" with its credentials, percent-encoded), as it is
// stored: the password's place holds its login's mark (core/utils/source_login_address.h).
#include "core/database/tables/playlists_table.h"

#include <optional>

// None when the row has no user name or no password.
std::optional<QString> xtreamEpgUrlFor(const PlaylistRecord &row);
