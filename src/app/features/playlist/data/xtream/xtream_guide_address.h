#pragma once

// The XMLTV address of an Xtream source ("xmltv.php" with its credentials, percent-encoded).
#include "core/database/tables/playlists_table.h"

#include <optional>

// None when the row has no user name or no password.
std::optional<QString> xtreamEpgUrlFor(const PlaylistRecord &row);
