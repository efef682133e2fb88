#pragma once

// Why a source failed to load, in words the user can act on. The member's name is stored on the playlist
// row and read back by the source screens.
#include <QString>

#include <exception>
#include <optional>

enum class PlaylistLoadError {
    hostNotFound,
    unreachable,
    accessRefused,
    notFound,
    serverError,
    notPlaylist,
    unknown,
    cutShort,
    largeRemoval,
    passwordNeeded,
    tooSlow,
    noEntries,
};

namespace PlaylistLoadErrors {

// Classifies any failure an import can meet; never throws.
PlaylistLoadError of(const std::exception_ptr &failure);
// None for none or the empty text; `unknown` for a code that names no member.
std::optional<PlaylistLoadError> fromCode(const std::optional<QString> &code);
QString code(PlaylistLoadError error);

} // namespace PlaylistLoadErrors
