/*
 * Builds the exception's text, such as "TMDB movie not found (id: 603)", and keeps both parts.
 */
#include "features/tmdb/data/tmdb_not_found.h"

// The base is built first, so the text reads `mediaType` before it is moved.
TmdbNotFoundException::TmdbNotFoundException(QString mediaType, qint64 tmdbId)
    : std::runtime_error(QStringLiteral("TMDB %1 not found (id: %2)").arg(mediaType).arg(tmdbId).toStdString())
    , m_mediaType(std::move(mediaType))
    , m_tmdbId(tmdbId)
{
}
