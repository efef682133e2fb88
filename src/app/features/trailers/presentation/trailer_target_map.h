#pragma once

// A trailer target as QML pages hand it over: {"kind": "movie"|"series", "id", "trailerKey"}.
#include "features/trailers/domain/trailer_target.h"

#include <QVariantMap>

// None for an unknown kind.
std::optional<TrailerTarget> trailerTargetFromMap(const QVariantMap &map);
