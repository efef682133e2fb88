#pragma once

// The user's words for a failed source check and for the reason a source failed to load.
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_source_health_result.h"

#include <QString>

// A source's first load has no stored list to fall back on; a refresh keeps the one it has.
enum class SourceLoadRoad { firstLoad, refresh };

namespace SourceFailureTexts {

QString sourceHealthFailureText(const PlaylistSourceHealthResult &result);
// "- <source name>: <failure text>", one line of the recovery dialog.
QString sourceHealthFailureLine(const PlaylistSourceHealthResult &result);
QString playlistLoadErrorText(PlaylistLoadError error, SourceLoadRoad road);

} // namespace SourceFailureTexts
