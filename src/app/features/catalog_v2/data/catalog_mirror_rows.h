#pragma once

// What the movie and series mirrors share: the local profile of a backend profile with its sources.
#include "core/database/db_session.h"

#include <QHash>
#include <QString>

#include <optional>

namespace CatalogMirrorRows {

// The profile's local id and its sources by backend id.
struct LocalProfile {
    qint64 id = 0;
    QHash<QString, qint64> playlistsBySource;
};

// Throws when no local profile has that backend id.
LocalProfile localProfile(DbSession &s, const QString &backendProfileId);

// The trimmed text; none when blank.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text);

} // namespace CatalogMirrorRows
