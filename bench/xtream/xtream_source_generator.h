#pragma once

// Writes a "get_live_streams" answer shaped like the large portals': numbers sent as text here and as
// numbers there, guide ids, icons, archive flags, long and non-ASCII names.
#include <QString>

struct GeneratedXtreamList {
    qint64 entries = 0;
    qint64 bytes = 0;
};

GeneratedXtreamList writeGeneratedXtreamLiveList(const QString &path, int entries);

// Writes a "get_live_streams" answer of minimal entries (a short name and a stream id), the shape that
// makes the per-entry cost of a parsed list show most.
GeneratedXtreamList writeMinimalXtreamLiveList(const QString &path, int entries);
