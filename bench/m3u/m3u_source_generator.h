#pragma once

// Writes a playlist shaped like the large sources of real providers: live channels with guide ids, logos
// and catch-up, movies and series episodes with long names, many groups, non-ASCII names.
#include <QString>

struct GeneratedSource {
    qint64 entries = 0;
    qint64 bytes = 0;
};

GeneratedSource writeGeneratedM3u(const QString &path, int entries);
