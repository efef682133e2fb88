#pragma once

// The last server source that could not be imported, as the source gate shows it with a retry. Every
// text is redacted: the gate shows it and the log keeps it.
#include <QString>

struct PlaylistImportError {
    // The server source's name, "unknown" when it has none.
    QString name;
    QString message;
    // The portal address of an Xtream source, else the M3U address.
    QString url;
    bool operator==(const PlaylistImportError &) const = default;
};
