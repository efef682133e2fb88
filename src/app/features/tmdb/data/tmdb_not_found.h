#pragma once

// TMDB answered 404 to a details request: a definite miss, unlike a failed request.
#include <QString>

#include <stdexcept>

class TmdbNotFoundException final : public std::runtime_error {
public:
    TmdbNotFoundException(QString mediaType, qint64 tmdbId);

    // "movie" or "tv".
    const QString &mediaType() const { return m_mediaType; }
    qint64 tmdbId() const { return m_tmdbId; }

private:
    QString m_mediaType;
    qint64 m_tmdbId;
};
